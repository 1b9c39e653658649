// What the pages say of a click on a grid's heading, and of a host that marks the sorted column there.
#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string nameGrid =
    "zentable(units=1 processing=1) header(height=20) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(20) name=name dbname=\"name\"))"
    "data(1, 'Lamp', 2, 'Desk')"
    "text(band=header name=id_t text=\"Id\" x=\"2\" y=\"2\" width=\"50\" height=\"16\")"
    "text(band=header name=name_t text=\"Name\" x=\"54\" y=\"2\" width=\"100\" height=\"16\")"
    "column(band=detail id=1 name=id x=\"2\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=name x=\"54\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

void drag(const Report& report, POINT from, POINT to) {
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    report.send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(to.x, to.y));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
}

}  // namespace

// A press on a heading names row 0 and the heading's text object; a reply keeps the column where it is.
TEST(Headings, AClickOnAHeadingNamesRowZeroAndTheTextObject) {
    for (const int32_t reply : {0, 1}) {
        Report report{nameGrid};
        std::vector<std::string> clicks;
        report.on(ZT_EVENT_CLICKED, [&](const ZtNotifyArgs& event) {
            clicks.push_back(std::to_string(event.words[2]) + " " + textArgument(event, 3));
            return reply;
        });
        drag(report, {100, 10}, {10, 10});
        EXPECT_EQ(clicks, std::vector<std::string>{"0 name_t"});
        EXPECT_EQ(report.describe("name.x"), reply ? "54" : "2") << reply;
    }
}

// The host that sorts by a heading marks it by changing the heading's text.
TEST(Headings, ModifyChangesAHeadingsText) {
    const Report report{nameGrid};
    EXPECT_EQ(report.modify("name_t.text='Name ^'"), "");
    EXPECT_EQ(report.describe("name_t.text"), "Name ^");
    EXPECT_EQ(report.sort("name D"), 1);
}
