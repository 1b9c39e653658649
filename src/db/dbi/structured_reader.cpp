/*
 * Reads the structured SELECT token by token, looking at the next one before taking it. An item or
 * attribute that is not next gives false and takes nothing; once its name is taken, the "(" or "="
 * and the value must follow, or MalformedSelect is thrown.
 */
#include "db/dbi/structured_reader.h"

#include "db/dbi/sql_cursor.h"
#include "support/text/ascii.h"

namespace db {

bool StructuredReader::at(std::string_view keyword) {
    return atKeyword() && support::equalsNoCase(tokens_.peek().text, keyword);
}

bool StructuredReader::openItem(std::string_view keyword) {
    if (!accept(keyword)) return false;
    require(acceptOpen());
    return true;
}

bool StructuredReader::attribute(std::string_view name) {
    if (!accept(name)) return false;
    require(tokens_.accept(SH_TOKEN_OTHER, "="));
    return true;
}

bool StructuredReader::readText(std::string_view name, std::optional<std::string>& value) {
    if (!attribute(name)) return false;
    value = text();
    return true;
}

bool StructuredReader::readBoolean(std::string_view name, bool& value) {
    if (!attribute(name)) return false;
    // Stops at the first word that fits, so one token is taken. Anything but these four words
    // throws.
    value = accept("TRUE") || accept("YES");
    require(value || accept("FALSE") || accept("NO"));
    return true;
}

std::string StructuredReader::text() {
    require(tokens_.at(SH_TOKEN_STRING));
    return tokens_.next().text;
}

std::string StructuredReader::word() {
    require(atKeyword());
    return tokens_.next().text;
}

int32_t StructuredReader::optionalNumber() {
    // A real number loses its fraction: 12.5 gives 12.
    return tokens_.at(SH_TOKEN_INTEGER) || tokens_.at(SH_TOKEN_REAL) ? leadingNumber(tokens_.next().text) : 0;
}

}  // namespace db
