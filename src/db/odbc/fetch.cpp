// Binding the described columns and delivering each row into their buffers, in the system's own forms.
#include "db/odbc/capabilities.h"
#include "db/odbc/errors.h"
#include "db/odbc/results.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"
#include "support/decimal/decimal.h"
#include "support/os/scope.h"

#include <charconv>
#include <cmath>

namespace db {
namespace {

// The C type that the driver converts a column to, and the bytes that one value of it takes in the
// rowset.
struct FetchForm {
    SQLSMALLINT type;
    int64_t width;
};

const std::string& timestampPrefix(OdbcConnection& connection) {
    // The setting is read on first use and then kept on the connection, as it is needed for each
    // row.
    return once(connection.timestampPrefix, [&] { return odbcGetSetting(connection, "SQLSrvrTSPrefix", 3); });
}

FetchForm fetchFormOf(OdbcConnection& connection, const DbiColumnDesc& column) {
    // A negative length counts as 0, so it cannot turn into a huge size when it is cast later.
    const int32_t length = column.length > 0 ? column.length : 0;
    switch (column.dataType) {
    // SQLite's driver steps through a block of floats eight bytes at a time where others step four, so a real is
    // fetched as a double, which every driver steps alike, and narrowed on delivery. A float comes through a double
    // unchanged.
    case DBI_TYPEFLOAT:
    case DBI_FLOAT4: return {SQL_C_DOUBLE, sizeof(double)};
    case DBI_TYPEINT:
    case DBI_LONG: return {SQL_C_LONG, sizeof(int32_t)};
    case DBI_ULONG: return {SQL_C_ULONG, sizeof(uint32_t)};
    case DBI_TYPESINT: return {SQL_C_SHORT, sizeof(int16_t)};
    case DBI_UINT: return {SQL_C_USHORT, sizeof(uint16_t)};
    case DBI_TINYINT: return {SQL_C_TINYINT, 1};
    case DBI_TYPEBIT: return {SQL_C_BIT, 1};
    case DBI_TYPEBLOB: return {SQL_C_BINARY, length};
    // Only the digits after the prefix are fetched, and deliver writes the prefix in front of
    // them.
    case DBI_TYPETIMESTAMP: return {SQL_C_CHAR, rowVersionLength - std::ssize(timestampPrefix(connection))};
    // Decimals, dates and times come as text too, and storeParsed converts them on delivery.
    default: return {SQL_C_CHAR, length};
    }
}

// The count starts from the setting or a default and shrinks until each column's array and the
// whole block keep within their limits. With 1000 rows, an integer and a text of 200: 32767 / 200
// allows 163 rows, and 4,000,000 / 204 allows 19607, so 163 are fetched at a time.
size_t odbcComputeRowsetSize(OdbcConnection& connection) {
    constexpr int64_t largestArray = 32767, largestBlock = 4'000'000;
    int64_t rows = blockSetting(connection);
    if (rows < 1) rows = connection.isCursorTransaction ? 100 : 1000;
    int64_t rowWidth = 0;
    for (const DbiColumnDesc* column : ListItems<DbiColumnDesc>{connection.transaction.describeList}) {
        // Counting at least four bytes for a column also keeps a width of 0 out of the division.
        const int64_t width = std::max<int64_t>(fetchFormOf(connection, *column).width, sizeof(int32_t));
        rows = std::min(rows, largestArray / width);
        rowWidth += width;
    }
    // A column wider than 32767 bytes brings the count to 0, which is raised to one row here. The
    // inner maximum covers an empty column list.
    return static_cast<size_t>(std::max<int64_t>(std::min(rows, largestBlock / std::max<int64_t>(rowWidth, 1)), 1));
}

// Some drivers write a decimal with an exponent. A plain text that the decimal cannot hold has no value: through a
// double it would read as a neighbour of itself (9223372036854775807 as ...808), which an update could write back.
std::optional<SHDEC> decimalIn(std::string_view text) {
    if (const std::optional<SHDEC> exact = support::parseDecimal(text)) return exact;
    if (text.find_first_of("eE") == std::string_view::npos) return std::nullopt;
    double number = 0;
    // An exponent beyond a double's range, as in 1E999, makes from_chars report an error, and the
    // text then has no value.
    const bool isNumber = std::from_chars(text.data(), text.data() + text.size(), number).ec == std::errc{};
    return isNumber && std::isfinite(number) ? support::decimalFromDouble(number) : std::nullopt;
}

// Writes one byte more than the text has, for the terminator; the caller's buffer must have room
// for it.
void storeText(void* value, std::string_view text) {
    auto* out = static_cast<char*>(value);
    out[text.copy(out, text.size())] = '\0';
}

// A value of blanks keeps one.
std::string_view trimmedValue(std::string_view text) {
    // "ab  " becomes "ab" and "   " becomes " ", while an empty text stays empty, since substr
    // stops at its end.
    return text.substr(0, std::max<size_t>(support::trimRight(text, " ").size(), 1));
}

// Numbers come in one, two, four or eight bytes, and a copy of a known size needs no call.
void copyNumber(void* out, const char* in, size_t width) {
    switch (width) {
    case sizeof(double): std::memcpy(out, in, sizeof(double)); break;
    case sizeof(int32_t): std::memcpy(out, in, sizeof(int32_t)); break;
    case sizeof(int16_t): std::memcpy(out, in, sizeof(int16_t)); break;
    default: std::memcpy(out, in, width);
    }
}

// False for a value that cannot be held.
bool deliver(OdbcConnection& connection, const DbiColumnDesc& column, const Rowset::Field& field) {
    switch (column.dataType) {
    case DBI_FLOAT4: {
        double wide = 0;
        // Copied by bytes, which puts no demand on the alignment of either buffer.
        std::memcpy(&wide, field.data(), sizeof wide);
        const auto narrow = static_cast<float>(wide);
        std::memcpy(column.value, &narrow, sizeof narrow);
        break;
    }
    case DBI_TYPEFLOAT:
    case DBI_TYPEINT:
    case DBI_LONG:
    case DBI_ULONG:
    case DBI_TYPESINT:
    case DBI_UINT:
    case DBI_TINYINT:
    case DBI_TYPEBIT: copyNumber(column.value, field.data(), field.width); break;
    case DBI_TYPEBLOB:
        // The value may be longer than the bytes that were fetched, so the smaller size counts.
        // With a rowset of one row the driver may have written straight into column.value, and
        // memmove allows source and target to be the same.
        std::memmove(column.value, field.data(), std::min(static_cast<size_t>(field.length()), field.width));
        break;
    case DBI_TYPEDECIMAL:
    case DBI_TYPEDATE:
    case DBI_TYPETIME:
    // The only kinds that can fail; the others answer true.
    case DBI_TYPEDATETIME: return storeParsed(connection, column.value, field.text(), column.dataType);
    case DBI_TYPETIMESTAMP: {
        auto* out = static_cast<char*>(column.value);
        // The copy returns the prefix's length, which is where the fetched text goes on.
        storeText(out + timestampPrefix(connection).copy(out, std::string::npos), field.text());
        break;
    }
    case DBI_TYPECHAR:
    case DBI_TYPEVCHAR:
        storeText(column.value, connection.trimsCharacters ? trimmedValue(field.text()) : field.text());
        break;
    default: storeText(column.value, field.text());
    }
    return true;
}

}  // namespace

void odbcBindColumns(OdbcConnection& connection) {
    OdbcStatement& statement = connection.statement;
    unbindColumns(statement);
    // If binding fails halfway, the columns bound so far are released and a cached statement is
    // dropped, so that no half-bound handle is used again.
    support::OnExit undo{[&] {
        unbindColumns(statement);
        discardIfCached(connection);
    }};
    // Remembers which list the buffers belong to, for the comparison in odbcFetchNext.
    statement.boundList = connection.transaction.describeList;
    const size_t rows = statement.boundList ? odbcComputeRowsetSize(connection) : 1;
    statement.rowset = std::make_unique<Rowset>(connection, statement.handle, rows);
    int number = 0;
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{statement.boundList}) {
        ++number;
        // The number has already moved on, so it stays the column's position in the result even
        // when columns before it have no buffer and are left unbound.
        if (!column->value) continue;
        const FetchForm form = fetchFormOf(connection, *column);
        // A binary value may be very large, and needs no conversion.
        void* storage = form.type == SQL_C_BINARY && statement.rowset->size() == 1 ? column->value : nullptr;
        statement.columns.push_back(
            {column, statement.rowset->bind(number, form.type, static_cast<size_t>(form.width), storage)});
    }
    undo.dismiss();
}

void odbcFetchNext(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    OdbcStatement& statement = connection.statement;
    if (!statement.handle) check(connection, SQL_INVALID_HANDLE);
    // Without bound columns a rowset is still needed to step through the rows.
    if (!statement.rowset) statement.rowset = std::make_unique<Rowset>(connection, statement.handle);
    // At the end the statement is freed at once, before the result code is set for the host.
    if (!statement.rowset->next()) {
        transaction.asyncState = DbiAsyncIdle;
        odbcFreeStmt(connection);
        transaction.resultCode = DbiResultNoMoreRows;
        return;
    }
    // If the columns were described anew since binding, the bound buffers may not fit the new
    // list. The row is passed over without delivery.
    if (statement.boundList != transaction.describeList) return;

    for (const auto& [column, field] : statement.columns) {
        // The indicator is null or 0 and carries no length. A column whose buffer was taken away
        // after binding counts as null too.
        int32_t indicator = field.isNull() || field.width == 0 || !column->value ? SQL_NULL_DATA : 0;
        if (indicator == 0 && !deliver(connection, *column, field)) {
            // A value that cannot be held becomes null with a warning, and the rest of the row is
            // still delivered.
            indicator = SQL_NULL_DATA;
            setResult(transaction, DbiResultWarning, support::loadString(IDS_ODBC_BAD_DECIMAL));
        }
        if (void* place = column->indicator) std::memcpy(place, &indicator, sizeof indicator);
    }
}

// Reads number after number from left to right, so the order of the field calls is the order in
// the text. "2024-03-15 10:20:30.25" gives month 2, as months count from 0, day 15 and 250000
// microseconds.
ShDateTime odbcParseDateTime(std::string_view text, int32_t dataType) {
    constexpr size_t dateLength = 11;
    // Some time values arrive with a date in front. In "1899-12-30 08:15:00" the dash at index 4
    // gives it away, and reading starts at index 11, with "08".
    size_t at = dataType == DBI_TYPETIME && text.size() > 4 && text[4] == '-' ? dateLength : 0;
    const auto atDigit = [&] { return at < text.size() && support::isDigit(text[at]); };
    const auto field = [&] {
        uint16_t number = 0;
        for (; atDigit(); ++at) number = static_cast<uint16_t>(number * 10 + (text[at] - '0'));
        // Steps over one separator, whatever it is, and may end one past the text. Fields that are
        // missing then read as 0.
        ++at;
        return number;
    };

    ShDateTime value{};
    if (dataType == DBI_TYPETIME) {
        value.year = SH_NO_DATE;
    } else {
        value.year = static_cast<int16_t>(field() - SH_YEAR_BASE);
        // A missing or zero month would give -1, which the maximum turns into 0.
        value.month = static_cast<uint8_t>(std::max(field() - 1, 0));
        value.day = static_cast<uint8_t>(field());
    }
    if (dataType == DBI_TYPEDATE) {
        value.hour = SH_NO_TIME;
        return value;
    }
    value.hour = static_cast<uint8_t>(field());
    value.minute = static_cast<uint8_t>(field());
    value.second = static_cast<uint8_t>(field());
    // The last field call stopped just behind its separator, so the point is at index at - 1; the
    // size test makes sure that a separator was there. For ".25" the loop adds 2 * 100000 and 5 *
    // 10000, and digits after the sixth are ignored.
    if (at <= text.size() && text[at - 1] == '.')
        for (uint32_t unit = 100'000; unit && atDigit(); unit /= 10) value.microseconds += unit * (text[at++] - '0');
    return value;
}

bool storeParsed(const OdbcConnection& connection, void* value, std::string_view text, int32_t dataType) {
    if (dataType != DBI_TYPEDECIMAL) {
        const ShDateTime moment = odbcParseDateTime(text, dataType);
        std::memcpy(value, &moment, sizeof moment);
        return true;
    }
    // A copy is needed because the separator is replaced in it: with a comma as separator, "12,5"
    // is parsed as "12.5". A separator of zero leaves the text alone.
    char digits[64];
    const size_t length = copyText(digits, text);
    if (const char separator = connection.transaction.decimalSeparator)
        if (char* place = std::strchr(digits, separator)) *place = '.';
    const std::optional<SHDEC> decimal = decimalIn({digits, length});
    // When the text holds no decimal the target is left untouched, and the caller decides what a
    // missing value means.
    if (decimal) std::memcpy(value, &*decimal, sizeof(SHDEC));
    return decimal.has_value();
}

}  // namespace db
