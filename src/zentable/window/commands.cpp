/*
 * Answers the report's command messages from a constant table that pairs each message with a
 * function and with flags for what happens around it. runCommand looks the message up, answers 0
 * where the report refuses it, and passes row commands to the owner when the rows are shared.
 * Otherwise it runs the function, for a nested child within its occurrence, and afterwards brings
 * the sharers up to date if the flags ask for it. A command may end with the report destroyed, so
 * throwIfGone comes before any further use of it.
 */
#include "zentable/window/commands.h"

#include <zentable/connection.h>
#include <zentable/messages.h>

#include "support/gdi/device.h"
#include "support/gdi/owners.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/keywords.h"
#include "zentable/nested/commands.h"
#include "zentable/persistence/commands.h"
#include "zentable/rows/column_settings.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/events.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/row_commands.h"
#include "zentable/rows/row_focus.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"
#include "zentable/rows/sort.h"
#include "zentable/window/handlers.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/row_transfer.h"
#include "zentable/window/runtime.h"
#include "zentable/window/scroll/scrolling.h"
#include "zentable/window/window_state.h"

namespace zentable {
namespace {

// One command message, with its parameters in the shapes that commands take them.
struct Call {
    // Only the low 32 bits count, read as signed, so negative numbers survive the trip through
    // lParam on 64-bit Windows too.
    int32_t number() const { return static_cast<int32_t>(lParam); }
    // The low 16 bits are read as signed: a wParam of 0xFFFF is column -1.
    int column() const { return static_cast<int16_t>(wParam); }
    const char* text() const { return as<const char>(); }
    template <class T>
    T* as() const {
        return reinterpret_cast<T*>(lParam);
    }

    ZtInstance& report;
    ZtTable& table;
    WPARAM wParam;
    LPARAM lParam;
};

// What happens around a command.
enum Handling : unsigned {
    Plain = 0,
    Forward = 1,         // a report that shares another's rows passes it on to their owner
    Bind = 2,            // a nested child is bound to its occurrence, and answers 0 without one
    BindIfAble = 4,      // the same, but it runs also without one
    CopyBack = 8,        // what it changed is stored in that occurrence
    Refresh = 16,        // the sharers are brought up to date
    NotInCrosstab = 32,  // a crosstab answers 0
    // The usual set for commands that change rows. Refresh is not part of it, so a command whose
    // result the sharers must see adds that flag itself.
    ChangesRows = Forward | Bind | CopyBack,
};

// One table entry. The function is a plain pointer, so the lambdas in the table cannot capture
// anything and get all they need from the Call.
struct Command {
    ZtMessage message;
    unsigned handling;
    LRESULT (*run)(Call);
};

// The scroll code is a template argument because a table entry has no room for data of its own;
// each code thus gets its own function.
template <ZtScrollCode code>
LRESULT scroll(Call call) {
    // A nested child has no scrolling of its own here, so the request goes to the outermost
    // report, and the answer tells of that report's rows as well.
    ZtInstance& shown = call.report.nestedChild ? outermostParentOf(call.report) : call.report;
    const EntryGuard guard{shown};
    ztScrollRequest(shown, code,
                    code == ZT_SCROLL_TOROW      ? call.number()
                    : code == ZT_SCROLL_TOCOLUMN ? call.column()
                                                 : 0);
    // Rows are counted from 1 for the host. Without visible rows firstVisibleRow is -1, which
    // makes the answer 0.
    return shown.table->firstVisibleRow + 1;
}

LRESULT retrieve(Call call) {
    const auto* arguments = call.as<const ZtRetrieveArgs>();
    // A nested child takes another path, on which wParam plays no part.
    if (call.report.nestedChild) return retrieveNestedChild(call.report, arguments);
    return ztRetrieveRows(call.report, arguments, call.wParam != 0);
}

LRESULT ztCountModifiedRows(Call call) {
    const auto modified = [](const ZtRowBuffer& buffer) {
        return std::ranges::count_if(buffer.rows, [](const RowPtr& row) { return row->modified; });
    };
    // Rows hidden by the filter are included, but deleted rows are not.
    return modified(call.table.dataRows()) + modified(call.table.filtered());
}

LRESULT clickedColumn(Call call) {
    const ZtObject* object = call.report.clickedObject;
    // Columns and table blobs both carry a column number. A click on another kind of object, or on
    // none, answers 0.
    if (const auto* column = object ? object->as<ColumnObject>() : nullptr) return column->column;
    const auto* blob = object ? object->as<TableBlobObject>() : nullptr;
    return blob ? blob->column : 0;
}

LRESULT accelerate(Call call) {
    const LRESULT taken = ztAcceleratorKey(call.report, call.wParam);
    // The flag is cleared after the key has been handled, so whatever the key set there does not
    // outlast this command.
    call.report.windowState->swallowSystemCommand = false;
    // The focus returns to the report only if the key was taken; otherwise it stays where the user
    // has it.
    if (taken) SetFocus(call.report.window);
    return taken;
}

LRESULT resetTransaction(Call call) {
    auto* transaction = call.as<DbiTransaction>();
    // The report lets go of its transaction only if it is the one named. Nested reports are asked
    // below in either case, since they may hold it independently.
    if (call.table.retrieve->hostTransaction == transaction) ztResetTrans(call.report.window);
    throwIfGone(call.report);
    if (call.report.hasNestedReports && call.report.processing == Processing::Composite) {
        ztResetNestedTrans(call.report, transaction);
    }
    return 0;
}

ZtObject* namedObject(Call call) {
    // Names are looked up in lower case, which makes the search independent of case. A null text
    // counts as the empty name.
    return call.report.objectNamed(lowerName(std::string{support::orEmpty(call.text())}));
}

LRESULT ztGetGraphByName(Call call) {
    // A nested child answers 0 without a search.
    const ZtObject* object = call.report.nestedChild ? nullptr : namedObject(call);
    const auto* graph = object ? object->as<GraphObject>() : nullptr;
    return graph ? reinterpret_cast<LRESULT>(graphOf(*graph)) : 0;
}

LRESULT ztGetChildByName(Call call) {
    ZtObject* object = namedObject(call);
    HWND child = nullptr;
    // For a column the child is its drop-down report. For a report object it is the first nested
    // window, and that only in a composite report.
    if (auto* column = object ? object->as<ColumnObject>() : nullptr)
        child = dropDownReportWindow(call.report, *column);
    auto* nested = object ? object->as<ReportObject>() : nullptr;
    if (nested && call.report.processing == Processing::Composite) child = firstNestedWindow(call.report, *nested);
    return reinterpret_cast<LRESULT>(child);
}

// A drop-down report asks this up the chain of its parents before it loads a child, so that it never contains itself.
LRESULT ztMatchReportName(Call call) {
    const ZtInstance& report = call.report;
    // The chain ends with 0 at the first report that is not a drop-down, has no definition name or
    // gets no text.
    if (!(report.style & ZT_STYLE_DROP_DOWN) || report.definitionName.empty() || !call.text()) return 0;
    if (support::equalsNoCase(report.definitionName, call.text())) return 1;
    // If this report does not match, its owner is asked the same. Say A has a drop-down B, and B
    // is about to load A: B does not match, B's owner A does, and the 1 travels back down to stop
    // the load.
    return SendMessageA(ownerWindowOf(report), ZTM_MATCHNAME, call.wParam, call.lParam);
}

LRESULT deactivateOleObject(Call call) {
    const auto toClose = reinterpret_cast<HWND>(call.lParam);
    // WM_CLOSE is posted, so the window closes after this command has returned, and it is not
    // posted at all when the deactivation fails.
    if (ztOleDeactivate(call.report, true, nullptr) && toClose) PostMessageA(toClose, WM_CLOSE, 0, 0);
    return 0;
}

LRESULT setCellFont(Call call) {
    if (!call.lParam) return 0;
    const support::WindowDc screen{nullptr};
    // Text metrics belong to the font selected in a device context, so the font is put into a
    // screen context for the measurement and taken out again at the end of the scope.
    const support::Selected font{screen, reinterpret_cast<HFONT>(call.lParam)};
    const TEXTMETRICA metrics = support::textMetrics(screen);
    // One pixel of spacing is added each way: a font 16 high and 7 wide on average gives cells of
    // 17 by 8.
    call.report.metrics.charHeight = metrics.tmHeight + 1;
    call.report.metrics.charWidth = metrics.tmAveCharWidth + 1;
    return 0;
}

LRESULT setCallback(Call call) {
    call.report.events->callback = reinterpret_cast<WNDPROC>(call.lParam);
    return 0;
}

LRESULT prepare(Call call) {
    ztPrepareRuntime(call.report);
    // The scroll bars come second, because they depend on what the preparation has set up.
    ztSetScrollBars(call.report);
    return 0;
}

// Wraps an expression in a function for the table. It takes variable arguments so that commas can
// pass: ANSWER(f(c), 0) becomes return f(c), 0, which calls f, drops its result and answers 0.
#define ANSWER(...) []([[maybe_unused]] Call c) -> LRESULT { return __VA_ARGS__; }

// The entries are searched by message, so their order carries no meaning, but each message should
// appear once, since the first match wins. A new command needs its flags chosen with care: Forward
// for work on rows that may be shared, Bind for a nested child's rows, CopyBack if it changes
// them. Insert and append use BindIfAble because they must also work where there is no occurrence
// yet.
constexpr Command commands[] = {
    {ZTM_UPDATE, ChangesRows, ANSWER(ztUpdate(c.report, c.wParam != 0, c.lParam != 0))},
    {ZTM_SAVEAS, Bind, ANSWER(ztSaveRowsAs(c.report, c.text(), static_cast<int16_t>(c.wParam)))},
    {ZTM_RETRIEVE, ChangesRows, retrieve},
    {ZTM_DELETEROW, ChangesRows | Refresh | NotInCrosstab, ANSWER(ztOnDeleteRow(c.report, c.number()))},
    {ZTM_SORT, ChangesRows | Refresh, ANSWER(ztSort(c.report))},
    {ZTM_SETSORT, ChangesRows, ANSWER(setSortCommand(c.report, c.text()))},
    {ZTM_FILTER, ChangesRows | Refresh, ANSWER(ztFilterApply(c.report, true, true))},
    {ZTM_SETFILTER, ChangesRows | Refresh, ANSWER(ztSetFilter(c.report, c.text()))},
    {ZTM_INSERTROW, Forward | BindIfAble | CopyBack | Refresh | NotInCrosstab,
     ANSWER(ztInsertRow(c.report, c.number()))},
    {ZTM_IMPORT, ChangesRows | Refresh | NotInCrosstab, ANSWER(ztImport(c.report, c.as<const ZtImportRequest>()))},
    {ZTM_RESET, ChangesRows, ANSWER(ztReset(c.report))},
    {ZTM_GETSQLSELECT, ChangesRows, ANSWER(ztGetSqlSelect(c.report, c.as<char*>()))},
    {ZTM_NOTSUPPORTED, ChangesRows, ANSWER(-1)},
    {ZTM_SETSQLSELECT, ChangesRows, ANSWER(ztSetSqlSelect(c.report, c.text()))},
    {ZTM_RESELECTROW, Forward | Bind | Refresh, ANSWER(ztReselectRow(c.report, c.number()))},
    {ZTM_APPENDROWS, Forward | BindIfAble | CopyBack | Refresh,
     ANSWER(ztAppendRows(c.as<const ZtRowArray>(), c.report))},

    {ZTM_GETROW, Plain, ANSWER(ztGetCurrentRow(c.report))},
    {ZTM_GETCOLUMN, Plain, ANSWER(ztGetCurrentColumn(c.report, c.wParam != 0))},
    {ZTM_ROWCOUNT, Bind, ANSWER(c.table.rowCount())},
    {ZTM_DELETEDCOUNT, Bind, ANSWER(c.table.deleted().count())},
    {ZTM_FILTEREDCOUNT, Bind, ANSWER(c.table.filtered().count())},
    {ZTM_MODIFIEDCOUNT, Bind, ztCountModifiedRows},
    {ZTM_SELECTROW, Bind, ANSWER(ztSelectRow(c.report, c.number(), c.wParam != 0, true))},
    {ZTM_GETSELECTEDROW, Plain, ANSWER(ztNextSelectedRow(c.report, c.number()))},
    {ZTM_GETCLICKEDCOLUMN, Plain, clickedColumn},
    {ZTM_GETCLICKEDROW, Plain, ANSWER(c.report.clickedRow)},
    {ZTM_ROWSELECTED, Plain, ANSWER(ztIsRowSelected(c.report, c.number()))},
    {ZTM_TABCOUNT, Plain, ANSWER(c.table.tabStops)},
    {ZTM_GETNESTEDROWCOUNT, Plain, ANSWER(c.table.nestedRowsAdded)},

    {ZTM_SCROLLTOROW, Plain, scroll<ZT_SCROLL_TOROW>},
    {ZTM_SCROLLNEXTROW, Plain, scroll<ZT_SCROLL_NEXTROW>},
    {ZTM_SCROLLPRIORROW, Plain, scroll<ZT_SCROLL_PRIORROW>},
    {ZTM_SCROLLNEXTPAGE, Plain, scroll<ZT_SCROLL_NEXTPAGE>},
    {ZTM_SCROLLPRIORPAGE, Plain, scroll<ZT_SCROLL_PRIORPAGE>},
    {ZTM_SCROLLFIRSTROW, Plain, scroll<ZT_SCROLL_FIRSTROW>},
    {ZTM_SCROLLFIRSTCOLUMN, Plain, scroll<ZT_SCROLL_FIRSTCOLUMN>},
    {ZTM_SCROLLLASTROW, Plain, scroll<ZT_SCROLL_LASTROW>},
    {ZTM_SCROLLLASTCOLUMN, Plain, scroll<ZT_SCROLL_LASTCOLUMN>},
    {ZTM_SCROLLTOCOLUMN, Plain, scroll<ZT_SCROLL_TOCOLUMN>},

    {ZTM_PREPARE, Plain, prepare},
    {ZTM_RESETEDIT, Plain, ANSWER(ztResetEditText(c.report), 0)},
    {ZTM_PRINT, Plain,
     ANSWER(c.report.nestedChild ? -1 : ztPrint(c.report, c.wParam, reinterpret_cast<HDC>(c.lParam)))},
    {ZTM_SETTABORDER, Plain, ANSWER(ztSetColumnTabOrder(c.report, c.column(), c.number()))},
    {ZTM_ACCEPTTEXT, Plain, ANSWER(ztAcceptText(c.report) ? 1 : -1)},
    {ZTM_GETBORDERSTYLE, Plain, ANSWER(ztGetColumnBorder(c.report, c.column()))},
    {ZTM_SETBORDERSTYLE, Plain, ANSWER(ztSetColumnBorder(c.report, c.column(), c.number()))},
    {ZTM_SETROWFOCUSINDICATOR, Plain, ANSWER(ztSetRowFocusIndicator(c.report, c.wParam, c.number()))},
    {ZTM_HIDEDROPDOWN, Plain, ANSWER(ztHideDropDownList(c.report), 0)},
    {ZTM_GETSYSCHAR, Plain, ANSWER(c.report.events->systemCharacter)},
    {ZTM_ACCELERATOR, Plain, accelerate},
    {ZTM_RESETTRANS, Plain, resetTransaction},
    {ZTM_CANCELPRINT, Plain, ANSWER(ztPrintCancel(c.report))},
    {ZTM_OLEBLOBSAVE, Plain, ANSWER(saveClosedBlob(c.report, c.as<const void>()), 0)},
    {ZTM_GETEDITCONTROL, Plain, ANSWER(reinterpret_cast<LRESULT>(ztGetEditControl(c.report)))},
    {ZTM_GETGRAPH, Plain, ztGetGraphByName},
    {ZTM_GETCHILD, Plain, ztGetChildByName},
    {ZTM_MATCHNAME, Plain, ztMatchReportName},
    {ZTM_OLEDEACTIVATE, Plain, deactivateOleObject},
    {ZTM_SETCELLFONT, Plain, setCellFont},
    {ZTM_QAHOOK, Plain, ANSWER(ztQaHook(c.report, static_cast<int>(c.wParam)))},
    {ZTM_SETCALLBACK, Plain, setCallback},
};

#undef ANSWER

bool isRefused(const Command& command, const ZtInstance& instance) {
    // Appending rows depends on a flag of the environment, and without an environment it is
    // refused as well.
    if (command.message == ZTM_APPENDROWS) {
        return !instance.environment || !(instance.environment->flags & ZT_ENVIRONMENT_APPEND_ROWS);
    }
    return (command.handling & NotInCrosstab) && instance.processing == Processing::Crosstab;
}

// The host frees the text through this report, so it must come from this report's heap.
LRESULT selectOfOwner(Call call, ZtInstance& owner) {
    char* text = nullptr;
    const EntryGuard guard{owner};
    const LRESULT result = ztSendMessage(owner.window, ZTM_GETSQLSELECT, 0, reinterpret_cast<LPARAM>(&text));
    // The owner allocated this text from its own heap, so it is freed there. The holder is set up
    // before throwIfGone so that the text is released even when that throws.
    const support::HeapPtr<char> ownersCopy{text, {owner.heap}};
    throwIfGone(call.report);
    // A negative result, a missing text or no place to store the copy all answer -1, and the
    // caller's pointer is left untouched.
    if (result < 0 || !text || !call.lParam) return -1;
    *call.as<char*>() = support::allocateText(call.report.heap, call.report.pool, text);
    return 0;
}

LRESULT forward(ZtMessage message, Call call) {
    ZtInstance& owner = *call.table.shareOwner;
    if (message == ZTM_GETSQLSELECT) return selectOfOwner(call, owner);
    // Row 0 means the current row, and that is this report's, which can differ from the owner's.
    // It is therefore replaced by its number before the message leaves; with no current row the
    // answer is -1.
    if (message == ZTM_DELETEROW && call.number() == 0) {
        call.lParam = ztGetCurrentRow(call.report);
        if (call.lParam == 0) return -1;
    }
    // The owner treats the message like any other command, so binding, copying back and refreshing
    // happen there by its own table entry.
    return ztSendMessage(owner.window, message, call.wParam, call.lParam);
}

LRESULT runBound(const Command& command, Call call) {
    const OccurrenceScope occurrence{call.report, OccurrenceScope::Which::Named};
    // Without an occurrence a Bind command has no rows to work on and answers 0, while a
    // BindIfAble command goes on.
    if (!occurrence && (command.handling & Bind)) return 0;
    const LRESULT result = command.run(call);
    // This must precede the copy back, which would otherwise touch a report that the command has
    // destroyed.
    throwIfGone(call.report);
    if (command.handling & CopyBack) occurrence.copyBack();
    return result;
}

}  // namespace

std::optional<LRESULT> runCommand(ZtInstance& instance, UINT message, WPARAM wParam, LPARAM lParam) {
    // The table's messages must all lie between these two. One numbered outside them would never
    // be looked up, even with an entry in the table.
    if (message < ZTM_PREPARE || message > ZTM_SETCALLBACK) return std::nullopt;
    const Command* command = std::ranges::find(commands, static_cast<ZtMessage>(message), &Command::message);
    // An empty result means that the message is no command and is left to the caller, unlike 0,
    // which is an answer.
    if (command == std::end(commands)) return std::nullopt;
    // Refusal comes before forwarding, so a refused command never reaches the owner of the rows.
    if (isRefused(*command, instance)) return 0;

    const Call call{instance, *instance.table, wParam, lParam};
    // Criteria rows are a report's own, whoever owns its data rows.
    const bool onCriteria = instance.queryMode && (message == ZTM_INSERTROW || message == ZTM_DELETEROW);
    if ((command->handling & Forward) && call.table.shareOwner && !onCriteria) return forward(command->message, call);

    // Commands with neither bind flag run directly on the report as it stands, also in a nested
    // child.
    const LRESULT result = command->handling & (Bind | BindIfAble) ? runBound(*command, call) : command->run(call);
    throwIfGone(instance);
    // Reached only by commands that ran here. A forwarded one has returned above, and changes to
    // criteria rows do not concern the sharers.
    if ((command->handling & Refresh) && !onCriteria) ztRefreshSharers(instance);
    return result;
}

}  // namespace zentable
