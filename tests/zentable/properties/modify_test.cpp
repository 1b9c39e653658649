/*
 * Applies modify statements to reports compiled from source text and checks the returned error
 * text together with what describe then reads back. An empty result means success. Several names
 * in one describe give answers separated by line breaks, so one comparison can cover the changed
 * value and its neighbours. Each test builds its own reports, but statements inside a test act on
 * the same one, so their order matters. The later tests replace the whole table and follow what
 * happens to objects, expressions and rows.
 */
#include "definitions.h"

using namespace properties_test;

TEST(Modify, StatementsBeforeAFailureStayApplied) {
    const Report report{people, hidden};
    EXPECT_EQ(report.describe("zentable.syntax.modified"), "no");
    // Column 17 is the 1 after t1.bogus=, where the unknown property is reported. The statement
    // before it stays applied, and the one behind it never runs, so y is still 2.
    EXPECT_EQ(report.modify("t1.x=7 t1.bogus=1 t1.y=9"), "Line 1  Column 17: incorrect syntax.");
    EXPECT_EQ(report.describe("t1.x t1.y zentable.syntax.modified"), "7\n2\nyes");
    // Handed the frame window instead of the report, ztModify returns null, which is neither
    // success nor an error text.
    EXPECT_EQ(ztModify(report.frame(), "t1.x=1"), nullptr);
}

TEST(Modify, ValuesReadBack) {
    const Report report{everything, hidden};
    // The answer often differs from the text set. 65534 comes back as -2, its value as a signed
    // 16-bit number (65534 - 65536), ellipse as oval, and an expression in quotes with a real tab.
    // An empty validation reads as a question mark.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"text.x", "-5", "-5"},
        {"TEXT.Y", "'-6'", "-6"},
        {"text.width", "TRUE", "1"},
        {"text.accent", "2", "2"},
        {"text.color", "'0~tif(n > 0, 255, 0)'", "\"0\tif(n > 0, 255, 0)\""},
        {"text.resizeable", "+3", "1"},
        {"text.slideup", "DirectlyAbove", "directlyabove"},
        {"line.pen.color", "255", "255"},
        {"bitmap.filename", "'x.bmp'", "x.bmp"},
        {"blob.keyclause", "'b = \"c\"'", "b = ~\"c~\""},
        {"ole.range", "65534", "-2"},
        {"ole.target", "'max(n for object)'", "max(n for object)"},
        {"graph.values.minimumvalue", "-2.5", "-2.5"},
        {"graph.pie.dispattr.font.face", "'Arial'", "Arial"},
        {"compute.expression", "'a'", "a"},
        {"#7.key", "yes", "yes"},
        {"ts.initial", "'i'", "i"},
        {"a.validation", "''", "?"},
        {"a.values", "'Yes~tY/No~tN'", "Yes\tY/No\tN"},
        {"a.tabsequence", "0", "0"},
        {"t.ddzt.displaycolumn", "Name", "name"},
        {"d.editmask.mask", "'yyyy-mm-dd'", "yyyy-mm-dd"},
        {"zentable.color", "255", "255"},
        {"zentable.header.2.height", "33", "33"},
        {"zentable.footer.color", "9", "9"},
        {"zentable.timer_interval", "0", "60000"},
        {"zentable.zoom", "150", "150"},
        {"zentable.zoom", "0", "150"},
        {"zentable.print.paper.size", "32001", "0"},
        {"zentable.print.margin.left", "'12'", "12"},
        {"zentable.label.shape", "ellipse", "oval"},
        {"zentable.help.typeid.saveas", "'7'", "7"},
        {"zentable.table.crosstabdata(3)", "'x'", "x"},
        {"zentable.table.data.storage", "DISK", "disk"},
        {"zentable.table.sort", "'n D'", "n D"},
        {"zentable.syntax.modified", "no", "no"},
    };
    // All cases run in order on one report. Zoom 0 is accepted but leaves the 150 set just before
    // it, and clearing the modified flag comes last because the changes before it would set it
    // again.
    for (const auto& [name, value, answer] : cases) {
        EXPECT_EQ(report.modify(name + std::string{"="} + value), "") << name;
        EXPECT_EQ(report.describe(name), answer) << name;
    }
}

TEST(Modify, RefusedStatementsChangeNothing) {
    const Report report{everything, hidden};
    // The whole source text serves as the snapshot, so a side effect on any property that is
    // written out shows up, not just one on the property named in the statement.
    const std::string before = report.describe("zentable.syntax");
    for (const char* statement : {
             "nosuch.x=1",
             "text",
             "text.x",
             "text.x=-",
             "text.x=1.5",
             "text.x='1~tnosuch'",
             "text.slideup=yes",
             "#0.tag='a'",
             "#9.tag='a'",
             "#7.updatewhereclause=no",
             "a.edit.required='yes'",
             "a.validation='n + 5'",
             "a.lineremove=1",
             "ole.contentsallowed=3",
             "graph.values.sort=1",
             "rectangle.border=1",
             "zentable.header.3.color=1",
             "zentable.detail.text='x'",
             "zentable.print.orientation=5",
             "zentable.table.select='select :nosuch'",
             "zentable.table.filter='n +'",
             "zentable.table.sort='nosuch A'",
             "zentable.table.crosstabdata(65535)='x'",
             "zentable.crosstab.staticmode=yes",
             "create group(level=3)",
             "create text(text='a' x='1' y='1' height='1' width='1' name=t9)",
             "destroy t9",
             "*",
             "table(column=(name=q dbname='q' type=long) retrieve='select :x')",
             "table(column=(name=q dbname='q' type=long)",
         }) {
        EXPECT_THAT(report.modify(statement), isSyntaxError()) << statement;
        EXPECT_EQ(report.describe("zentable.syntax"), before) << statement;
    }
    // Self-reference has its own message instead of a syntax error, and it is found inside an
    // aggregate as well.
    for (const char* statement : {"compute.expression='compute + 1'", "compute.expression='sum(compute for all)'"}) {
        EXPECT_EQ(report.modify(statement), "Computed field 'compute' would refer to itself.") << statement;
        EXPECT_EQ(report.describe("zentable.syntax"), before) << statement;
    }
    // A new table would have emptied the report, so the two rows show that the refused table
    // statements did not get that far.
    EXPECT_EQ(report.rowCount(), 2);
}

TEST(Modify, AFieldCannotComeBackToItselfThroughOthers) {
    const Report report{people + "compute(band=detail name=half expression='twice / 2'" + box + ")", hidden};
    // half already reads twice, so this would close a loop of two fields. The old expression stays
    // in force: for row 2, n is 20, twice 40 and half 20.
    EXPECT_EQ(report.modify("twice.expression='half + 1'"), "Computed field 'twice' would refer to itself.");
    EXPECT_EQ(report.describe("twice.expression evaluate('half', 2)"), "n * 2\n20");
}

TEST(Modify, GoesOnBehindARefusedFilter) {
    const Report report{people, hidden};
    // Unlike an unknown property, a filter that does not compile does not end the run: the error
    // is returned, yet the next statement is applied.
    EXPECT_THAT(report.modify("zentable.table.filter='n +' t1.x=8"), isSyntaxError());
    EXPECT_EQ(report.describe("t1.x"), "8");
}

TEST(Modify, ObjectsThatSharedAValueKeepIt) {
    const Report report{people, hidden};
    EXPECT_EQ(report.modify("t1.font.height=20 t1.x=9"), "");
    // If t1 and t2 shared one font and t1 wrote through it, t2 would read 20 here instead of -12.
    // The escapement of 900 shows that the rest of t1's font survives.
    EXPECT_EQ(report.describe("t1.font.height t1.font.escapement t2.font.height t2.x"), "20\n900\n-12\n5");
}

TEST(Modify, AnOptionOfAnotherStyleSwitchesToIt) {
    const Report report{people, hidden};
    // Setting the limit stores it for the drop-down style but does not switch to that style, so a
    // remains an edit.
    EXPECT_EQ(report.modify("a.edit.password=yes a.ddlb.limit=7"), "");
    EXPECT_EQ(report.describe("a.edit.style a.edit.password"), "edit\nyes");
    // This option does switch. The edit options then answer with a question mark, while the limit
    // of 7 stored earlier is still there.
    EXPECT_EQ(report.modify("a.ddlb.sorted=yes"), "");
    EXPECT_EQ(report.describe("a.edit.style a.edit.password a.ddlb.sorted a.ddlb.limit"), "ddlb\n?\nyes\n7");
    // Going back starts a new edit style: password reads no, although it was yes before the
    // switch.
    EXPECT_EQ(report.modify("a.edit.case=upper"), "");
    EXPECT_EQ(report.describe("a.edit.password a.edit.autoselect a.edit.case"), "no\nno\nupper");
}

TEST(Modify, EveryObjectIgnoresThoseThatRefuse) {
    const Report report{people, hidden};
    // Columns have no text, but under the star they are passed over without an error.
    EXPECT_EQ(report.modify("*.text='same' *.visible=0 *.y=4"), "");
    EXPECT_EQ(report.describe("t1.text t2.text a.visible twice.y"), "same\nsame\n0\n4");
    // The star reaches only the objects that exist at that moment, so r, created afterwards, keeps
    // x=5 from its box. For the destroyed twice the answer is an exclamation mark, with no line
    // break before it.
    EXPECT_EQ(report.modify("*.x=1 destroy twice create rectangle(band=detail name=r" + box + ")"), "");
    EXPECT_EQ(report.describe("t2.x r.x twice.x"), "1\n5!");
}

TEST(Modify, ReplacedAggregatesNeverPileUp) {
    const Report report{everything, hidden};
    std::string values = "sum(n for graph)";
    // Each pass doubles the expression, so ten passes give 2^10 = 1024 sums. The 40 replacements
    // below would leave 40960 of them behind if old ones were kept.
    for (int i = 0; i < 10; ++i) values += " + " + values;
    for (int i = 0; i < 40; ++i) {
        ASSERT_EQ(report.modify("graph.values='" + values + "' compute.expression='sum(n + 1 for all)'"), "");
    }
    EXPECT_EQ(report.describe("evaluate('compute', 1)"), "-0.5");
}

TEST(Modify, CreatesAndDestroysObjects) {
    const Report report{people, hidden};
    EXPECT_EQ(report.modify("create compute(band=summary name=s expression='sum(n for all)'" + box + ")"), "");
    EXPECT_EQ(report.describe("evaluate('s', 1) s.band"), "321\nsummary");
    EXPECT_EQ(report.modify("destroy s"), "");
    EXPECT_EQ(report.describe("s.x"), "!");

    // The closing parenthesis is left off, so an error is returned, yet the column object
    // described up to there exists: z answers with its tab sequence and x.
    EXPECT_THAT(report.modify("create column(band=detail id=3 tabsequence=5" + box), isSyntaxError());
    EXPECT_EQ(report.describe("z.tabsequence #3.x"), "5\n5");
}

TEST(Modify, ADestroyedColumnKeepsItsSlot) {
    const Report report{people + "column(band=header id=2 name=again" + box + ")", hidden};
    // Destroying a column that is unknown, out of range or already gone is no error here, whereas
    // destroying an unknown object is refused.
    EXPECT_EQ(report.modify("destroy column n destroy column nosuch destroy column #2 destroy column #9"), "");
    // The count stays 3 and z remains column 3, so numbers held elsewhere still fit. The object
    // named again goes, because it showed column 2.
    EXPECT_EQ(report.describe("zentable.column.count #3.name zentable.objects"), "3\nz\nz\tt1\tt2\ta\ttwice");
    // twice reads the destroyed n and turns out empty; the data now holds just a and z for each
    // row.
    EXPECT_EQ(report.describe("evaluate('twice', 1) zentable.data"), "\nx\t0.50\r\ny\t\r\nz\t2.00");
}

TEST(Modify, ANewTableKeepsWhatItsNamesStillReach) {
    const Report report{people + "compute(band=detail name=half expression='z / 2'" + box +
                            ") "
                            "compute(band=detail name=quarter expression='half / 2'" +
                            box +
                            ") "
                            "column(band=detail id=3" +
                            box + ") group(level=1 by=('z'))",
                        hidden};
    ASSERT_EQ(report.modify("t1.color='0~tz' t1.x='3~tz' twice.color='0~tn'"), "");
    // The new table swaps the order of n and a and has no z. Objects are matched by name, so their
    // ids change, and half goes because it reads z. quarter follows because it reads half.
    ASSERT_EQ(report.modify("table(column=(name=n dbname='n' type=long) column=(name=a dbname='a' type=char(9)) "
                            "sort='twice D')"),
              "");
    EXPECT_EQ(report.describe("a.id n.id zentable.objects"), "2\n1\nt1\tt2\ta\tn\ttwice");
    // An expression that reads z is dropped, leaving t1.x at its fixed 3, while the one on n
    // survives.
    EXPECT_EQ(report.describe("t1.color t1.x twice.color"), "?\n3\n\"0\tn\"");
    EXPECT_EQ(report.rowCount(), 0);

    // The sort runs on the computed field, descending: 9 comes before 4, so twice in row 1 is 18.
    for (const double value : {4, 9}) report.set(report.insertRow(), "n", value);
    report.send(ZTM_SORT);
    EXPECT_EQ(report.describe("evaluate('twice', 1)"), "18");
}

TEST(Modify, ANewTableTurnsComputedColumnsIntoFields) {
    const Report report{people, hidden};
    ASSERT_EQ(report.modify("table(column=(name=a dbname='a' type=char(9)) column=(name=n compute='len(a)'))"), "");
    report.set(report.insertRow(), "a", "abc");
    // n is no longer a stored column, so the count is 1, but twice still finds it by name: len of
    // abc is 3, doubled 6.
    EXPECT_EQ(report.describe("n.type zentable.column.count evaluate('twice', 1)"), "compute\n1\n6");
}

TEST(Modify, ANewTableEndsSharing) {
    const Report owner{people, hidden};
    const Report sharer{people, hidden};
    ASSERT_GE(ztShareData(owner, sharer), 0);
    ASSERT_EQ(owner.modify("table(column=(name=q dbname='q' type=long))"), "");
    // The row goes in after the table was replaced. If the two still shared data, the sharer would
    // count it too.
    owner.insertRow();
    EXPECT_EQ(sharer.rowCount(), 0);
}
