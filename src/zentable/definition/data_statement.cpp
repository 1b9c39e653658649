// The DATA statement: rows written into the definition.
#include <cstdlib>
#include <utility>

#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "zentable/definition/readers.h"
#include "zentable/definition/table_statement.h"

namespace zentable {
namespace {

using Type = ZtColumnType;

// The next value's token, a number with its sign; none where the data ends.
std::optional<support::Token> readLiteral(ZtCompileContext& context) {
    support::Tokenizer& tokens = context.tokens;
    // The tokenizer gives sign and digits separately. They are joined here, so "-" and "12" become
    // the one literal "-12"; a minus before anything but a number is an error.
    if (acceptMark(context, "-")) {
        require(tokens.at(SH_TOKEN_INTEGER) || tokens.at(SH_TOKEN_REAL));
        support::Token number = tokens.next();
        number.text.insert(number.text.begin(), '-');
        return number;
    }
    // The token is only peeked at, so the one that ends the data stays for the statement loop,
    // which expects the closing parenthesis. Any identifier passes here, and the converter then
    // refuses all but "null".
    switch (tokens.peek().kind) {
    case SH_TOKEN_STRING:
    case SH_TOKEN_INTEGER:
    case SH_TOKEN_REAL:
    case SH_TOKEN_DATE:
    case SH_TOKEN_TIME:
    case SH_TOKEN_DATE_TIME:
    case SH_TOKEN_IDENTIFIER: return tokens.next();
    default: return std::nullopt;
    }
}

SHDEC decimalValue(const std::string& text, uint8_t scale) {
    std::optional<SHDEC> value = support::parseDecimal(text);
    require(value.has_value());
    SHDEC rounded{};
    // If rounding to the column's scale fails, the value goes in as it was written.
    return RoundDecimal(&rounded, &*value, scale) ? rounded : *value;
}

// A whole number of a long or ulong column, its fraction cut off; a number outside the column's range is refused,
// never stored as another.
template <class Integer>
Integer wholeValue(const std::string& text) {
    // Parsing stops at the decimal point, so "7.9" gives 7 and "-7.9" gives -7. A number too large
    // even for long long is clamped to its limit, which the range test refuses as well.
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    require(std::in_range<Integer>(number));
    return static_cast<Integer>(number);
}

ZtValue numberValue(const std::string& text, const ZtColumnDesc& column) {
    switch (column.type) {
    case Type::Number: return std::strtod(text.c_str(), nullptr);
    case Type::Decimal: return decimalValue(text, column.scale);
    case Type::Real: return static_cast<float>(std::strtod(text.c_str(), nullptr));
    case Type::Long: return wholeValue<int32_t>(text);
    case Type::Ulong: return wholeValue<uint32_t>(text);
    // A number literal for a column of any other type, such as a date, is a syntax error.
    default: throw SyntaxError{};
    }
}

// Kept for a whole statement, so that one date parser serves all its values.
class ValueConverter {
public:
    ZtValue convert(support::Token literal, const ZtColumnDesc& column) {
        switch (literal.kind) {
        case SH_TOKEN_STRING:
            require(column.type == Type::Char || column.type == Type::Timestamp);
            return std::move(literal.text);
        case SH_TOKEN_INTEGER:
        case SH_TOKEN_REAL: return numberValue(literal.text, column);
        case SH_TOKEN_DATE: return dateTime(literal.text, SH_PARSE_DATE, column, Type::Date);
        case SH_TOKEN_DATE_TIME: return dateTime(literal.text, SH_PARSE_DATE_TIME, column, Type::Date);
        case SH_TOKEN_TIME: return dateTime(literal.text, SH_PARSE_TIME, column, Type::Time);
        // Null is accepted for a column of any type and gives an empty value.
        default: require(support::equalsNoCase(literal.text, "null")); return {};
        }
    }

private:
    // A datetime column takes every such literal; `suits` is the other type that takes this one.
    ShDateTime dateTime(std::string_view text, int mode, const ZtColumnDesc& column, Type suits) {
        // A literal with date and time is accepted by a date column too, while a time literal
        // needs a time or datetime column.
        require(column.type == Type::DateTime || column.type == suits);
        ShDateTime value = support::nullDateTime;
        require(parser_.parse(value, text, mode) == SH_DATE_OK);
        return value;
    }

    support::DateTimeParser parser_;
};

}  // namespace

void ztCompileData(ZtCompileContext& context) {
    ZtTable& table = *context.instance.table;
    // Values are dealt out to these columns in turn. If column 2 of 3 is not storable, the values
    // a, b, c, d make two rows: a and b in columns 1 and 3, then c and d.
    std::vector<int> storable;
    for (int number = 1; number <= table.columnCount(); ++number) {
        if (table.columns[number].isStorable()) storable.push_back(number);
    }
    // Each DATA statement replaces the rows of the one before it, even if it holds no values.
    table.inlineRows.clear();
    // With no column to fill, the remainder in the loop below would divide by zero.
    if (storable.empty()) return;

    ValueConverter converter;
    for (size_t next = 0; auto literal = readLiteral(context); next = (next + 1) % storable.size()) {
        // A row has a slot for every column, storable or not, so it can be indexed by column
        // number. Where the data ends in the middle of a row, the remaining slots keep their empty
        // values.
        if (next == 0) table.inlineRows.emplace_back(table.columns.size());
        const int number = storable[next];
        table.inlineRows.back()[number] = converter.convert(std::move(*literal), table.columns[number]);
        // The comma is optional, and one after the last value does no harm.
        acceptMark(context, ",");
    }
}

}  // namespace zentable
