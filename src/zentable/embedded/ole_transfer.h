// Sending a report's rows to the server of an OLE object: as tab-separated text, or as an RTF table for a word
// processor, one line for each row of the range or, with GROUPBY and aggregates in TARGET, for each group of rows.
#pragma once

#include <objidl.h>

#include <string>

#include "zentable/model/objects.h"

namespace zentable {

struct RowSpan {
    int32_t first = 0;
    int32_t end = 0;
};

// Consumes the data object's reference. 0, or -8 when the object cannot be reached or refuses the data; may replace
// the object's control. The rows are the report's only while the lines are written, never during a call to the server.
int16_t ztOleSendRows(ZtInstance& instance, OleObject& object, RowSpan rows, IDataObject* data);

enum class OleRowsForm { Text, GraphText, Rtf };

// The bytes that the server is sent for the rows, without the terminating zero.
std::string ztOleRowsDocument(ZtInstance& instance, OleObject& object, RowSpan rows, OleRowsForm form);

}  // namespace zentable
