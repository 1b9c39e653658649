/*
 * Checks the texts that a report returns when it is asked for attributes, lists of objects or
 * evaluated expressions. Each test builds its own Report from a definition string, in some tests
 * with an object or a group appended, and compares the answers. The reports are declared const,
 * yet set and modify work through them, so within a test the later requests see the earlier
 * changes and their order matters.
 */
#include "definitions.h"

using namespace properties_test;

TEST(Describe, AnswersItemByItem) {
    const Report report{people, hidden};
    // Answers are separated by newlines, but an unknown attribute puts "!" straight after the
    // answer before it and ends the list: t1.nosuch gives "?!" and t1.y is not answered. In
    // evaluate, row 99 falls back to the last row and gives z, row 0 gives nothing for a plain
    // column but still 321 for the sum over all rows, and row -1 is an error.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"x.y", "!"},
        {"t1.x t1.band t1.color t1.nosuch t1.y", "5\nheader\n?!"},
        {"T1.TEXT t1.visible t1.moveable t1.slideup t1.type", "One\n1\n0\nno\ntext"},
        {"zentable.sparse zentable.detail.text zentable.units", "\n1"},
        {"zentable.table.select zentable.column.count", "!\n3"},
        {"zentable.header.1.height", "!"},
        {"zentable.bands", "header\tdetail\tsummary\tfooter"},
        {"zentable.objects", "z\tt1\tt2\ta\tn\ttwice"},
        {"zentable.zoom zentable.table.sort zentable.table.crosstabdata(7)", "100\n?\n?"},
        {"zentable.data", "x\t1\t0.50\r\ny\t20\t\r\nz\t300\t2.00"},
        {"#1.coltype #3.coltype #2.name a.key a.initial a.tabsequence", "char(10)\ndecimal(2)\nn\nyes\nnull\n10"},
        {"#0.name", "!"},
        {"#4.name", "!"},
        {"z.x z.visible z.criteria.required z.type z.font.face", "?\n0\ncolumn!"},
        {"a.edit.style a.edit.case a.ddlb.case a.ddlb.limit a.protect", "edit\nany\n?\n0\n0"},
        {"twice.coltype twice.lineremove", "number!"},
        {"evaluate('twice + 1', 2) evaluate('a', 99) evaluate('a', 0) evaluate('sum(n for all)', 0)", "41\nz\n\n321"},
        {"evaluate('1 +', 1)", "!"},
        {"evaluate('1', -1)", "!"},
    };
    for (const auto& [request, answer] : cases) EXPECT_EQ(report.describe(request), answer) << request;
    // The same request gives 5 through the report itself, but a null pointer when it is put to the
    // frame.
    EXPECT_EQ(ztDescribe(report.frame(), "t1.x"), nullptr);
}

TEST(Describe, QuotesOnlyWhatCouldBeMisread) {
    const Report report{everything, hidden};
    EXPECT_EQ(report.describe("text.text"), "say \"hi\"");
    // Unquoted, the closing exclamation mark would look like the error mark.
    EXPECT_EQ(report.describe("zentable.pointer"), "\"Arrow!\"");
    // The value holds a tab, which also separates the items of a list, so it comes in quotes.
    EXPECT_EQ(report.describe("zentable.trailer.2.color"), "\"0\tif(n > 1, 255, 0)\"");
    EXPECT_EQ(report.describe("zentable.table.filter"), "a <> ~\"q~\"");
    EXPECT_EQ(report.modify("zentable.print.filename='C:\\out\\a~~b.ps'"), "");
    EXPECT_EQ(report.describe("zentable.print.filename"), "C:~\\out~\\a~~b.ps");
    // Feeds the answer back as the new value. Describe escapes backslash and tilde, modify undoes
    // this, and so the second answer must equal the first. An escape missing on either side would
    // change the name on each round.
    EXPECT_EQ(report.modify("zentable.print.filename='" + report.describe("zentable.print.filename") + "'"), "");
    EXPECT_EQ(report.describe("zentable.print.filename"), "C:~\\out~\\a~~b.ps");
    EXPECT_EQ(report.describe("zentable.table.sort"), "if(a = \"x\", 1, 0) D, n A");
    EXPECT_EQ(report.describe("zentable.table.select.attribute"), "select * from t where x = :b and y = :a or z = :a");
    EXPECT_EQ(report.describe("a.values text.band round.band"), "Yes\tY/a//b\tN\nheader[2]\nheader.1");
    // The definition sets values.minvaldatetime, but the value is read back as values.minval; the
    // name used for setting is answered with an error.
    EXPECT_EQ(report.describe("graph.values.minval graph.values.minvaldatetime"), "2000-01-01!");
}

TEST(Describe, EveryListedAttributeHasAnAnswer) {
    const Report report{everything + "report(band=detail name=nested dataobject='child'" + box + ")", hidden};
    const std::pair<const char*, size_t> listed[] = {
        {"a", 126},    {"n", 126},   {"d", 126},      {"dt", 126},    {"t", 126},      {"m", 126},
        {"blob", 22},  {"text", 35}, {"compute", 39}, {"bitmap", 21}, {"ellipse", 22}, {"rectangle", 22},
        {"round", 24}, {"line", 20}, {"graph", 266},  {"ole", 22},    {"nested", 22},  {"zentable", 127},
    };
    // These names are listed among the attributes and still answered with "!". The comparison
    // below works both ways: a name that starts to be answered has to leave this list, and one
    // that stops has to join it.
    const std::vector<std::string> errors = split(
        "lineremove multiline width.autosize header trailer table.procedure crosstab.columns crosstab.rows "
        "crosstab.values crosstab.sourcenames crosstab.staticmode",
        ' ');
    for (const auto& [object, count] : listed) {
        const std::string prefix = object + std::string{"."};
        const std::vector<std::string> names = split(report.describe(prefix + "attributes"));
        EXPECT_EQ(names.size(), count) << object;
        for (const std::string& name : names) {
            // Asking for zentable.name first gives each answer a known beginning, so even an empty
            // value leaves something to check. Only the last character then tells an error from a
            // value, which works because a value such as Arrow! is returned in quotes.
            const std::string answer = report.describe("zentable.name " + prefix + name);
            EXPECT_THAT(answer, testing::StartsWith("zentable")) << prefix << name;
            EXPECT_EQ(answer.ends_with('!'), std::ranges::count(errors, name) > 0) << prefix << name;
        }
    }
}

TEST(Describe, ListingObjectsNamesThoseWithoutAName) {
    const Report report{people + "rectangle(band=footer" + box + ")", hidden};
    // Objects are listed in the order of the definition, so the appended rectangle comes last.
    const std::string name = split(report.describe("zentable.objects")).back();
    EXPECT_THAT(name, testing::StartsWith("obj_"));
    EXPECT_EQ(report.describe(name + ".type"), "rectangle");
}

TEST(Describe, EvaluatedAggregatesFollowTheRowsAndNeverPileUp) {
    // The group breaks where n > 10 changes: row 1 stands alone, rows 2 and 3 form the group with
    // 20 + 300 = 320.
    const Report report{people + "group(level=1 by=('n > 10'))", hidden};
    EXPECT_EQ(report.describe("evaluate('sum(n for group 1)', 2) evaluate('sum(n for all)', 1)"), "320\n321");
    report.set(1, "n", 2);
    EXPECT_EQ(report.describe("evaluate('sum(n for all)', 1)"), "322");
    // Each evaluation brings its own aggregate, and none may leave behind anything that makes a
    // later one fail. ASSERT ends the loop at the first wrong answer instead of reporting
    // thousands.
    for (int i = 0; i < 33000; ++i) ASSERT_EQ(report.describe("evaluate('max(n + 1 for all)', 1)"), "301");
}

TEST(Describe, EvaluationThatComesBackToItselfEnds) {
    const char* const request = "evaluate('describe(a)', 1)";
    const Report report{"table(column=(name=a dbname='a' type=char(50))) data('')", hidden};
    // The cell holds the very request that reads it, so describe(a) asks for the evaluation that
    // is already running. The 26 characters fit into char(50) uncut, and the empty string in the
    // data provides the row to write to.
    report.set(1, "a", request);
    EXPECT_EQ(report.describe(request), "!");
}
