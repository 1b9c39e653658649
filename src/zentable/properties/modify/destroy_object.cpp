/*
 * Takes an object out of its band once the structures that point to it have let go, and rebuilds
 * the tab order after columns were created. Destroying runs forgetObject, then forgetName, then
 * the removal, because the first two still need the object in its band. The caller receives the
 * owning pointer, so the object lives until that is dropped. The tab order shared here holds the
 * real stops first, tabStops of them, and currentTab is an index into it.
 */
#include "zentable/properties/modify/destroy_object.h"

#include "zentable/crosstab/changes.h"
#include "zentable/definition/dependencies.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/ole_changes.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/subject.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/mouse.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

void forgetColumn(ZtInstance& instance, ColumnObject& column) {
    ZtTable& table = *instance.table;
    // The cell is left while the column is still in the tab order, and before its editor is
    // released.
    if (currentColumnObject(table) == &column) ztSetCurrentCell(instance, table.currentRow, -1, false);
    releaseEditor(instance, column);
    std::erase(instance.modify->changedColumns, &column);

    const auto place = std::ranges::find(table.tabOrder, &column);
    if (place == table.tabOrder.end()) return;
    const auto tab = place - table.tabOrder.begin();
    table.tabOrder.erase(place);
    if (tab < table.tabStops) --table.tabStops;
    // Places behind the removed one move down by one. With three stops and currentTab 2, removing
    // place 0 leaves two stops and currentTab 1.
    if (tab <= table.currentTab) table.currentTab = tab == table.currentTab ? -1 : table.currentTab - 1;
}

// Positions stay without gaps within a band: of 1, 2 and 3, removing 2 turns 3 into 2. The report
// is still in its band during the walk, so it is skipped, and the flag ends up true only if
// another one remains.
void forgetNestedReport(ZtInstance& instance, ReportObject& report) {
    removeNestedSlots(instance, report);
    instance.hasNestedReports = false;
    forEachObject<ReportObject>(instance, [&](ReportObject& other) {
        if (&other == &report) return;
        instance.hasNestedReports = true;
        if (other.band->kind == report.band->kind && other.position > report.position) --other.position;
    });
}

// Another object of the same name can be reached by it from now on.
void forgetName(ZtInstance& instance, const ZtObject& object) {
    if (object.name.empty()) return;
    if (instance.namedObjects > 0 && !object.labelCopy) --instance.namedObjects;
    // The index may hold a namesake instead, which then keeps the name.
    if (instance.objectNamed(object.name) != &object) return;
    instance.objectNames.erase(object.name);
    ZtObject* namesake = ztFindObject(instance, [&](const ZtObject& other) {
        return other.name == object.name && &other != &object && !other.labelCopy;
    });
    if (namesake) instance.objectNames.emplace(object.name, namesake);
}

}  // namespace

void forgetObject(ZtInstance& instance, ZtObject& object) {
    ztInvalidateObject(instance, object, allVisibleRows);
    if (auto* column = object.as<ColumnObject>()) forgetColumn(instance, *column);
    if (auto* graph = object.as<GraphObject>()) ztGraphDestroy(*graph);
    if (auto* ole = object.as<OleObject>()) ztOleControlReset(instance, *ole);
    if (auto* report = object.as<ReportObject>()) forgetNestedReport(instance, *report);
    if (instance.crosstabSource) forgetCrosstabCopy(instance, object);
    dropFromSelection(instance, object);
    instance.grid.reset();

    ztUnregisterDependencies(instance, object);
    // The table column outlives its object and must not keep pointing to it.
    for (ZtColumnDesc& column : instance.table->columns) {
        if (column.object == &object) column.object = nullptr;
    }
    std::erase(instance.sparseObjects, &object);
    std::erase(instance.computedFields, &object);
    if (instance.clickedObject == &object) instance.clickedObject = nullptr;
    // Ends a mouse action under way on the object, which would otherwise go on with a dangling
    // pointer.
    if (MouseState* mouse = instance.mouse.find(); mouse && mouse->object == &object) {
        mouse->object = nullptr;
        mouse->mode = ZtTrackMode::None;
    }
}

ObjectPtr ztModifyDestroyObject(ZtInstance& instance, ZtObject& object) {
    forgetObject(instance, object);
    forgetName(instance, object);
    ObjectPtr removed = object.band->remove(object);
    if (object.kind != ZtObjectKind::Report) return removed;

    // The flag was brought up to date by forgetNestedReport. After the last nested report the
    // nested state is freed, except in an instance that is itself a nested child.
    if (instance.hasNestedReports) {
        ztNestedMarkStale(instance);
    } else if (!instance.nestedChild) {
        instance.nested.reset();
    }
    return removed;
}

void ztModifyTabOrderRebuild(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    // Read before the list is cleared, since its place there is looked up again after sorting. If
    // it is no longer among the stops, no cell stays current.
    const ColumnObject* current = currentColumnObject(table);
    table.tabOrder.clear();
    forEachObject<ColumnObject>(instance, [&](ColumnObject& column) { appendToTabOrder(instance, column); });
    ztSortTabOrder(instance);
    if (!current) return;

    table.currentTab = static_cast<int>(std::ranges::find(table.tabOrder, current) - table.tabOrder.begin());
    if (table.currentTab >= table.tabStops) ztSetCurrentCell(instance, table.currentRow, -1, false);
}

void ztModifySettleTabOrder(ZtModifyFlags& flags) {
    // The mark is cleared as it is read, so further calls do nothing until columns are created
    // again.
    if (ZtInstance* stale = std::exchange(flags.tabOrderStale, nullptr)) ztModifyTabOrderRebuild(*stale);
}

}  // namespace zentable
