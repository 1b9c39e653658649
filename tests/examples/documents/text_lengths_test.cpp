// What the definition page says of a text column's length: char(-1) for a column of no length, how long a char(n)
// reads whole, and the longest text that ztGetItemString hands a host.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/items.h>

#include <string>
#include <vector>

#include "fixtures/database.h"
#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;
using documents_test::typeInto;

namespace {

std::string notesAs(const char* type) {
    return std::string{
               "zentable(units=1) detail(height=20)"
               "table(column=(type=long name=id dbname=\"id\" key=yes)"
               " column=(type="} +
           type +
           " name=note dbname=\"note\" update=yes)"
           " column=(type=char(10) name=tag dbname=\"tag\" update=yes)"
           " retrieve=\"select id, note, tag from notes order by id\" update=\"notes\")"
           "column(band=detail id=2 x=\"0\" y=\"2\" width=\"200\" height=\"16\" tabsequence=10)";
}

// The whole text of an item, read through a buffer as large as ztGetItemString takes.
std::string wholeText(const Report& report, int row, int column) {
    std::vector<char> text(32767);
    const int code =
        ztGetItemString(report, row, static_cast<int16_t>(column), text.data(), 32767, ZT_BUFFER_PRIMARY, 0);
    if (code != ZT_OK) return "<error " + std::to_string(code) + ">";
    return {text.data(), strnlen(text.data(), text.size())};
}

std::string noteOf(size_t length) {
    std::string note;
    while (note.size() < length) note += "note " + std::to_string(note.size()) + ", ";
    note.resize(length);
    return note;
}

class TextLengths : public testing::TestWithParam<Dbms> {};

INSTANTIATE_TEST_SUITE_P(, TextLengths, everyDbms());

// A column of no length reads the database's text whole, and an update of the row's other column leaves it as it is.
TEST_P(TextLengths, AColumnOfNoLengthReadsEveryTextWhole) {
    const std::string note = noteOf(2771);
    const Database db{GetParam(),
                      "create table notes (id integer primary key, note text, tag varchar(10));"
                      "insert into notes values (1, '" +
                          note + "', 'a'), (2, 'short', 'b'), (3, null, 'c')"};
    Report report{notesAs("char(-1)"), hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(ztGetItemLength(report, 1, 2, ZT_BUFFER_PRIMARY, 0), 2771);
    EXPECT_TRUE(wholeText(report, 1, 2) == note) << "read " << wholeText(report, 1, 2).size() << " bytes";
    EXPECT_EQ(report.text(2, "note"), "short");
    EXPECT_EQ(report.text(3, "note"), "<null>");
    EXPECT_EQ(report.describe("note.coltype"), "char(0)");
    EXPECT_NE(report.describe("zentable.syntax").find("type=char(-1)"), std::string::npos);

    // Nor has typing a limit there.
    const std::string typed = noteOf(3000);
    EXPECT_EQ(typeInto(report, 3, 2, typed.c_str()), 1);
    EXPECT_EQ(ztGetItemLength(report, 3, 2, ZT_BUFFER_PRIMARY, 0), 3000);

    EXPECT_EQ(report.set(1, "tag", "x"), ZT_OK);
    EXPECT_EQ(report.set(2, "tag", "y"), ZT_OK);
    EXPECT_EQ(report.update(), 0);
    EXPECT_EQ(db.query("select length(note) || ' ' || tag from notes order by id"),
              (QueryRows{"2771 x", "5 y", "3000 c"}));
}

// A char(30000) reads 30000 characters whole; ztGetItemString hands over at most 32767 bytes, so a longer text
// is read in its first 32767 characters, without a terminator, while ztGetItemLength gives its length up to 32767.
TEST_P(TextLengths, ALongCharColumnReadsWholeUpToWhatTheGetterHands) {
    const std::string thirty = noteOf(30000);
    const std::string forty = noteOf(40000);
    const Database db{GetParam(),
                      "create table notes (id integer primary key, note text, tag varchar(10));"
                      "insert into notes values (1, '" +
                          thirty + "', 'a'), (2, '" + forty + "', 'b')"};
    Report wide{notesAs("char(30000)"), hidden};
    ztSetTrans(wide, db);
    ASSERT_EQ(wide.retrieve(), 2);
    EXPECT_EQ(ztGetItemLength(wide, 1, 2, ZT_BUFFER_PRIMARY, 0), 30000);
    EXPECT_TRUE(wholeText(wide, 1, 2) == thirty) << "read " << wholeText(wide, 1, 2).size() << " bytes";

    Report open{notesAs("char(-1)"), hidden};
    ztSetTrans(open, db);
    ASSERT_EQ(open.retrieve(), 2);
    EXPECT_TRUE(wholeText(open, 1, 2) == thirty) << "read " << wholeText(open, 1, 2).size() << " bytes";
    EXPECT_TRUE(wholeText(open, 2, 2) == forty.substr(0, 32767)) << "read " << wholeText(open, 2, 2).size() << " bytes";
    EXPECT_EQ(ztGetItemLength(open, 2, 2, ZT_BUFFER_PRIMARY, 0), 32767);
    // A column of no length holds the 32767 characters that a getter hands, and no more: the expressions see those.
    EXPECT_EQ(open.describe("evaluate('len(note)', 2)"), "32767");
}

}  // namespace
