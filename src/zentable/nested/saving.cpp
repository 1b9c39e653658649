/*
 * Saves the rows of nested occurrences under names that tell them apart, and lends a nested child
 * to other savers. Both path builders climb from a report through its nested state to the
 * outermost one, which adds nothing. The row writer and the lender bind a child to a parent row
 * first and use it while that binding lives.
 */
#include "zentable/nested/occurrence.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/rows_stream.h"

namespace zentable {

std::string nestedObjectPath(const ZtInstance& parent, const ReportObject& object) {
    std::string path = std::to_string(object.position);
    for (const ZtInstance* report = &parent; report && report->nestedChild && report->nested;
         report = report->nested.find()->parent) {
        // Innermost first: an object at position 3 in a report that object 5 shows gives "3_5".
        if (const ReportObject* above = report->nested.find()->object) path += '_' + std::to_string(above->position);
    }
    return path;
}

std::string nestedRowPath(const ZtInstance& parent) {
    std::string path;
    for (const ZtInstance* report = &parent; report && report->nestedChild && report->nested;
         report = report->nested.find()->parent) {
        // Rows count from one here: bound row 2 inside bound row 0 gives "3_1", and an outermost
        // report gives an empty path.
        const std::string row = std::to_string(report->nested.find()->boundRow + 1);
        path = path.empty() ? row : path + '_' + row;
    }
    return path;
}

bool ztSaveNestedData(IStorage& children, ZtNestedRowSlots& occurrences, int32_t parentRow) {
    for (const auto& slot : occurrences.bands) {
        for (const auto& occurrence : slot) {
            if (!occurrence || !occurrence->object) continue;
            ReportObject& object = *occurrence->object;
            ZtInstance* parent = occurrence->owner;
            if (!parent) continue;
            const NestedBinding binding{*parent, object, parentRow};
            if (!binding) continue;
            ZtInstance& child = *binding.child;
            const OccurrenceName name{.parentRow = parentRow,
                                      .bandCode = static_cast<int>(occurrence->band),
                                      .objectPath = nestedObjectPath(*parent, object),
                                      .rowPath = nestedRowPath(*parent)};
            if (saveOccurrenceRows(children, child, child.table->dataRows(), name) != 0) return false;
        }
    }
    return true;
}

void withNestedChild(ZtInstance& instance, ReportObject& object, const std::function<void(ZtInstance&)>& use) {
    NestedChild* record = nestedChildOf(instance, object);
    if (!record) return;
    const NestedBinding binding{instance, object, record->ownerRow};
    // Without a binding the record's own instance serves, so a child that has no row can still be
    // used.
    use(binding ? *binding.child : *record->instance);
}

NestedPlace nestedPlaceOf(const ZtInstance& child) {
    const ZtNestedState* state = child.nested.find();
    if (!child.nestedChild || !state || !state->parent) return {};
    // The path starts at the parent, so the child's own bound row is not in it.
    return {.depth = ztNestedDepth(child), .rowPath = nestedRowPath(*state->parent)};
}

}  // namespace zentable
