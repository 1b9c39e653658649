// The four exports of a writer family as one value, so that a test can drive every family alike.
#pragma once

#include <zentable/save_as.h>

namespace fixtures {

struct Family {
    decltype(&osSaveTextBegin) begin;
    decltype(&osSaveTextColumn) column;
    decltype(&osSaveTextItem) item;
    decltype(&osSaveTextEnd) end;
};

}  // namespace fixtures

#define FAMILY(Name) \
    fixtures::Family { osSave##Name##Begin, osSave##Name##Column, osSave##Name##Item, osSave##Name##End }
