/*
 * Exercises drop-down lists whose rows come from another report stored in a library. The fixture
 * saves the list cities into a temporary library, and parent compiles a one-column report that
 * refers to such a list by name and is told where the library lies. A Form then plays the user
 * with keys, clicks and typed text, while childOf reaches the list's own window so that its rows
 * can be changed or counted. The column stores the id and shows the matching city, and the checks
 * compare both sides.
 */
#include <zentable/connection.h>
#include <zentable/persistence.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "form.h"

namespace editing_test {
namespace {

// Builds the style text for a column that stores id and shows the display column. It ends in a
// blank so that callers can append further attributes directly.
std::string listOf(const std::string& report, const std::string& display = "city") {
    return "ddzt.name=" + report + " ddzt.datacolumn=id ddzt.displaycolumn=" + display + " ddzt.lines=5 ";
}

class ChildReport : public testing::Test {
protected:
    // The library file must exist before save can add to it. Paris appears twice, with ids 1 and
    // 3, so a test can tell a choice by row from a lookup by text. The field loud offers an
    // upper-case display computed from city.
    ChildReport() {
        fixtures::writeFile(library, fixtures::emptyLibrary());
        save("cities",
             definitionOf(cities, "'Oslo', 0, 'Paris', 1, 'Rome', 2, 'Paris', 3, \"'s-Hertogenbosch\", 4") +
                 "compute(band=detail name=loud expression='upper(city)' x='300' y='0' width='9' height='9')");
    }

    // Entries are stored with the ending .zto, but styles refer to them without it. The instance
    // still belongs to the caller after saving and is freed here.
    void save(const std::string& name, const std::string& definition) const {
        ZtInstance* instance = fixtures::compileReport(definition);
        EXPECT_EQ(ztSaveLibrary(instance, library.c_str(), (name + ".zto").c_str()), 1);
        ztFree(instance);
    }

    ZtInstance* parent(const std::string& style, const std::string& data, const std::string& table = "") const {
        ZtInstance* instance = fixtures::compileReport(definitionOf({{"home", "long", style, "key=yes"}}, data, table));
        const char* files[] = {library.c_str()};
        // The library has to be set before a Form opens the report, or the list named in the style
        // could not be found.
        ztSetLibrary(instance, files, 1);
        return instance;
    }

    // Asks the report window for the list of its column home. Without a list the result is no
    // valid window, which the tests check with IsWindow.
    static HWND childOf(HWND report) {
        return reinterpret_cast<HWND>(SendMessageA(report, ZTM_GETCHILD, 0, reinterpret_cast<LPARAM>("home")));
    }

    // Members are initialized in this order, ahead of the constructor body: library is built from
    // folder, and the constructor uses both library and cities.
    const std::vector<Field> cities{{"city", "char(20)"}, {"id", "long"}};
    const fixtures::TempFolder folder;
    const std::string library = folder / "lists.lib";
};

TEST_F(ChildReport, AClickStoresTheDataOfThatVeryRow) {
    Form form{parent(listOf("cities") + "ddzt.percentwidth=150", "2")};
    const HWND child = childOf(form);
    EXPECT_EQ(form.shown(), "Rome");
    form.press(VK_F4);
    ASSERT_TRUE(IsWindowVisible(child));
    fixtures::Canvas{child}.save("editing_child");
    RECT box;
    GetWindowRect(child, &box);
    EXPECT_EQ(box.right - box.left, 138);

    // Rows are 24 high, so y = 84 is the middle of the fourth row, the second Paris. The stored
    // value must be 3; a search by the text would have found 1.
    form.click(child, 20, 3 * 24 + 12);
    EXPECT_FALSE(IsWindowVisible(child));
    EXPECT_EQ(form.text(1, "home"), "3");
    EXPECT_EQ(form.shown(), "Paris");

    // The list window must go together with its parent.
    form.destroy();
    EXPECT_FALSE(IsWindow(child));
}

TEST_F(ChildReport, ShownTextsFollowTheChildsValuesAndRows) {
    Form form{parent(listOf("cities"), "1, 9, 4")};
    const HWND child = childOf(form);
    const auto shown = [&](int row) {
        return form.describe("evaluate('lookupdisplay(home)', " + std::to_string(row) + ")");
    };
    EXPECT_EQ(shown(1), "Paris");
    // No row of the list has the id 9, so the value itself is shown.
    EXPECT_EQ(shown(2), "9");
    EXPECT_EQ(shown(3), "'s-Hertogenbosch");

    const int32_t nine = 9;
    const int32_t four = 4;
    // Row 2, Paris, changes its id from 1 to 9. The value 1 then finds no row and shows as itself,
    // while 9 now shows Paris, so earlier lookups must not be remembered.
    EXPECT_EQ(ztSetItemLong(child, 2, 2, &nine), 0);
    EXPECT_EQ(shown(1), "1");
    EXPECT_EQ(shown(2), "Paris");
    EXPECT_EQ(ztSetItemString(child, 2, 1, "Lyon"), 0);
    EXPECT_EQ(shown(2), "Lyon");

    // The new first row shares id 4 with the last one, and the first match wins. Deleting it
    // brings the old text back.
    EXPECT_EQ(SendMessageA(child, ZTM_INSERTROW, 0, 1), 1);
    EXPECT_EQ(ztSetItemString(child, 1, 1, "Nice"), 0);
    EXPECT_EQ(ztSetItemLong(child, 1, 2, &four), 0);
    EXPECT_EQ(shown(3), "Nice");
    EXPECT_EQ(SendMessageA(child, ZTM_DELETEROW, 0, 1), 1);
    EXPECT_EQ(shown(3), "'s-Hertogenbosch");
}

TEST_F(ChildReport, TypedCharactersAreTakenLiterally) {
    Form form{parent(listOf("cities", "loud"), "null")};
    EXPECT_EQ(form.shown(), "");
    // A dot matches no city and must not act as a wildcard, so the value stays null. A quote has
    // to find 's-Hertogenbosch without breaking the search, and a small r finds ROME. One row up
    // from Rome is Paris with id 1.
    form.type(".");
    EXPECT_EQ(form.text(1, "home"), null);
    form.type("'");
    EXPECT_EQ(form.text(1, "home"), "4");
    form.type("r");
    EXPECT_EQ(form.shown(), "ROME");
    form.press(VK_UP);
    EXPECT_EQ(form.text(1, "home"), "1");
}

TEST_F(ChildReport, ATypedTextThatNoRowShowsIsTheValue) {
    Form form{parent(listOf("cities") + "ddzt.allowedit=yes", "0")};
    form.type("Rome");
    form.accept();
    EXPECT_EQ(form.text(1, "home"), "2");
    // No city reads 77, so with allowedit the typed text becomes the stored value.
    form.enter("77");
    EXPECT_EQ(form.text(1, "home"), "77");
}

TEST_F(ChildReport, NeverContainsItselfAndMayBeMissing) {
    // The stored report uses itself as its list. The first level is opened, and the list inside it
    // gets none, which ends the recursion.
    save("loop", definitionOf({{"home", "long", listOf("loop")}}, "1"));
    const Form looping{parent(listOf("loop"), "1")};
    ASSERT_TRUE(IsWindow(childOf(looping)));
    EXPECT_FALSE(IsWindow(childOf(childOf(looping))));

    Form missing{parent(listOf("absent"), "1, 2")};
    // int{'A'} is needed because the braced list must have a single element type and VK_F4 is an
    // int. With the list absent, the keys must do no harm, and Down still reaches the second row,
    // which shows its plain value 2.
    for (const int key : {VK_F4, int{'A'}, VK_DOWN}) missing.press(key);
    EXPECT_EQ(missing.shown(), "2");
}

TEST_F(ChildReport, ModifyKeepsItsRowsAndWhatWasTyped) {
    // The replacement has no rows, so a list reloaded by Modify would count 0 instead of 5.
    save("empty", definitionOf(cities, ""));
    Form form{parent(listOf("cities") + "ddzt.allowedit=yes", "0")};
    form.type("Rome");
    EXPECT_EQ(form.modify("home.ddzt.name='empty'"), "");
    // Handles messages posted by Modify first, so that effects that come late are seen too.
    pumpMessages();
    EXPECT_EQ(SendMessageA(childOf(form), ZTM_ROWCOUNT, 0, 0), 5);
    EXPECT_EQ(form.shown(), "Rome");
    form.accept();
    EXPECT_EQ(form.text(1, "home"), "2");
}

TEST_F(ChildReport, RetrievesWithItsParentAndWhatIsTypedReachesTheDatabase) {
    const fixtures::Database db{
        "create table town (id integer, city varchar(20)); insert into town values (1, 'Oslo'), (2, 'Rome');"
        "create table person (home integer); insert into person values (1)"};
    // towns is saved without rows, and only the parent receives the connection. Oslo can be shown
    // only if the list retrieves along with its parent.
    save("towns", definitionOf(cities, "", "retrieve='select city, id from town order by id'"));
    Form form{parent(listOf("towns"), "", "retrieve='select home from person' update='person' updatekeyinplace=yes")};
    ztSetTrans(form, db);
    ASSERT_EQ(form.retrieve(), 1);
    pumpMessages();
    EXPECT_EQ(form.shown(), "Oslo");

    // The typed r selects Rome but is not accepted explicitly; update has to take it over first.
    // As home is the key, the key itself changes from 1 to 2.
    form.type("r");
    EXPECT_EQ(form.update(), 0);
    DBI_Commit(db);
    EXPECT_THAT(db.query("select home from person"), ElementsAre("2"));
}

// A drop-down report that names only some of its child, display and data columns goes without what it lacks: keys,
// clicks and query mode find nothing to show, every copy of the report keeps the names it has, and once Modify gives
// the rest, the drop-down works.
TEST_F(ChildReport, AStyleWithOnlySomeOfItsNamesWaitsForTheRest) {
    // The four answers come back on separate lines, and a name that was not given leaves its line
    // empty. The style stays ddzt even when only ddzt.lines is set.
    const std::string ask = "home.edit.style home.ddzt.name home.ddzt.displaycolumn home.ddzt.datacolumn";
    const std::pair<std::string, std::string> cases[] = {
        {"ddzt.name=cities ddzt.datacolumn=id ", "ddzt\ncities\n\nid"},
        {"ddzt.name=cities ddzt.displaycolumn=city ", "ddzt\ncities\ncity\n"},
        {"ddzt.datacolumn=id ddzt.displaycolumn=city ", "ddzt\n\ncity\nid"},
        {"ddzt.lines=5 ", "ddzt\n\n\n"},
    };
    for (const auto& [style, names] : cases) {
        SCOPED_TRACE(style);
        Form form{parent(style + "ddzt.allowedit=yes", "2", "retrieve='select home from person'")};
        EXPECT_EQ(form.describe(ask), names);
        for (const int key : {VK_F4, VK_DOWN, VK_F4, int{'R'}, VK_DOWN}) form.press(key);
        if (const HWND child = childOf(form); IsWindowVisible(child)) form.click(child, 20, 12);
        form.accept();

        // The incomplete style must survive three ways of copying: recompiled syntax, a library
        // entry, and a file that also receives the form's data. The save calls differ in their
        // result: 1 means success for library and file, 0 for the data.
        const std::string syntax = form.describe("zentable.syntax");
        EXPECT_EQ(fixtures::Report(syntax, fixtures::hidden).describe(ask), names);
        ASSERT_EQ(ztSaveLibrary(ztGetProgram(form), library.c_str(), "partial.zto"), 1);
        const char* files[] = {library.c_str()};
        EXPECT_EQ(fixtures::Report(ztLoadLibrary(files, 1, "partial", nullptr), fixtures::hidden).describe(ask), names);
        const std::string file = folder / "partial.vqr";
        const std::wstring wide{file.begin(), file.end()};
        ASSERT_EQ(ztSaveFile(wide.c_str(), syntax.c_str(), ztGetProgram(form), nullptr, nullptr), 1);
        EXPECT_EQ(ztSaveData(wide.c_str(), form), 0);
        EXPECT_EQ(fixtures::Report(ztLoadFile(wide.c_str(), nullptr), fixtures::hidden).describe(ask), names);

        ASSERT_EQ(form.modify("zentable.querymode=yes"), "");
        // Puts the focus on the first field again, so that the keys reach the drop-down in query
        // mode.
        ztSetCurrentRowCol(form, 1, 1);
        for (const int key : {VK_F4, int{'R'}, VK_DOWN}) form.press(key);
        form.accept();
        ASSERT_EQ(form.modify("zentable.querymode=no"), "");

        ASSERT_EQ(form.modify("home.ddzt.name=cities home.ddzt.displaycolumn=city home.ddzt.datacolumn=id"), "");
        // The value is set anew, so the lookup does not depend on what the earlier keys left in
        // the row.
        const int32_t rome = 2;
        EXPECT_EQ(ztSetItemLong(form, 1, 1, &rome), 0);
        EXPECT_EQ(form.describe("evaluate('lookupdisplay(home)', 1)"), "Rome");
    }
}

}  // namespace
}  // namespace editing_test
