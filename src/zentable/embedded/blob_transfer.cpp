// Reading the objects of blob columns from the database, and writing those that changed back.
#include <charconv>

#include "db/dbi/transaction.h"
#include "resources/ole_report_ids.h"
#include "resources/retrieve_ids.h"
#include "support/text/ascii.h"
#include "zentable/embedded/blob_cells.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/expression/scope.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/messages.h"
#include "zentable/model/report_files.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/db/sql_literals.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

// The result code that ztOleBlobUpdate leaves in the connection for each of its failures, whatever
// code the write itself gave.
constexpr int32_t blobFailed = -4;

// Key clauses compare with the database's own numbers, whatever the user's locale writes.
std::string numberLiteral(double number) {
    char text[40];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // double, with a point as decimal mark: 0.5 gives "0.5". That text fits well within 40
    // characters, so only the end is used. No terminator is written, which is why the string is
    // built from two pointers.
    const auto end = std::to_chars(std::begin(text), std::end(text), number).ptr;
    return {text, end};
}

// Appends one value as an SQL literal. The kind of value held and the type of the column together
// pick the branch; a pair that fits none of them appends nothing.
void ztOleBlobKeyValue(std::string& sql, DbiTransaction& connection, const ZtItem& item, ZtColumnType type) {
    const ValueView value = item.value();
    if (std::holds_alternative<std::monostate>(value)) {
        sql += "NULL";
    } else if (const auto* text = std::get_if<std::string_view>(&value); text && type == ZtColumnType::Char) {
        appendQuoted(sql, *text);
    } else if (const auto* decimal = std::get_if<SHDEC>(&value)) {
        // A decimal is written from its own digits and does not pass through the double of
        // numberLiteral.
        char digits[SHDEC_TEXT_SIZE + 8] = "";
        sql += ConvDecimalToAscii(digits, decimal);
    } else if (const auto* moment = std::get_if<ShDateTime>(&value); moment && isTemporal(type)) {
        sql += dateLiteral(connection, withPartsOf(type, *moment));
    } else if (const std::optional<double> number = numberOf(value); number && isNumeric(type)) {
        sql += numberLiteral(*number);
    }
}

// A dot is not among them, so in ":a.b" the reference ends after "a" and ".b" is copied as it
// stands.
bool isNameCharacter(char c) { return support::isAlnum(c) || c == '_' || c == '$'; }

// The condition with each ":name" or ":#number" replaced by the row's value of that column. Quoted text is copied.
std::string ztOleBlobKeyClause(ZtInstance& instance, DbiTransaction& connection, const ZtRow& row,
                               std::string_view clause) {
    const ZtTable& table = *instance.table;
    std::string sql;
    // Each branch moves `at` on by itself. With 7 in column 2, "id = :#2 AND x = ':y'" becomes "id
    // = 7 AND x = ':y'".
    for (size_t at = 0; at < clause.size();) {
        const char c = clause[at];
        if (c == '\'') {
            // A quote that is not closed takes the rest of the clause with it, so no colon after
            // it is read as a reference.
            const size_t close = clause.find('\'', at + 1);
            const size_t end = close == std::string_view::npos ? clause.size() : close + 1;
            sql += clause.substr(at, end - at);  // a doubled quote is two literals side by side
            at = end;
            continue;
        }
        // A colon before anything but a letter or "#" is plain text, as in "12:30".
        const bool startsReference =
            c == ':' && at + 1 < clause.size() && (support::isAlpha(clause[at + 1]) || clause[at + 1] == '#');
        if (!startsReference) {
            sql += c;
            ++at;
            continue;
        }
        at += clause[at + 1] == '#' ? 2 : 1;
        const size_t start = at;
        while (at < clause.size() && isNameCharacter(clause[at])) ++at;
        const std::string_view name = clause.substr(start, at - start);
        int column = 0;
        // Only the ":#" form can get here with a digit, since a bare colon needs a letter after
        // it. A number too large for an int leaves `column` at 0.
        if (!name.empty() && support::isDigit(name.front())) {
            std::from_chars(name.data(), name.data() + name.size(), column);
        } else {
            const ZtColumnScope& scope = columnScopeOf(instance);
            const auto found = scope.columnsByName.find(support::lower(name));
            column = found == scope.columnsByName.end() ? 0 : found->second;
        }
        // Columns count from 1, and 0 also stands for a name that was not found. Such a reference
        // adds nothing to the text, and the test keeps the index below within the columns.
        if (column < 1 || column > table.columnCount()) continue;
        ztOleBlobKeyValue(sql, connection, readItem(table, row, column), table.columns[column].type);
    }
    return sql;
}

std::string delimited(DbiTransaction& connection, const std::string& word) {
    // Filled with zeros, so a call that writes nothing leaves an empty string, and the word is
    // then used undelimited. The size leaves room for each character twice and for delimiters.
    std::string buffer(2 * word.size() + 8, '\0');
    DBI_DelimitReservedWord(&connection, word.c_str(), buffer.data());
    buffer.resize(std::strlen(buffer.c_str()));
    return buffer.empty() ? word : buffer;
}

std::string columnNameOf(DbiTransaction& connection, const ZtColumnDesc& column) {
    return delimited(connection, std::string{unqualifiedName(column)});
}

// The object belongs to the instance and is never null here, because blobColumns leaves out
// columns without one.
struct BlobColumn {
    int number;
    TableBlobObject* object;
};

// `only` is the number of a single column, or 0 for all of them: 3 runs the loop from 3 to 3, 0
// runs it from 1 to columnCount.
std::vector<BlobColumn> blobColumns(ZtInstance& instance, int only) {
    const ZtTable& table = *instance.table;
    std::vector<BlobColumn> columns;
    for (int column = only ? only : 1; column <= (only ? only : table.columnCount()); ++column) {
        if (!isBlob(table.columns[column].type)) continue;
        if (TableBlobObject* object = blobObjectOf(instance, column)) columns.push_back({column, object});
    }
    return columns;
}

struct Slots {
    std::string clause;
    std::string column;
    std::string table;
};

// Stores pointers into the strings of `slots`, not copies. The slots must therefore stay alive and
// unchanged until the DBI call that follows has returned.
void fillSlots(DbiTransaction& connection, ZtInstance& instance, const Slots& slots) {
    connection.argText.text = slots.clause.c_str();
    connection.argPointer2.text = slots.column.c_str();
    connection.argPointer3.text = slots.table.c_str();
    connection.argNumber2.pointer = instance.heap;
    connection.argNumber3.number = instance.pool;
}

}  // namespace

// Reads the objects of one row of the primary buffer. A row that is not there counts as success.
// The first read that fails ends the work and leaves its result in the connection; columns read
// before it keep their new objects.
bool ztOleBlobRetrieve(ZtInstance& instance, DbiTransaction& connection, int32_t row) {
    ZtTable& table = *instance.table;
    ZtRow* found = table.primary().at(row);
    if (!found) return true;
    for (const BlobColumn& blobColumn : blobColumns(instance, 0)) {
        const std::string tableName = blobColumn.object->table.value_or("");
        const Slots slots{
            " FROM " + delimited(connection, tableName) + " WHERE " +
                ztOleBlobKeyClause(instance, connection, *found, blobColumn.object->keyClause.value_or("")),
            columnNameOf(connection, table.columns[blobColumn.number]), delimited(connection, tableName)};
        fillSlots(connection, instance, slots);
        // Cleared so that an answer left from an earlier call cannot be taken for this one's.
        connection.resultValue.pointer = nullptr;
        DBI_ReadBlob(&connection);
        if (connection.resultCode != DbiResultSuccess) return false;

        auto* answer = connection.resultValue.as<uint32_t>();
        if (!answer || *answer == 0) continue;
        // The answer is a 32-bit length followed by that many bytes, so the object starts four
        // bytes in.
        const std::string_view bytes{reinterpret_cast<const char*>(answer + 1), *answer};
        OleBlob* blob = blobAt(instance, ZtBufferId::Primary, row, blobColumn.number);
        if (blob) {
            // The cell's record is used again, but its control and file are let go first:
            // ztOleBlobSetData wants a file just made and still empty. What comes from the
            // database is not a change to write back.
            ztOleBlobFree(*blob);
            blob->file = ztTempFileName();
            blob->changed = false;
        } else {
            auto cell = std::make_unique<OleBlob>(instance, blobColumn.number);
            // The plain pointer is taken before the item becomes the owner. It stays good, since
            // moving a unique_ptr does not move the object.
            blob = cell.get();
            found->slot(blobColumn.number) = ZtItem{std::unique_ptr<BlobCell>{std::move(cell)}};
        }
        blob->row = row;
        blob->buffer = ZtBufferId::Primary;
        ztOleBlobSetData(instance, *blob, bytes);
        // `bytes` looks into this memory, so it can be freed only once the object has been set
        // from it.
        qxstg_free(instance.heap, answer);
    }
    return true;
}

// Writes the row's objects column by column and stops at the first failure, so earlier columns may
// already be written. `statement` then describes the failing write. The changed marks are only
// read here and are still set after a success.
bool ztOleBlobUpdate(ZtInstance& instance, DbiTransaction& connection, ZtBufferId buffer, int32_t row,
                     std::string& statement) {
    ZtTable& table = *instance.table;
    const ZtRow* found = table.buffer(buffer).at(row);
    if (!found) return true;
    // A row that was deleted and inserted again has lost the blobs of the update table that did not change.
    const bool reinserted = found->modified && found->keyModified && !found->isNew && !table.updateKeyInPlace;
    for (const BlobColumn& blobColumn : blobColumns(instance, 0)) {
        const OleBlob* blob = blobOf(found->slot(blobColumn.number));
        if (!blob) continue;
        const std::string tableName = blobColumn.object->table.value_or("");
        const bool lost = reinserted && table.updateTable && support::equalsNoCase(tableName, *table.updateTable);
        if (!blob->changed && !lost) continue;

        const std::string column = columnNameOf(connection, table.columns[blobColumn.number]);
        const Slots slots{
            " FROM " + tableName + " WHERE " +
                ztOleBlobKeyClause(instance, connection, *found, blobColumn.object->keyClause.value_or("")),
            column, delimited(connection, tableName)};
        // With an empty message the connection keeps the error text it has from the write; only
        // the code is replaced. Callers return its false directly.
        const auto fail = [&](std::string_view message) {
            if (!message.empty()) db::setResult(connection, blobFailed, message);
            connection.resultCode = blobFailed;
            statement = "UPDATEBLOB " + column + slots.clause;
            return false;
        };
        // The bytes come from the cell's file, not from its control, so an edited object must have
        // been saved there first. A cell without a file fails like one whose file cannot be read.
        const std::optional<std::string> bytes = blob->file ? ztReadWholeFile(blob->file->c_str()) : std::nullopt;
        if (!bytes) return fail(messageText(IDS_VALUE_UNREADABLE));

        statement = slots.clause;
        const std::string block = dataBlockOf(*bytes);
        fillSlots(connection, instance, slots);
        connection.argPointer.text = block.data();
        DBI_WriteBlob(&connection);
        // `block` ends with this pass of the loop, so the connection must not keep a pointer to
        // it.
        connection.argPointer.text = nullptr;
        // Tested before the general failure to give a write that met no row its own message. The
        // SQL code is looked at too, which catches that case even when the result code reports
        // success.
        if (connection.resultCode == DbiResultNoMoreRows || connection.sqlCode == DbiSqlCodeNoData)
            return fail(messageText(IDS_BLOB_WRITE_FAILED));
        if (connection.resultCode != DbiResultSuccess) return fail({});
    }
    return true;
}

}  // namespace zentable
