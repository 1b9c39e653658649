/*
 * Turns values into text by the connection's own formats, and fetches an identity value with the
 * statement that the connection's syntax template describes. Arguments arrive in the transaction's
 * argument fields; results go to the caller's buffer, to a list or to the literal buffer on the
 * connection. For an identity, the template is filled with the table and column names, run on a
 * side statement, and the first column of its first row is converted to the type asked for.
 * Settings and syntax texts decide most of the behaviour, and an empty one switches its feature
 * off.
 */
#include "db/odbc/literals.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/errors.h"
#include "db/odbc/names.h"
#include "db/odbc/results.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"
#include "db/odbc/templates.h"
#include "support/format/format.h"
#include "support/locale/date_time.h"

namespace db {
namespace {

// The format comes with a report, so it may ask for nothing but its two texts and "%%".
std::optional<std::string> formatted(std::string_view format, std::array<std::string_view, 2> texts) {
    // "%s,%s" with "12" and "5" gives "12,5". A third "%s" or another letter such as "%d" gives no
    // text at all, so a format cannot read arguments that are not there.
    std::string result;
    size_t used = 0;
    for (SqlCursor cursor{format}; !cursor.atEnd(); cursor.advance()) {
        // After the first percent sign is taken the cursor is at the second, so "%%" adds a single
        // one.
        if (!cursor.take('%') || cursor.current() == '%')
            result += cursor.current();
        else if (cursor.current() == 's' && used < texts.size())
            result += texts[used++];
        else
            return std::nullopt;
    }
    return result;
}

std::string identityStatement(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const std::string& text =
        once(connection.identitySyntax, [&] { return odbcGetSyntax(connection, "GetIdentity").text; });
    // The syntax text is looked up once per connection, but the names are filled in for each call.
    // A name that is not known here stays in the text as it is.
    return expandTemplate(text, [&](std::string_view name) {
        if (sameSqlName(name, "&TableName"))
            return odbcQuoteNameParts(connection, orEmpty(transaction.argPointer2.text));
        if (sameSqlName(name, "&ColumnName")) return enclosedOnce(connection, orEmpty(transaction.argPointer3.text));
        return std::string{name};
    });
}

SQLSMALLINT identityFetchType(intptr_t dataType) {
    switch (dataType) {
    case DBI_TYPEINT:
    case DBI_LONG: return SQL_C_LONG;
    case DBI_UINT:
    case DBI_ULONG: return SQL_C_ULONG;
    case DBI_TYPEFLOAT: return SQL_C_DOUBLE;
    case DBI_FLOAT4: return SQL_C_FLOAT;
    // Decimals, dates and times land here as well: they come as text and are parsed afterwards.
    default: return SQL_C_CHAR;
    }
}

bool fetchIdentity(OdbcConnection& connection, const std::string& sql) {
    constexpr intptr_t valueSize = 40;
    const DbiTransaction& transaction = connection.transaction;
    const auto dataType = static_cast<int32_t>(transaction.argNumber3.number);
    // The size comes from the caller. Limiting it to 0 to 40 keeps a negative number from becoming
    // a huge copy, and keeps the copy within the field.
    const size_t size = std::clamp<intptr_t>(intptr_t{transaction.argNumber2.number}, 0, valueSize);
    const SideStatement statement{connection};
    statement.run(sql);
    Rowset rows{connection, statement};
    const Rowset::Field field = rows.bind(1, identityFetchType(dataType), valueSize);
    if (!rows.nextDespiteWarnings() || field.isNull()) return false;

    // The range test relies on the date, time and date-time codes lying next to each other, in
    // that order.
    const bool isParsed = dataType == DBI_TYPEDECIMAL || (dataType >= DBI_TYPEDATE && dataType <= DBI_TYPEDATETIME);
    // The parsed value overwrites its own text in the field's buffer. That works because
    // storeParsed has finished reading before it writes.
    if (isParsed && !storeParsed(connection, field.data(), field.text(), dataType)) return false;
    if (isParsed || identityFetchType(dataType) != SQL_C_CHAR)
        std::memcpy(transaction.argPointer.buffer, field.data(), size);
    else
        copyText(transaction.argPointer.buffer, size, field.text());
    return true;
}

}  // namespace

// The result points into the connection, so the next call overwrites it. A null argument, or a
// value with neither date nor time, gives an empty text.
const char* odbcDateLiteral(OdbcConnection& connection) {
    ShDateTime value = support::nullDateTime;
    if (const void* given = connection.transaction.argPointer.pointer) std::memcpy(&value, given, sizeof value);
    connection.literal[0] = '\0';
    if (!support::hasDate(value) && !support::hasTime(value)) return connection.literal;

    // The format follows from the parts that the value has: date alone, time alone or both.
    const std::string& format = !support::hasTime(value)   ? connection.dateFormat
                                : !support::hasDate(value) ? connection.timeFormat
                                                           : connection.dateTimeFormat;
    const support::CompiledMask mask = support::compileDateTimeMask(format, 256);
    if (!mask) refuseWith(connection.transaction, support::formatErrorText(mask.error));
    support::formatDateTime(connection.literal, mask.get(), &value);
    return connection.literal;
}

void odbcNumericFormatText(OdbcConnection& connection) {
    char* buffer = connection.transaction.argPointer.buffer;
    const std::string_view number = orEmpty(buffer);
    const size_t point = number.find('.');
    // A number without a decimal point, or a connection without a format, leaves the buffer as it
    // is.
    if (point == std::string_view::npos || connection.numericFormat.empty()) return;
    const auto text = formatted(connection.numericFormat, {number.substr(0, point), number.substr(point + 1)});
    // The new text replaces the number only if it fits with its terminator; otherwise the number
    // stays unchanged. The parts still point into this buffer, but the text was built apart from
    // it.
    if (text && std::ssize(*text) < connection.transaction.argNumber2.number) copyText(buffer, text->size() + 1, *text);
}

ShList* odbcDefaultValues(OdbcConnection& connection) {
    const std::string values = odbcGetSetting(connection, "QXDefaultValues", 2048);
    // Null stands for a setting that is not there, as distinct from a list.
    if (values.empty()) return nullptr;
    ShList* list = newList(connection.transaction);
    for (const std::string_view value : commaSeparated(values))
        shlist_insert(list, newText(connection.transaction, value));
    return list;
}

bool odbcIdentityValue(OdbcConnection& connection) {
    const std::string sql = identityStatement(connection);
    bool found = false;
    // Without a statement or a buffer nothing is run, and the answer is false.
    if (!sql.empty() && connection.transaction.argPointer.buffer)
        quietly(connection, [&] { found = fetchIdentity(connection, sql); });
    return found;
}

}  // namespace db
