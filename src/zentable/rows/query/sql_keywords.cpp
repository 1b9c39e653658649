/*
 * Searches SELECTs in two forms. For SQL text, keywordAt hands the search to the database layer
 * and wordAt walks a cursor with its own word test. For the QXSELECT( form, structuredWordAt,
 * stringEnd and groupEnd scan the characters and step over strings. Offsets count from 0, and npos
 * means not found.
 */
#include "zentable/rows/query/sql_keywords.h"

#include <zentable/dbi_sql.h>

#include "db/dbi/sql_cursor.h"
#include "support/text/ascii.h"

namespace zentable {

bool isStructured(std::string_view select) { return support::startsWithNoCase(select, "QXSELECT("); }

size_t keywordAt(std::string_view sql, const char* keyword) {
    // The scanners need no connection: a blank record carries the text.
    DbiTransaction scanner{};
    const std::string text{sql};
    scanner.argText.text = text.c_str();
    return DBI_LookForKeyWord(&scanner, keyword) ? static_cast<size_t>(scanner.argPointer.number)
                                                 : std::string_view::npos;
}

// A match needs a non-name character or the text's edge on both sides: in "WHERE x_from = 1" the
// "from" at 8 follows "_" and is passed over.
size_t wordAt(std::string_view sql, std::string_view word) {
    const auto isNamePart = [](char c) { return support::isAlnum(c) || c == '_' || c == '$' || c == '#'; };
    db::SqlCursor cursor{sql};
    const bool found = cursor.seek([&] {
        const size_t at = cursor.position();
        const size_t end = at + word.size();
        return support::startsWithNoCase(cursor.rest(), word) && (at == 0 || !isNamePart(sql[at - 1])) &&
               (end >= sql.size() || !isNamePart(sql[end]));
    });
    return found ? cursor.position() : std::string_view::npos;
}

// Only the start of a word is tested, so "COL" also matches at "COLUMN". Where several words match
// at one offset, the earlier in the list wins. `which` stays untouched when nothing is found, and
// `from` must not lie inside a string.
size_t structuredWordAt(std::string_view text, std::initializer_list<std::string_view> words, size_t from,
                        size_t* which) {
    for (size_t at = from; at < text.size(); ++at) {
        if (text[at] == '"' || text[at] == '\'') {
            // One short of the string's end, because the loop's own step adds one.
            at = stringEnd(text, at) - 1;
            continue;
        }
        if (at > 0 && (support::isAlnum(text[at - 1]) || text[at - 1] == '_')) continue;
        for (size_t i = 0; i < words.size(); ++i) {
            if (support::startsWithNoCase(text.substr(at), words.begin()[i])) {
                if (which) *which = i;
                return at;
            }
        }
    }
    return std::string_view::npos;
}

// A tilde takes the next character with it: in "a~"b" the quote at 3 is skipped, the one at 5
// closes, and the answer is 6.
size_t stringEnd(std::string_view text, size_t quote) {
    for (size_t at = quote + 1; at < text.size(); ++at) {
        if (text[at] == '~') {
            ++at;
        } else if (text[at] == text[quote]) {
            return at + 1;
        }
    }
    return text.size();
}

// For f(a(b))c the depth goes 1, 2, 1, 0 and the answer is 7. Brackets within strings after the
// opening one do not count.
size_t groupEnd(std::string_view text, size_t from) {
    const size_t open = text.find('(', from);
    if (open == std::string_view::npos) return open;
    int depth = 0;
    for (size_t at = open; at < text.size(); ++at) {
        if (text[at] == '"' || text[at] == '\'') {
            at = stringEnd(text, at) - 1;
        } else if (text[at] == '(') {
            ++depth;
        } else if (text[at] == ')' && --depth == 0) {
            return at + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace zentable
