// Which pages a print includes.
#pragma once

#include <string_view>
#include <vector>

#include "zentable/model/report_settings.h"

namespace zentable {

struct PageRange {
    int32_t from;
    int32_t to;
};

// Reads a list such as "1-3,5". False at a syntax error, which keeps the ranges before it.
bool ztParsePageRange(std::string_view text, std::vector<PageRange>& ranges);

class PageChoice {
public:
    explicit PageChoice(const PrintSettings& settings);

    bool includes(int32_t page) const;

private:
    std::vector<PageRange> ranges;
    uint16_t parity;
};

}  // namespace zentable
