// All that the row store tells the rooms above it, or asks of them. Each room defines its own functions.
// Rows are 0-based indexes into the primary buffer. Whatever can reach the host may throw ReportGone.
#pragma once

#include <windows.h>

#include "zentable/model/forward.h"

namespace zentable {

struct TableBlobObject;

// The window.

// Gives every row its position; answers the document's height.
int32_t ztLayout(ZtInstance& instance, HDC dc = nullptr);
void ztPlaceBands(ZtInstance& instance, int32_t width, int32_t height);
void ztCalcVisibleRows(ZtInstance& instance);
void ztSetScrollBars(ZtInstance& instance);
void scrollToPosition(ZtInstance& instance, int32_t y);
// Repaints the detail area from a row to its bottom.
void invalidateRowsFrom(ZtInstance& instance, int32_t row);
// The client rectangle of a whole row; none when it is not on the screen.
std::optional<RECT> rowRectangle(ZtInstance& instance, int32_t row);
// The rows are gone: drops whatever the layout has cached about them.
void forgetRowLayout(ZtInstance& instance);

// The editor.

// Commits the editor's pending text; false when it was refused.
bool ztAcceptText(ZtInstance& instance);
// Moves the editor to a cell, with or without the focus events; tab index -1 takes it off the current one.
void ztSetCurrentCell(ZtInstance& instance, int32_t row, int tab, bool notify);
// The same after accepting the pending text, whether or not that is refused: a caller who minds accepts first.
void ztGotoCell(ZtInstance& instance, int32_t row, int tab);
// Whether the cell of a line's first row and a tab index may be current now: its column is not protected or hidden
// in that row, has a width, and the row is shown. Making another cell current skips such a cell.
bool ztCanBeCurrent(ZtInstance& instance, int32_t row, int tab);
void ztInvalidateCellFocus(ZtInstance& instance, int32_t row, int tab);
// Reloads the editor from the current item and clears its changed mark.
void ztResetEditText(ZtInstance& instance);
// While the item-changed event runs, the text being accepted; otherwise the editor's text, if it has one.
Text currentEditorText(ZtInstance& instance);
void ztEditLoadText(ZtInstance& instance, const char* text);
// What the user typed into the current cell's editor and has not accepted, and where its caret stood.
struct TypedText {
    Text text;
    DWORD selectionStart = 0;
    DWORD selectionEnd = 0;
};
// None when the editor holds no such text.
std::optional<TypedText> typedText(ZtInstance& instance);
// Puts a typed text back into the current cell's editor, still typed and not accepted, without an event.
void retype(ZtInstance& instance, const TypedText& typed);
// A column's code table has changed: adds the entries from one on to its drop-down list; -1 or 0 refills it.
void refillDropDownList(ZtInstance& instance, ColumnObject& column, int firstEntry);

// Drop-down reports.

// Gives the drop-down child reports, all or one column's, a connection and their rows.
void ztDdztShareTrans(ZtInstance& instance, ColumnObject* column = nullptr);
// The rows of a drop-down child report have changed: repaints the column that it serves.
void invalidateDropDownColumn(ZtInstance& child);

// Query mode. False when the switch was refused.
bool ztQueryModeToggle(ZtInstance& instance, bool redraw);
// Parses a cell's text into the criteria of a 0-based criteria row; false when it is refused.
bool ztQueryParseCell(ZtInstance& instance, std::string_view text, int column, int32_t row);
// Forgets the criteria and their rows; query mode is off.
void discardCriteria(ZtInstance& instance);
// The sort dialog's text; none when it was cancelled or the report is quiet.
Text ztSortDialog(ZtInstance& instance);

// Nested reports.

// Binds a nested child to its occurrence of the first parent row, or to the one that its state names.
bool ztNestedBindCurrent(ZtInstance& child);
bool ztNestedBindSelf(ZtInstance& child);
void ztNestedUnbind(ZtInstance& child);
void ztNestedCopyBack(ZtInstance& child);
void ztNestedResetLayout(ZtInstance& child);
// The report that a nested child lies in; null for any other report.
ZtInstance* nestedParentOf(const ZtInstance& child);
// The parent row, from 0, that a nested child is bound to; -1 while it is not bound.
int32_t nestedParentRow(const ZtInstance& child);
// Destroys the occurrences, and their child reports, of every primary row.
void ztFreeNestedInstances(ZtInstance& instance);

// Graphs and OLE objects: the rows have changed, so each is built again when next needed.
void resetEmbeddedObjects(ZtInstance& instance);
// Opens the OLE object of a blob cell in its server; false when nothing opened (the current text refused, no object
// in the cell's bytes, a class that cannot be made, or the server's refusal).
bool ztOleBlobActivate(ZtInstance& instance, TableBlobObject& object, int32_t row);

// Crosstabs: the table that retrieves the source rows, once it has been set aside; otherwise null.
ZtTable* crosstabSourceTable(ZtInstance& instance);

}  // namespace zentable
