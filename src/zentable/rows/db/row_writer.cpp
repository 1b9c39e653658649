#include "zentable/rows/db/row_writer.h"

#include <ranges>

#include "db/dbi/transaction.h"
#include "resources/retrieve_ids.h"
#include "zentable/model/instance.h"
#include "zentable/model/messages.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/db/link.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/refresh.h"

namespace zentable {
namespace {

// Replies to the preview event.
constexpr int32_t stopUpdate = 1;
constexpr int32_t skipStatement = 2;

constexpr uint32_t noOperation = 0;

}  // namespace

RowWriter::RowWriter(ZtInstance& instance, DbiTransaction& connection)
    : instance{instance}, connection{connection}, statements{instance, connection} {}

// By number, since the host may add and remove rows in each event.
template <class Write>
bool RowWriter::forEachRow(ZtBufferId buffer, Write write) {
    RetrieveState& state = instance.table->retrieve.get();
    for (current = {buffer, 1}; const ZtRow* row = rowAt(current); ++current.number) {
        state.updateBuffer = buffer;
        state.updateRow = current.number;
        if (!write(*row)) return false;
    }
    releasePrepared();
    current = {};
    return true;
}

ZtRow* RowWriter::rowAt(EventRow place) const {
    const ZtTable& table = *instance.table;
    return (place.buffer == ZtBufferId::Primary ? table.dataRows() : table.buffer(place.buffer)).at(place.number - 1);
}

// Whether the row is deleted by its old key and inserted with its new one.
bool RowWriter::isReplaced(const ZtRow& row) const {
    return row.modified && row.keyModified && !instance.table->updateKeyInPlace;
}

bool RowWriter::writeAll() {
    const auto deleteRow = [&](const ZtRow& row) { return row.isNew || ztUpdateDelete(row); };
    const auto deleteOldKey = [&](const ZtRow& row) { return !isReplaced(row) || ztUpdateDelete(row); };
    const auto writeRow = [&](const ZtRow& row) {
        return !row.modified ||
               ((row.isNew || isReplaced(row) ? ztUpdateInsert(row) : ztUpdateRow(row)) && writeBlobs());
    };
    return forEachRow(ZtBufferId::Delete, deleteRow) && forEachRow(ZtBufferId::Primary, deleteOldKey) &&
           forEachRow(ZtBufferId::Filter, deleteOldKey) && forEachRow(ZtBufferId::Primary, writeRow) &&
           forEachRow(ZtBufferId::Filter, writeRow);
}

DbError RowWriter::error() const {
    return {connection.resultCode, ztMessage(IDS_UPDATE_ERROR, +connection.message, statements.sql), statements.sql,
            current};
}

bool RowWriter::ztUpdateDelete(const ZtRow& row) {
    statements.writeDelete(row);
    const Result result = ztUpdateExecute();
    return result == Result::Skipped || (result == Result::Executed && affectedARow());
}

bool RowWriter::ztUpdateInsert(const ZtRow& row) {
    if (!statements.writeInsert(row)) return true;
    const Result result = ztUpdateExecute();
    if (result != Result::Executed) return result == Result::Skipped;
    if (rowAt(current) != &row) return true;
    return (!statements.identityColumn || ztFetchIdentity(row)) &&
           (!statements.timestampColumn || ztReselectTimestamp(row));
}

bool RowWriter::ztUpdateRow(const ZtRow& row) {
    if (!statements.writeUpdate(row)) return true;
    const Result result = ztUpdateExecute();
    if (result != Result::Executed) return result == Result::Skipped;
    return affectedARow() && (!statements.timestampColumn || rowAt(current) != &row || readNewTimestamp(row));
}

bool RowWriter::writeBlobs() {
    if (instance.table->blobColumns == 0 || !rowAt(current)) return true;
    releasePrepared();
    return ztOleBlobUpdate(instance, connection, current.buffer, current.number - 1, statements.sql);
}

RowWriter::Result RowWriter::ztUpdateExecute() {
    if (!statements.isSound()) {
        db::setResult(connection, DbiResultRefused, messageText(IDS_VALUE_UNREADABLE));
        return Result::Failed;
    }

    // A host that uses the connection in the event may replace the statement that is prepared on it.
    connection.opCode = noOperation;
    const int32_t reply = previewStatement(instance, SqlSource::Update, statements.sql, current);
    if (connection.opCode != noOperation) releasePrepared();
    stopped = reply == stopUpdate;
    if (stopped) return Result::Failed;
    if (reply == skipStatement) return Result::Skipped;

    const bool bound = statements.parameters.count() > 0;
    if (!bound || statements.sql != prepared) releasePrepared();
    return (bound ? executeBound() : ztDbExecSql(connection, statements.sql)) ? Result::Executed : Result::Failed;
}

bool RowWriter::executeBound() {
    const auto send = [&](DbiOpCode operation) {
        connection.argText.text = statements.sql.c_str();
        connection.argPointer.list = statements.parameters.list();
        db::send(connection, operation);
        return succeeded(connection);
    };
    if (prepared.empty()) {
        if (!send(DbiOpPrepareBound)) return false;
        prepared = statements.sql;
    }
    return send(DbiOpBindInput) && send(DbiOpExecuteBound);
}

void RowWriter::releasePrepared() {
    if (prepared.empty()) return;
    prepared.clear();
    db::send(connection, DbiOpReleaseInput);
}

bool RowWriter::affectedARow() {
    DBI_Rows(&connection);
    const auto rows = static_cast<int32_t>(connection.resultValue.number);
    if (succeeded(connection) && rows <= 0) {
        db::setResult(connection, rowChangedCode,
                      messageText(rows == 0 ? IDS_CHANGED_BEFORE_UPDATE : IDS_KEY_NOT_UNIQUE));
    }
    return succeeded(connection);
}

bool RowWriter::ztFetchIdentity(const ZtRow& row) {
    const int number = statements.identityColumn;
    auto& provisional = instance.table->retrieve->provisionalIdentities;
    if (!readItem(*instance.table, row, number).isNull() && !provisional.contains(&row)) return true;

    const ZtColumnDesc& column = instance.table->columns[number];
    const int32_t length = bufferLengthOf(column);
    std::string buffer(length, '\0');
    DBI_GetIdentityValue(&connection, buffer.data(), length, dataTypeOf(column.type), statements.tableName.c_str(),
                         statements.nameOf(number).c_str(), column.scale);
    if (!succeeded(connection)) return false;
    if (connection.resultValue.number == 0) return true;
    provisional.insert(&row);
    storeReadBack(number, boundValue(buffer, column.type));
    return true;
}

bool RowWriter::readNewTimestamp(const ZtRow& row) {
    DBI_GetTimestamp(&connection);
    if (!succeeded(connection)) return false;
    if (!connection.resultValue.text) return ztReselectTimestamp(row);
    storeReadBack(statements.timestampColumn, std::string_view{connection.resultValue.text});
    return true;
}

bool RowWriter::ztReselectTimestamp(const ZtRow& row) {
    releasePrepared();
    statements.writeTimestampSelect(row);
    const int columnOnly[] = {statements.timestampColumn};
    DBI_Prepare(&connection, statements.sql.c_str(), TRUE);
    if (!succeeded(connection) || !ztDbDescribe(connection, *instance.table, columnOnly)) return false;

    // Whatever the DBMS calls its type, the value is wanted as a timestamp's text.
    for (DbiColumnDesc* entry : support::ListItems<DbiColumnDesc>{connection.describeList}) {
        entry->dataType = DBI_TYPETIMESTAMP;
    }
    BoundColumns columns{connection};
    columns.bind(*instance.table, columnOnly);
    DBI_Execute(&connection, TRUE);
    if (succeeded(connection)) DBI_FetchNext(&connection);
    if (connection.resultCode == DbiResultNoMoreRows) {
        db::setResult(connection, DbiResultNoMoreRows, messageText(IDS_CHANGED_BEFORE_UPDATE));
    }
    if (!succeeded(connection)) return false;
    for (const BoundColumns::Field& field : columns.fields()) storeReadBack(field.column, columns.value(field));
    DBI_Cancel(&connection);
    return succeeded(connection);
}

void RowWriter::storeReadBack(int column, const ValueView& value) {
    ZtRow* row = rowAt(current);
    if (!row) return;
    readBacks.push_back({current, row, column, ownedValue(readItem(*instance.table, *row, column).value())});
    row->slot(column) = makeItem(instance, value);
    if (current.buffer == ZtBufferId::Primary) repaintItem(instance, current.number - 1, column);
}

void RowWriter::undoReadBacks() {
    const std::vector<ReadBack> all = std::exchange(readBacks, {});
    for (const ReadBack& readBack : all | std::views::reverse) {
        ZtRow* row = rowAt(readBack.place);
        if (row != readBack.row) continue;
        row->slot(readBack.column) = makeItem(instance, viewOf(readBack.earlier));
        if (readBack.place.buffer == ZtBufferId::Primary)
            repaintItem(instance, readBack.place.number - 1, readBack.column);
    }
}

}  // namespace zentable
