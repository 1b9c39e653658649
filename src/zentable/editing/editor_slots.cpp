// Making, sharing and destroying the editors' windows.
#include <zentable/definition.h>
#include <zentable/editors.h>
#include <zentable/messages.h>

#include "resources/editing_ids.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "zentable/editing/drop_down.h"
#include "zentable/editing/drop_down_report.h"
#include "zentable/editing/drop_down_windows.h"
#include "zentable/editing/editor.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/editor_text.h"
#include "zentable/editing/mask_editor.h"
#include "zentable/model/colors.h"
#include "zentable/model/messages.h"
#include "zentable/rows/events.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

// Gives each column object a slot with the windows it is edited in, and shares, replaces and
// destroys those slots. A column holds its slot's index, and the editor window's control id is
// firstSlotId plus that index, which is how ztWinProcEdit finds the slot from a message.
// ztEditCreate releases the old slot, assigns one and resumes the editing if the column is
// current. Slots are emptied and reused but not removed from the deque, so the indexes that other
// columns hold stay right. The two query editors live outside the deque and are made on first use.
constexpr DWORD childStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;

struct StyleBit {
    bool wanted;
    DWORD bits;
};

DWORD combined(DWORD style, std::initializer_list<StyleBit> options) {
    for (const auto& [wanted, bits] : options) style |= wanted ? bits : 0;
    return style;
}

DWORD editorWindowStyle(ZtInstance& instance, const ColumnObject& column) {
    const ZtEditStyle style = column.editStyle;
    // A drop-down without typing gets a bare child window for its static part; any other style
    // without typing gets 0.
    if (!takesTyping(style)) return isDropDown(style) ? childStyle : 0;

    // A password needs a single-line control, because a multiline edit does not mask its
    // characters. All others are multiline.
    const bool password = style.has(EditOption::Password);
    const UINT alignment = password || isDropDown(style) ? DT_LEFT : alignmentFlags(instance, column);
    const bool scrolls = style.is(EditKind::EditMask) || style.has(EditOption::AutoHScroll) ||
                         style.has(ListOption::AutoHScroll) || style.has(DropDownOption::AutoHScroll);
    // The result also decides about sharing in assignSlot: two columns alike in all but left and
    // right alignment get separate windows.
    return combined(childStyle | (password ? ES_PASSWORD : ES_MULTILINE),
                    {{letterCase(style) == LetterCase::Upper, ES_UPPERCASE},
                     {letterCase(style) == LetterCase::Lower, ES_LOWERCASE},
                     {scrolls, ES_AUTOHSCROLL},
                     {style.has(EditOption::AutoVScroll), ES_AUTOVSCROLL},
                     {style.has(EditOption::DisplayOnly), ES_READONLY},
                     {style.has(EditOption::HScrollBar), WS_HSCROLL},
                     {style.has(EditOption::VScrollBar), WS_VSCROLL},
                     {alignment == DT_RIGHT, ES_RIGHT},
                     {alignment == DT_CENTER, ES_CENTER}});
}

DWORD popupWindowStyle(ZtEditStyle style) {
    // The ZTLB_ bits are for the list class and the ZT_STYLE_ bits for a drop-down report. Split
    // scrolling brings the horizontal bar along even when that option is not set.
    return combined(WS_POPUP | WS_BORDER,
                    {{style.has(ListOption::Sorted), ZTLB_STYLE_SORTED},
                     {style.has(ListOption::ShowList), ZTLB_STYLE_STAY_OPEN},
                     {style.has(ListOption::VScrollBar) || style.has(DropDownOption::VScrollBar), WS_VSCROLL},
                     {style.is(EditKind::DropDownReport), DWORD{ZT_STYLE_DROP_DOWN} | ZT_STYLE_LIVE_SCROLL},
                     {style.has(DropDownOption::ShowList), ZT_STYLE_STAY_SHOWN},
                     {style.has(DropDownOption::HScrollBar), WS_HSCROLL},
                     {style.has(DropDownOption::HSplitScroll), WS_HSCROLL | DWORD{ZT_STYLE_SPLIT_SCROLL}}});
}

// A column that names no background of its own shows the report's, as its cells do.
COLORREF ztEditBackColor(ZtInstance& instance, const ColumnObject& column) {
    return ztResolveColor(opaqueColor(instance, column.background).value_or(instance.color));
}

// Such a report gets no plain edit windows and no editor brushes.
bool isOnlyShown(const ZtInstance& instance) {
    return (instance.style & ZT_STYLE_DROP_DOWN) || instance.hasNestedReports || instance.nestedChild;
}

// A stored report may have left the choice to the run time.
void settleStyle(const ZtTable& table, ColumnObject& column) {
    // Any style already chosen is kept. A zero word becomes a drop-down list that takes typing
    // when the table column has values, and a plain edit otherwise.
    if (column.editStyle.word != 0) return;
    const bool hasValues = table.hasColumn(column.column) && table.columns[column.column].values;
    column.editStyle.set(hasValues ? EditKind::DropDownList : EditKind::Edit, true);
    column.editStyle.set(ListOption::AllowEdit, hasValues);
}

HWND createChild(ZtInstance& instance, const char* className, DWORD style, INT_PTR id, void* parameter) {
    // The window starts without size and, as no caller passes WS_VISIBLE, hidden; ztEditPlace
    // gives it both later. For a popup the id argument would be taken as a menu handle, so lists
    // are created with 0 and carry their slot in a property instead.
    return CreateWindowExA(0, className, "", style, 0, 0, 0, 0, instance.window, reinterpret_cast<HMENU>(id),
                           support::moduleHandle(), parameter);
}

void markWithSlot(HWND window, INT_PTR index) {
    if (window) SetPropA(window, ownerProperty, reinterpret_cast<HANDLE>(index));
}

// Puts the editor under the report's control, and tells one that takes no typing of its list.
void connect(ZtEditSlot& slot) {
    if (!slot.editor) return;
    // The former procedure is kept because the editor's own handling is called through it.
    slot.editorProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(slot.editor, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ztWinProcEdit)));
    // An edit control must not get the message below, whose number has a meaning only to the
    // static class.
    if (takesTyping(slot.style)) return;
    SendMessageA(slot.editor, ZTST_SETDROPDOWN, reinterpret_cast<WPARAM>(slot.list),
                 slot.style.is(EditKind::DropDownReport));
}

void createWindows(ZtInstance& instance, ColumnObject& column, ZtEditSlot& slot) {
    const ZtEditStyle style = slot.style;
    const int id = firstSlotId + column.editorSlot;
    // This holds back only the plain edit; masks and drop-downs get their windows in such a report
    // too.
    const bool neverTyped = isOnlyShown(instance) || instance.processing == Processing::Label;
    // Texts that the controls receive while they are made must not pass for the user's typing.
    const support::Restore loading{instance.editor->loading, true};

    if (style.is(EditKind::EditMask)) {
        slot.editor = createMaskEditor(instance, column, [&](EmCreateParams& parameters) {
            return createChild(instance, EM_CLASS_NAME, slot.windowStyle, id, &parameters);
        });
    } else if (takesTyping(style) && (isDropDown(style) || !neverTyped)) {
        slot.editor = createChild(instance, "edit", slot.windowStyle, id, nullptr);
    } else if (isDropDown(style)) {
        slot.editor = createChild(instance, ZT_STATIC_CLASS, slot.windowStyle, id, &instance);
    }
    markWithSlot(slot.editor, column.editorSlot);

    if (style.is(EditKind::DropDownList)) {
        slot.list = createChild(instance, ZT_LIST_CLASS, popupWindowStyle(style), 0, &instance);
        markWithSlot(slot.list, column.editorSlot);
        // The filling is given only the column, so the slot must already hold the list.
        ztFillDropDownList(instance, column, 0);
    } else if (style.is(EditKind::DropDownReport)) {
        slot.list = openDropDownReport(instance, column, popupWindowStyle(style));
    }
    // Comes last, since it tells the static part which list belongs to it.
    connect(slot);
}

void assignSlot(ZtInstance& instance, ColumnObject& column) {
    // One window serves all rows, so alignment and colour are worked out for no row in particular.
    const ForRow noRow{instance, -1};
    const ZtEditStyle style = column.editStyle;
    const DWORD windowStyle = editorWindowStyle(instance, column);
    const COLORREF color = ztEditBackColor(instance, column);

    std::deque<ZtEditSlot>& slots = instance.editor->slots;
    // Plain editors are shared when style, window style and colour all agree. Drop-downs and masks
    // are not, as each has a list or a mask of its own.
    auto found = std::ranges::find_if(slots, [&](const ZtEditSlot& slot) {
        return slot.style == style && slot.windowStyle == windowStyle && slot.color == color && !isDropDown(style) &&
               !style.is(EditKind::EditMask);
    });
    if (found == slots.end()) found = std::ranges::find_if(slots, [](auto& slot) { return slot.users.empty(); });
    // Taken before emplace_back, which makes the iterator invalid. When nothing was found this is
    // the size, and so the index of the slot about to be added: 3 when there are three slots.
    column.editorSlot = static_cast<int>(found - slots.begin());

    ZtEditSlot& slot = found == slots.end() ? slots.emplace_back() : *found;
    slot.users.insert(&column);
    // A second user joins windows that exist already; only the first one sets the slot up.
    if (slot.users.size() > 1) return;
    slot.style = style;
    slot.windowStyle = windowStyle;
    slot.color = color;
    if (!isOnlyShown(instance)) slot.brush = support::Brush{color};
    // Without a report window there is no parent, and only the slot's data is settled. If the
    // style stays the same, a later ztEditCreate makes the windows only with `recreate` set, since
    // the slot counts as fitting.
    if (instance.window) createWindows(instance, column, slot);
}

void emptySlot(EditorState& state, ZtEditSlot& slot) {
    if (state.current == &slot) state.current = nullptr;
    // The slot is cleared before its windows are destroyed, so that ztWinProcEdit no longer
    // recognises them and hands their last messages to the class procedure. The local copy keeps
    // font and brush alive until the windows are gone.
    const ZtEditSlot old = std::exchange(slot, {});
    if (old.list) DestroyWindow(old.list);
    if (old.editor) DestroyWindow(old.editor);
}

void createQueryEditors(ZtInstance& instance) {
    constexpr DWORD style = WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL | ES_MULTILINE;
    EditorState& state = instance.editor.get();

    state.criteriaEdit.style = ZtEditStyle{};
    state.criteriaEdit.editor = createChild(instance, "edit", style, criteriaEditId, nullptr);
    connect(state.criteriaEdit);

    ZtEditSlot& sort = state.sortChoice;
    sort.style.set(EditKind::DropDownList, true);
    sort.editor = createChild(instance, ZT_STATIC_CLASS, style, criteriaStaticId, &instance);
    sort.list = createChild(instance, ZT_LIST_CLASS, popupWindowStyle(sort.style), 0, &instance);
    // The property holds an index relative to firstSlotId, as for the other lists; adding
    // firstSlotId gives back criteriaStaticId, which slotWithId knows.
    markWithSlot(sort.list, criteriaStaticId - firstSlotId);
    // The list is not a sorted one, so the entries stay in this order.
    addListEntries(sort.list, {messageText(IDS_ASCENDING), messageText(IDS_DESCENDING), messageText(IDS_NOT_SORTED)});
    SetWindowTextA(sort.editor, messageText(IDS_NOT_SORTED).c_str());
    connect(sort);
}

// The current column has a new editor. What was typed and not yet accepted stays so.
void resumeEditing(ZtInstance& instance, const Text& typed) {
    // This loads the item's own text and clears the changed flag, so the typed text and the flag
    // have to follow it.
    moveEditorToCurrentCell(instance);
    if (!typed || !editorWindow(instance)) return;
    ztEditLoadText(instance, typed->c_str());
    instance.editorChanged = true;
}

}  // namespace

ZtEditSlot* slotOf(const ZtInstance& instance, const ColumnObject& column) {
    ZtEditSlot* slot = column.editorSlot >= 0 ? slotWithId(instance, firstSlotId + column.editorSlot) : nullptr;
    // An index alone proves nothing, since the slot may have been emptied and given to another
    // column; the column must also be among its users.
    return slot && slot->users.contains(&column) ? slot : nullptr;
}

ZtEditSlot* slotWithId(const ZtInstance& instance, int id) {
    EditorState* state = instance.editor.find();
    if (!state) return nullptr;
    if (id == criteriaEditId) return &state->criteriaEdit;
    if (id == criteriaStaticId) return &state->sortChoice;
    // An id below firstSlotId wraps to a huge number and fails the range test: one less gives the
    // largest size_t, and thus no slot.
    const auto index = static_cast<size_t>(id - firstSlotId);
    return index < state->slots.size() ? &state->slots[index] : nullptr;
}

ZtEditSlot* slotOfCurrentCell(ZtInstance& instance) {
    const ColumnObject* column = currentColumnObject(*instance.table);
    if (!column) return nullptr;
    if (!ztColumnUsesPlainEdit(instance, *column)) return slotOf(instance, *column);
    EditorState& state = instance.editor.get();
    // Made when a cell first needs them, so a report that is never queried does without.
    if (!state.criteriaEdit.editor) createQueryEditors(instance);
    return isOnQuerySortRow(instance) ? &state.sortChoice : &state.criteriaEdit;
}

void ztEditCreate(ZtInstance& instance, ColumnObject& column, bool recreate) {
    settleStyle(*instance.table, column);
    ZtEditSlot* old = slotOf(instance, column);
    if (old && !recreate && old->style == column.editStyle) return refreshEditorChoices(instance, column);

    const bool isCurrent = currentColumnObject(*instance.table) == &column;
    // Read while the old editor still exists. A text that the user has emptied becomes "" and not
    // null, so that resumeEditing puts the empty text back instead of the item's.
    const Text typed = isCurrent && instance.editorChanged ? ztEditGetText(instance).value_or("") : Text{};
    const bool passesRows =
        old && old->style.is(EditKind::DropDownReport) && column.editStyle.is(EditKind::DropDownReport);
    // Has to come before the list is taken out of the slot, as it hides the list along with the
    // editor.
    if (isCurrent) putEditorAway(instance);
    // Taken out of the slot so that releaseEditor does not destroy it before its rows have passed
    // to the new report. From here on closeOldReport owns it and destroys it on every way out.
    const HWND oldReport = passesRows ? std::exchange(old->list, nullptr) : nullptr;
    const support::OnExit closeOldReport{[&] {
        if (oldReport) DestroyWindow(oldReport);
    }};

    releaseEditor(instance, column);
    assignSlot(instance, column);
    if (oldReport) passDropDownRows(oldReport, dropDownReportWindow(instance, column));
    // New windows are created hidden, and show makes them visible only if this flag is set.
    if (!instance.editor->current) instance.editorHidden = true;
    if (isCurrent) resumeEditing(instance, typed);
}

void releaseEditor(ZtInstance& instance, ColumnObject& column) {
    ZtEditSlot* slot = slotOf(instance, column);
    column.editorSlot = -1;
    if (!slot) return;
    EditorState& state = instance.editor.get();
    // While other columns still use the slot, its window stays, even on the screen. Only the last
    // user puts it away, before emptySlot destroys it.
    if (slot->users.size() == 1 && state.current == slot) putEditorAway(instance);
    slot->users.erase(&column);
    if (slot->users.empty()) emptySlot(state, *slot);
}

void destroyEditors(ZtInstance& instance) {
    EditorState* state = instance.editor.find();
    if (!state) return;
    // Destroying the windows sends messages, and code that runs in them must find no editor shown
    // and no focus held.
    instance.editorHidden = true;
    instance.hasFocus = false;
    // The emptied slots stay in the deque without users, so slotOf answers null for a column that
    // still holds its old index.
    for (ZtEditSlot& slot : state->slots) emptySlot(*state, slot);
    emptySlot(*state, state->criteriaEdit);
    emptySlot(*state, state->sortChoice);
}

HWND ztGetEditControl(ZtInstance& instance) {
    const ZtEditSlot* slot =
        instance.nestedChild || instance.table->rowCount() == 0 ? nullptr : slotOfCurrentCell(instance);
    // In query mode the sort choice is answered too, although its static window takes no typing.
    return slot && (instance.queryMode || takesTyping(slot->style)) ? slot->editor : nullptr;
}

HWND dropDownReportWindow(ZtInstance& instance, ColumnObject& column) {
    const ZtEditSlot* slot = slotOf(instance, column);
    return slot && slot->style.is(EditKind::DropDownReport) ? slot->list : nullptr;
}

HWND editMaskWindow(ZtInstance& instance, ColumnObject& column) {
    const ZtEditSlot* slot = slotOf(instance, column);
    return slot && slot->style.is(EditKind::EditMask) ? slot->editor : nullptr;
}

void refreshEditorChoices(ZtInstance& instance, ColumnObject& column) {
    // A plain edit and a drop-down report have nothing to refresh here.
    if (column.editStyle.is(EditKind::DropDownList)) ztFillDropDownList(instance, column, 0);
    if (column.editStyle.is(EditKind::EditMask)) refreshSpinOptions(instance, column);
}

}  // namespace zentable
