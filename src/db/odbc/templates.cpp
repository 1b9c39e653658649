/*
 * Finds SQL syntax templates in the settings and expands them into statements. A template is split
 * into tokens that remember whether a blank followed, and the two expanders walk these tokens to
 * write the text back with names filled in. Parsing keeps views into the template text, so that
 * text must outlive the tokens.
 */
#include "db/odbc/templates.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/settings.h"

namespace db {
namespace {

using Token = OdbcSyntaxToken;

void skipName(SqlCursor& cursor) {
    while (support::isAlnum(cursor.current()) || cursor.atOneOf("_#$")) cursor.advance();
}

// &Name[,&Name]... or ::Name[::Name]...; false when the group is malformed.
bool skipRepeatGroup(SqlCursor& cursor, const Token& token) {
    // No bracket means no group, which is valid. For "&Col[,&Col]..." the comma is skipped and the
    // rest must be "&Col]..."; a reference group may lack a separator, since "::" already starts
    // the name.
    if (!cursor.take('[')) return true;
    if (token.kind == Token::Placeholder || !cursor.at("::")) cursor.advance();
    const std::string rest = std::string{token.text} + "]...";
    if (!support::startsWithNoCase(cursor.rest(), rest)) return false;
    cursor.advance(rest.size());
    return true;
}

Token::Kind skipToken(SqlCursor& cursor, bool afterPlaceholder) {
    if (cursor.skipComment()) return Token::Comment;
    if (cursor.current() == '\'' && cursor.skipQuoted()) return Token::Literal;
    // A dot is a token of its own, so the expanders can drop the one between an owner and a table.
    if (cursor.take('.')) return afterPlaceholder ? Token::DotAfterPlaceholder : Token::Word;
    if (cursor.at("&") || cursor.at("::")) {
        const bool isPlaceholder = cursor.at("&");
        cursor.advance(isPlaceholder ? 1 : 2);
        skipName(cursor);
        return isPlaceholder ? Token::Placeholder : Token::Reference;
    }
    // These characters form one-character tokens. The loop advances before it tests, so every call
    // consumes something and the parser cannot stall on a character that also ends a word.
    const bool standsAlone = cursor.atOneOf(",()\":");
    do cursor.advance();
    while (!standsAlone && !cursor.atEnd() && !cursor.atOneOf(" \t\r\n.,&():"));
    return Token::Word;
}

std::string withQuotesSingle(std::string_view text) {
    std::string single;
    for (size_t at = 0; at < text.size(); at += text.substr(at).starts_with("''") ? 2 : 1) single += text[at];
    return single;
}

}  // namespace

SyntaxTemplate odbcGetSyntax(const OdbcConnection& connection, const char* name) {
    constexpr const char* levelSections[] = {"MINIMUM_SYNTAX", "CORE_SYNTAX", "EXTENDED_SYNTAX"};
    constexpr size_t longestTemplate = 512;
    SyntaxTemplate found{{}, odbcGetSetting(connection, "QXSyntax", 32)};
    found.text = odbcProfileString(found.section, name, longestTemplate);
    if (found.text.empty()) {
        // The conformance level picks the section, and a level above 2 is held at EXTENDED_SYNTAX.
        found.section = levelSections[std::min<size_t>(connection.sqlConformance, std::size(levelSections) - 1)];
        found.text = odbcProfileString(found.section, name, longestTemplate);
    }
    // A single blank in the settings says that there is no template. It is cleared only after the
    // fallback, so it keeps the level section from supplying one.
    if (found.text == " ") found.text.clear();
    return found;
}

std::vector<Token> odbcParseSyntaxTemplate(std::string_view text) {
    std::vector<Token> tokens;
    SqlCursor cursor{text};
    for (cursor.skipBlanks(); !cursor.atEnd(); cursor.skipBlanks()) {
        const bool afterPlaceholder =
            !tokens.empty() && tokens.back().kind == Token::Placeholder && !tokens.back().blankAfter;
        const size_t start = cursor.position();
        // Braces evaluate left to right, so the text is taken after skipToken has moved the
        // cursor. It is also taken before the repeat group is skipped, which keeps the group out
        // of it.
        Token token{skipToken(cursor, afterPlaceholder), cursor.since(start)};
        const bool mayRepeat = token.kind == Token::Placeholder || token.kind == Token::Reference;
        if (mayRepeat && !skipRepeatGroup(cursor, token)) return {};
        token.blankAfter = isSqlBlank(cursor.current());
        tokens.push_back(token);
    }
    return tokens;
}

std::string expandTemplate(std::string_view text, const std::function<std::string(std::string_view)>& replace) {
    std::string sql;
    for (const Token& token : odbcParseSyntaxTemplate(text)) {
        // A dot directly after a placeholder is not written, so a replacement that needs one must
        // bring it along.
        if (token.kind == Token::Placeholder)
            sql += replace(token.text);
        else if (token.kind != Token::Reference && token.kind != Token::DotAfterPlaceholder)
            sql += token.text;
        if (token.blankAfter) sql += ' ';
    }
    return sql;
}

std::string expandCatalogTemplate(std::string_view text, std::string_view table, std::string_view owner) {
    std::string sql;
    bool ownerWritten = false, inMarker = false;
    for (const Token& token : odbcParseSyntaxTemplate(text)) {
        // A parameter marker, a colon and a name, has no value here.
        if (std::exchange(inMarker, false) && token.kind == Token::Word) continue;
        if (token.kind == Token::Word && token.text == ":" && !token.blankAfter) {
            // For ":name " the colon is dropped here and the name at the next turn, together with
            // its blank.
            inMarker = true;
            continue;
        }
        if (token.kind == Token::Literal) {
            sql += withQuotesSingle(token.text);
        } else if (token.kind == Token::DotAfterPlaceholder) {
            // With owner "A" and table "T", "&TableOwner.&TableName" gives "A.T"; with an empty
            // owner the dot goes too, leaving "T".
            if (std::exchange(ownerWritten, false)) sql += '.';
        } else if (sameSqlName(token.text, "&TableName")) {
            sql += withQuotesDoubled(table);
        } else if (sameSqlName(token.text, "&TableOwner")) {
            sql += withQuotesDoubled(owner);
            ownerWritten = !owner.empty();
        } else if (token.kind != Token::Reference) {
            sql += token.text;
        }
        if (token.blankAfter) sql += ' ';
    }
    return sql;
}

}  // namespace db
