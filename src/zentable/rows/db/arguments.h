// The values of a report's retrieval arguments.
#pragma once

#include <zentable/arguments.h>

#include <vector>

#include "zentable/model/column_type.h"
#include "zentable/model/forward.h"
#include "zentable/model/item.h"

namespace zentable {

struct RetrievalArgument {
    ZtColumnType type = ZtColumnType::Char;
    bool isList = false;
    std::vector<ZtValue> values;  // exactly one unless it is a list
};

// In the order of the table's declarations.
struct RetrievalArguments {
    std::vector<RetrievalArgument> items;
};

// A copy of as many of the host's arguments as the table declares.
RetrievalArguments copyOfArguments(const ZtTable& table, const ZtRetrieveArgs& given);

// Makes them the table's arguments if they fit its declarations; otherwise tells the user.
bool ztCheckRetrieveArgs(ZtInstance& instance, const RetrievalArguments& arguments);

// Asks the user; none when the dialog is cancelled or the report is quiet.
std::optional<RetrievalArguments> ztPromptRetrieveArgs(ZtInstance& instance);

// The retrieve command for arguments that the library has put together itself: the row count, or -1.
int32_t retrieveWith(ZtInstance& instance, std::optional<RetrievalArguments> arguments, bool yield);

}  // namespace zentable
