/*
 * Turns a text of page numbers into ranges and tests single pages against them and against the
 * choice of even or odd pages.
 */
#include "zentable/window/print/page_range.h"

#include <algorithm>
#include <charconv>

#include "support/text/ascii.h"

namespace zentable {
namespace {

enum Parity { AllPages, EvenPages, OddPages };

bool takeNumber(std::string_view& rest, int32_t& number) {
    // from_chars would read a minus sign as part of the number, but here it separates two pages.
    if (rest.starts_with('-')) return false;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    // A number too large leaves the variable unset, so "5-99999999999" becomes 5 to INT32_MAX.
    if (error == std::errc::result_out_of_range) number = INT32_MAX;
    rest = support::trim(rest.substr(end - rest.data()));
    return error != std::errc::invalid_argument;
}

bool takeSign(std::string_view& rest, char sign) {
    if (!rest.starts_with(sign)) return false;
    rest = support::trim(rest.substr(1));
    return true;
}

}  // namespace

bool ztParsePageRange(std::string_view text, std::vector<PageRange>& ranges) {
    for (std::string_view rest = support::trim(text); !rest.empty();) {
        PageRange range{};
        if (!takeNumber(rest, range.from)) return false;
        range.to = range.from;
        if (takeSign(rest, '-') && !takeNumber(rest, range.to)) return false;
        ranges.push_back(range);
        // A comma at the end is accepted: "1-3," leaves nothing to read and ends the loop.
        if (!rest.empty() && !takeSign(rest, ',')) return false;
    }
    return true;
}

PageChoice::PageChoice(const PrintSettings& settings) : parity{settings.rangeInclude} {
    if (settings.pageRange) ztParsePageRange(*settings.pageRange, ranges);
}

bool PageChoice::includes(int32_t page) const {
    if (parity == (page % 2 == 0 ? OddPages : EvenPages)) return false;
    // Without ranges the parity alone decides.
    return ranges.empty() ||
           std::ranges::any_of(ranges, [&](const PageRange& range) { return range.from <= page && page <= range.to; });
}

}  // namespace zentable
