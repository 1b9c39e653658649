#include "zentable/rows/db/sql_literals.h"

#include <cmath>

#include "db/dbi/sql_cursor.h"
#include "db/dbi/transaction.h"
#include "support/locale/settings.h"
#include "zentable/expression/masks.h"
#include "zentable/model/table.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

// With the terminator; an interface rewrites a number within this size.
constexpr uint16_t numberTextSize = 36;

void appendNumber(std::string& sql, std::string_view number) {
    if (sql.ends_with('-') && number.starts_with('-')) sql += ' ';  // or the rest would be a comment
    sql += number;
}

}  // namespace

SqlLiterals::SqlLiterals(ZtInstance& instance, DbiTransaction& connection)
    : connection{connection},
      generalMask{defaultFormatMask(instance, ZtColumnType::Number)},
      scientificMask{support::compileNumberMask("0.0###############e+##0")},
      rewritesDecimals{db::answersYes(connection, DbiOpDecimalStringSupport)},
      rewritesNumbers{db::answersYes(connection, DbiOpNumericFormatSupport)},
      numbersAsText{db::answersYes(connection, DbiOpNumericBindOption)} {}

void SqlLiterals::append(std::string& sql, const ValueView& value, ZtColumnType type) const {
    if (std::holds_alternative<std::monostate>(value)) {
        sql += "NULL";
    } else if (const auto* text = std::get_if<std::string_view>(&value)) {
        if (type != ZtColumnType::Timestamp) appendQuoted(sql, *text);
    } else if (const auto* moment = std::get_if<ShDateTime>(&value)) {
        sql += dateLiteral(connection, withPartsOf(type, *moment));
    } else if (const auto* decimal = std::get_if<SHDEC>(&value)) {
        appendNumber(sql, decimalText(*decimal));
    } else if (type == ZtColumnType::Long || type == ZtColumnType::Ulong) {
        appendNumber(sql, std::to_string(static_cast<int64_t>(*numberOf(value))));
    } else {
        appendNumber(sql, numberText(*numberOf(value)));
    }
}

// The usual 15 or 16 digits where the database reads them back as the number, else as many as it takes, which the
// exponent form has room for; 16 digits of the largest double would be past it.
std::string SqlLiterals::numberText(double number) const {
    char text[numberTextSize];
    support::formatDoubleExactly(text, std::abs(number) <= INT32_MAX ? generalMask.c_str() : scientificMask.get(),
                                 number);
    DBI_NumericFormatString(&connection, text, sizeof text, support::localeSettings().decimalSeparator, rewritesNumbers,
                            FALSE);
    return text;
}

std::string SqlLiterals::decimalText(const SHDEC& decimal) const {
    char text[256];  // the interface is not told how much room it has for a decimal
    ConvDecimalToAscii(text, &decimal);
    if (rewritesNumbers) DBI_NumericFormatString(&connection, text, numberTextSize, '\0', TRUE, FALSE);
    if (rewritesDecimals) DBI_DecimalString(&connection, text);
    return text;
}

void appendQuoted(std::string& sql, std::string_view text) {
    sql += '\'';
    sql += db::withQuotesDoubled(text);
    sql += '\'';
}

std::string dateLiteral(DbiTransaction& connection, const ShDateTime& value) {
    DBI_DateString(&connection, &value);
    return std::string{support::orEmpty(connection.resultValue.text)};
}

std::string_view unqualifiedName(const ZtColumnDesc& column) {
    const std::string_view name = column.dbName ? *column.dbName : column.name;
    return name.substr(name.rfind('.') + 1);
}

}  // namespace zentable
