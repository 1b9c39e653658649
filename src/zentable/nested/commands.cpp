/*
 * Connects the window's life cycle and the host's calls with the nested reports. One child
 * instance serves all occurrences of its object, so its rows mean something only while it is bound
 * to one of them; bindForHost picks that occurrence, and each bind that succeeds needs one
 * ztNestedUnbind. What concerns the whole tree, such as the stop of retrieves, is kept in the
 * state of the outermost report.
 */
#include "zentable/nested/commands.h"

#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/nested/occurrence.h"
#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/row_store.h"

namespace zentable {

namespace {

// Host calls on a child's window use its occurrence of the first parent row, or the row that made the child.
bool bindForHost(ZtInstance& child) {
    ZtNestedState* state = child.nested.find();
    if (!child.nestedChild || !state || !state->parent || !state->object) return false;
    // A binding in place is kept, whatever its row; the higher count lets the host's unbind leave
    // it standing.
    if (state->bindCount > 0) {
        ++state->bindCount;
        return true;
    }
    if (ztNestedBind(*state->parent, *state->object, 0)) return true;
    const NestedChild* record = nestedChildOf(*state->parent, *state->object);
    // Row 0 has just failed, so only a later row is worth a try: a child made for row 3, with no
    // occurrence in row 0, binds to row 3.
    return record && record->ownerRow > 0 && ztNestedBind(*state->parent, *state->object, record->ownerRow);
}

}  // namespace

void makeOutermostNestedState(ZtInstance& instance) { nestedStateOf(instance); }

ZtInstance& outermostParentOf(ZtInstance& child) { return outermostOf(child); }

int32_t retrieveNestedChild(ZtInstance& child, const ZtRetrieveArgs* arguments) {
    ZtNestedState& state = nestedStateOf(child);
    RetrieveState& own = child.table->retrieve.get();
    DbiTransaction* borrowed = nullptr;
    if (!own.hostTransaction && state.outermost) {
        const RetrieveState& outer = state.outermost->table->retrieve.get();
        borrowed = outer.activeConnection ? outer.activeConnection : outer.hostTransaction;
        own.hostTransaction = borrowed;
    }
    const int32_t count = ztRetrieveRows(child, arguments, false);
    // An event of the retrieve may have ended the child, and own and state with it.
    if (!liveInstance(&child)) return count;
    // A transaction that was set during the retrieve is not the borrowed one, and stays.
    if (borrowed && own.hostTransaction == borrowed) own.hostTransaction = nullptr;
    return count;
}

void ztResetNestedTrans(ZtInstance& parent, DbiTransaction* transaction) {
    ZtNestedState* state = parent.nested.find();
    if (!state) return;
    for (auto& [object, child] : state->children) {
        ZtInstance* instance = liveInstance(child.instance);
        if (instance && instance->table->retrieve->hostTransaction == transaction) {
            instance->table->retrieve->hostTransaction = nullptr;
        }
    }
}

// The row comes first because ztNestedCreate refuses a row that does not exist. Its result is not
// needed: a child whose rows failed still has its window.
HWND firstNestedWindow(ZtInstance& composite, ReportObject& object) {
    if (composite.table->rowCount() == 0) appendRow(composite);
    ztNestedCreate(composite, object, 0, true);
    const NestedChild* record = nestedChildOf(composite, object);
    return record ? record->window : nullptr;
}

bool ztNestedBindCurrent(ZtInstance& child) { return bindForHost(child); }
bool ztNestedBindSelf(ZtInstance& child) { return bindForHost(child); }

void ztNestedCopyBack(ZtInstance& child) {
    ZtNestedState* state = child.nested.find();
    if (!state || !state->parent || !state->object || !state->bound) return;
    ZtInstance& parent = *state->parent;
    const ReportObject& object = *state->object;
    const int32_t row = state->boundRow;
    const int count = state->bindCount;

    // The data is in the occurrence once it is unbound; the outer reports are laid out again without the binding.
    state->bound->flags |= ZtNestedOccurrence::Stale;
    // One unbind must be enough to swap the data back: from a count of 3 it would only reach 2 and
    // leave the rows in the child. The earlier count is restored below, because its holders still
    // have their own unbinds to make.
    state->bindCount = 1;
    ztNestedUnbind(child);
    ZtInstance& outermost = outermostOf(child);
    {
        const EntryGuard guard{outermost};
        ztNestedMarkStale(outermost);
        ztLayout(outermost);
        ztCalcVisibleRows(outermost);
        ztSetScrollBars(outermost);
        scrollToPosition(outermost, 0);
        ztInvalidate(outermost, nullptr);
        throwIfGone(outermost);
    }
    // If this fails the count stays 0, and the unbinds still to come do nothing.
    if (ztNestedBind(parent, object, row)) nestedStateOf(child).bindCount = count;
}

void ztNestedResetLayout(ZtInstance& child) {
    forgetRowLayout(child);
    if (ZtNestedState* state = child.nested.find(); state && state->bound) {
        state->bound->flags |= ZtNestedOccurrence::Stale;
    }
}

ZtInstance* nestedParentOf(const ZtInstance& child) {
    const ZtNestedState* state = child.nested.find();
    return child.nestedChild && state ? state->parent : nullptr;
}

int32_t nestedParentRow(const ZtInstance& child) {
    const ZtNestedState* state = child.nested.find();
    return child.nestedChild && state && state->bindCount > 0 ? state->boundRow : -1;
}

void ztFreeNestedInstances(ZtInstance& instance) {
    // The child reports of a nested child serve all its occurrences, so only a report of its own ends them.
    freeOccurrences(instance, nullptr, !instance.nestedChild);
    // The entries name occurrences by serial, so they go together with them.
    if (!instance.nestedChild && instance.nested) instance.nested->names.clear();
    // A retrieve begins by freeing the rows while it counts as fetching; a cancelled one stopped only the last.
    if (!instance.nestedChild && instance.nested && instance.table->fetching) instance.nested->retrievesStopped = false;
}

// fillRows looks at this flag before each retrieve, so occurrences made from now on can still get
// rows from the definition or from saved data, but not from the database.
void stopNestedRetrieves(ZtInstance& instance) { nestedStateOf(outermostOf(instance)).retrievesStopped = true; }

}  // namespace zentable
