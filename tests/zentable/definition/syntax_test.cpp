/*
 * Compiles definitions given as text and checks which are taken, which are refused and what gets
 * reported. ztCompile hands back a report or null, and the failure text goes into the caller's
 * buffer or, without one, into a message box. errorOf serves the tests that compare that text,
 * while the lists of faulty statements only ask whether compilation succeeds. everyStatement is
 * the shared sample: one test writes it out and compiles the result again, another cuts it off at
 * each length. A report taken directly from ztCompile has to be given back with ztFree.
 */
#include <zentable/definition.h>

#include "compiled.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

namespace zentable {
namespace {

// Expects the source to fail and returns the text left in the buffer. The buffer starts out empty,
// so a failure that writes nothing comes back as an empty string and fails the caller's
// comparison.
std::string errorOf(const std::string& source) {
    char error[ZT_ERROR_TEXT_SIZE] = "";
    EXPECT_EQ(ztCompile(source.c_str(), error, nullptr, nullptr), nullptr) << source;
    return error;
}

// Must compile as a whole, since the truncation test requires success at full length. The table
// stands ahead of the data, groups and columns that refer to it, while c1 uses c2 before c2 is
// declared. The data list makes two rows, ('a', 1.5) and (null, -2), because the blob and the
// computed column take no values; the comma between values may be left out.
const std::string everyStatement =
    "release 3; zentable(units=2 processing=0 pointer='Cross!' print.margin.left=(-5) label.shape=Oval "
    "richtext.wordwrap=yes richtext.backcolor=1 richtext.initialfile='f' ole.client.name='c')\n"
    "header(height=10) header[2](height=5 color='255') summary(height=4) footer(height=3) detail(height=20)\n"
    "table(column=(type=char(10) name=n dbname='n' key=yes validation='len(n) > 0' validationmsg='Too short') "
    "column=(type=decimal(2) name=v dbname='v') workcolumn=(type=blob name=b dbname='b') "
    "column=(compute='v * 2' name=d) retrieve='select 1 where a = :a' arguments=(('a', string)) sort='c1 D' "
    "filter='v > 0' crosstabdata(1)='x') data('a', 1.5, null -2)\n"
    "group(level=1 by=(1 'v') header.height=7 sort='sum(v for group 1) D') sparse(names='n') combine()\n"
    "column(band=detail id=1 font.face='Arial' ddlb.sorted=yes" +
    box + ") column(band=detail id=4" + box + ")\n" + compute("c1", "c2 + 1") + compute("c2", "sum(v)") +
    "text(band=header[2] text='t' accent='2'" + box +
    ")\n"
    "line(band=footer x1='0' y1='0' x2='9' y2='9' pen.width='1') oval(band=summary brush.hatch='6'" +
    box +
    ")\n"
    "rectangle(band=background" +
    box + ") roundrectangle(band=trailer.1 ellipsewidth='3'" + box +
    ")\n"
    "bitmap(band=header.1 filename='a.bmp'" +
    box + ") report(band=detail nest_arguments=(('n'),('v'))" + box +
    ")\n"
    "graph(band=foreground values='sum(v for graph)' category='n' title.dispattr.font.face='Arial'" +
    box +
    ")\n"
    "ole(band=foreground target='v'" +
    box +
    ") crosstab(rows='n')\n"
    "tableblob(band=detail id=3 table='t' keyclause='k' oleclass='c' clientname='n'" +
    box + ")";

// Columns count from 1 and point just behind the last token read, which may lie past the wrong
// word. In the first case the bracket at column 17 has been read as well, which gives 18; in the
// second the 4 of units=4 stands at column 27, which gives 28.
TEST(Syntax, AnErrorNamesThePlaceBehindTheLastScannedToken) {
    const std::string table = "release 5; " + twoColumns + "\n";
    const std::pair<std::string, const char*> cases[] = {
        {"release 5; tabel(x) ", "Line 1  Column 18"},
        {"release 5; zentable(units=4 color=0)", "Line 1  Column 28"},
        {"release 5; zentable(unit=1)", "Line 1  Column 25"},
        {"release 5; detail[2](height=1)", "Line 1  Column 22"},
        {"release 5; text(band=detail)", "Line 1  Column 17"},
        {"release 5; detail()", "Line 1  Column 20"},
        {table + "line(x1='0' y1='0' x2='1' y2='1') line()", "Line 2  Column 34"},
        {table + "text(band=nowhere x='1')", "Line 2  Column 20"},
        {table + "data('a', 'b', 'c')", "Line 2  Column 14"},
        {table + std::string(40000, ' ') + "stray", "Line 2  Column 40006"},
    };
    for (const auto& [source, place] : cases) EXPECT_EQ(errorOf(source), place + std::string{": incorrect syntax."});
    // An unsupported number, a missing semicolon and a missing release statement share one
    // message, which carries no line or column.
    for (const char* source : {"release 6;", "release 1;", "release 5 table()", "table()", ""}) {
        EXPECT_EQ(errorOf(source), "Zentable syntax has incorrect release number.");
    }
}

TEST(Syntax, WithoutABufferAnErrorIsShownUnlessTheHostIsQuiet) {
    fixtures::MessageBoxes boxes;
    ZtEnvironment quiet{};
    quiet.quiet = 1;
    // Two cases stay silent: a host that sets quiet, and an empty source even without an
    // environment. That no box has appeared must be checked before the next call, which does show
    // one.
    EXPECT_EQ(ztCompile("release 9;", nullptr, &quiet, nullptr), nullptr);
    EXPECT_EQ(ztCompile("", nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(boxes.texts.empty());

    EXPECT_EQ(ztCompile("release 9;", nullptr, nullptr, nullptr), nullptr);
    EXPECT_THAT(boxes.captions, testing::ElementsAre("Zentable Error"));
}

TEST(Syntax, FaultyStatementsAreRefused) {
    const std::string column = "column(band=detail" + box;
    // Several numbers lie just past a limit: 65536 would wrap to 0 in 16 bits, -32769 is one below
    // the signed 16-bit range, and 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits. They
    // must be refused, not cut down. The entry that repeats twoColumns behind data fails because
    // the rows have already used the first table's columns.
    const std::string refused[] = {
        "zentable(row.resize=0)",
        "zentable(print.columns=65536)",
        "zentable(rows_per_detail=4294967297)",
        "zentable(print.prompt=1)",
        "zentable(label.width=65536)",
        "zentable(grid.lines=-32769)",
        "zentable(color=1.5)",
        "detail(text='t')",
        "footer(height.autosize=yes)",
        "header[70000]()",
        "combine(a=1)",
        "sparse()",
        "group(level=0 by=(1))",
        "group(level=65537 by=(1))",
        "group(level=1)",
        "group(level=1 by=(3))",
        "data('a', 1) " + twoColumns,
        "data('a',-5)",
        "data('a', - null)",
        "data(1)",
        "data('a', nothing)",
        "rectangle(band=detail x='0' y='0' width='1')",
        "rectangle(band=detail border='1'" + box + ")",
        "rectangle(band=detail[1]" + box + ")",
        "rectangle(band=header.1" + box + ")",
        "rectangle(band=detail moveable=yes" + box + ")",
        "rectangle(band=detail x=1" + box + ")",
        "bitmap(band=detail background.color='0'" + box + ")",
        "text(band=detail" + box + ")",
        "compute(band=detail" + box + ")",
        "graph(band=detail title.dispattr.color='0'" + box + ")",
        "graph(band=detail values.sort='1'" + box + ")",
        "report(band=detail nest_arguments=(('n')" + box + ")",
        "tableblob(band=detail id=1 table='t' keyclause='k' oleclass='c' clientname='n'" + box + ")",
        "crosstab(name=c)",
        column + "id=5000 format='#' edit.format='#')",
        column + "id=65537)",
        column + "edit.format='#' id=1)",
        column + "id=1 row_in_detail=2)",
        column + "id=1 accelerator='ab')",
        column + "id=1 ddlb.sorted=yes edit.limit=5)",
        column + "id=1 ddlb.sorted=yes edit.imemode=1 ddlb.limit=5)",
        column + "id=1 radiobuttons.columns=2 edit.imemode=1)",
        column + "id=1 checkbox.text='t' checkbox.on='y')",
        column + "id=1 edit.case=title)",
        column + "id=1 tabsequence=65536)",
        column + "id=1 edit.imemode=-1)",
        column + "id=1 ddzt.name=c ddzt.datacolumn=a ddzt.displaycolumn=b ddzt.percentwidth=65536)",
        "graph(band=detail range=65536" + box + ")",
    };
    // The shared column text has to compile once id=1 completes it; otherwise the entries built on
    // it would fail for a reason of their own and prove nothing.
    ASSERT_TRUE(compiles(twoColumns + column + "id=1)"));
    for (const std::string& statement : refused) EXPECT_FALSE(compiles(twoColumns + statement)) << statement;
}

TEST(Syntax, FaultyTablesAreRefused) {
    // An argument reference needs a declaration of the same name, so :a fails both without
    // arguments and when only b is declared. The index of crosstabdata is a list position whose
    // gaps are filled, so 2000000000 has to be refused before a list of that length is made.
    for (const char* attributes : {
             "column=(type=long name=a)",
             "column=(name=a dbname='a')",
             "column=(type=char dbname='a')",
             "column=(type=char(-2) dbname='a')",
             "column=(type=decimal(-1) dbname='a')",
             "column=(compute='1') column=(type=long dbname='a')",
             "updatewhere=3",
             "updatewhere=-1",
             "crosstabdata(-1)='x'",
             "crosstabdata(2000000000)='x'",
             "data.storage=tape",
             "retrieve='select :a'",
             "retrieve='select :a' arguments=(('b', number))",
             "retrieve='select ~001'",
         }) {
        EXPECT_FALSE(compiles(std::string{"table("} + attributes + ")")) << attributes;
    }
    // A table may be declared again until something has used its columns.
    const auto replaced = compiled(twoColumns + "sparse(names='n') table(column=(type=long dbname='a'))");
    // sparse names column n and still leaves the table open to replacement, whereas group and
    // crosstab close it. A count of 1 shows that the second table took the place of the first
    // instead of adding to its two columns.
    EXPECT_EQ(replaced->table->columnCount(), 1);
    EXPECT_FALSE(compiles(twoColumns + "group(level=1 by=(1)) table(column=(type=long dbname='a'))"));
    EXPECT_FALSE(compiles(twoColumns + "crosstab() table(column=(type=long dbname='a'))"));

    std::string columns;
    // The loop builds exactly as many columns as a table may have; one more is refused. Repeating
    // the same database name is no obstacle.
    for (int i = 0; i < 1000; ++i) columns += "column=(type=long dbname='a') ";
    EXPECT_TRUE(compiles("table(" + columns + ")"));
    EXPECT_FALSE(compiles("table(" + columns + "column=(type=long dbname='a'))"));
}

TEST(Syntax, TheWrittenDefinitionOfEveryStatementCompilesToItself) {
    const std::string column = " column(band=detail" + box;
    // Each added column has an edit style of its own, because styles exclude one another within a
    // column and the shared sample covers only ddlb.
    const fixtures::Report report{everyStatement + " header[3](height=2)" + column +
                                      "id=2 name=e edit.limit=5 edit.case=upper edit.format='0.00')" + column +
                                      "id=2 name=b checkbox.text='t' checkbox.on='1' checkbox.off='0')" + column +
                                      "id=1 name=r radiobuttons.columns=2)" + column +
                                      "id=1 name=z ddzt.name=child ddzt.datacolumn=a ddzt.displaycolumn=b)" + column +
                                      "id=1 name=m editmask.mask='###' editmask.spin=yes)",
                                  fixtures::hidden};
    // The written text is compared with what its own recompilation writes, not with the source,
    // whose spacing and order need not survive.
    const std::string syntax = report.describe("zentable.syntax");
    const fixtures::Report again{syntax, fixtures::hidden};
    EXPECT_EQ(again.describe("zentable.syntax"), syntax);
}

TEST(Syntax, EveryTruncationGivesAReportOrAnErrorAndLeaksNoHandle) {
    // Counted before the first compile and again after the last ztFree, so a prefix that fails
    // halfway must also release whatever it had created by then.
    const int handles = fixtures::liveGdiObjects();
    for (size_t length = 1; length <= everyStatement.size(); ++length) {
        char error[ZT_ERROR_TEXT_SIZE] = "";
        ZtInstance* report = ztCompile(everyStatement.substr(0, length).c_str(), error, nullptr, nullptr);
        // Exactly one of report and error text must result. A prefix may happen to end behind a
        // whole statement, so success is allowed early, but only the full length requires it.
        // ztFree is called on null too and must then answer 0.
        ASSERT_EQ(report == nullptr, error[0] != '\0') << length;
        ASSERT_TRUE(report || length < everyStatement.size()) << error;
        EXPECT_EQ(ztFree(report), report != nullptr);
    }
    EXPECT_EQ(fixtures::liveGdiObjects(), handles);
}

}  // namespace
}  // namespace zentable
