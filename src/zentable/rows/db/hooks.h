// What retrieve and update ask of the rooms above them. Each room defines its own functions.
#pragma once

#include <zentable/dbi_transaction.h>

#include <memory>

#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

// The window: the pixels that it shows rows in, or in the preview those of a page.
int32_t visibleDetailHeight(const ZtInstance& instance);

// Crosstabs.

// A crosstab is about to be retrieved: keeps a picture of its window to paint meanwhile, and forgets its stored rows.
void beginCrosstabRetrieve(ZtInstance& instance);
// Drops that picture. Raises no event.
void endCrosstabRetrieve(ZtInstance& instance);
// Hands over the source table that an earlier build has set aside, when its column types are those of rows fetched
// then; null otherwise, and the retrieve then makes one from the describe.
std::unique_ptr<ZtTable> takeCrosstabSource(ZtInstance& instance);
// The instance's table holds the source rows. On every way out it is the crosstab's table again, or a new one that has
// taken over that table's `retrieve` state.
void ztCrosstabRebuild(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable);

// Nested reports: the retrieve of a report that is nested, or holds nested ones, was cancelled, so no more of them run.
void stopNestedRetrieves(ZtInstance& instance);

// Blob columns of a 0-based row. False on a database error, which the connection then describes.

bool ztOleBlobRetrieve(ZtInstance& instance, DbiTransaction& connection, int32_t row);
// Writes those that have changed; after a failure `statement` is what the host is shown.
bool ztOleBlobUpdate(ZtInstance& instance, DbiTransaction& connection, ZtBufferId buffer, int32_t row,
                     std::string& statement);

}  // namespace zentable
