// What definition.md says of the common values of a text's attributes: font.weight 700 is bold and 400 normal, and
// background.mode 1 leaves a background.color unpainted where 0 fills the object with it.
#include <gtest/gtest.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The black and the yellow pixels of the text "Total", with the keywords given.
std::pair<int, int> inkAndFill(const std::string& keywords) {
    const Report report{
        "zentable(units=1) header(height=40) detail(height=20)"
        " table(column=(type=long name=id dbname=\"id\"))"
        " text(band=header name=t text=\"Total\" x=\"2\" y=\"2\" width=\"120\" height=\"30\""
        " font.face=\"Arial\" font.height=\"-14\" " +
            keywords + ")",
        {.style = WS_VISIBLE}};
    const Canvas canvas = Canvas::afterPaint(report);
    const RECT text{2, 2, 122, 32};
    return {canvas.count(RGB(0, 0, 0), text), canvas.count(RGB(255, 255, 0), text)};
}

TEST(ObjectValues, WeightSevenHundredIsBoldAndBackgroundModeOneIsTransparent) {
    const auto [normal, unfilled] = inkAndFill("font.weight=\"400\"");
    EXPECT_EQ(unfilled, 0);
    EXPECT_GT(normal, 0);
    EXPECT_GT(inkAndFill("font.weight=\"700\"").first, normal * 5 / 4);
    EXPECT_EQ(inkAndFill("").first, normal);  // none is the face's normal weight

    // Yellow everywhere but under the letters and their smoothed edges.
    EXPECT_GT(inkAndFill("background.color=\"65535\" background.mode=\"0\"").second, 120 * 30 * 9 / 10);
    EXPECT_EQ(inkAndFill("background.color=\"65535\" background.mode=\"1\"").second, 0);
}

}  // namespace
