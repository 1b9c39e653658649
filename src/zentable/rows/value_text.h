// Values as the texts that editors, hosts and drop-down reports exchange.
#pragma once

#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

// In the column object's edit format, or in the canonical form for its edit mask; without either in the report's
// default format of the type. Null is the empty text.
std::string ztValueToText(ZtInstance& instance, const ValueView& value, ZtColumnType type,
                          const ColumnObject* object = nullptr);

// The canonical text: dates and times year first with six digits of microseconds, numbers in the default format.
std::string ztValueToDataText(ZtInstance& instance, const ValueView& value, ZtColumnType type);

}  // namespace zentable
