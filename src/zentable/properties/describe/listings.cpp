// The answers that list a report's objects, its bands and its rows.
#include "support/os/scope.h"
#include "support/text/ascii.h"
#include "zentable/expression/scope.h"
#include "zentable/model/item_access.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/words.h"
#include "zentable/rows/value_text.h"

namespace zentable {
namespace {

// Builds the tab-separated texts that list a report's objects, bands and rows. Listing the objects
// changes the report: columns are named first, then the column scope is rebuilt, then the bands
// are walked in the order given here and their nameless objects named. Bands that the report lacks
// are dropped from that order, so the walk meets no null pointer.
std::vector<ZtBand*> bandsInListOrder(ZtInstance& instance) {
    std::vector<ZtBand*> bands{instance.background.get()};
    for (const auto& header : instance.headers) bands.push_back(header.get());
    bands.insert(bands.end(), {&instance.detail, &instance.footer, &instance.summary});
    for (const auto& group : instance.groups) bands.insert(bands.end(), {&group->header, &group->trailer});
    bands.push_back(instance.foreground.get());
    std::erase(bands, nullptr);
    return bands;
}

}  // namespace

std::string ztDescribeObjectList(ZtInstance& instance) {
    uint32_t seed = GetTickCount();
    std::string list;
    ZtTable& table = *instance.table;
    for (int number = 1; number <= table.columnCount(); ++number) {
        ZtColumnDesc& column = table.columns[number];
        if (column.deleted) continue;
        if (column.name.empty()) column.name = ztUniqueObjectName(instance, nullptr, &seed);
        // A column shown under its own name is left to the band walk, or it would be listed twice.
        // With column salary and object Salary only Salary appears; with object salary_1 both
        // names do.
        if (!column.object || !support::equalsNoCase(column.object->name, column.name)) list += column.name + '\t';
    }
    // Columns may just have been given names, and describeNamed finds columns through this scope.
    ztColumnScopeBuild(instance);

    for (ZtBand* band : bandsInListOrder(instance)) {
        for (const ObjectPtr& object : band->objects) {
            if (object->labelCopy || object->kind == ZtObjectKind::Crosstab) continue;
            // The result is not needed, because the call gets the object to name; for a column
            // above it gets none, and the name is stored by hand.
            if (object->name.empty()) ztUniqueObjectName(instance, object.get(), &seed);
            list += object->name + '\t';
        }
    }
    if (!list.empty()) list.pop_back();
    return list;
}

// One "header" stands for all the report's headers, and summary comes before footer, unlike in the
// object list. The groups follow as pairs of header and trailer.
std::string ztDescribeBandList(const ZtInstance& instance) {
    std::string list = instance.background ? "background\t" : "";
    list += "header\tdetail\tsummary\tfooter";
    for (const auto& group : instance.groups) list += '\t' + bandName(group->header) + '\t' + bandName(group->trailer);
    return instance.foreground ? list + "\tforeground" : list;
}

Answer ztDescribeDataText(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    if (table.rowCount() == 0) return Answer::nothing();

    // No column counts as the current one while the rows are read; the old value returns on
    // leaving, also by an exception.
    const support::Restore noCurrentColumn{table.currentTab, -1};
    std::string text;
    for (int32_t row = 0; row < table.rowCount(); ++row) {
        if (row > 0) text += "\r\n";
        bool first = true;
        for (int number = 1; number <= table.columnCount(); ++number) {
            const ZtColumnDesc& column = table.columns[number];
            if (column.deleted || isBlob(column.type)) continue;
            // The tab depends on what was listed, not on the column number: if column 1 is deleted
            // or a blob, column 2 begins the line without a tab.
            if (!std::exchange(first, false)) text += '\t';
            const ZtItem item = readItem(table, row, number);
            // In query mode the item's text goes out as it stands, without the column's format.
            if (instance.queryMode) {
                text += item.text();
            } else {
                // An edit mask's canonical texts are for its editor; the listing takes only an edit format.
                const auto* object = column.object ? column.object->as<ColumnObject>() : nullptr;
                const bool masked = object && object->editStyle.is(EditKind::EditMask);
                text += ztValueToText(instance, item.value(), column.type, masked ? nullptr : object);
            }
        }
    }
    return text;
}

}  // namespace zentable
