#include "zentable/window/life_cycle.h"

#include <zentable/definition.h>
#include <zentable/messages.h>

#include "support/locale/settings.h"
#include "support/os/path.h"
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/message_box.h"
#include "zentable/nested/commands.h"
#include "zentable/persistence/commands.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/disk_storage.h"
#include "zentable/rows/events.h"
#include "zentable/rows/filter.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_focus.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/sharing.h"
#include "zentable/rows/sort.h"
#include "zentable/window/print/print_commands.h"
#include "zentable/window/runtime.h"
#include "zentable/window/window_state.h"

namespace zentable {
namespace {

constexpr int32_t longestTimer = 60'000;

// The name has the form "library(entry)".
ZtInstance* loadNamedReport(std::string_view name) {
    const size_t open = std::min(name.find('('), name.size());
    const std::string_view entry = name.substr(std::min(open + 1, name.size()));
    try {
        return loadFromLibraries({std::string{name.substr(0, open)}}, entry.substr(0, entry.find(')')), nullptr)
            .release();
    } catch (const std::exception&) {
        return nullptr;
    }
}

bool ztIsDialogEditorHost(HWND window) {
    const auto module = reinterpret_cast<HMODULE>(GetClassLongPtrA(ztTopLevelWindow(window, false), GCLP_HMODULE));
    char path[MAX_PATH] = "";
    if (module) GetModuleFileNameA(module, path, sizeof path - 1);
    return support::equalsNoCase(support::lastComponent(path), "dlgedit.exe");
}

void adoptWindow(ZtInstance& instance, HWND window, uint32_t style) {
    instance.window = window;
    instance.style = style & ZT_STYLE_DROP_DOWN ? style | ZT_STYLE_ROW_SELECT : style;
    instance.quiet = instance.quiet || (style & ZT_STYLE_QUIET);
    instance.metrics = readScreenMetrics();
    instance.eventMask[0] = instance.eventMask[1] = ~0u;
    instance.decimalSeparator = support::intlText("sDecimal", ".").c_str()[0];

    // The report is not yet ready for the messages that these send.
    SetScrollRange(window, SB_VERT, 0, 0, FALSE);
    SetScrollRange(window, SB_HORZ, 0, 0, FALSE);
    setInstanceOf(window, &instance);
}

void preparePresentation(ZtInstance& instance) {
    if (instance.processing == Processing::Label) ztLabelLayout(instance);
    if (instance.hasNestedReports && !instance.nested) {
        makeOutermostNestedState(instance);
        instance.printPreview = true;
    }
    if (instance.printPreview) ztSetPageMetrics(instance);

    if (instance.style & (ZT_STYLE_ROW_SELECT | ZT_STYLE_NESTED)) instance.selectedMouse = false;
    if (instance.style & ZT_STYLE_ROW_SELECT) ztSetRowFocusIndicator(instance, ZT_ROW_FOCUS_FRAME, 0);
    if (instance.style & ZT_STYLE_SPLIT_SCROLL) ztUpdateChildScrollBars(instance);
    ztPrepareRuntime(instance);
}

void prepareRows(ZtInstance& instance) {
    ztDiskStoreOpen(instance);
    ztApplyPendingValues(instance);
    ztSortRows(instance, false);
    if (instance.table->contents.filter) ztFilterApply(instance, false, false);
    ztRecalcTableAggregates(instance);
    ztRecalcGroups(instance);
    if (!instance.nestedChild) {
        ztLayout(instance);
        for (const RowPtr& row : instance.table->primary().rows) row->view(0).page = row->view(0).pageInGroup = 0;
    }
    refreshViewport(instance);
}

void start(ZtInstance& instance, bool fromName) {
    preparePresentation(instance);
    prepareRows(instance);
    startRefreshTimer(instance);
    if (instance.table->rowCount() > 0) {
        ztSetCurrentCell(instance, 0, 0, false);
    } else if (fromName && ztIsDialogEditorHost(instance.window)) {
        // A dialog editor has no data, so it gets two empty rows to show.
        for (int row = 0; row < 2; ++row) PostMessageA(instance.window, ZTM_INSERTROW, 0, 0);
    }
    instance.cellSelecting = instance.mouseCaptured = instance.layoutModified = false;
}

}  // namespace

void ztOnCreate(HWND window, const CREATESTRUCTA& creation) {
    ZtInstance* given = creation.style & ZT_STYLE_FROM_NAME ? nullptr : liveInstance(creation.lpCreateParams);
    if (given && given->window) return;
    ZtInstance* instance = given ? given : loadNamedReport(support::orEmpty(creation.lpszName));
    if (!instance) return;
    guarded(*instance, false, [&] {
        if (!instance->table) instance->table = std::make_unique<ZtTable>();
        adoptWindow(*instance, window, creation.style);
        start(*instance, !given);
        return true;
    });
}

// Whatever has an owner in the instance goes with it; this releases what lives outside.
void ztOnDestroy(ZtInstance& instance) {
    const HWND window = instance.window;
    const support::OnExit end{[&] {
        if (instance.style & ZT_STYLE_DROP_DOWN) RemovePropA(window, ownerProperty);
        setInstanceOf(window, nullptr);
        endInstance(instance);
    }};
    KillTimer(window, refreshTimer);
    KillTimer(window, autoScrollTimer);
    dropNestedOccurrences(instance);
    leaveSharing(instance);
    if (instance.oleActiveInPlace) ztOleDeactivate(instance, false, nullptr);
    releaseDatabase(instance);
    destroyEditors(instance);
    releaseOleObjects(instance);
    if (instance.hasGraphs) ztGraphDestroyAll(instance);
}

void startRefreshTimer(ZtInstance& instance) {
    if (instance.clockDependents.empty()) return;
    if (instance.timerInterval == 0) instance.timerInterval = longestTimer;
    SetTimer(instance.window, refreshTimer, std::clamp(instance.timerInterval, 1, longestTimer), nullptr);
}

}  // namespace zentable
