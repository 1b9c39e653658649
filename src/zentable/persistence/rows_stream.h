// Rows in a stream: the columns' layout, the items and the retrieval arguments. The rows of nested and drop-down
// reports go into streams of their own. All answer 0, ZT_STORAGE_FAILED or ZT_BAD_ARGUMENT; all may throw ReportGone.
#pragma once

#include "zentable/model/table.h"
#include "zentable/persistence/compound_file.h"

namespace zentable {

// `children` (which may be null) takes the streams of the child reports. A crosstab writes its source rows in place
// of `rows`, and a nested one finds them in its stash file under `crosstabStream`.
int16_t ztSaveDataStream(IStream& stream, IStorage* children, ZtInstance& instance, const ZtRowBuffer& rows,
                         const std::string& crosstabStream = {});

// Appends the rows; after a failure those read so far stay. `holder` is the storage of the stream, in which a nested
// child finds its drop-down reports' rows. Both storages may be null.
int16_t ztLoadDataStream(IStream& stream, ZtInstance& instance, IStorage* children, IStorage* holder);

// The primary rows as one stream of a compound file that exists.
int16_t ztSaveDataFile(const wchar_t* path, ZtInstance& instance, std::string_view streamName);
int16_t ztLoadDataFile(const wchar_t* path, ZtInstance& instance, std::string_view streamName);

// What tells the streams of one nested occurrence from all others.
struct OccurrenceName {
    int32_t parentRow = 0;  // from 0
    int bandCode = 0;
    std::string objectPath;
    std::string rowPath;  // empty unless the parent is a nested child itself

    std::string dataStream() const;      // "datanest_..."
    std::string crosstabStream() const;  // "crossnest_..."
};

// Writes an occurrence's rows; the child's table holds the occurrence's arguments.
int16_t saveOccurrenceRows(IStorage& children, ZtInstance& child, const ZtRowBuffer& rows, const OccurrenceName& name);
// Replaces the child's rows with an occurrence's saved ones, and sorts, filters and groups them.
int16_t ztLoadNestedData(IStorage& children, ZtInstance& child, const OccurrenceName& name);

}  // namespace zentable
