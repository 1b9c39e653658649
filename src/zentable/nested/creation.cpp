// Making an occurrence: its child report, criteria, arguments and rows.
#include <zentable/definition.h>
#include <zentable/events.h>
#include <zentable/messages.h>

#include "resources/definition_ids.h"
#include "resources/nested_ids.h"
#include "resources/query_ids.h"
#include "support/text/ascii.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"
#include "zentable/nested/arguments.h"
#include "zentable/nested/occurrence.h"
#include "zentable/persistence/commands.h"
#include "zentable/persistence/load_state.h"
#include "zentable/persistence/rows_stream.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/events.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/row_store.h"
#include "zentable/rows/sort.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {

namespace {

// Gathers the error of one creation, which is shown once the work is done.
struct Failure {
    // The id of a text that is completed with the object's DATAOBJECT.
    int message = 0;
    // Added to the flags of the occurrence. If the failure arose while the child was being made,
    // it is also kept in the child's record, where it stops further attempts for other rows.
    uint16_t flag = 0;
};

// Some nested ancestor is the same report: it would contain itself for ever.
bool nestsItself(ZtInstance& parent, std::string_view name) {
    // The climb ends at the first report that is no nested child, and does not compare that one's
    // name. An outermost report A that holds A is therefore caught one level down, when the child
    // A is about to make its own A.
    for (ZtInstance* report = &parent; report && report->nestedChild;
         report = report->nested.find() ? report->nested.find()->parent : nullptr) {
        if (support::equalsNoCase(report->definitionName, name)) return true;
    }
    return false;
}

InstancePtr loadDefinition(ZtInstance& parent, ZtInstance& outermost, const std::string& name) {
    // Definitions that come with the outermost report go before those in the parent's libraries.
    InstancePtr child = loadChildDefinition(outermost, name);
    return child ? std::move(child) : loadFromLibraries(parent.libraries, name, parent.environment);
}

// The criteria go into the criteria rows in query mode, and restrict every retrieve of the child.
std::optional<Failure> applyCriteria(ReportObject& object, ZtInstance& child) {
    const std::string& criteria = object.criteria.value_or("");
    // makeChild takes the definition's rows out of the child before it calls this.
    if (criteria.empty() || child.table->rowCount() > 0) return std::nullopt;
    const Failure refused{IDS_CRITERIA_REFUSED, ZtNestedOccurrence::CriteriaRefused};
    if (!ztQueryModeToggle(child, false)) return refused;
    const ZtImportRequest request{.text = criteria.c_str(), .kind = ZT_IMPORT_STRING};
    const bool imported = ztImport(child, &request) >= 0;
    // The test keeps the toggle from turning query mode on again if it has already ended. The mode
    // is left after a failed import too, so that the child can retrieve.
    if (child.queryMode) ztQueryModeToggle(child, false);
    return imported ? std::nullopt : std::optional{refused};
}

// The hidden report that all occurrences of the object share. The parent paints it; its window is never shown.
std::optional<Failure> makeChild(ZtInstance& parent, ReportObject& object, int32_t row) {
    ZtInstance& outermost = outermostOf(parent);
    const std::string name = object.dataObject.value_or("");
    if (nestsItself(parent, name)) {
        // Set for the whole tree: ztNestedCreate makes nothing more under this outermost report
        // from here on.
        nestedStateOf(outermost).recursionFound = true;
        return Failure{IDS_NESTED_RECURSION, ZtNestedOccurrence::Refused};
    }
    InstancePtr loaded = name.empty() ? nullptr : loadDefinition(parent, outermost, name);
    throwIfGone(parent);
    if (!loaded) return Failure{IDS_NESTED_LOAD_FAILED, ZtNestedOccurrence::LoadFailed};
    // The child has no window yet, so loaded still owns it and ends it on return.
    if (loaded->processing == Processing::RichText) return Failure{IDS_NESTED_RICH_TEXT, ZtNestedOccurrence::Refused};

    ZtInstance& child = *loaded;
    child.nestedChild = true;
    child.quiet = child.quiet || parent.quiet;
    child.definitionName = name;
    child.libraries = parent.libraries;
    ZtNestedState& state = nestedStateOf(child);
    // The parent is set only at the end. Until then outermostOf stops at the child itself, so code
    // that runs while the window is made must take the outermost report from this field.
    state.outermost = &outermost;
    state.object = &object;

    const DWORD style = WS_POPUP | WS_BORDER | ZT_STYLE_NESTED | (child.quiet ? ZT_STYLE_QUIET : 0);
    // Ownership depends on the outcome. With a window, or when the child has already ended, loaded
    // must let go, or the child would be ended twice; a living child without a window is still
    // ended by loaded.
    const HWND window = ztCreateWindow(nullptr, nullptr, style, 0, 0, 0, 0, nullptr, 0, nullptr, &child);
    // Once it has had a window, the report ends with that.
    if (!liveInstance(&child) || window) static_cast<void>(loaded.release());
    throwIfGone(parent);
    if (!window) return Failure{IDS_NESTED_LOAD_FAILED, ZtNestedOccurrence::LoadFailed};

    NestedChild& record = nestedStateOf(parent).children[&object];
    // Replaces the whole record, so that nothing is left of an earlier child of the same object.
    record = {.window = window, .instance = &child, .ownerRow = row};
    record.designFilter = child.table->contents.filter;
    // The rows leave the child, which starts empty, and stay in the record as the pattern from
    // which every occurrence gets its own copy.
    record.designRows = std::exchange(child.table->contents.primary.rows, {});
    child.table->firstVisibleRow = child.table->lastVisibleRow = -1;
    // Until it has its parent, the child may switch query mode for its criteria.
    std::optional<Failure> failure = applyCriteria(object, child);
    // The state lies in the child, so it may be touched only while the child lives.
    if (liveInstance(&child)) state.parent = &parent;
    throwIfGone(parent);
    return failure;
}

// Works on the child's current contents, so the child must be bound to the occurrence that is to
// get the rows. They are copied because the record serves every occurrence: 2 design rows under 3
// parent rows make 6 copies. Sorting comes first, as the groups follow the order of the rows.
void copyDesignRows(ZtInstance& child, const std::vector<RowPtr>& rows) {
    ZtTable& table = *child.table;
    for (const RowPtr& source : rows) {
        RowPtr copy = ztNewRowSlot(child);
        ztCopyRowValues(child, *copy, table, *source);
        table.contents.primary.rows.push_back(std::move(copy));
    }
    ztSortRows(child, false);
    ztRecalcTableAggregates(child);
    ztRecalcGroups(child);
}

// The host is asked only when the outermost report has neither an active connection nor a
// transaction. The event may set one, so the field is read again afterwards; it can still be null,
// which the caller has to handle.
DbiTransaction* connectionFor(ZtInstance& outermost) {
    const RetrieveState& state = outermost.table->retrieve.get();
    if (state.activeConnection) return state.activeConnection;
    if (state.hostTransaction) return state.hostTransaction;
    raiseEvent(outermost, ZT_EVENT_NEED_TRANSACTION);
    throwIfGone(outermost);
    return outermost.table->retrieve->hostTransaction;
}

// The rows of a bound occurrence: a copy of the definition's, the saved ones, or a retrieve.
std::optional<Failure> fillRows(ZtInstance& parent, ReportObject& object, ZtNestedOccurrence& occurrence,
                                ZtInstance& child, const NestedChild& record, bool creating) {
    ZtInstance& outermost = outermostOf(parent);
    // Set before the work, so that an occurrence that ends up without rows is not filled again at
    // each use. Only a missing connection takes it back.
    occurrence.retrieved = true;
    if (!record.designRows.empty()) {
        occurrence.flags |= ZtNestedOccurrence::RowsFromDefinition;
        copyDesignRows(child, record.designRows);
        return std::nullopt;
    }
    // Tested after the design rows, so an occurrence that may not retrieve still gets those of the
    // definition.
    if (occurrence.flags & ZtNestedOccurrence::NoRetrieval) return std::nullopt;

    std::optional<NestArguments> arguments;
    const bool takesArguments = child.table->arguments && !child.table->arguments->empty();
    if (!object.nestArguments.empty() && takesArguments) {
        // Only the call that makes the child can refuse here. The flag then goes into the child's
        // record, and later rows do not get this far.
        if (creating && child.processing == Processing::Crosstab && parent.processing != Processing::Composite) {
            return Failure{IDS_NESTED_CROSSTAB_ARGUMENTS, ZtNestedOccurrence::Refused};
        }
        arguments = ztBuildNestArgs(parent, *child.table->arguments, object.nestArguments);
        throwIfGone(parent);
        // No Failure is returned because ztBuildNestArgs has already shown its message; a second
        // one would follow otherwise.
        if (!arguments) return std::nullopt;
    }

    // Saved rows take the place of a retrieve. The same object occurs under many rows and at
    // several depths, so its row and band are joined by the paths of objects and rows that lead to
    // it.
    if (IStorage* saved = savedNestedRows(outermost)) {
        const OccurrenceName name{.parentRow = occurrence.parentRow,
                                  .bandCode = static_cast<int>(occurrence.band),
                                  .objectPath = nestedObjectPath(parent, object),
                                  .rowPath = nestedRowPath(parent)};
        ztLoadNestedData(*saved, child, name);
        return std::nullopt;
    }

    if (nestedStateOf(outermost).retrievesStopped) return std::nullopt;
    DbiTransaction* connection = connectionFor(outermost);
    // Without a connection the occurrence is made again when it is next used, in case the host has given one.
    occurrence.retrieved = connection != nullptr;
    if (!connection) return std::nullopt;
    // Lent for this retrieve only, and taken back below if the child is still alive.
    child.table->retrieve->hostTransaction = connection;
    ztRetrieveRows(child, arguments ? arguments->get() : nullptr, false);
    if (liveInstance(&child)) child.table->retrieve->hostTransaction = nullptr;
    // The outermost report uses the same connection, and would otherwise find the result of the
    // child's retrieve on it.
    connection->resultCode = 0;
    throwIfGone(parent);
    return std::nullopt;
}

void report(ZtInstance& parent, const ReportObject& object, const Failure& failure) {
    if (parent.quiet) return;
    showWarning(parent, ztMessage(failure.message, object.dataObject.value_or("")), messageText(IDS_ERROR_TITLE));
    throwIfGone(parent);
}

ZtNestedOccurrence& occurrenceFor(ZtInstance& parent, ReportObject& object, int32_t row) {
    const NestedBand band = nestedBandOf(*object.band);
    auto& slot = *ztNestedRowSlot(parent, band, row, true);
    // Positions count from 1: an object at position 3 has index 2, and the array grows to 3 with
    // null entries for positions not made yet. It is not shortened here.
    if (slot.size() < object.position) slot.resize(object.position);
    std::unique_ptr<ZtNestedOccurrence>& entry = slot[object.position - 1];
    if (!entry) entry = std::make_unique<ZtNestedOccurrence>();
    // Written for an existing entry too, so that parentRow agrees with the row's present place.
    entry->owner = &parent;
    entry->object = &object;
    entry->band = band;
    entry->parentRow = row;
    return *entry;
}

}  // namespace

// Makes the occurrence of one row: finds or makes the shared child, binds it, fills it and lets it
// go again. True means that no failure was recorded, not that there are rows; a missing connection
// or stopped retrieves also give true.
bool ztNestedCreate(ZtInstance& parent, ReportObject& object, int32_t row, bool retrieve) {
    ZtTable& table = *parent.table;
    if (!object.band || object.position == 0 || table.fetching || !table.primary().has(row)) return false;
    ZtInstance& outermost = outermostOf(parent);
    ZtNestedState& outer = nestedStateOf(outermost);
    if (outer.recursionFound) return false;
    // The host may end the reports in an event of a retrieve or a load.
    const EntryGuard keepParent{parent};
    const EntryGuard keepOutermost{outermost};

    // An error of the row that was to make the child holds for every row, and is not reported again.
    const auto& children = nestedStateOf(parent).children;
    // Looks in the map itself, because nestedChildOf passes over records without a living child,
    // and a failed load leaves just such a record.
    if (const auto made = children.find(&object); made != children.end() && made->second.errors) return false;
    NestedChild* record = nestedChildOf(parent, object);

    ZtNestedOccurrence& occurrence = occurrenceFor(parent, object, row);
    // Both are needed: if the child has ended since, the occurrence goes on to get a new one.
    // Without retrieve the mark stays unset, so a later call can still fill the rows.
    if (occurrence.retrieved && record) return true;

    const ForRow forRow{parent, row};
    std::optional<Failure> failure;
    const bool creating = !record;
    if (creating) {
        failure = makeChild(parent, object, row);
        if (failure) {
            // Makes the record if makeChild failed before it did, so that the error is found for
            // the next row.
            nestedStateOf(parent).children[&object].errors = failure->flag;
            occurrence.flags |= failure->flag;
        }
        // After refused criteria the child exists, but gets no rows; its name is registered all
        // the same.
        record = failure ? nullptr : nestedChildOf(parent, object);
        if (nestedChildOf(parent, object)) registerNestedName(parent, occurrence, object.dataObject.value_or(""));
    }
    if (record) {
        // Must come before the binding, which swaps this filter into the child together with the
        // rows.
        occurrence.data.filter = record->designFilter;
        const NestedBinding binding{parent, object, row};
        if (!binding) return false;
        ZtInstance& child = *binding.child;
        const EntryGuard keepChild{child};
        if (!failure && retrieve) failure = fillRows(parent, object, occurrence, child, *record, creating);
        if (failure) {
            occurrence.flags |= failure->flag;
            if (failure->flag != 0 && creating) record->errors = failure->flag;
        }
        occurrence.flags |= ZtNestedOccurrence::Stale;
    }
    // Waits until the binding has gone out of scope, so the child has given its data back before a
    // message box opens.
    if (failure) report(parent, object, *failure);
    return !failure;
}

}  // namespace zentable
