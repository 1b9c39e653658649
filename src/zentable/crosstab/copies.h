// The objects that a dynamic crosstab made from one template object of its source design.
#pragma once

#include <vector>

#include "zentable/model/object.h"

namespace zentable {

struct CrosstabCopies {
    std::vector<ZtObject*> objects;  // in the order they were made
};

}  // namespace zentable
