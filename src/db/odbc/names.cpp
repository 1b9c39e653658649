#include "db/odbc/names.h"

#include "db/dbi/sql_cursor.h"

namespace db {
namespace {

constexpr size_t none = std::string_view::npos;

bool isPlain(std::string_view name, std::string_view special, bool specialMayLead) {
    const auto isLetter = [](char c) { return support::isAlpha(c) || c == '_' || static_cast<uint8_t>(c) >= 128; };
    const auto isSpecial = [special](char c) { return special.find(c) != none; };
    if (name.empty() || !(isLetter(name[0]) || (specialMayLead && isSpecial(name[0])))) return false;
    return std::ranges::all_of(name.substr(1), [&](char c) {
        return isLetter(c) || support::isDigit(c) || c == '#' || c == '$' || c == ' ' || isSpecial(c);
    });
}

}  // namespace

void odbcIdentifierCheck(DbiTransaction& transaction) {
    const OdbcConnection* connection = connectionOf(transaction);
    const char* special = connection ? connection->nonStandardChars.c_str() : "";
    transaction.resultCode = isPlain(orEmpty(transaction.argPointer.text), special, false) ? 0 : 1;
}

bool isPlainColumnName(const OdbcConnection& connection, std::string_view name) {
    for (int part = 0; part < 3; ++part) {
        const size_t dot = connection.describesQualifiedNames ? name.find('.') : none;
        if (!isPlain(name.substr(0, dot), connection.nonStandardChars, true)) return false;
        if (dot == none) break;
        name.remove_prefix(dot + 1);
    }
    return true;
}

std::string enclosedName(const OdbcConnection& connection, std::string_view name) {
    const char quote = connection.quoteChar;
    return quote ? quote + withQuotesDoubled(name, quote) + quote : std::string{name};
}

std::string enclosedOnce(const OdbcConnection& connection, std::string_view name) {
    return name.empty() || name[0] == connection.quoteChar ? std::string{name} : enclosedName(connection, name);
}

std::string odbcQuoteNameParts(const OdbcConnection& connection, std::string_view name) {
    std::string quoted;
    for (SqlCursor cursor{name}; !cursor.atEnd();) {
        const size_t start = cursor.position();
        if (cursor.current() == connection.quoteChar) cursor.takeQuoted();
        while (!cursor.atEnd() && cursor.current() != '.') cursor.advance();
        quoted += enclosedOnce(connection, cursor.since(start));
        if (cursor.take('.')) quoted += '.';
    }
    return quoted;
}

void odbcDelimitWord(OdbcConnection& connection) {
    char* buffer = connection.transaction.argPointer.buffer;
    if (!connection.quoteChar || !buffer) return;
    const std::string_view word = orEmpty(connection.transaction.argText.text);
    const size_t dot = word.find('.');
    std::string text = enclosedName(connection, word.substr(0, dot));
    if (dot != none) text += '.' + enclosedName(connection, word.substr(dot + 1));
    copyText(buffer, text.size() + 1, text);
}

std::string odbcRemoveDoubleQuotes(std::string_view text) {
    std::string bare{text};
    std::erase(bare, '"');
    return bare;
}

}  // namespace db
