// What items.md says of the changes that the next update writes: a host lists them from the three buffers, with each
// row's and item's status, the retrieved values and the columns' names, and a setter repaints its row by itself.
#include <gmock/gmock.h>
#include <zentable/properties.h>

#include "fixtures/canvas.h"
#include "fixtures/report.h"

#include <cstdio>

using namespace fixtures;
using testing::ElementsAre;

namespace {

const std::string orders =
    "detail(height=20) table(column=(type=long name=id dbname=\"id\" key=yes update=yes)"
    " column=(type=long name=quantity dbname=\"quantity\" update=yes)"
    " column=(type=char(10) name=buyer dbname=\"buyer\" update=yes) update=\"orders\")"
    "data(1, 6, 'Ann', 2, 2, 'Bob', 3, 7, 'Cy', 4, 5, 'Di')"
    "column(band=detail id=1 x=\"0\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 x=\"64\" y=\"0\" width=\"60\" height=\"16\")"
    "column(band=detail id=3 name=buyer_cell x=\"128\" y=\"0\" width=\"60\" height=\"16\")";

std::string itemText(HWND report, int32_t row, int16_t column, int16_t buffer, int32_t original) {
    char text[256] = "";
    const int16_t answer = ztGetItemString(report, row, column, text, sizeof text - 1, buffer, original);
    return answer == ZT_NULL_ITEM ? "(null)" : answer == ZT_OK ? text : "<error " + std::to_string(answer) + ">";
}

std::string describeName(HWND report, int16_t column) {
    char* name = ztDescribe(report, ("#" + std::to_string(column) + ".name").c_str());
    std::string kept = name ? name : "";
    if (name) ztStgFree(report, name);
    return kept;
}

// items.md's walk: the changed items of the modified rows, every item of the new ones, and every item of each deleted
// row.
std::vector<std::string> pendingChanges(HWND report) {
    std::vector<std::string> lines;
    char* described = ztDescribe(report, "zentable.column.count");
    const int16_t columns = static_cast<int16_t>(atoi(described));
    ztStgFree(report, described);
    auto listRow = [&](int16_t buffer, int32_t row) {
        const int16_t status = ztGetItemStatus(report, row, 0, buffer);
        const bool deleted = buffer == ZT_BUFFER_DELETE;
        for (int16_t column = 1; column <= columns; ++column) {
            if (!deleted && ztGetItemStatus(report, row, column, buffer) != ZT_STATUS_MODIFIED) continue;
            lines.push_back(std::to_string(buffer) + " " + std::to_string(row) + " " + std::to_string(status) + " " +
                            describeName(report, column) + ": " + itemText(report, row, column, buffer, 1) + " -> " +
                            itemText(report, row, column, buffer, 0));
        }
    };
    for (const int16_t buffer : {ZT_BUFFER_PRIMARY, ZT_BUFFER_FILTER})
        for (int32_t row = ztGetNextModifiedRow(report, 0, buffer); row > 0;
             row = ztGetNextModifiedRow(report, row, buffer))
            listRow(buffer, row);
    const auto deletedRows = static_cast<int32_t>(SendMessageA(report, ZTM_DELETEDCOUNT, 0, 0));
    for (int32_t row = 1; row <= deletedRows; ++row) listRow(ZT_BUFFER_DELETE, row);
    return lines;
}

}  // namespace

// A changed row lists its changed items, a new row every item it was given, a row the filter holds out is found in
// its own buffer, a new row has no retrieved values (`original` 1 reads the current ones), and a deleted row reads its
// retrieved values with `original` 1 and its latest ones without. A new row that is deleted is gone at once, and so is
// every deleted row of a report that has no update table.
TEST(PendingChanges, AHostListsThemFromTheThreeBuffers) {
    const Report report{orders, hidden};
    ASSERT_EQ(report.set(1, "quantity", 8), 0);
    ASSERT_EQ(report.set(3, "buyer", "Cyd"), 0);
    ASSERT_EQ(report.set(4, "quantity", 9), 0);
    ASSERT_EQ(report.filter("id <> 3"), 1);
    ASSERT_EQ(report.text(3, "id"), "4");
    ASSERT_EQ(report.deleteRow(3), 1);
    const auto added = static_cast<int>(report.insertRow());
    ASSERT_EQ(report.set(added, "id", 5), 0);
    ASSERT_EQ(report.set(added, "quantity", 1), 0);
    const auto untouched = static_cast<int>(report.insertRow());
    EXPECT_EQ(report.status(untouched), ZT_STATUS_NEW);
    const auto dropped = static_cast<int>(report.insertRow());
    ASSERT_EQ(report.set(dropped, "id", 6), 0);
    ASSERT_EQ(report.deleteRow(dropped), 1);
    EXPECT_EQ(report.send(ZTM_DELETEDCOUNT), 1);
    EXPECT_EQ(report.rowCount(), 4);

    EXPECT_THAT(pendingChanges(report),
                ElementsAre("0 1 1 quantity: 6 -> 8", "0 3 3 id: 5 -> 5", "0 3 3 quantity: 1 -> 1",
                            "2 1 1 buyer_cell: Cy -> Cyd", "1 1 1 id: 4 -> 4", "1 1 1 quantity: 5 -> 9",
                            "1 1 1 buyer_cell: Di -> Di"));

    std::string readOnly = orders;
    readOnly.erase(readOnly.find(" update=\"orders\""), 16);
    const Report list{readOnly, hidden};
    ASSERT_EQ(list.deleteRow(1), 1);
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.send(ZTM_DELETEDCOUNT), 0);
}

// A setter repaints the row it writes, a colour that an expression gives it included: the host calls no
// InvalidateRect. A column object's text `color` is an expression for each row, as a band's colour is.
TEST(PendingChanges, ASetterRepaintsItsRowByItself) {
    std::string red = orders;
    red.replace(red.find("name=buyer_cell"), 15, "name=buyer_cell color=\"0~tif(buyer = 'Gone', 255, 0)\"");
    Report report{"zentable(units=1 color=16777215) " + red};
    ASSERT_EQ(Canvas::afterPaint(report).count(RGB(255, 0, 0)), 0);

    ASSERT_EQ(report.set(2, "buyer", "Gone"), 0);
    RECT waiting{};
    ASSERT_TRUE(GetUpdateRect(report, &waiting, FALSE));
    EXPECT_GE(waiting.top, 20);
    EXPECT_LE(waiting.bottom, 40);
    EXPECT_LE(waiting.left, 128);
    EXPECT_GE(waiting.right, 188);
    const Canvas painted = Canvas::afterPaint(report);
    EXPECT_GT(painted.count(RGB(255, 0, 0), RECT{128, 20, 188, 40}), 0);
    EXPECT_EQ(painted.count(RGB(255, 0, 0), RECT{128, 0, 188, 20}), 0);
    EXPECT_EQ(painted.count(RGB(255, 0, 0), RECT{128, 40, 188, 60}), 0);
}
