// A code table: the texts that a control shows, and the data values that they stand for.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace editmask {

struct EmCodeEntry {
    std::string display;
    std::string data;
};

using EmCodeTable = std::vector<EmCodeEntry>;

// Entries without a data text are left out.
EmCodeTable emParseCodeTable(std::string_view text);
// The entry with that data text (none: the entry for null), and the entry with that display text; or null.
const EmCodeEntry* emCodeDisplay(const EmCodeTable& table, std::optional<std::string_view> data);
const EmCodeEntry* emCodeData(const EmCodeTable& table, std::string_view display);

}  // namespace editmask
