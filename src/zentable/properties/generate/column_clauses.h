// The clauses of a table column that come from the catalog, and the arguments clause.
#pragma once

#include "zentable/properties/generate/context.h"

namespace zentable::generate {

// The column's validation rule and message, with "@name" placeholders turned into the edited text.
void writeValidation(GenContext& context, const DbiColumnDesc& column);
// The code table of the named edit style, as a values clause.
void writeValues(GenContext& context, const char* styleName);
void writeArguments(GenContext& context);

}  // namespace zentable::generate
