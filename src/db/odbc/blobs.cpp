/*
 * Reads and writes a single blob column by way of ODBC, moving the data in segments. Reading runs
 * a select, on a second connection where the first cannot serve, and returns the bytes behind a
 * 32-bit count in a record from the caller's heap. Writing takes a blob of that same layout,
 * describes the target column, and sends an update whose one parameter is supplied while the
 * statement executes. Both report a row that was not found as DbiResultNoMoreRows.
 */
#include "db/odbc/blobs.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/capabilities.h"
#include "db/odbc/errors.h"
#include "db/odbc/login.h"
#include "db/odbc/parameters.h"
#include "db/odbc/results.h"
#include "db/odbc/statement.h"
#include "support/os/scope.h"

namespace db {
namespace {

SQLSMALLINT transferType(const DescribedColumn& column) {
    return column.sqlType == SQL_LONGVARCHAR ? SQL_C_CHAR : SQL_C_BINARY;
}

// Segments grow with the blob, because some drivers go through the whole value for each of them.
std::string readSegments(const SideStatement& statement, const DescribedColumn& column) {
    constexpr size_t largestSegment = 1 << 24;
    // For character data the driver ends each segment with a null, which takes one byte of the
    // buffer and is not part of the value.
    const size_t terminator = transferType(column) == SQL_C_CHAR;
    // The lower bound of 2 leaves room for at least one character beside the terminator, so each
    // segment makes progress.
    const size_t firstSegment = column.precision ? std::clamp(column.precision, 2, longTextLength) : 4096;
    std::string bytes;
    while (true) {
        const size_t start = bytes.size();
        // The size follows what has been read so far: binary data starting at 4096 is asked for in
        // segments of 4096, 4096, 8192, 16384 and so on, up to 16 MiB.
        const size_t size = std::clamp(start, firstSegment, largestSegment);
        bytes.resize(start + size);
        SQLLEN length = 0;
        const SQLRETURN code =
            odbc.getData(statement, 1, transferType(column), &bytes[start], static_cast<SQLLEN>(size), &length);
        if (code == SQL_NO_DATA_FOUND) length = 0;
        if (code != SQL_NO_DATA_FOUND) statement.require(code);
        // A null value becomes an empty string. SQL_NO_TOTAL is negative, so the cast makes it
        // huge and the loop goes on as for any value that did not fit.
        const size_t available = length == SQL_NULL_DATA ? 0 : static_cast<size_t>(length);
        bytes.resize(start + std::min(available, size - terminator));
        // The length counts what was left before this call. For 5000 binary bytes and segments of
        // 4096, the first call reports 5000 and keeps 4096; the second reports 904, which fits and
        // ends the loop.
        if (available <= size - terminator) return bytes;
    }
}

std::optional<std::string> readBlob(OdbcConnection& connection, const std::string& sql) {
    const SideStatement statement{connection};
    if (connection.maxBlobSize) odbc.setStmtOption(statement, SQL_MAX_LENGTH, connection.maxBlobSize);
    statement.run(sql);
    const DescribedColumn column = describeColumn(connection, statement, 1);
    const SQLRETURN code = odbc.fetch(statement);
    // No value means no row, while an empty string means a row whose blob is null or has no bytes.
    if (code == SQL_NO_DATA_FOUND) return std::nullopt;
    statement.require(code);
    return readSegments(statement, column);
}

std::optional<std::string> readOverSecondConnection(OdbcConnection& connection, const std::string& sql) {
    DbiTransaction* second = openSecondConnection(connection);
    // Runs after the read, also when that throws. The result has to be copied before the
    // disconnect, while the second transaction can still be used.
    const support::OnExit end{[&] {
        setResult(connection.transaction, second->resultCode, second->message);
        DBI_Disconnect(second);
    }};
    return readBlob(requireConnection(*second), sql);
}

std::string_view whereClauseOf(std::string_view sql) {
    constexpr std::string_view keyword = "where";
    // At position 0, at - 1 wraps to the largest size_t and fails the bounds test, so the start of
    // the text counts as a word boundary. Names such as where_id or nowhere do not match.
    const auto inName = [sql](size_t at) {
        return at < sql.size() && (support::isAlnum(sql[at]) || std::strchr("_#$@.", sql[at]) || sql[at] < 0);
    };
    SqlCursor cursor{sql};
    cursor.seek([&] {
        const size_t at = cursor.position();
        return support::startsWithNoCase(cursor.rest(), keyword) && !inName(at - 1) && !inName(at + keyword.size());
    });
    return cursor.rest();
}

DescribedColumn describeBlobColumn(OdbcConnection& connection, const std::string& table, const std::string& column) {
    const SideStatement statement{connection};
    // The condition is never true, so the column can be described without fetching a blob.
    statement.run("select " + column + " from " + table + " where 1 = 2");
    return describeColumn(connection, statement, 1);
}

SQLLEN dataAtExecution(const OdbcConnection& connection, SQLLEN length) {
    if (connection.isOdbc1) return SQL_DATA_AT_EXEC;
    // The macro encodes the length as a negative number: 500 becomes -600, and a driver that does
    // not need the length gets -100.
    return SQL_LEN_DATA_AT_EXEC(textInfo(connection, SQL_NEED_LONG_DATA_LEN) == "Y" ? length : 0);
}

SQLRETURN executeWith(const OdbcConnection& connection, const SideStatement& statement, std::string_view bytes) {
    SQLPOINTER token = nullptr;
    SQLRETURN code = odbc.execute(statement);
    if (code == SQL_NEED_DATA) code = odbc.paramData(statement, &token);
    if (code != SQL_NEED_DATA) return code;
    // The body runs at least once, so an empty blob still sends one piece of length zero. Ten
    // thousand bytes with a segment size of 4000 go out as 4000, 4000 and 2000. The segment size
    // must not be 0, or the rest would never shrink.
    do {
        const std::string_view piece = bytes.substr(0, connection.blobSegmentSize);
        statement.require(odbc.putData(statement, const_cast<char*>(piece.data()), std::ssize(piece)));
        bytes.remove_prefix(piece.size());
    } while (!bytes.empty());
    // This call tells the driver that the data is complete and finishes the update, so its code is
    // the statement's real outcome.
    return odbc.paramData(statement, &token);
}

}  // namespace

void odbcReadBlob(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const std::string sql = std::string{"select "}
                                .append(orEmpty(transaction.argPointer2.text))
                                .append(" ")
                                .append(orEmpty(transaction.argText.text));
    const std::optional<std::string> bytes =
        blobsNeedOwnConnection(connection) ? readOverSecondConnection(connection, sql) : readBlob(connection, sql);
    // Set after the read, because a second connection's result has by then been copied over this
    // transaction's.
    if (!bytes) transaction.resultCode = DbiResultNoMoreRows;
    if (!bytes || bytes->empty()) return;

    auto* blob = newRecord<uint32_t>(transaction.argNumber2.as<QxstgHeap>(),
                                     static_cast<uint32_t>(transaction.argNumber3.number), bytes->size());
    *blob = static_cast<uint32_t>(bytes->copy(reinterpret_cast<char*>(blob + 1), bytes->size()));
    transaction.resultValue.pointer = blob;
}

void odbcWriteBlob(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const std::string table{orEmpty(transaction.argPointer3.text)}, column{orEmpty(transaction.argPointer2.text)};
    const char* blob = transaction.argPointer.text;
    uint32_t length = 0;
    // The count is copied out bytewise, since the text pointer need not be aligned for a 32-bit
    // number. A null blob keeps length 0 and is written as empty data.
    if (blob) std::memcpy(&length, blob, sizeof length);
    const DescribedColumn described = describeBlobColumn(connection, table, column);

    // The driver keeps the indicator's address from binding until execution, so this variable must
    // live until executeWith returns.
    SQLLEN indicator = dataAtExecution(connection, static_cast<SQLLEN>(length));
    const SideStatement statement{connection};
    const std::string sql =
        ("update " + table + " set " + column + " = ? ").append(whereClauseOf(orEmpty(transaction.argText.text)));
    statement.require(odbc.prepare(statement, sqlText(sql), SQL_NTS));
    const auto token = reinterpret_cast<void*>(1);
    bindParameter(connection, statement, 1, {transferType(described), described.sqlType, length}, token, 0, &indicator);
    const SQLRETURN code = executeWith(connection, statement, {blob ? blob + sizeof length : "", length});
    if (code != SQL_NO_DATA_FOUND) statement.require(code);

    // Starting at -1 keeps a count the driver does not supply from looking like zero rows. Drivers
    // may report an update that matched nothing by its code or by a count of 0, so both are
    // tested.
    SQLLEN rows = -1;
    odbc.rowCount(statement, &rows);
    if (code == SQL_NO_DATA_FOUND || rows == 0) transaction.resultCode = DbiResultNoMoreRows;
}

}  // namespace db
