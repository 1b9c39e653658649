/*
 * Builds the BgrGraph of a graph object when it is drawn and decides how long that graph lives.
 * drawGraphObject marks the shared state busy, lets ztGraphBuild keep or rebuild the graph, and
 * hands the result to the caller's function. With range 0 the graph can outlast the paint and be
 * used again until ztGraphDestroy drops it. The busy flag turns away a nested draw of the same
 * object and keeps ztGraphDestroy off a graph in use.
 */
#include "zentable/embedded/graph_object.h"

#include <zentable/graph.h>

#include "support/os/owners.h"
#include "support/os/scope.h"
#include "zentable/embedded/graph_attributes.h"
#include "zentable/embedded/graph_data.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"
#include "zentable/rows/events.h"
#include "zentable/rows/hooks.h"

namespace zentable {

struct GraphViews {
    ZT_CLOSER(DestroyGraph, BGR_DestroyGraph);

    struct State {
        support::Owned<BgrGraph*, DestroyGraph> graph;
        bool fontsSetForPrinting = false;
        bool busy = false;
    };

    // Shared with a paint in progress, during which the host may remove the object.
    std::shared_ptr<State> state = std::make_shared<State>();
};

namespace {

// One child report serves every row of its parent, unless that parent is an outermost composite report.
bool canKeepGraph(const ZtInstance& instance, const GraphObject& object) {
    if (object.range != 0) return false;
    const ZtInstance* parent = instance.nestedChild ? nestedParentOf(instance) : nullptr;
    return !parent || (parent->processing == Processing::Composite && !parent->nestedChild);
}

void ztGraphBuild(ZtInstance& instance, GraphObject& object, GraphViews::State& state, SIZE size, HDC dc) {
    // The flag is exchanged on both paths, so the first screen paint after printing also sets the
    // font heights of a kept graph anew.
    const bool wasPrinting = std::exchange(state.fontsSetForPrinting, instance.printing);
    if (state.graph && canKeepGraph(instance, object)) {
        if (instance.printing || wasPrinting) ztGraphSetFontHeights(instance, object, state.graph, dc);
        return;
    }

    // The old graph is freed first; if creation then fails there is none, and draw is not called.
    state.graph.reset();
    state.graph.reset(BGR_CreateGraph(instance.environment, instance.heap, instance.window, size.cx, size.cy));
    if (!state.graph) return;
    setGraphAttributes(instance, object, state.graph, dc);
    fillGraph(instance, object, state.graph);

    const support::Restore workingRow{instance.evalRow};
    raiseEvent(instance, ZT_EVENT_GRAPH_CREATED);
}

}  // namespace

void drawGraphObject(ZtInstance& instance, GraphObject& object, SIZE size, HDC dc,
                     const std::function<void(BgrGraph*)>& draw) {
    // This copy keeps the state alive until the call ends, even if the object and its views go
    // away meanwhile.
    const auto state = object.views->state;
    if (state->busy) return;
    const support::Restore busy{state->busy, true};
    // Declared after busy and so run before it: the graph is freed while the state still counts as
    // busy. The range is read now because the object may no longer exist then.
    const support::OnExit release{[&state, isPerPaint = object.range != 0] {
        if (isPerPaint) state->graph.reset();
    }};

    ztGraphBuild(instance, object, *state, size, dc);
    if (state->graph) draw(state->graph);
}

bool isGraphBusy(const GraphObject& object) { return object.views && object.views.find()->state->busy; }

BgrGraph* graphOf(const GraphObject& object) {
    return object.views ? object.views.find()->state->graph.get() : nullptr;
}

void ztGraphDestroy(GraphObject& object) {
    if (!isGraphBusy(object)) object.views.reset();
}

void ztGraphDestroyAll(ZtInstance& instance) { forEachObject<GraphObject>(instance, ztGraphDestroy); }

}  // namespace zentable
