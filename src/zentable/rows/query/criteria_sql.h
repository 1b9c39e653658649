// The parsed criteria as conditions and sort columns, in the form of the report's SELECT: items of the structured
// form, or SQL text.
#pragma once

#include <zentable/dbi_transaction.h>

#include "zentable/model/forward.h"

namespace zentable {

// The connection whose DBMS the criteria are written for: the host's transaction, else the one in use.
DbiTransaction* criteriaConnection(ZtInstance& instance);

// The conditions of all criteria rows; none without criteria. The last structured item is left open, for the
// caller to close.
Text ztQueryWhereItems(ZtInstance& instance);

// The sort columns that the sort row asks for; none without them.
Text ztQueryOrderItems(ZtInstance& instance);

// Every '"' and '~' behind a '~', as strings of the structured form and of Modify escape them.
std::string ztQueryEscapeText(std::string_view text);

}  // namespace zentable
