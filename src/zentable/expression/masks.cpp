/*
 * Turns mask texts into the compiled bytes that the formatter reads, and keeps them per report so
 * that loops over rows need not compile the same text again. cachedFormatMask drops masks made
 * under older settings, picks the compiler by column type and falls back on defaultFormatMask when
 * it has no usable mask. ztCompileFormatMask takes the same path but copies the result.
 * formatWholeText and ztCompileRegex work without the cache.
 */
#include "zentable/expression/masks.h"

#include <algorithm>

#include "support/format/format.h"
#include "support/locale/settings.h"
#include "support/text/pattern.h"
#include "zentable/model/instance.h"

namespace zentable {

struct DefaultFormats {
    const std::string number = support::compileNumberMask("[GENERAL]").bytes;
    const std::string dateTime = support::compileDateTimeMask("[SHORTDATE] [TIME]").bytes;
    const std::string date = support::compileDateTimeMask("[SHORTDATE]").bytes;
    const std::string time = support::compileDateTimeMask("[TIME]").bytes;

    // Masks by their text. They spell out the user's settings, so they last only as long as those.
    using Cache = std::unordered_map<std::string, support::CompiledMask, NameHash, std::equal_to<>>;
    // One map for each compiler, because the same mask text compiles to different bytes as a
    // number, date or string mask.
    Cache numbers;
    Cache dates;
    Cache strings;
    // The settings generation that the cached masks belong to; cachedFormatMask compares it on
    // each call.
    unsigned settingsGeneration = support::localeSettings().generation;
};

namespace {

using MaskCompiler = support::CompiledMask (*)(std::string_view, size_t);

// An invalid mask is stored too, so it is not compiled again for the next row. The reference
// survives later insertions, but not a clear.
const support::CompiledMask& compileOnce(DefaultFormats::Cache& cache, std::string_view mask, MaskCompiler compile) {
    constexpr size_t mostMasks = 256;  // a format expression can make a new text for every row

    if (const auto found = cache.find(mask); found != cache.end()) return found->second;
    // The 257th different text empties the whole map, which ends the life of the pointers handed
    // out before.
    if (cache.size() >= mostMasks) cache.clear();
    return cache.emplace(mask, compile(mask, support::anyMaskSize)).first->second;
}

}  // namespace

const char* defaultFormatMask(ZtInstance& instance, ZtColumnType type) {
    const DefaultFormats& formats = instance.defaultFormats.get();
    switch (type) {
    case ZtColumnType::DateTime: return formats.dateTime.c_str();
    case ZtColumnType::Date: return formats.date.c_str();
    case ZtColumnType::Time: return formats.time.c_str();
    default: return isNumeric(type) ? formats.number.c_str() : nullptr;
    }
}

const char* cachedFormatMask(ZtInstance& instance, const char* mask, ZtColumnType type) {
    DefaultFormats& formats = instance.defaultFormats.get();
    const unsigned generation = support::localeSettings().generation;
    // Stores the new generation and compares the old one in a single step, so the maps are emptied
    // once per change.
    if (std::exchange(formats.settingsGeneration, generation) != generation) {
        for (DefaultFormats::Cache* cache : {&formats.numbers, &formats.dates, &formats.strings}) cache->clear();
    }

    const support::CompiledMask* compiled = nullptr;
    if (mask && isNumeric(type)) compiled = &compileOnce(formats.numbers, mask, support::compileNumberMask);
    if (mask && isTemporal(type)) compiled = &compileOnce(formats.dates, mask, support::compileDateTimeMask);
    if (mask && type == ZtColumnType::Char) compiled = &compileOnce(formats.strings, mask, support::compileStringMask);
    return compiled && *compiled ? compiled->get() : defaultFormatMask(instance, type);
}

std::optional<std::string> ztCompileFormatMask(ZtInstance& instance, const char* mask, ZtColumnType type) {
    const char* compiled = cachedFormatMask(instance, mask, type);
    // Copies the bytes, since the cached ones may go with the next lookup.
    return compiled ? Text{compiled} : std::nullopt;
}

std::string formatWholeText(const char* mask, const Text& text, COLORREF* color) {
    constexpr char wholeTextCode = 2;  // every other byte of a mask writes at most one character

    const std::string_view codes = mask ? mask : "";
    const std::string_view value = text ? std::string_view{*text} : "";
    // Each whole-text code can write the full value, so the buffer counts them: a mask of 5 bytes
    // with two such codes and a text of 10 need 5 + 2 * 10 + 1 = 26. At least one repeat is
    // counted, which leaves room for the text when the mask is null.
    const size_t repeats = std::max<size_t>(std::ranges::count(codes, wholeTextCode), 1);
    std::string result(codes.size() + repeats * value.size() + 1, '\0');
    const auto formatted = support::formatString(result, mask, value, text ? SH_SECTION_VALUE : SH_SECTION_NULL);
    if (color) *color = formatted.color;
    result.resize(formatted.text.size());
    return result;
}

std::optional<std::string> ztCompileRegex(const char* pattern) {
    if (!pattern) return std::nullopt;
    const support::Pattern compiled{pattern};
    // The program is copied into the result because the pattern object ends with this function.
    return compiled.error() == SH_PATTERN_OK ? Text{compiled.program()} : std::nullopt;
}

}  // namespace zentable
