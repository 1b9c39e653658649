// The text that a value shows through a mask: the same for the editor, the painter and the exporters.
#pragma once

#include "editmask/code_table.h"
#include "editmask/mask.h"

namespace editmask {

struct EmFormatResult {
    std::string text;
    int caret = 0;                       // where typing starts
    const EmCodeEntry* entry = nullptr;  // when the text comes from the code table
};

// The table is null unless the values come from one.
EmFormatResult emFormatValue(const Mask& mask, const EmCodeTable* table, const Value& value);

}  // namespace editmask
