// What the retrieve page says of a retrieve over unsaved changes, of rows read a page at a time through LIMIT and
// OFFSET arguments, and of saving each row when the user leaves it.
#include <gtest/gtest.h>
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/events.h>

#include <string>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string setup =
    "create table names (id integer primary key, name varchar(20));"
    "insert into names values (1, 'Lamp'), (2, 'Desk'), (3, 'Sofa'), (4, 'Bed'), (5, 'Rug')";

const std::string names =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=char(20) name=name dbname=\"name\" update=yes)"
    " retrieve=\"select id, name from names order by id\" update=\"names\")"
    "column(band=detail id=1 name=id x=\"30\" y=\"2\" width=\"50\" height=\"16\" tabsequence=10)"
    "column(band=detail id=2 name=name x=\"84\" y=\"2\" width=\"100\" height=\"16\" tabsequence=20)";

// A retrieve drops the changes that no update has written, without an event or a question, and reads the rows again.
TEST(LeavingRows, ARetrieveDropsUnsavedChangesWithoutAsking) {
    const Database db{setup};
    Report report{names};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    EXPECT_EQ(report.set(1, "name", "Lantern"), ZT_OK);
    EXPECT_EQ(report.deleteRow(2), 1);
    report.events.clear();
    EXPECT_EQ(report.retrieve(), 5);
    EXPECT_EQ(report.column("name"), "Lamp Desk Sofa Bed Rug");
    EXPECT_EQ(report.raised(ZT_EVENT_ITEM_ERROR) + report.raised(ZT_EVENT_MESSAGE_TEXT), 0);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select name from names order by id"), (QueryRows{"Lamp", "Desk", "Sofa", "Bed", "Rug"}));
}

// Number arguments may stand in LIMIT and OFFSET: each retrieve reads one page of rows.
TEST(LeavingRows, ArgumentsInLimitAndOffsetReadAPage) {
    const Database db{setup};
    std::string paged = names;
    paged.replace(paged.find("order by id\""), 12,
                  "order by id limit :size offset :skip\" arguments=(('size', number), ('skip', number))");
    Report report{paged};
    ztSetTrans(report, db);
#pragma pack(push, 1)
    struct Page {
        uint16_t count;
        ZtRetrieveArg items[2];
    };
#pragma pack(pop)
    const double size = 2;
    for (const auto& [skip, expected] : {std::pair{0.0, "1 2"}, {2.0, "3 4"}, {4.0, "5"}}) {
        const Page page{2, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &size}, {ZT_ARG_NUMBER, ZT_ARG_SINGLE, &skip}}};
        ztRetrieve(report, reinterpret_cast<const ZtRetrieveArgs*>(&page), FALSE);
        EXPECT_EQ(report.column("id"), expected);
    }
}

// ZTM_UPDATE sent inside ZT_EVENT_ROW_FOCUS_CHANGED writes the row the user left: the move has accepted its text.
TEST(LeavingRows, AnUpdateInTheRowFocusEventWritesTheRowLeft) {
    const Database db{setup};
    Report report{names};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 5);
    std::vector<LRESULT> updates;
    report.on(ZT_EVENT_ROW_FOCUS_CHANGED, [&](const ZtNotifyArgs&) {
        updates.push_back(report.send(ZTM_MODIFIEDCOUNT));
        updates.push_back(report.update());
        return 0;
    });
    SetFocus(report);
    ztSetCurrentRowCol(report, 1, 2);
    updates.clear();
    const HWND editor = reinterpret_cast<HWND>(report.send(ZTM_GETEDITCONTROL));
    SendMessageA(editor, EM_SETSEL, 0, -1);
    for (const char typed : std::string{"Lantern"}) SendMessageA(editor, WM_CHAR, typed, 0);
    ztSetCurrentRowCol(report, 2, 2);
    EXPECT_EQ(updates, (std::vector<LRESULT>{1, 0}));  // one row modified, written
    EXPECT_EQ(report.currentRow(), 2);
    EXPECT_EQ(db.query("select name from names where id = 1"), (QueryRows{"Lantern"}));
    EXPECT_EQ(report.status(1), ZT_STATUS_UNCHANGED);
}

}  // namespace
