#include "zentable/nested/changes.h"

#include "zentable/model/object_walk.h"
#include "zentable/nested/occurrence.h"

namespace zentable {

namespace {

// Visits the occurrences of the rows, and those of the children's rows that they hold, at every depth.
template <class Visit>
void forEachOccurrenceIn(const ZtRowBuffer& rows, ZtTable& table, const ReportObject* object, Visit& visit, int depth) {
    constexpr int deepest = 32;
    if (depth > deepest) return;
    for (const RowPtr& row : rows.rows) {
        ZtNestedRowSlots* slots = table.view(*row).nested();
        if (!slots) continue;
        for (auto& slot : slots->bands) {
            for (auto& occurrence : slot) {
                if (!occurrence || (object && occurrence->object != object)) continue;
                visit(*occurrence);
                const NestedChild* record =
                    occurrence->owner ? nestedChildOf(*occurrence->owner, *occurrence->object) : nullptr;
                if (ZtInstance* child = record ? record->instance : nullptr)
                    forEachOccurrenceIn(occurrence->data.primary, *child->table, nullptr, visit, depth + 1);
            }
        }
    }
}

template <class Visit>
void forEachOccurrence(ZtInstance& parent, const ReportObject* object, Visit visit) {
    if (!parent.nested) return;
    forEachOccurrenceIn(parent.table->dataRows(), *parent.table, object, visit, 0);
}

void markStale(ZtInstance& parent, const ReportObject* object) {
    forEachOccurrence(parent, object,
                      [](ZtNestedOccurrence& occurrence) { occurrence.flags |= ZtNestedOccurrence::Stale; });
}

}  // namespace

void ztNestedMarkStale(ZtInstance& parent) { markStale(parent, nullptr); }

// The occurrences stay, empty, and are made again with a child of the new definition but without a retrieve.
void ztNestedDiscard(ZtInstance& parent, ReportObject& object) {
    if (!parent.hasNestedReports || !parent.nested) return;
    std::vector<int32_t> rows;
    for (int32_t row = 0; row < parent.table->rowCount(); ++row) {
        if (ztNestedFind(parent, object, row)) rows.push_back(row);
    }
    freeOccurrences(parent, &object, true);
    const NestedBand band = nestedBandOf(*object.band);
    for (const int32_t row : rows) {
        auto& slot = *ztNestedRowSlot(parent, band, row, true);
        if (slot.size() < object.position) slot.resize(object.position);
        auto& entry = slot[object.position - 1];
        entry = std::make_unique<ZtNestedOccurrence>();
        *entry = {.owner = &parent,
                  .object = &object,
                  .parentRow = row,
                  .band = band,
                  .flags = ZtNestedOccurrence::NoRetrieval | ZtNestedOccurrence::Stale};
    }
}

// Arrays grow when an occurrence of a larger position is first made, so a new object needs no slots yet.
void addNestedSlots(ZtInstance&, ReportObject&) {}

void removeNestedSlots(ZtInstance& parent, ReportObject& object) {
    if (!parent.nested || !object.band || object.position == 0) return;
    freeOccurrences(parent, &object, true);
    for (int32_t row = 0; row < parent.table->rowCount(); ++row) {
        auto* slot = ztNestedRowSlot(parent, nestedBandOf(*object.band), row, false);
        if (slot && slot->size() >= object.position) slot->erase(slot->begin() + (object.position - 1));
    }
}

// Each occurrence takes on the parent's output settings when it is next measured or painted.
void ztNestedSetPrintPreview(ZtInstance& parent, ReportObject& object) { markStale(parent, &object); }
void ztNestedSetPreviewZoom(ZtInstance& parent, ReportObject& object) { markStale(parent, &object); }
void ztNestedSetZoom(ZtInstance& parent, ReportObject& object) { markStale(parent, &object); }

}  // namespace zentable
