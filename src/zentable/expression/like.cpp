/*
 * Checks the pattern first, then walks text and pattern side by side, and goes back to the latest
 * "%" when a byte does not match.
 */
#include "zentable/expression/like.h"

namespace zentable {
namespace {

bool isValidPattern(std::string_view pattern, std::optional<char> escape) {
    bool afterRun = false;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const bool escaped = pattern[at] == escape;
        if (escaped && ++at == pattern.size()) return false;
        const bool run = !escaped && pattern[at] == '%';
        // An escaped "%" is a literal byte, so it may stand next to a run.
        if (run && afterRun) return false;
        afterRun = run;
    }
    return true;
}

}  // namespace

// After a mismatch only the latest "%" needs to take one more byte, so the time is at worst text times pattern.
bool matchesLike(std::string_view text, std::string_view pattern, std::optional<char> escape) {
    if (!isValidPattern(pattern, escape)) return false;

    const auto isRun = [&](size_t at) { return at < pattern.size() && pattern[at] == '%' && escape != '%'; };
    size_t inText = 0;
    size_t inPattern = 0;
    size_t runEnd = 0;
    size_t afterRun = 0;  // 0 until a "%" has been met
    while (inText < text.size()) {
        if (isRun(inPattern)) {
            afterRun = ++inPattern;
            runEnd = inText;
            continue;
        }
        if (inPattern < pattern.size()) {
            const bool escaped = pattern[inPattern] == escape;
            // The validity check guarantees a byte behind the escape character.
            inPattern += escaped ? 2 : 1;
            const char wanted = pattern[inPattern - 1];
            if (wanted == text[inText++] || (wanted == '_' && !escaped)) continue;
        }
        if (afterRun == 0) return false;
        // The run swallows one more byte and the rest is tried again: "aab" against "%ab" fails at
        // the second "a", then matches from there.
        inPattern = afterRun;
        inText = ++runEnd;
    }
    // With the text used up, only a single "%" may remain, as for "a" against "a%".
    return inPattern + (isRun(inPattern) ? 1 : 0) == pattern.size();
}

}  // namespace zentable
