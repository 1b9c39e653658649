// The objects that a dynamic crosstab made from one template object of its source design, and what makes a copy
// read its own group of columns in place of the template's.
#pragma once

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "zentable/expression/expr.h"
#include "zentable/model/object.h"

namespace zentable {

// How the expressions of one copy differ from its template's: the value columns of another group, and the names of
// the computed fields and columns that were copied with it.
struct CopyTarget {
    int firstValue = 0;  // the value columns of the templates, from 1
    int lastValue = 0;
    int shift = 0;                                          // added to a reference to one of them
    std::map<std::string, std::string, std::less<>> names;  // template name to copy name, in lower case
};

struct CrosstabCopies {
    std::vector<ZtObject*> objects;                           // in the order they were made
    std::unordered_map<const ZtObject*, CopyTarget> targets;  // of the copies that read another group or copy
};

// The text with each name of the target that it uses, outside quotes, replaced by the copy's name.
std::string renameReferences(std::string_view text, const CopyTarget& target);

// Points the references of an expression of a copy at the copy's own columns and computed fields, and gives it the
// text to match.
void retarget(ZtExpr& expression, const CopyTarget& target);

}  // namespace zentable
