// Small text services for the report engine and the DBMS interfaces: comparing words, quoting, replacing.
#include "db/dbi/blocks.h"
#include "db/dbi/sql_cursor.h"

using namespace db;

namespace {

// No more of a long text than a comparison with the word looks at.
std::string_view headFor(const char* text, std::string_view word) { return {text, strnlen(text, word.size() + 1)}; }

// Goes through the text once, so what was put in is not searched again. Where `search` does not
// match, a match of `skip` is copied whole: with "~r" and skip "~~", the text "~~r" stays as it
// is.
std::string searchReplace(std::string_view text, std::string_view search, std::string_view replace,
                          std::string_view skip = {}) {
    // An empty search would match everywhere without using up any text, and the loop would not
    // end.
    if (search.empty()) return std::string{text};
    std::string result;
    while (!text.empty()) {
        if (text.starts_with(search)) {
            result += replace;
            text.remove_prefix(search.size());
            continue;
        }
        const bool skipped = text[0] == search[0] && !skip.empty() && text.starts_with(skip);
        const size_t kept = skipped ? skip.size() : 1;
        result += text.substr(0, kept);
        text.remove_prefix(kept);
    }
    return result;
}

}  // namespace

int32_t ZTAPI DBI_DoCompare(const char* text, const char* word) {
    const std::string_view wanted = word;
    // The cursor below takes the start of its text for a word boundary, so the real character
    // before it is tested here. For a word longer than one character, text[-1] must therefore be
    // readable.
    if (wanted.size() > 1 && !isSqlSeparator(text[-1])) return 0;
    return SqlCursor{headFor(text, wanted)}.atWord(wanted);
}

int32_t ZTAPI DBI_DoCompareFirst(const char* text, const char* word) {
    return text && startsWithWord(headFor(text, word), word);
}

int32_t ZTAPI DBI_DoCompareFirstWithSkip(const char* text, const char* word) {
    while (text && isSqlBlank(*text)) ++text;
    // A null text skips the loop, and this call answers 0 for it.
    return DBI_DoCompareFirst(text, word);
}

// Writes no final zero; a count of 0 or less writes nothing.
void ZTAPI DBI_FillBlanks(char* buffer, int32_t count) { std::fill_n(buffer, count, ' '); }

void ZTAPI DBI_DoubleTheQuotes(DbiTransaction* transaction) {
    // Made before the old text is freed, because the argument may point to the result of an
    // earlier call.
    char* quoted = newText(transaction->heap, withQuotesDoubled(orEmpty(transaction->argPointer.text)));
    freeBlocks(transaction->heap, transaction->quotedText);
    transaction->resultValue.text = transaction->quotedText = quoted;
}

char* ZTAPI DBI_SearchReplace(DbiTransaction* transaction, const char* text, const char* search, const char* replace,
                              const char* skip) {
    if (!text || !search || !replace) return newTextOrNull(transaction->heap, text);
    return newText(transaction->heap, searchReplace(text, search, replace, orEmpty(skip)));
}

char* ZTAPI DBI_Text2CtrlChars(DbiTransaction* transaction, const char* text) {
    if (!text) return nullptr;
    // The doubled tildes are passed over here and reduced last. "~~r~n" thus becomes "~r" and a
    // line feed; reducing them first would turn "~~r" into a carriage return.
    const std::string broken = searchReplace(searchReplace(text, "~r", "\r", "~~"), "~n", "\n", "~~");
    return newText(transaction->heap, searchReplace(broken, "~~", "~"));
}

char* ZTAPI DBI_CtrlChars2Text(DbiTransaction* transaction, const char* text) {
    if (!text) return nullptr;
    // Tildes are doubled first, or those of the new "~n" and "~r" would be doubled too. A line
    // feed and a tilde become "~n~~".
    const std::string escaped = searchReplace(text, "~", "~~");
    return newText(transaction->heap, searchReplace(searchReplace(escaped, "\n", "~n"), "\r", "~r"));
}

char* ZTAPI DBI_SquishSyntax(QxstgHeap* heap, uint32_t pool, const char* text) {
    // Here the caller gets its own pointer back, not a new block.
    if (!text || !*text) return const_cast<char*>(text);
    std::string squished;
    // Of a run of spaces only the last is copied, while a quoted text is copied whole: "a   'b
    // c'" becomes "a 'b  c'". Tabs and line breaks stay.
    for (SqlCursor cursor{text}; !cursor.atEnd();) {
        while (cursor.at("  ")) cursor.advance();
        const size_t start = cursor.position();
        if (!cursor.skipQuoted()) cursor.advance();
        squished += cursor.since(start);
    }
    return newText(heap, squished, pool);
}
