/*
 * Brings a report's objects and table into the state that running it needs: the index of object
 * names, the buffers and code tables of the columns, the tab order and an empty current cell. The
 * tab order is collected object by object and sorted afterwards, so the registration has to be
 * finished before the sort. Rows that came with the definition are appended by a separate call,
 * which uses them up.
 */
#include "zentable/window/runtime.h"

#include <zentable/messages.h>

#include "zentable/definition/sparse_names.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/model/keywords.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

// The item text size does not go below this, however narrow the columns are.
constexpr uint32_t leastItemText = 512;

void ztHashBandObjects(ZtInstance& instance, const ZtBand* band) {
    if (!band) return;
    for (const ObjectPtr& object : band->objects) {
        if (object->name.empty()) continue;
        object->name = lowerName(std::move(object->name));
        // The name has just been put in lower case, so lookups must use lower case too. An entry
        // that exists already is kept, which makes the first object win. The index does not own
        // the objects.
        instance.objectNames.try_emplace(object->name, object.get());
    }
}

// Of two objects with one name, the first in this order is found.
void indexNames(ZtInstance& instance) {
    instance.objectNames.clear();
    ztHashBandObjects(instance, instance.background.get());
    for (const auto& header : instance.headers) ztHashBandObjects(instance, header.get());
    for (const ZtBand* band : {&instance.detail, &instance.footer, &instance.summary, instance.foreground.get()}) {
        ztHashBandObjects(instance, band);
    }
    for (const auto& group : instance.groups) {
        ztHashBandObjects(instance, &group->header);
        ztHashBandObjects(instance, &group->trailer);
    }
}

void ztPrepareColumns(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    table.itemTextSize = leastItemText;
    for (int number = 1; number <= table.columnCount(); ++number) {
        // Ends as the largest column size or the minimum, whichever is greater: columns of 20 and
        // 2000 give 2000.
        table.itemTextSize = std::max(table.itemTextSize, table.columns[number].size);
        ztCodeTableBuild(instance, table.columns[number]);
    }
    // Emptied first, or preparing a report again would list its columns twice.
    table.tabOrder.clear();
    table.tabStops = 0;
    forEachObject<ColumnObject>(instance, [&](ColumnObject& object) { ztRegisterTabObject(instance, object); });
}

bool canBeEdited(const ZtInstance& instance) {
    return instance.processing != Processing::Label && !instance.nestedChild && !instance.hasNestedReports &&
           !(instance.style & ZT_STYLE_DROP_DOWN);
}

}  // namespace

void ztPrepareRuntime(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    indexNames(instance);
    ztParseSparseNames(instance);
    table.currentTab = -1;
    table.currentRow = -1;
    instance.editorColumn = -1;
    ztPrepareColumns(instance);
    ztSortTabOrder(instance);
    table.firstVisibleRow = table.lastVisibleRow = -1;
    ztGridInit(instance);
    if (instance.environment && !instance.messageTitle) instance.messageTitle = hostedTitle;
}

void ztRegisterTabObject(ZtInstance& instance, ColumnObject& object) {
    appendToTabOrder(instance, object);
    ztEditCreate(instance, object);
}

// Every object handed in enters the tab order, even one that cannot be reached by Tab. Such an
// object gets noTabStop, and only the others are counted in tabStops.
void appendToTabOrder(ZtInstance& instance, ColumnObject& object) {
    if (object.tabSequence == 0 || object.band != &instance.detail || !canBeEdited(instance)) {
        object.tabSequence = noTabStop;
    }
    instance.table->tabOrder.push_back(&object);
    if (object.tabSequence != noTabStop) ++instance.table->tabStops;
}

void ztApplyPendingValues(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    // The list is taken out of the table before it is used, so a second call finds it empty and
    // adds no rows.
    for (InlineRow& values : std::exchange(table.inlineRows, {})) {
        ZtRow& row = appendRow(instance);
        // Columns count from 1, so the entry at 0 is not read. A list shorter than the row leaves
        // the remaining slots as appendRow made them.
        for (int column = 1; column <= row.columnCount() && std::cmp_less(column, values.size()); ++column) {
            if (table.columns[column].isStorable()) row.slot(column) = makeItem(instance, viewOf(values[column]));
        }
        // Dropped as soon as the row holds its items, so that the values are not kept twice for
        // the whole list.
        values = {};
    }
}

}  // namespace zentable
