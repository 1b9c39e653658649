/*
 * Splits the text of a code table into pairs of display and data text, and finds a pair from
 * either side. Lookups compare exactly, and the first of several equal entries wins. The pointers
 * they return lead into the table, so they hold only until it changes.
 */
#include "editmask/code_table.h"

#include <algorithm>

namespace editmask {

EmCodeTable emParseCodeTable(std::string_view text) {
    EmCodeTable table;
    std::string entry;
    const auto finishEntry = [&] {
        const size_t tab = entry.find('\t');
        if (tab != entry.npos) table.push_back({entry.substr(0, tab), entry.substr(tab + 1)});
        entry.clear();
    };
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '/') {
            entry += text[at];
        } else if (text.substr(at).starts_with("//")) {
            // A doubled slash is one slash of the text itself, and a single one ends the entry:
            // "A//B" is read as "A/B".
            entry += text[++at];
        } else {
            finishEntry();
        }
    }
    // The last entry needs no slash after it; an empty rest has no tab and is dropped.
    finishEntry();
    return table;
}

const EmCodeEntry* emCodeDisplay(const EmCodeTable& table, std::optional<std::string_view> data) {
    const auto found = std::ranges::find(table, data.value_or("null!"), &EmCodeEntry::data);
    return found == table.end() ? nullptr : &*found;
}

const EmCodeEntry* emCodeData(const EmCodeTable& table, std::string_view display) {
    const auto found = std::ranges::find(table, display, &EmCodeEntry::display);
    return found == table.end() ? nullptr : &*found;
}

}  // namespace editmask
