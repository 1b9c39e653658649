// What expressions.md says of rows shown as a tree: an x by the row's level, "+" and "-" markers whose visible
// expressions the host sets, the click that names them, a filter that hides the children of a closed row, and a sort
// that puts the rows let back in into place.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/items.h>
#include <zentable/properties.h>

#include <cstdio>
#include <cstring>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const char* const staff =
    "create table emp (id integer primary key, name varchar(20), boss integer);"
    "insert into emp values (1, 'Ann', null), (2, 'Bob', 1), (3, 'Cy', 2), (4, 'Di', 1), (5, 'Ed', null)";

// expressions.md's definition, as it stands there.
const std::string tree =
    "zentable(units=1) detail(height=20)\n"
    R"def(table(column=(type=long name=id dbname="id" key=yes) column=(type=char(20) name=name dbname="name")
      column=(type=long name=level dbname="level") column=(type=char(200) name=path dbname="path")
      column=(type=char(200) name=up dbname="up") column=(type=long name=kids dbname="kids")
      retrieve="with recursive t(id, name, level, path, up) as (
          select id, name, 0, printf('%05d', id), '' from emp where boss is null union all
          select e.id, e.name, t.level + 1, t.path || '/' || printf('%05d', e.id), t.path
          from emp e join t on e.boss = t.id)
        select id, name, level, path, up, (select count(*) from emp c where c.boss = t.id) from t"
      sort="path A" filter="level = 0")
text(band=detail name=plus text="+" x="0~t2 + level * 16" y="2" width="12" height="16"
     visible="0~tif(kids > 0, 1, 0)")
text(band=detail name=minus text="-" x="0~t2 + level * 16" y="2" width="12" height="16" visible="0")
column(band=detail id=2 x="0~t16 + level * 16" y="2" width="100" height="16")
)def";

// expressions.md's host.
static char openPaths[4000] = ","; /* the paths of the open rows, as ",00001,00001/00002," */

/* Opens or closes the children of the row clicked. 0, or -1 when the list is full or a call fails. */
int toggle(HWND report, int row) {
    char path[201], key[203], statements[9000], condition[4100];
    if (ztGetItemString(report, row, ztGetColumnNumber(report, "path"), path, sizeof path, ZT_BUFFER_PRIMARY, 0))
        return -1;
    snprintf(key, sizeof key, ",%s,", path);
    if (strstr(openPaths, key)) {
        /* Close the row and every open row under it: their paths begin with its own. */
        char kept[sizeof openPaths] = ",";
        for (char* entry = strtok(openPaths + 1, ","); entry; entry = strtok(NULL, ","))
            if (strncmp(entry, path, strlen(path)) != 0) strcat(strcat(kept, entry), ",");
        strcpy(openPaths, kept);
    } else if (strlen(openPaths) + strlen(path) + 2 <= sizeof openPaths) {
        strcat(strcat(openPaths, path), ",");
    } else {
        return -1;
    }
    snprintf(statements, sizeof statements,
             "plus.visible=\"0~tif(kids > 0 and pos('%s', ',' + path + ',') = 0, 1, 0)\""
             " minus.visible=\"0~tif(pos('%s', ',' + path + ',') > 0, 1, 0)\"",
             openPaths, openPaths);
    char* error = ztModify(report, statements);
    if (error) {
        ztStgFree(report, error);
        return -1;
    }
    snprintf(condition, sizeof condition, "level = 0 or pos('%s', ',' + up + ',') > 0", openPaths);
    if (SendMessageA(report, ZTM_SETFILTER, 0, (LPARAM)condition) < 0) return -1;
    return SendMessageA(report, ZTM_FILTER, 0, 0) < 0 ? -1 : 0;
}

class TreeRows : public testing::Test {
protected:
    TreeRows() {
        strcpy(openPaths, ",");
        ztSetTrans(report, db);
        report.on(ZT_EVENT_CLICKED, [this](const ZtNotifyArgs& event) {
            const std::string name = textArgument(event, 3);
            clicks.push_back(std::to_string(event.words[2]) + " " + name);
            if (name != "plus" && name != "minus") return 0;
            EXPECT_EQ(toggle(report, static_cast<int>(event.words[2])), 0);
            return 1;
        });
    }

    void click(int x, int y) {
        report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        report.send(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }
    // The marker of row n, at the row's level.
    void clickMarker(int row, int level) { click(8 + 16 * level, 20 * (row - 1) + 10); }
    std::string shown() const { return report.column("name"); }

    Database db{staff};
    Report report{tree};
    std::vector<std::string> clicks;
};

TEST_F(TreeRows, AClickOnAMarkerOpensAndClosesItsRow) {
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(shown(), "Ann Ed");
    EXPECT_EQ(report.describe("evaluate('2 + level * 16', 1) evaluate('kids', 1) evaluate('kids', 2)"), "2\n2\n0");

    clickMarker(1, 0);
    EXPECT_EQ(shown(), "Ann Bob Di Ed");
    clickMarker(2, 1);
    EXPECT_EQ(shown(), "Ann Bob Cy Di Ed");
    // Ann's marker is now its "-"; closing Ann closes Bob too.
    clickMarker(1, 0);
    EXPECT_EQ(shown(), "Ann Ed");
    clickMarker(1, 0);
    EXPECT_EQ(shown(), "Ann Bob Di Ed");
    // Di has no children: neither marker shows, and the click names what lies under it.
    clickMarker(3, 1);
    EXPECT_EQ(shown(), "Ann Bob Di Ed");
    EXPECT_THAT(clicks, testing::ElementsAre("1 plus", "2 plus", "1 minus", "1 plus", "3 zentable"));
}

// Without a sort, the rows that a filter lets back in come after the rows it kept.
TEST_F(TreeRows, WithoutASortTheRowsLetBackInComeLast) {
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_EQ(report.send(ZTM_SETSORT, 0, ""), 1);
    clickMarker(1, 0);
    EXPECT_EQ(shown(), "Ann Ed Di Bob");
    EXPECT_EQ(report.sort("path A"), 1);
    EXPECT_EQ(shown(), "Ann Bob Di Ed");
}

// A click on the detail band where no object lies names the report, with the row under the pointer.
TEST_F(TreeRows, AClickOnEmptySpaceNamesZentable) {
    ASSERT_EQ(report.retrieve(), 2);
    click(300, 30);
    click(300, 150);
    click(60, 10);
    EXPECT_THAT(clicks, testing::ElementsAre("2 zentable", "0 zentable", "1 name"));
}

}  // namespace
