// Describing the report that shows a crosstab to the definition generator: one entry for each row and value column,
// one computed field for each subtotal and grand total, and the style string of type crosstab.
#pragma once

#include <zentable/generate.h>

#include <deque>

#include "zentable/crosstab/work.h"

namespace zentable {

struct CrosstabDescription {
    std::vector<ZtGenDescColumn> entries;
    std::deque<std::string> texts;  // what the entries point to
    std::string style;
    std::vector<DbiSelectArg> arguments;
    ZtGenSource source{};

    // The record the generator reads; valid while this description lives and is not changed.
    ZtGenDesc* record();

private:
    std::vector<uint8_t> bytes;
};

// Fills the work's `sourceColumn`s with the source columns whose look the generated columns take.
CrosstabDescription describeCrosstab(ZtInstance& source, CrosstabWork& work);

// The generated report's window, with its instance in `out`; null, with nothing changed, when the generator gives no
// text or the text does not compile.
HWND ztCrosstabWriteDesc(ZtInstance& source, CrosstabWork& work, ZtInstance*& out);

}  // namespace zentable
