/*
 * Checks that OLE objects held in a blob column travel between the database, the report and the
 * object's server. The fixture's server stands in for the program that edits the objects and lists
 * those now alive, so states() shows what a report has loaded. The usual path is retrieve,
 * activate a cell, edit and saveAndClose on the served object, pumpMessages, then update. To prove
 * that something reached the database, the first report is destroyed in an inner block and a
 * second one retrieves the rows again. Every test runs once per database kind.
 */
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/intl.h"
#include "ole_report.h"

namespace {

using namespace fixtures;

std::string hexOf(const std::string& bytes) {
    std::string hex;
    // Taking the bytes as unsigned keeps the shift from giving a negative index for 0x80 and
    // above; 0xAF gives 10 and 15, so "af".
    for (const unsigned char c : bytes) {
        constexpr char digits[] = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// The retrieve statement reads only id and name; pic is fetched for each row through the key
// clause of the tableblob. There :id gives way to the row's value, while the ':x' in quotes has to
// stay a plain text, which no name equals.
const std::string documents =
    "release 5; zentable(units=1) detail(height=60)"
    " table(column=(type=long name=id dbname='id' key=yes update=yes)"
    " column=(type=char(10) name=name dbname='name' update=yes) column=(type=blob name=pic dbname='pic')"
    " retrieve='select id, name from doc order by id' update='doc' updatewhere=0)"
    " column(band=detail id=1 x='5' y='5' width='40' height='20')"
    " tableblob(band=detail id=3 x='100' y='5' width='80' height='40' table='doc'"
    " oleclass='Zentable.TestObject' clientname='name'"
    " keyclause=\"id = :id and name <> ':x'\")";

class BlobColumns : public OleReportTest, public testing::WithParamInterface<Dbms> {
protected:
    // SQLite has its own notation for blobs, X'6f6e', whereas the other branch turns the same
    // digits into bytes with decode.
    std::string literal(const std::string& bytes) const {
        return GetParam() == Dbms::SQLite ? "X'" + hexOf(bytes) + "'" : "decode('" + hexOf(bytes) + "', 'hex')";
    }
    std::string table() const {
        return std::string{"create table doc (id integer primary key, name varchar(10), pic "} +
               (GetParam() == Dbms::SQLite ? "blob)" : "bytea)");
    }

    // The states of the objects that the server holds now, oldest first.
    std::vector<std::string> states() const {
        std::vector<std::string> all;
        for (const ServedObject* object : server.objects) all.push_back(object->state);
        return all;
    }
};

INSTANTIATE_TEST_SUITE_P(Databases, BlobColumns, everyDbms());

TEST_P(BlobColumns, AnObjectEditedInItsServerIsWrittenBack) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'one', " + literal(server.image("first")) +
                                      "); insert into doc values (2, 'two', null)"};
    {
        Report report{documents};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        // One object for two rows: the null in row 2 makes none.
        EXPECT_EQ(states(), std::vector<std::string>{"first"});
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
        // The object covers x 100 to 180 and y 5 to 45, so (140, 25) is its centre in row 1. Rows
        // are 60 high, and y = 85 is the same spot in row 2, where nothing is drawn.
        EXPECT_EQ(pixelAt(report, 140, 25), OleServer::color);
        EXPECT_NE(pixelAt(report, 140, 85), OleServer::color);

        ASSERT_EQ(ztOleActivateItem(report, 1, 3, 0), 0);
        // Verb -2 is OLEIVERB_OPEN, which opens the object in a window of its server instead of in
        // place.
        EXPECT_EQ(server.calls("DoVerb -2"), 1);
        server.last().edit("second");
        server.last().saveAndClose();
        pumpMessages();
        EXPECT_EQ(report.status(1), 1);
        EXPECT_EQ(report.status(2), 0);
        ASSERT_EQ(report.update(), 0);
    }
    // With the report gone no object may be left alive; otherwise the states read below could come
    // from the first report and not from the database.
    EXPECT_TRUE(server.objects.empty());

    const Report again{documents};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 2);
    EXPECT_EQ(states(), std::vector<std::string>{"second"});
}

TEST_P(BlobColumns, AnEmptyCellGetsANewObjectOfItsClass) {
    const Database db{GetParam(), table() + "; insert into doc values (2, 'two', null)"};
    {
        const Report report{documents};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 1);
        // Retrieving a null creates nothing; the object comes into being when the cell is
        // activated.
        EXPECT_TRUE(server.objects.empty());
        ASSERT_EQ(ztOleActivateItem(report, 1, 3, 0), 0);
        ASSERT_EQ(server.objects.size(), 1u);
        EXPECT_EQ(server.calls("DoVerb -2"), 1);
        // The clientname expression is the column name, so the server is told the name stored in
        // this row, "two".
        EXPECT_EQ(server.calls("SetHostNames Zentable/two"), 1);
        server.last().edit("made");
        server.last().saveAndClose();
        pumpMessages();
        ASSERT_EQ(report.update(), 0);
    }
    const Report again{documents};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 1);
    EXPECT_EQ(states(), std::vector<std::string>{"made"});
}

// Opening answers ZT_FAILED when nothing opens: a blob whose bytes hold no object, or an empty cell whose class
// cannot be made. Nothing is marked changed.
TEST_P(BlobColumns, OpeningACellThatOpensNothingAnswersFailed) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'one', " + literal("not an object") +
                                      "); insert into doc values (2, 'two', null)"};
    for (const char* oleClass : {"Zentable.TestObject", "Zentable.NoSuchClass"}) {
        SCOPED_TRACE(oleClass);
        std::string definition = documents;
        // 19 is the length of "Zentable.TestObject", so exactly the class name is replaced.
        definition.replace(definition.find("Zentable.TestObject"), 19, oleClass);
        const Report report{definition};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        EXPECT_EQ(ztOleActivateItem(report, 1, 3, 0), ZT_FAILED);
        // The empty cell in row 2 is tried only with the unknown class, since with the known one
        // it would open a new object.
        if (std::string_view{oleClass} != "Zentable.TestObject") {
            EXPECT_EQ(ztOleActivateItem(report, 2, 3, 0), ZT_FAILED);
        }
        EXPECT_EQ(server.calls("DoVerb -2"), 0);
        EXPECT_EQ(report.status(1), 0);
        EXPECT_EQ(report.status(2), 0);
    }
}

// The user's double click on an empty cell opens it as ztOleActivateItem does: a new object of the class.
TEST_P(BlobColumns, ADoubleClickOnAnEmptyCellMakesANewObject) {
    const Database db{GetParam(), table() + "; insert into doc values (2, 'two', null)"};
    const Report report{documents};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    UpdateWindow(report);
    // Windows reports a double click as down, up and then the double-click message in place of the
    // second down. The point is the middle of the blob cell in row 1.
    SendMessageA(report, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 25));
    SendMessageA(report, WM_LBUTTONUP, 0, MAKELPARAM(140, 25));
    SendMessageA(report, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(140, 25));
    ASSERT_EQ(server.objects.size(), 1u);
    EXPECT_EQ(server.calls("DoVerb -2"), 1);
    // Nothing was edited, yet saving the new object marks the row as changed, because the cell was
    // empty before.
    server.last().saveAndClose();
    pumpMessages();
    EXPECT_EQ(report.status(1), 1);
}

TEST_P(BlobColumns, ObjectsTravelWithTheRowsInAReportFile) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'one', " + literal(server.image("first")) +
                                      "); insert into doc values (2, 'two', " + literal(server.image("other")) + ")"};
    const std::string file = folder / "rows.vqr";
    {
        const Report report{documents};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        ASSERT_EQ(report.send(ZTM_SAVEAS, 12, file.c_str()), 2);
    }
    const std::wstring wide{file.begin(), file.end()};
    // The same file serves twice: first for the definition, then for the rows. The report that
    // wrote it is already destroyed, so the states belong to the loaded objects alone.
    const Report loaded{ztLoadFile(wide.c_str(), nullptr)};
    ASSERT_EQ(ztLoadData(wide.c_str(), loaded), 0);
    EXPECT_EQ(loaded.rowCount(), 2);
    EXPECT_EQ(states(), (std::vector<std::string>{"first", "other"}));
}

TEST_P(BlobColumns, AClosingServerFindsItsRowAfterAFilterAndASort) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'one', " + literal(server.image("first")) +
                                      "); insert into doc values (2, 'two', " + literal(server.image("other")) + ")"};
    const Report report{documents};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_EQ(ztOleActivateItem(report, 2, 3, 0), 0);
    // Keeps hold of the object of row 2 itself, because filtering and sorting below change the row
    // numbers.
    ServedObject& opened = *server.objects.back();
    EXPECT_EQ(opened.state, "other");
    // Hides row 2 while its object is open, so the save has to find the record among the rows
    // filtered out.
    report.filter("id = 1");
    opened.edit("edited");
    opened.saveAndClose();
    pumpMessages();
    report.filter("");
    // In descending order the record with id 2 comes first, so the change is expected on row 1 and
    // not on the row that was opened.
    report.sort("id D");
    EXPECT_EQ(report.text(1, "id"), "2");
    EXPECT_EQ(report.status(1), 1);
    EXPECT_EQ(report.status(2), 0);
    ASSERT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select name from doc order by id"), (QueryRows{"one", "two"}));
}

TEST_P(BlobColumns, AnObjectWhoseFileIsGoneIsNotWrittenAsEmpty) {
    const Database db{GetParam(),
                      table() + "; insert into doc values (1, 'one', " + literal(server.image("first")) + ")"};
    Report report{documents};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    int32_t code = 0;
    report.on(ZT_EVENT_DB_ERROR,
              [&](const ZtNotifyArgs& arguments) { return code = static_cast<int32_t>(arguments.words[0]), 1; });
    const int forged = 7;
    // The message points at something the report never handed out. It has to answer 0 and leave
    // the row unchanged.
    EXPECT_EQ(report.send(ZTM_OLEBLOBSAVE, 0, &forged), 0);
    EXPECT_EQ(report.status(1), 0);

    ztOleActivateItem(report, 1, 3, 0);
    server.last().saveAndClose();
    pumpMessages();
    ASSERT_EQ(report.status(1), 1);
    // Removes the files in the temporary folder between the save and the update, so that the bytes
    // of the saved object can no longer be read when they are to be written.
    for (const auto& file : std::filesystem::directory_iterator{temporaryFolder()}) {
        if (file.is_regular_file()) std::filesystem::remove(file);
    }
    EXPECT_EQ(report.update(), -1);
    EXPECT_EQ(code, -4);
    // The failed update must leave the old object in the table; writing an empty blob or a null in
    // its place would lose it.
    EXPECT_EQ(db.query("select count(*) from doc where pic is not null"), QueryRows{"1"});
}

TEST_P(BlobColumns, ARowWhoseKeyChangedKeepsItsObject) {
    const Database db{GetParam(),
                      table() + "; insert into doc values (1, 'one', " + literal(server.image("kept")) + ")"};
    {
        Report report{documents};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 1);
        // Only the key changes, from 1 to 5, and the object is never opened. The update has to
        // carry the existing blob over to the new key: deleting the row and inserting it without
        // pic would lose it.
        report.set(1, "id", 5);
        ASSERT_EQ(report.update(), 0);
    }
    const Report again{documents};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 1);
    EXPECT_EQ(again.text(1, "id"), "5");
    EXPECT_EQ(states(), std::vector<std::string>{"kept"});
}

TEST_P(BlobColumns, CellsOpenedThroughASharerAreKeptInTheOwnersRows) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'one', " + literal(server.image("first")) +
                                      "); insert into doc values (2, 'two', null)"};
    {
        const Report owner{documents};
        ztSetTrans(owner, db);
        ASSERT_EQ(owner.retrieve(), 2);
        const Report sharer{documents};
        ASSERT_EQ(ztShareData(owner, sharer), ZT_OK);

        ASSERT_EQ(ztOleActivateItem(sharer, 1, 3, 0), 0);
        ASSERT_EQ(server.objects.size(), 1u);  // the owner's object, opened: no copy
        server.last().edit("edited");
        server.last().saveAndClose();
        // The second cell is opened before the messages of the first save are run, so both saves
        // can be waiting when pumpMessages is called. Each has to reach its own row.
        ASSERT_EQ(ztOleActivateItem(sharer, 2, 3, 0), 0);
        ASSERT_EQ(server.objects.size(), 2u);
        EXPECT_EQ(server.calls("DoVerb -2"), 2);
        server.last().edit("made");
        server.last().saveAndClose();
        pumpMessages();
        // Both edits were made through the sharer, but the changed status appears on the owner
        // too, and the owner's update writes them.
        EXPECT_EQ(owner.status(1), 1);
        EXPECT_EQ(owner.status(2), 1);
        EXPECT_EQ(sharer.status(2), 1);
        ASSERT_EQ(owner.update(), 0);
    }
    const Report again{documents};
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 2);
    EXPECT_EQ(states(), (std::vector<std::string>{"edited", "made"}));
}

TEST_P(BlobColumns, KeyValuesAreQuotedAndColumnsFoundByNumber) {
    const Database db{GetParam(), table() + "; insert into doc values (1, 'O''Brien', " +
                                      literal(server.image("quoted")) + "); insert into doc values (2, 'two', " +
                                      literal(server.image("other")) + ")"};
    std::string byNumber = documents;
    // 12 is the length of "id = :id and". In the new clause :#1 names the first column, id, and
    // :#9 names none and has to vanish, so row 1 asks for id = 1. The name of row 1 holds an
    // apostrophe, which must be doubled inside the quoted text or the statement would break.
    byNumber.replace(byNumber.find("id = :id and"), 12, "id = :#1:#9 and name = :name and");
    const Report report{byNumber};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(states(), (std::vector<std::string>{"quoted", "other"}));
}

TEST_P(BlobColumns, NumbersInTheKeyClauseKeepTheirPointUnderADecimalComma) {
    const Database db{GetParam(),
                      table() + "; insert into doc values (3, 'three', " + literal(server.image("half")) + ")"};
    const std::string halves =
        "release 5; zentable(units=1) detail(height=60)"
        " table(column=(type=number name=half dbname='half') column=(type=blob name=pic dbname='pic')"
        " retrieve='select id / 2.0 from doc')"
        " tableblob(band=detail id=2 x='100' y='5' width='80' height='40' table='doc'"
        " oleclass='Zentable.TestObject' clientname='half' keyclause=\"id / 2.0 = :half\")";
    // Set before the report retrieves. The key of the row is 3 / 2.0 = 1.5, which the user's
    // settings would write as 1,5; in the SQL it has to stay 1.5 for the clause to find the
    // object.
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}};
    const Report report{halves};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 1);
    EXPECT_EQ(report.number(1, "half"), 1.5);
    EXPECT_EQ(states(), std::vector<std::string>{"half"});
}

}  // namespace
