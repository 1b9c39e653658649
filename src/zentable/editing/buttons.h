// The values and the geometry of check boxes and radio buttons, which painting and input share.
#pragma once

#include <windows.h>

#include "zentable/model/objects.h"
#include "zentable/rows/code_table.h"

namespace zentable {

enum class CheckState { On, Off, Other };

// As it is painted.
CheckState checkStateOf(ZtInstance& instance, int32_t row, const ColumnObject& column);

// The buttons of one radio-button item, column by column in its cell.
struct RadioButtons {
    // None when there are fewer than two buttons, or no columns.
    static std::optional<RadioButtons> of(ZtInstance& instance, int32_t row, const ColumnObject& column,
                                          const RECT& cell);

    int count() const { return static_cast<int>(entries.size()); }
    // One text line of a button's column.
    RECT lineOf(int index, int textHeight) const;

    const std::vector<ZtCodeTable::Entry>& entries;
    int checked;  // count() when none is
    RECT cell;
    int rows;
    SIZE pitch;
};

// The size of a box or button, and where it and its label lie in a line.
struct GlyphLayout {
    GlyphLayout(const ZtInstance& instance, ZtEditStyle style, int textHeight);

    RECT labelIn(RECT line) const;
    RECT glyphIn(const RECT& line) const;

    bool isRadio;
    bool leftText;
    bool threeD;
    bool asBitmap;
    SIZE size;
};

}  // namespace zentable
