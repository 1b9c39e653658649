// The names of the columns and labels of a definition that is generated from a query.
#pragma once

#include <zentable/dbi_transaction.h>

#include <string>

namespace zentable {

struct NameOptions {
    int columnNumber = 0;    // names an expression, or a column without a name
    bool qualified = false;  // the table's name goes in front
    bool asLabel = false;    // "_t" goes behind
    int copy = -1;           // from 0, where a detail line shows several rows: "_1", "_2", ... go behind that
};

// A valid object name of at most 40 characters, in lower case; empty when none can be made. Not necessarily unique.
std::string generatedName(const DbiColumnDesc& column, const NameOptions& options);

}  // namespace zentable
