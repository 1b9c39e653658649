// Describing the report that shows a crosstab to the definition generator: one entry for each row and value column,
// one computed field for each subtotal and grand total, and the style string of type crosstab.
#pragma once

#include <zentable/generate.h>

#include <deque>

#include "zentable/crosstab/previous_crosstab.h"
#include "zentable/crosstab/work.h"

namespace zentable {

// Its records point into it, so it stays where it was made.
struct CrosstabDescription {
    CrosstabDescription() = default;
    CrosstabDescription(const CrosstabDescription&) = delete;

    std::vector<ZtGenDescColumn> entries;
    std::deque<std::string> texts;  // what the entries point to
    std::deque<ZtColumnInfo> columnLooks;
    std::deque<ZtComputeInfo> computeLooks;
    std::deque<ZtGenCrosstabInfo> looks;
    ZtGenFontText textFont{}, columnFont{};
    ZtGenBackground textBackground{}, columnBackground{};
    std::string style;
    ZtGenSource source{};

    // The header value of the level that a subtotal closes, which heads it in that level's header band.
    struct SubtotalLabel {
        size_t entry;
        int band;
        std::string text;
    };
    std::vector<SubtotalLabel> subtotalLabels;

    // The record the generator reads; valid while this description lives and is not changed.
    ZtGenDesc* record();

private:
    std::vector<uint8_t> bytes;
};

// Fills the work's `sourceColumn`s with the columns whose look the generated columns take: of the source, or with a
// previous crosstab, of its table.
void describeCrosstab(ZtInstance& source, CrosstabWork& work, CrosstabDescription& description,
                      const PreviousCrosstab* previous = nullptr);

// The generated report's window, with its instance in `out`; null, with nothing changed, when the generator gives no
// text or the text does not compile.
HWND ztCrosstabWriteDesc(ZtInstance& source, CrosstabWork& work, ZtInstance*& out);
// The same for a crosstab that is generated again: its columns take the looks, and a dynamic one the names, of the
// previous crosstab's columns that showed the same entries.
HWND ztCrosstabWriteDescFromModel(ZtInstance& source, CrosstabWork& work, ZtInstance*& out,
                                  const PreviousCrosstab& previous);

}  // namespace zentable
