// The rows broken into printed pages, and the pages numbered.
#include <gmock/gmock.h>

#include "fixtures/printout.h"
#include "listing.h"

using namespace window_test;
using testing::ElementsAre;

namespace {

// The ids from first to last, as a printed sheet reads them.
std::string ids(int first, int last) {
    std::string text = std::to_string(first);
    while (first < last) text += " " + std::to_string(++first);
    return text;
}

const std::string unseen = "visible=\"0\"";
const std::string pageOfPages = "compute(band=header expression=\"page() + ' of ' + pagecount()\"" + at(2, 2, 150, 16) +
                                arial + ")";

}  // namespace

// The test printer takes 49 rows of 20 under the header of 20.
TEST(Layout, AGroupThatRestartsThePageCountNumbersItsOwnPages) {
    // 60 rows, then 50: each group fills a page and begins a second.
    const std::string halves =
        "group(level=1 header.height=0 trailer.height=0 by=(\"if(id > 60, 1, 0)\") newpage=yes resetpagecount=yes)";
    const Listing listing{.rows = 110, .name = unseen, .price = unseen, .more = halves + pageOfPages};
    const Report report{listing};
    EXPECT_THAT(Printout{report}.sheets(), ElementsAre("1 of 2 " + ids(1, 49), "2 of 2 " + ids(50, 60),
                                                       "1 of 2 " + ids(61, 109), "2 of 2 110"));
}
