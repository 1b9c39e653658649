// All that saving and loading ask of the rooms above them. Each room defines its own functions.
#pragma once

#include <functional>

#include "zentable/model/objects.h"
#include "zentable/model/table.h"
#include "zentable/persistence/compound_file.h"

namespace zentable {

// Nested reports.

// Calls saveOccurrenceRows for each of a row's occurrences that has a child; false at the first failure.
bool ztSaveNestedData(IStorage& children, ZtNestedRowSlots& occurrences, int32_t parentRow);
// Calls `use` with the object's child report, bound to the occurrence that made it; not at all when it has none.
void withNestedChild(ZtInstance& instance, ReportObject& object, const std::function<void(ZtInstance&)>& use);

struct NestedPlace {
    int depth = 0;
    std::string rowPath;  // empty unless its parent is a nested child itself
};
NestedPlace nestedPlaceOf(const ZtInstance& child);

// Crosstabs.

// Whether it has been built from source rows, in memory or in its stash file.
bool crosstabHasSource(const ZtInstance& crosstab);
// Answers `write()`, which runs while the report's table is the source table, with its rows. Stashed rows are read back
// for that time: a nested crosstab's from the named stream. ZT_STORAGE_FAILED without a source.
int16_t withCrosstabSource(ZtInstance& crosstab, const std::string& stashStream, const std::function<int16_t()>& write);
// Answers `readRows()`, which runs while the report's table is a new source table of these columns (slot 0 included).
// After success the crosstab is rebuilt, unless the stash is being read back; a failure must leave a usable report.
int16_t loadCrosstabSource(ZtInstance& crosstab, std::vector<ZtColumnDesc> columns,
                           const std::function<int16_t()>& readRows);
// Whether the object is a text that a crosstab, dynamic or static, has made of values from its data.
bool crosstabShowsData(ZtInstance& crosstab, const ZtObject& object);

// OLE objects and blob cells.

// The bytes to save: the control's if the object has one, else its data record; none when it is empty. False when the
// control could not give them.
bool currentOleData(OleObject& object, Text& bytes);
// The object's data record has been replaced: makes its control, if need be, and loads the data into it.
void loadOleControl(ZtInstance& instance, OleObject& object);
// None when the cell's file cannot be read.
Text blobCellData(const BlobCell& cell);
// A cell of a 0-based primary row that holds these bytes; null when it cannot be made.
std::unique_ptr<BlobCell> makeLoadedBlob(ZtInstance& instance, int32_t row, int column, std::string_view bytes);

}  // namespace zentable
