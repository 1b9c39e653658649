// The layout's visit of the nested reports: every row that shows an occurrence gets one, with its rows, so that a
// report shows, prints and saves the same occurrences whether or not they have been painted yet.
#include <set>

#include "zentable/model/object_walk.h"
#include "zentable/nested/occurrence.h"
#include "zentable/nested/placement.h"

namespace zentable {

namespace {

// The rows that begin and end the laid-out pages.
struct PageEnds {
    std::set<int32_t> first;
    std::set<int32_t> last;
};

PageEnds pageEndsOf(ZtInstance& parent) {
    PageEnds ends;
    const int32_t count = parent.table->rowCount();
    ends.first.insert(0);
    ends.last.insert(count - 1);
    if (!parent.layout) return ends;
    for (const ZtPageRecord& record : parent.layout->pages.records) {
        if (record.firstRow <= 0 || record.firstRow >= count) continue;
        ends.first.insert(record.firstRow);
        ends.last.insert(record.firstRow - 1);
    }
    return ends;
}

// Whether the object shows an occurrence for the row. An auto-sized detail band has its occurrences made when its
// rows are measured; the layers get none.
bool wantsOccurrence(const ZtInstance& parent, const ReportObject& object, int32_t row, const PageEnds& ends) {
    const ZtGroupBreak* groupBreak = parent.table->view(row).groupBreak();
    switch (nestedBandOf(*object.band)) {
    case NestedBand::Detail: return !parent.detail.autoHeight;
    case NestedBand::Header: return ends.first.contains(row);
    case NestedBand::Footer: return ends.last.contains(row);
    case NestedBand::Summary: return row == parent.table->rowCount() - 1;
    case NestedBand::GroupHeader:
        return ends.first.contains(row) || (groupBreak && groupBreak->opens != ZtGroupBreak::noLevel);
    case NestedBand::GroupTrailer: return groupBreak && groupBreak->closes != ZtGroupBreak::noLevel;
    default: return false;
    }
}

}  // namespace

void ztNestedPrepareRows(ZtInstance& parent) {
    ZtTable& table = *parent.table;
    if (!parent.hasNestedReports || table.fetching || table.rowCount() == 0) return;
    std::vector<ReportObject*> objects;
    forEachObject<ReportObject>(parent, [&](ReportObject& object) {
        if (object.band && object.position > 0) objects.push_back(&object);
    });
    if (objects.empty()) return;
    const PageEnds ends = pageEndsOf(parent);
    for (ReportObject* object : objects) {
        for (int32_t row = 0; row < table.rowCount() && !nestedStateOf(outermostOf(parent)).recursionFound; ++row) {
            if (ztNestedFind(parent, *object, row) || !wantsOccurrence(parent, *object, row, ends)) continue;
            if (!ztNestedCreate(parent, *object, row, true) && !ztNestedFind(parent, *object, row)) break;
        }
    }
}

}  // namespace zentable
