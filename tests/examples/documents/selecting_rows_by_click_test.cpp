// window.md's selectRows in a grid without a tab order: each click also starts a block of cells, which
// selected.mouse=no leaves out.
#include <gtest/gtest.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The argument is spliced in right after processing=1, so it must be empty or begin with a space.
std::string grid(const char* mouse) {
    return std::string{"zentable(units=1 processing=1"} + mouse +
           ") header(height=20) detail(height=20)"
           "table(column=(type=long name=id dbname=\"id\")) data(1, 2, 3)"
           "column(band=detail id=1 x=\"0\" y=\"0\" width=\"40\" height=\"20\")";
}

void click(const Report& report, int row) {
    // Aims at the middle of the row, below the 20-pixel heading: row 2 gives y = 20 + 20 + 10 =
    // 50.
    const LPARAM at = MAKELPARAM(20, 20 + 20 * (row - 1) + 10);
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    report.send(WM_LBUTTONUP, 0, at);
}

TEST(SelectingRowsByClick, AGridWithoutATabOrderAlsoSelectsABlockUnlessSelectedMouseIsNo) {
    // A block reads as row pressed, row released, column, so a click without a drag on row 2 gives
    // 2/2/id.
    for (const auto& [mouse, block] : {std::pair{"", "2/2/id"}, {" selected.mouse=no", ""}}) {
        Report report{grid(mouse)};
        report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& arguments) {
            const auto row = static_cast<LPARAM>(arguments.words[2]);
            if (row < 1) return 0;
            // Row 0 clears every row's selection first, so that only the clicked row ends up
            // selected.
            report.send(ZTM_SELECTROW, 0, 0);
            report.send(ZTM_SELECTROW, 1, row);
            return 0;
        });
        click(report, 2);
        EXPECT_EQ(report.send(ZTM_GETSELECTEDROW), 2) << mouse;
        EXPECT_EQ(report.describe("zentable.selected"), block) << mouse;
    }
}

}  // namespace
