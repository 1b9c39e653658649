/*
 * Checks the source text a report writes about itself, once character by character and otherwise
 * by compiling the text again and comparing the results. The syntax holds the layout and the
 * table, while the rows come as a separate data text that has to be appended to it. The reports
 * are changed by modify first where the writer must cope with values that the original source did
 * not contain.
 */
#include "definitions.h"

using namespace properties_test;
using testing::HasSubstr;
using testing::Not;

namespace {

// Equal texts prove only that writing and reading agree. A property the writer leaves out is
// absent both times and goes unnoticed, so callers also look for single pieces of text or read
// values back.
void expectRoundTrip(const Report& report) {
    const std::string syntax = report.describe("zentable.syntax");
    // The syntax alone would compile to a report without rows, and the comparison of the data
    // below would fail.
    const Report again{syntax + report.describe("zentable.syntax.data"), hidden};
    EXPECT_EQ(again.describe("zentable.syntax"), syntax);
    EXPECT_EQ(again.describe("zentable.data"), report.describe("zentable.data"));
}

}  // namespace

TEST(SourceWriter, WritesTheStoredSpacing) {
    const Report report{
        "zentable(units=1) detail(height=20 height.autosize=yes) "
        "table(column=(name=a dbname='t.a' type=char(5) key=yes values='x\ty') "
        "column=(name=n dbname='n' type=long) unbound='yes' sort='a A, n D') group(level=1 by=('a')) "
        "column(band=detail id=1 righttoleft=1 edit.limit=0" +
            box + ") data('p', 1, 'q', null)",
        hidden};
    // Blanks and line ends are part of the comparison, including doubled spaces and the blank
    // before a closing parenthesis. Defaults are written out too: updatewhereclause=yes appears on
    // both columns although the source never sets it, and one edit option brings the whole edit
    // group along.
    EXPECT_EQ(
        report.describe("zentable.syntax"),
        "release 5;\r\n"
        "zentable(units=1 timer_interval=0 color=1073741824 processing=0 print.orientation=0 print.margin.left=0 "
        "print.margin.right=0 print.margin.top=0 print.margin.bottom=0 print.paper.size=0 print.paper.source=0 "
        "selected.mouse=no)\r\n"
        "header(height=0 )\r\nsummary(height=0 )\r\nfooter(height=0 )\r\n"
        "detail(height=20  height.autosize=yes)\r\n"
        "table(column=(type=char(5) key=yes updatewhereclause=yes name=a dbname=\"t.a\" \r\n values=\"x\ty\"  )\r\n"
        "column=(type=long updatewhereclause=yes name=n dbname=\"n\"  )\r\n"
        " unbound = \"yes\"\r\n  sort=\"a A, n D\"\r\n)\r\n"
        "group(level=1 header.height=0 trailer.height=0 by=(\"a\" ) )\r\n"
        "column(name=a righttoleft=1 band=detail id=1 x=\"5\" y=\"2\" height=\"16\" width=\"50\" "
        "format=\"[general]\" righttoleft=1 edit.autohscroll=no edit.autoselect=yes edit.autovscroll=no "
        "edit.codetable=no edit.displayonly=no edit.hscrollbar=no edit.imemode=0 edit.limit=0 edit.password=no "
        "edit.vscrollbar=no edit.validatecode=no edit.nilisnull=no edit.required=no criteria.required=no "
        "criteria.override_edit=no crosstab.repeat=no tabsequence=0 )\r\n");
    // Four values make two rows of two columns. Only the number has a blank in front of it, and
    // null is written without quotes.
    EXPECT_EQ(report.describe("zentable.syntax.data"), "data(\"p\", 1,\"q\",null ) ");
}

TEST(SourceWriter, EverythingCompilesBackToTheSameText) {
    const Report report{everything, hidden};
    expectRoundTrip(report);
    const std::string syntax = report.describe("zentable.syntax");
    // These are looked for by hand because the round trip cannot tell if they were lost in the
    // first writing. The tilde is the escape character, so a single one in the title is written
    // twice.
    for (const char* kept :
         {"sort=\"n D\"", "invert=\"1\" rotation=\"90\"", "message.title=\"T~~\"", "font.bias=2", "grid.color=255",
          "ole.client.class=\"c\"", "clientname=\"a\" border=\"2\"", "header[1]("}) {
        EXPECT_THAT(syntax, HasSubstr(kept));
    }
}

TEST(SourceWriter, WhatModifyChangedCompilesBack) {
    const Report report{everything, hidden};
    // Many of these values are awkward to write: expressions after a tab, quotes inside quoted
    // text, a literal tilde, a negative number. An unescaped quote would end its value early when
    // the text is read again.
    for (const char* statement : {"text.x=-5",
                                  "text.color='0~tif(n > 0, 255, 0)'",
                                  "text.slideup=DirectlyAbove",
                                  "text.text='a ~~ \"q\"'",
                                  "text.font.face='Times'",
                                  "line.pen.color=255",
                                  "bitmap.filename='x.bmp'",
                                  "blob.keyclause='b = \"c\"'",
                                  "ole.target='max(n for object)'",
                                  "graph.values.minimumvalue=-2.5",
                                  "graph.title='x \"y\"'",
                                  "graph.pie.dispattr.font.face='Arial'",
                                  "#7.key=yes",
                                  "ts.initial='i'",
                                  "a.values='Yes~tY/No~tN'",
                                  "a.ddlb.sorted=yes",
                                  "n.checkbox.text='x\"'",
                                  "d.editmask.mask='yyyy-mm-dd'",
                                  "zentable.color=255",
                                  "zentable.header.2.height=33",
                                  "zentable.message.title='M\"'",
                                  "zentable.print.margin.left='12'",
                                  "zentable.table.sort='ts A, n D'",
                                  "zentable.table.crosstabdata(3)='x'"}) {
        ASSERT_EQ(report.modify(statement), "") << statement;
    }
    // One comparison after all the statements covers the values side by side in the same text; a
    // refused statement ends the test before this point.
    expectRoundTrip(report);
}

TEST(SourceWriter, LabelsAndNestedReportsCompileBack) {
    const std::string table = "table(column=(name=a dbname='a' type=char(5))) ";
    expectRoundTrip(
        Report{"zentable(processing=2 label.name='a\"b' label.columns=2 label.rows=2 label.width=900 "
               "label.height=900 label.shape=oval) " +
                   table + "column(band=detail id=1" + box + ")",
               hidden});
    // The first argument is an expression with quotes of its own, so it needs escaping inside the
    // quoted, nested list.
    const Report nesting{
        table + "report(band=detail name=r dataobject='c' nest_arguments=(('a + \"x\"'), ('1'))" + box + ")", hidden};
    expectRoundTrip(nesting);
    // Inner quotes come back with a tilde in front, and both arguments keep their own parentheses.
    EXPECT_EQ(nesting.describe("r.nest_arguments"), "((\"a + ~\"x~\"\"),(\"1\"))");
}

TEST(SourceWriter, FollowsDestroyedColumnsAndHalfMadeStyles) {
    const Report report{everything, hidden};
    // The drop-down name contains a blank and a parenthesis. Written as a bare word it would end
    // the column's definition too early.
    ASSERT_EQ(report.modify("destroy column d a.ddzt.name='no word)' n.checkbox.on='1'"), "");
    const std::string syntax = report.describe("zentable.syntax");
    // In memory a destroyed column keeps its slot, but the text has no place for it. The written
    // ids therefore have to count only the columns that remain, or objects would point at the
    // wrong one.
    EXPECT_THAT(syntax, HasSubstr("tableblob(name=blob band=detail id=7 "));
    EXPECT_THAT(syntax, Not(HasSubstr("no word")));
    // The name that is no word is left out, the drop-down style of a stays.
    EXPECT_EQ(Report(syntax, hidden).describe("zentable.column.count n.edit.style a.edit.style a.ddzt.name"),
              "7\ncheckbox\nddzt\n");
}
