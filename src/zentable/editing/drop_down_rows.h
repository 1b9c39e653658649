// Looking values up in the rows of a column's drop-down report. Rows count from 1, and 0 is none.
// ztDdztDisplayText, which the painter needs, is in styled_cells.h.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

// The first row whose display or data column holds the value that the text spells; the empty text spells null.
int32_t ztDdztFindRow(ZtInstance& instance, const std::string& text, ColumnObject& column, bool byDisplay);
// The data of the row that shows the text, none for null; the text itself when no row does.
Text ztDdztDisplayToData(ZtInstance& instance, ColumnObject& column, const std::string& text);
// What the current row shows; none without one.
Text chosenRowText(ZtInstance& instance, ColumnObject& column);

// Makes the row that holds a data value the only selected one, and answers what it shows; none without such a row.
Text selectDropDownRow(ZtInstance& instance, ColumnObject& column, const std::string& data);
// Selects the row that shows the typed text, or else brings the first that begins with it into view.
void followTextInReport(ZtInstance& instance, ColumnObject& column, const std::string& typed);
// Selects the next or the previous row; false when there is none.
bool stepDropDownRow(HWND child, bool down);

// These two compare the beginning of the current column's display texts, in any case of letters.
int32_t ztDdztSearchRow(HWND child, ZtInstance& parent, const std::string& typed);
// Goes on from the current row, and puts what the row found shows into the editor; false when there is none.
bool ztDdztSearchSelect(HWND child, ZtInstance& parent, const std::string& typed);

}  // namespace zentable
