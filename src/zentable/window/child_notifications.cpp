// What the report's editors, lists and drop-down reports tell it, and the colours that they ask for.
#include <zentable/columns.h>
#include <zentable/edit_mask.h>
#include <zentable/messages.h>

#include "support/text/ascii.h"
#include "support/ui/window_text.h"
#include "zentable/editing/drop_down_rows.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/list_messages.h"
#include "zentable/model/instance.h"
#include "zentable/model/colors.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/control_brush.h"
#include "zentable/window/handlers.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/scroll/scrolling.h"
#include "zentable/window/window_state.h"

namespace zentable {

namespace {

bool isEditControl(HWND window) {
    // The zeroed buffer makes a failed GetClassNameA leave an empty name, which matches neither
    // class.
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    return support::equalsNoCase(name, "edit") || support::equalsNoCase(name, EM_CLASS_NAME);
}

HWND activeList(const ZtInstance& instance) {
    // The sort row has a list of its own, so the column's list must not be used there.
    return isOnQuerySortRow(instance) ? querySortList(instance) : currentListWindow(instance);
}

LRESULT onEditChange(ZtInstance& instance) {
    const ZtTable& table = *instance.table;
    // The text is read at each use, so the list below follows what the editor holds after the host
    // has handled the event.
    const auto typed = [&] { return support::textOf(editorWindow(instance)); };
    instance.editorChanged = true;

    int32_t reply = 0;
    if (ColumnObject* column = currentColumnObject(table); column && isEventEnabled(instance, ZT_EVENT_EDIT_CHANGED)) {
        const std::string name = ztOleItemName(instance, column, column->column);
        const std::string text = typed();
        // Rows are counted from 0 here and from 1 by the host, hence the 1 added.
        reply = ztNotifyHost(instance, ZT_EVENT_EDIT_CHANGED, {table.currentRow + 1, name, text});
    }
    const ZtEditStyle style = currentEditStyle(instance);
    if (const HWND list = isDropDown(style) ? activeList(instance) : nullptr) {
        // Both kinds of drop-down move their selection along with the typing: a plain list gets
        // the text directly, a drop-down report by way of its column.
        if (style.is(EditKind::DropDownList)) {
            followTextInList(list, typed());
        } else {
            followTextInReport(instance, *currentColumnObject(table), typed());
        }
    }
    return reply;
}

LRESULT leaveColumn(ZtInstance& instance, ZtScrollCode direction) {
    // A nonzero result from the scroll request means that there was no column to move to. The
    // request is made first, even when there are no rows.
    const bool blocked = ztScrollRequest(instance, direction) || instance.table->rowCount() == 0;
    if (!blocked || instance.eventMask[1] == 0) return 0;
    ztNotifyHost(instance, ZT_EVENT_TAB_OUT);
    return 1;
}

void takeChoice(ZtInstance& instance, const Text& text) {
    // No text means that nothing was chosen, so the editor and its changed state stay as they are.
    if (!text) return;
    instance.editorChanged = true;
    SetWindowTextA(editorWindow(instance), text->c_str());
    // Setting the text sends messages to the editor, and their handlers may end with the report
    // gone.
    throwIfGone(instance);
    // The acceptance is posted and not sent, so it runs after the list has finished its own
    // notification.
    PostMessageA(instance.window, ZTM_ACCEPTTEXT, 0, 0);
}

void setEditorColors(ZtInstance& instance, const ColumnObject& column, HDC dc) {
    // Colours can be expressions, so they are evaluated for the current data row and not for
    // whichever row was evaluated last.
    const ForRow scope{instance, currentDataRow(*instance.table)};
    // A column without an opaque background takes the colour of the report.
    const uint32_t background = opaqueColor(instance, column.background).value_or(instance.color);
    SetTextColor(dc, ztResolveColor(attributeInt(instance, column.color)));
    SetBkColor(dc, ztResolveColor(background));
    if (column.editStyle.has(MaskOption::Spin)) setEditorSpinColor(instance, ztResolveColor(background));
}

}  // namespace

LRESULT ztOnCommand(ZtInstance& instance, HWND control, int id, int notification) {
    const bool isCriteria = instance.queryMode && (id == criteriaEditId || id == criteriaStaticId);
    // Controls below the slot ids are ignored, except for the two criteria controls while in query
    // mode.
    if (id < firstSlotId && !isCriteria) return 0;
    const ZtEditStyle style = currentEditStyle(instance);
    switch (notification) {
    // Text that the report itself loads into the editor also raises EN_CHANGE and must not count
    // as typing.
    case EN_CHANGE: return isEditControl(control) && !isEditorLoading(instance) ? onEditChange(instance) : 0;
    case ZT_EVENT_DOWN_OUT: return leaveColumn(instance, ZT_SCROLL_NEXTCOLUMN);
    case ZT_EVENT_UP_OUT: return leaveColumn(instance, ZT_SCROLL_PRIORCOLUMN);
    case listChoiceMade:
        // The style is checked because the notification alone does not show that the current
        // column has a list.
        if (style.is(EditKind::DropDownList)) takeChoice(instance, selectedListText(activeList(instance)));
        return 0;
    case ZT_EVENT_CHILD_ROW_CHOSEN:
        if (style.is(EditKind::DropDownReport))
            takeChoice(instance, chosenRowText(instance, *currentColumnObject(*instance.table)));
        return 0;
    default: return 0;
    }
}

HBRUSH ztOnCtlColor(ZtInstance& instance, HDC dc, HWND control, UINT message) {
    // The size box gets the scroll bar colour for both text and background, so that its text
    // cannot be seen. It is handled before the column test, as it needs no current column.
    if (message == WM_CTLCOLORSTATIC && control && control == instance.windowState->sizeBox) {
        SetTextColor(dc, GetSysColor(COLOR_SCROLLBAR));
        SetBkColor(dc, GetSysColor(COLOR_SCROLLBAR));
        return controlBrush();
    }
    const ColumnObject* column = currentColumnObject(*instance.table);
    // Null means that the control is not the current editor. List boxes are let through without
    // that comparison.
    if (!column || (message != WM_CTLCOLORLISTBOX && control != editorWindow(instance))) return nullptr;
    // A list box gets the brush, but its text colours are left alone.
    if (message != WM_CTLCOLORLISTBOX) setEditorColors(instance, *column, dc);
    return currentEditorBrush(instance);
}

}  // namespace zentable
