/*
 * Turns tokens into plain values for the statement parsers. The readers take tokens from the
 * context's tokenizer in order and put none back, so a reader that fails leaves the position at
 * the token it could not use. A token that is missing or out of range ends in a failed require,
 * except where an optional result leaves that decision to the caller. The band reference at the
 * end combines these readers: a word, perhaps an index, then a lookup among the report's bands.
 */
#include "zentable/definition/readers.h"

#include <charconv>

#include "zentable/model/saturate.h"

namespace zentable {
namespace {

std::string take(ZtCompileContext& context, ShTokenKind kind) {
    std::optional<std::string> text = context.tokens.take(kind);
    require(text.has_value());
    return std::move(*text);
}

// The band that "header.N" or "trailer.N" names, or null.
ZtBand* groupBand(ZtCompileContext& context, std::string_view word) {
    const size_t dot = word.find('.');
    if (dot == word.npos) return nullptr;
    int level = 0;
    const char* const end = word.data() + word.size();
    const auto parsed = std::from_chars(word.data() + dot + 1, end, level);
    // The number must fill the rest of the word: in "trailer.2x" the parse stops before the end,
    // so the word names no band.
    if (parsed.ec != std::errc{} || parsed.ptr != end) return nullptr;
    if (!context.compiling) --level;  // a finished report numbers its groups from 0

    // The prefix is tested only after the level matches, so "other.1" passes the number check,
    // fits neither prefix and ends as null.
    for (const auto& group : context.instance.groups) {
        if (group->level != level) continue;
        if (word.starts_with("header.")) return &group->header;
        if (word.starts_with("trailer.")) return &group->trailer;
    }
    return nullptr;
}

ZtBand* namedBand(ZtCompileContext& context, std::string_view word) {
    ZtInstance& instance = context.instance;
    if (word == "detail") return &instance.detail;
    // The bare word means the first header; front() needs the list to hold at least one.
    if (word == "header") return instance.headers.front().get();
    if (word == "footer") return &instance.footer;
    if (word == "summary") return &instance.summary;
    if (word == "background") return &instance.backgroundBand();
    if (word == "foreground") return &instance.foregroundBand();
    return groupBand(context, word);
}

}  // namespace

bool acceptMark(ZtCompileContext& context, std::string_view mark) {
    return context.tokens.accept(SH_TOKEN_OTHER, mark);
}

std::optional<std::string> readKeyword(ZtCompileContext& context) {
    const std::optional<std::string> word = context.tokens.take(SH_TOKEN_IDENTIFIER);
    return word ? std::optional{support::lower(*word)} : std::nullopt;
}

void readEquals(ZtCompileContext& context) { require(acceptMark(context, "=")); }

std::optional<int64_t> ztReadNumber(ZtCompileContext& context) {
    support::Tokenizer& tokens = context.tokens;
    const bool enclosed = tokens.accept(SH_TOKEN_LEFT_PAREN);
    // A run of punctuation is one token and is compared whole, so "--" is taken here but does not
    // make the number negative.
    const bool negative = tokens.take(SH_TOKEN_OTHER) == "-";
    const std::optional<std::string> digits = tokens.take(SH_TOKEN_INTEGER);
    if (!digits) return std::nullopt;
    if (enclosed) tokens.accept(SH_TOKEN_RIGHT_PAREN);

    int64_t number = INT64_MAX;  // stays when there are too many digits
    std::from_chars(digits->data(), digits->data() + digits->size(), number);
    // The digits carry no sign, so number is never below 0 and negating it cannot overflow; the
    // least result is -INT64_MAX.
    return negative ? -number : number;
}

int64_t readNumber(ZtCompileContext& context, int64_t least, int64_t most) {
    const std::optional<int64_t> number = ztReadNumber(context);
    // Both bounds are inclusive. With the default range only a missing number fails.
    require(number && *number >= least && *number <= most);
    return *number;
}

std::string readWord(ZtCompileContext& context) { return take(context, SH_TOKEN_IDENTIFIER); }

std::string ztReadLowerWord(ZtCompileContext& context) { return lowerName(readWord(context)); }

std::string readText(ZtCompileContext& context) { return take(context, SH_TOKEN_STRING); }

bool ztReadBoolean(ZtCompileContext& context) {
    static constexpr ZtKeyword<bool> words[] = {{"false", false}, {"no", false}, {"true", true}, {"yes", true}};
    return readChoice(context, words);
}

// Three words mean No, but "yes" and "true" are refused, because sliding up needs one of its two
// ways named.
SlideUp ztReadSlideUp(ZtCompileContext& context) {
    static constexpr ZtKeyword<SlideUp> words[] = {
        {"allabove", SlideUp::AllAbove},
        {"directlyabove", SlideUp::DirectlyAbove},
        {"false", SlideUp::No},
        {"no", SlideUp::No},
        {"off", SlideUp::No},
    };
    return readChoice(context, words);
}

void readSetting(ZtCompileContext& context, const SettingSlot& setting) {
    if (setting.form == SettingForm::Text) {
        setting.text() = readText(context);
    } else if (setting.form == SettingForm::YesNo) {
        setting.setNumber(ztReadBoolean(context));
    } else {
        const int64_t number = readNumber(context);
        // Judged on the full 64-bit value, before the cast below drops the high bits; after it,
        // 4294967296 would look like 0.
        require(setting.accepts(number));
        // A 32-bit field keeps the low bits, so that a colour may be written as an unsigned number.
        setting.setNumber(std::holds_alternative<bool*>(setting.target) ? number != 0 : static_cast<int32_t>(number));
    }
}

std::optional<int> readHeaderIndex(ZtCompileContext& context) {
    if (context.tokens.take(SH_TOKEN_OTHER) != "[") return std::nullopt;
    const int64_t index = readNumber(context, INT64_MIN, UINT16_MAX);
    require(acceptMark(context, "]"));
    // An index below 1 counts as the first header, so "[0]" gives 1; the upper bound given to
    // readNumber keeps the cast in range.
    return static_cast<int>(std::max<int64_t>(index, 1));
}

ZtBand& ztCompileBandRef(ZtCompileContext& context) {
    const std::string word = ztReadLowerWord(context);
    const std::optional<int> index = readHeaderIndex(context);
    require(!index || word == "header");
    ZtBand* band = index ? ztHeaderBandByIndex(context.instance.headers, *index) : namedBand(context, word);
    // Covers both lookups, a header index without a band and an unknown word, so callers get a
    // reference to an existing band.
    require(band);
    return *band;
}

}  // namespace zentable
