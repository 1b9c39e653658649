/*
 * Generates definitions from selects and a procedure on real databases, checks the text, and then
 * runs it as a report that retrieves rows and, for tables with a key, writes changes back. The
 * FromSelect tests run once for each database in everyDbms, each with a Database object of its own
 * filled from staff; later ones add the catalog tables that supply fonts, formats, rules and edit
 * styles. A report needs ztSetTrans before it can retrieve or update, and an update is followed by
 * DBI_Commit before a query looks at the tables. Two tests stand outside the fixture: the empty
 * select, which needs no connection, and the procedure, which runs on PostgreSQL only.
 */
#include <zentable/connection.h>

#include "fixtures/database.h"
#include "generated.h"

using namespace fixtures;
using namespace generate_test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// The rows are chosen so that orders can be told apart: by id they are Ann, Bob, Cy, by dept Ann,
// Cy, Bob. The primary key on id is what lets a report over emp write back.
constexpr const char* staff =
    "create table emp (id integer primary key, name varchar(20), salary integer, dept varchar(8));"
    "insert into emp values (1, 'Ann', 1200, 'A'), (2, 'Bob', 900, 'B'), (3, 'Cy', 1000, 'A')";

class FromSelect : public testing::TestWithParam<Dbms> {
protected:
    // Built before each test body and destroyed after it, so tables added in one test do not have
    // to be dropped there.
    Database db{GetParam(), staff};
};

// The empty first argument leaves the suite without a prefix; the parameter's printed name tells
// the runs apart.
INSTANTIATE_TEST_SUITE_P(, FromSelect, everyDbms(), testing::PrintToStringParamName());

TEST_P(FromSelect, EveryStyleCompilesAndRetrieves) {
    for (const char* style :
         {"", "style(type=grid)", "style(type=query)", "style(type=form vertical_size=40)", "style(type=label)",
          "style(type=nested)", "style(type=group) group(4)", "style(type=graph)", "style(type=ole)",
          "style(type=crosstab)", "zentable(rows_per_detail=2)"}) {
        const Generated generated = fromSql(db, "select id, name, salary, dept from emp order by id", style);
        ASSERT_TRUE(generated.made) << style << ": " << generated.error;
        EXPECT_EQ(generated.error, "") << style;
        ASSERT_TRUE(compiles(generated.text)) << style;
        const Report report{generated.text, hidden};
        // The definition holds the select but no connection, so the report has to be given one
        // before retrieve.
        ztSetTrans(report, db);
        EXPECT_EQ(report.retrieve(), 3) << style;
        // The group style sorts by its group column.
        EXPECT_EQ(report.column("name"),
                  std::string_view{style}.find("group") == std::string_view::npos ? "Ann Bob Cy" : "Ann Cy Bob")
            << style;
    }
}

TEST_P(FromSelect, TheGroupStyleSortsAndTotalsByTheGroupColumn) {
    // The select has no order by, so the order A A B at the end can only be relied on because of
    // the sort written into the definition.
    const Generated generated = fromSql(db, "select id, name, salary, dept from emp", "style(type=group) group(4)");
    ASSERT_TRUE(compiles(generated.text));
    // The a after the column name stands for ascending.
    EXPECT_THAT(generated.text, HasSubstr(" sort=\"dept a \""));
    EXPECT_THAT(generated.text, HasSubstr("by=( \"dept\"))"));
    EXPECT_THAT(generated.text, HasSubstr("\r\ncolumn(band=header.1 id=4 "));
    // Salary is totalled twice, once for each group and once for the whole report.
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(salary for group 1)\""));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(salary for all)\""));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("dept"), "A A B");
}

TEST_P(FromSelect, HostileNamesStayInsideTheirQuotes) {
    // In SQL a doubled quote stands for one, so the aliases are a" key=yes b, x~y and column.
    const Generated generated =
        fromSql(db, "select name as \"a\"\" key=yes b\", id as \"x~y\", dept as \"column\" from emp order by id",
                "style(type=grid)");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // Such names are no plain identifiers, so the columns are numbered like expressions.
    EXPECT_THAT(generated.text, HasSubstr("name=compute_0001  dbname=\"compute_0001\")"));
    // The headings still come from the aliases, with the words capitalized and quote and tilde
    // escaped: x~y is shown as X~y and written as X~~y.
    EXPECT_THAT(generated.text, HasSubstr("text=\"A~\" Key=yes B\""));
    EXPECT_THAT(generated.text, HasSubstr("text=\"X~~y\""));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("compute_0001"), "Ann Bob Cy");
    // The alias column is a plain word, but it is also the word that opens a column statement, so
    // it gets the ending _c.
    EXPECT_EQ(report.column("column_c"), "A B A");
}

TEST_P(FromSelect, RepeatedNamesAreNumberedUntilTheyAreFree) {
    const Generated generated = fromSql(db, "select id, id, id as id_1 from emp", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The suffix counter runs across the call: id_1 has used 1 when the third column asks for id_1.
    EXPECT_THAT(generated.text, HasSubstr(" name=id  dbname=\"id\")"));
    // The name must be unique in the report, while dbname says which database column is meant, so
    // the second column has id there again.
    EXPECT_THAT(generated.text, HasSubstr(" name=id_1  dbname=\"id\")"));
    // The counter goes on to 2 instead of starting over for the new name, so this is not id_1_1.
    EXPECT_THAT(generated.text, HasSubstr(" name=id_1_2  dbname=\"id_1\")"));
}

TEST_P(FromSelect, FailuresLeaveAMessageAndNoText) {
    Generated generated = fromSql(db, "", "");
    EXPECT_FALSE(generated.made);
    EXPECT_EQ(generated.error, "Empty string is not a valid SQL Select.");

    generated = fromSql(db, "select nothing from nowhere", "");
    EXPECT_FALSE(generated.made);
    // The first part of the message comes from the database and differs between them, so only the
    // end is compared: an empty line and the select as it was passed.
    EXPECT_THAT(generated.error, testing::EndsWith("\n\nselect nothing from nowhere"));

    // The select names an argument but no argument list is passed.
    generated = fromSql(db, "select name from emp where id = :missing", "");
    EXPECT_FALSE(generated.made);
    EXPECT_EQ(generated.error, "Arguments for select are invalid or incomplete.");

    // The two databases have different names for a binary column.
    db.run(GetParam() == Dbms::SQLite ? "create table files (id integer, data blob)"
                                      : "create table files (id integer, data bytea)");
    generated = fromSql(db, "select id, data from files", "");
    EXPECT_FALSE(generated.made);
    // The message begins with the name of the column that was refused; id before it is accepted.
    EXPECT_EQ(generated.error, "data's data type is not supported.");

    // Without a connection there is neither a text nor a message, so an empty error does not mean
    // success.
    generated = fromSql(nullptr, "select name from emp", "");
    EXPECT_FALSE(generated.made);
    EXPECT_EQ(generated.error, "");
}

// The empty select is noticed before the missing connection. The same null connection with a real
// select gives an empty error instead.
TEST(FromAnEmptySelect, TheMessageNeedsNoConnection) {
    const Generated generated = fromSql(nullptr, "", "");
    EXPECT_FALSE(generated.made);
    EXPECT_EQ(generated.error, "Empty string is not a valid SQL Select.");
}

TEST_P(FromSelect, ArgumentsAreDeclaredAndReplacedForTheDescribe) {
    Arguments arguments{{"low", DbiArgNumber}, {"who", DbiArgString}};
    const Generated generated =
        fromSql(db, "select name from emp where id > :low and name <> :who", "", arguments.get());
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The placeholders are replaced only in the statement sent for the describe. The definition
    // keeps :low and :who, since a report fills them in when it retrieves.
    EXPECT_THAT(generated.text, HasSubstr("retrieve=\"select name from emp where id > :low and name <> :who\""));
    EXPECT_THAT(generated.text, HasSubstr("\r\narguments=((\"low\", number), (\"who\", string)))"));
}

TEST_P(FromSelect, ATabularReportOverAKeyedTableWritesAChangeBack) {
    const Generated generated = fromSql(db, "select id, name, salary from emp order by id", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // Every column here can be updated, but only id, the primary key, is marked key=yes; salary
    // goes without it.
    EXPECT_THAT(generated.text, HasSubstr("column=(type=long update=yes key=yes updatewhereclause = yes name=id "));
    EXPECT_THAT(generated.text, HasSubstr("column=(type=long update=yes updatewhereclause = yes name=salary "));
    // The table to write to is named once, behind the column list. Without it the report would
    // only read.
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tupdate=\"emp\" updatewhere=1"));
    // An updatable table gets a tab order.
    EXPECT_THAT(generated.text, HasSubstr("id=3 x="));
    EXPECT_EQ(statementsOf(generated.text, "column").size(), 3u);
    for (const std::string& column : statementsOf(generated.text, "column"))
        EXPECT_THAT(column, HasSubstr(" tabsequence="));

    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // Rows count from 1 in the order of the select, so row 2 is Bob and row 3 is Cy. The two
    // changes touch different columns, and the query below shows that Ann and the values left
    // alone stay as they were.
    report.set(2, "salary", 950);
    report.set(3, "name", "Cyd");
    // 0 is the answer when the changes were written.
    EXPECT_EQ(report.update(), 0);
    DBI_Commit(db);
    EXPECT_THAT(db.query("select id, name, salary from emp order by id"),
                testing::ElementsAre("1|Ann|1200", "2|Bob|950", "3|Cyd|1000"));
}

TEST_P(FromSelect, TwoTablesOrAKeylessTableGiveAReportThatOnlyReads) {
    // The table dept is made without a primary key.
    db.run(
        "create table dept (code varchar(8), title varchar(20));"
        "insert into dept values ('A', 'Alpha'), ('B', 'Beta')");
    // An update needs a single table and a key to find the row again. The first select reads two
    // tables, the second a table with no key.
    for (const char* sql : {"select emp.name, dept.title from emp, dept where emp.dept = dept.code order by emp.id",
                            "select code, title from dept"}) {
        const Generated generated = fromSql(db, sql, "");
        ASSERT_TRUE(compiles(generated.text)) << generated.error;
        EXPECT_THAT(generated.text, Not(HasSubstr("update=")));
        EXPECT_THAT(generated.text, Not(HasSubstr("tabsequence=")));
        const Report report{generated.text, hidden};
        ztSetTrans(report, db);
        // The join gives one row for each of the three people, as both departments have a title;
        // dept itself has two rows.
        EXPECT_EQ(report.retrieve(), std::string_view{sql}.find("emp") != std::string_view::npos ? 3 : 2);
    }
}

TEST_P(FromSelect, TheSortAndTheTotalsUseTheNamesTheColumnsFinallyGot) {
    // The third column becomes dept_1 and the fourth salary_2, since the counter for repeated
    // names runs on: 1 goes to dept, 2 to salary. group(3) therefore means dept_1, and sort, group
    // and total have to use the new names, or they would refer to the wrong column.
    const Generated generated = fromSql(db, "select dept, salary, dept, salary from emp", "style(type=group) group(3)");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr(" sort=\"dept_1 a \""));
    EXPECT_THAT(generated.text, HasSubstr("by=( \"dept_1\"))"));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(salary_2 for group 1)\""));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("dept_1"), "A A B");
}

TEST_P(FromSelect, AStructuredSelectIsDescribedAsSqlAndKeptAsItIs) {
    // Not SQL but a description of tables and columns. It has to be turned into SQL before a
    // database can describe its result.
    const char* structured = "QXSELECT(TABLE(NAME='emp') COLUMN(NAME='emp.name') COLUMN(NAME='emp.salary'))";
    const Generated generated = fromSql(db, structured, "style(type=grid)");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The definition keeps the structured form and not the SQL made from it.
    EXPECT_THAT(generated.text, HasSubstr("retrieve=\"QXSELECT(TABLE(NAME='emp') COLUMN(NAME='emp.name') "
                                          "COLUMN(NAME='emp.salary'))\""));
    // A type could only be found by describing the select, so this shows that the translated form
    // reached the database.
    EXPECT_THAT(generated.text, HasSubstr("column=(type=long "));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // Asked by place: salary is the second column.
    EXPECT_EQ(report.column(2), "1200 900 1000");
}

}  // namespace

namespace {

// The catalog's tables, with a heading, format, rule and initial value for salary, and a label, upper case and a
// drop-down list for dept.
constexpr const char* catalog =
    "create table qxcatcol (qxc_tnam varchar(129), qxc_tid integer, qxc_ownr varchar(129), qxc_cnam varchar(129),"
    " qxc_cid integer, qxc_labl varchar(254), qxc_lpos smallint, qxc_hdr varchar(254), qxc_hpos smallint,"
    " qxc_jtfy smallint, qxc_mask varchar(129), qxc_case smallint, qxc_hght smallint, qxc_wdth smallint,"
    " qxc_ptrn varchar(129), qxc_bmap char(1), qxc_init varchar(254), qxc_cmnt varchar(254), qxc_edit varchar(129),"
    " qxc_tag varchar(254));"
    "create table qxcattbl (qxt_tnam varchar(129), qxt_tid integer, qxt_ownr varchar(129),"
    " qxd_fhgt smallint, qxd_fwgt smallint, qxd_fitl char(1), qxd_funl char(1), qxd_fchr smallint,"
    " qxd_fptc smallint, qxd_ffce varchar(18), qxh_fhgt smallint, qxh_fwgt smallint, qxh_fitl char(1),"
    " qxh_funl char(1), qxh_fchr smallint, qxh_fptc smallint, qxh_ffce varchar(18), qxl_fhgt smallint,"
    " qxl_fwgt smallint, qxl_fitl char(1), qxl_funl char(1), qxl_fchr smallint, qxl_fptc smallint,"
    " qxl_ffce varchar(18), qxt_cmnt varchar(254));"
    "create table qxcatfmt (qxf_name varchar(129), qxf_frmt varchar(254), qxf_type smallint, qxf_cntr integer);"
    "create table qxcatvld (qxv_name varchar(129), qxv_vald varchar(254), qxv_type smallint, qxv_cntr integer,"
    " qxv_msg varchar(254));"
    "create table qxcatedt (qxe_name varchar(129), qxe_edit varchar(254), qxe_type smallint, qxe_cntr integer,"
    " qxe_seqn smallint, qxe_flag integer, qxe_work varchar(254));"
    "insert into qxcatcol (qxc_tnam, qxc_ownr, qxc_cnam, qxc_hdr, qxc_hpos, qxc_mask, qxc_ptrn, qxc_init)"
    " values ('emp', @owner, 'salary', 'Monthly~npay', 24, 'money', 'positive', '100');"
    "insert into qxcatcol (qxc_tnam, qxc_ownr, qxc_cnam, qxc_labl, qxc_lpos, qxc_case, qxc_edit)"
    " values ('emp', @owner, 'dept', 'Department', 24, 27, 'depts');"
    "insert into qxcattbl (qxt_tnam, qxt_ownr, qxd_fhgt, qxd_fwgt, qxd_ffce, qxh_fhgt, qxh_fwgt, qxh_ffce)"
    " values ('emp', @owner, -10, 700, 'Courier New', -12, 400, 'Arial');"
    "insert into qxcatfmt values ('money', '#,##0', 0, 1);"
    "insert into qxcatvld values ('positive', '@salary > 0', 0, 1, 'Pay must be \"positive\"');"
    "insert into qxcatedt values ('depts', '8', 87, 1, 1, 33554434, 'd'), ('depts', 'Alpha', 87, 1, 2, 0, null),"
    " ('depts', 'A', 87, 1, 3, 0, null), ('depts', 'Beta', 87, 1, 4, 0, null), ('depts', 'B', 87, 1, 5, 0, null)";

// The catalog, with the owner of each table as the database names it (empty where there are none), and more.
void fillCatalog(const Database& db, const std::string& more = "") {
    // The addition is joined on first, so that its own @owner marks are filled in too.
    std::string filled = catalog + more;
    // The name goes between single quotes as it is, so it must not contain one.
    const std::string owner = "'" + db.owner() + "'";
    // Each pass searches from the start and replaces the 6 characters of @owner, until none is
    // left. An owner whose name contained @owner would keep the loop going for ever.
    for (size_t at; (at = filled.find("@owner")) != std::string::npos;) filled.replace(at, 6, owner);
    db.run(filled);
}

TEST_P(FromSelect, TheCatalogGivesFontsHeadingsFormatsRulesLabelsAndEditStyles) {
    fillCatalog(db);
    const Generated generated = fromSql(db, "select id, name, salary, dept from emp order by id", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The catalog's rule @salary > 0 is rewritten with real(gettext()) in place of the column, and
    // the quotes in its message are escaped. The initial value comes from the column's own row.
    EXPECT_THAT(generated.text,
                HasSubstr("column=(type=long validation=\" real(gettext())  > 0\" validationmsg=\"Pay must be "
                          "~\"positive~\"\" update=yes updatewhereclause = yes initial=\"100\"  name=salary "));
    // After its first row, the edit style lists shown text and stored value by turns: Alpha, A,
    // Beta, B. Each pair is joined by a tab and closed by a slash.
    EXPECT_THAT(generated.text, HasSubstr(" values=\"Alpha\tA/Beta\tB/\"  name=dept "));
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tupdate=\"emp\" updatewhere=1"));
    const std::vector<std::string> headings = statementsOf(generated.text, "text");
    // The headings are indexed below in the order of the select: 2 is salary. A shorter list has
    // to end the test here.
    ASSERT_EQ(headings.size(), 4u);
    EXPECT_THAT(headings[2], StartsWith("text(band=header text=\"Monthly~npay\" "));
    EXPECT_THAT(headings[2], HasSubstr(" alignment=\"1\" "));
    const std::vector<std::string> columns = statementsOf(generated.text, "column");
    EXPECT_THAT(columns[2], HasSubstr("format=\"#,##0\" "));
    // The table's data font goes to the columns, its heading font to the headings.
    EXPECT_THAT(columns[2], HasSubstr("font.face=\"Courier New\" font.height=\"-"));
    EXPECT_THAT(columns[2], HasSubstr(" font.weight=\"700\" "));
    // The height is compared only up to its minus sign, so the size in this definition is left
    // open.
    EXPECT_THAT(headings[2], HasSubstr("font.face=\"Arial\" font.height=\"-"));
    // The limit 8 and the accelerator d both come from the first row of depts.
    EXPECT_THAT(columns[3], HasSubstr("edit.name=\"depts\" accelerator=\"d\" ddlb.limit=8 ddlb.allowedit=no "
                                      "ddlb.case=upper "));

    const Generated form = fromSql(db, "select id, name, salary, dept from emp order by id", "style(type=form)");
    ASSERT_TRUE(compiles(form.text)) << form.error;
    // The form takes the label of a column, not its heading. Only dept has a label in the catalog.
    EXPECT_THAT(form.text, HasSubstr("text(band=detail text=\"Department\" "));
    // Salary has a heading there but no label, so its label is made from the name with a colon
    // added, and the heading Monthly~npay is not used.
    EXPECT_THAT(form.text, HasSubstr("text(band=detail text=\"Salary:\" "));

    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.describe("salary.format"), "#,##0");
    EXPECT_EQ(report.describe("salary.validation"), " real(gettext())  > 0");
    // Bob is the only one in B, so after this change all three rows hold A. The update has to work
    // with the rules and edit styles in the definition.
    report.set(2, "dept", "A");
    EXPECT_EQ(report.update(), 0);
    DBI_Commit(db);
    EXPECT_THAT(db.query("select dept from emp order by id"), testing::ElementsAre("A", "A", "A"));
}

// Two drop-down reports that the catalog names only in part: one whose display column is no bare word, one with no
// child report. Each keeps its style, without the name it lacks.
TEST_P(FromSelect, ADropDownReportNamedInPartKeepsItsStyle) {
    // The shift binds tighter than the or, so this is 16 | (1 << 30) = 1073741840. The style
    // nameless has 16 alone; the higher bit goes with the ddzt.autohscroll=yes expected for child.
    const int autoScrolling = 16 | 1 << 30;
    // The catalog text ends without a semicolon, so the addition begins with one. The update moves
    // dept from the list depts to the style child.
    fillCatalog(db,
                ";update qxcatcol set qxc_edit = 'child' where qxc_cnam = 'dept';"
                "insert into qxcatcol (qxc_tnam, qxc_ownr, qxc_cnam, qxc_edit) values ('emp', @owner, 'name', "
                "'nameless');"
                "insert into qxcatedt values ('child', 'd_child', 88, 1, 1, " +
                    std::to_string(autoScrolling) +
                    ", '5'), ('child', 'shown name', 88, 1, 2, 0, 'n'), ('child', 'id', 88, 1, 3, 0, '150,8'),"
                    " ('nameless', '', 88, 1, 1, 16, null), ('nameless', 'name', 88, 1, 2, 0, null),"
                    " ('nameless', 'id', 88, 1, 3, 0, null)");
    const Generated generated = fromSql(db, "select id, name, salary, dept from emp order by id", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    const std::vector<std::string> columns = statementsOf(generated.text, "column");
    ASSERT_EQ(columns.size(), 4u);
    // The last column of the three child rows supplies the numbers: '5' is the limit, 'n' the
    // accelerator, and '150,8' is split into percentwidth=150 and lines=8.
    EXPECT_THAT(columns[3], HasSubstr("edit.name=\"child\" accelerator=\"n\" ddzt.name=d_child ddzt.datacolumn=id "
                                      "ddzt.percentwidth=150 ddzt.lines=8 ddzt.limit=5 ddzt.allowedit=no "
                                      "ddzt.case=any ddzt.autohscroll=yes ddzt.useasborder=no "));
    // Here that column is null throughout, so there is no accelerator, and width, lines and limit
    // are 0.
    EXPECT_THAT(columns[1], HasSubstr("edit.name=\"nameless\" ddzt.displaycolumn=name ddzt.datacolumn=id "
                                      "ddzt.percentwidth=0 ddzt.lines=0 ddzt.limit=0 "));
    // The display column of child has a blank in it and cannot be written without quotes, so no
    // part of it may appear.
    for (const std::string& column : columns) EXPECT_THAT(column, Not(HasSubstr("shown"))) << column;
    EXPECT_THAT(columns[1], Not(HasSubstr("ddzt.name=")));

    const Report report{generated.text, hidden};
    // Describe answers each property on a line of its own, and one without a value gives an empty
    // line: the display column for dept here, the child report for name below.
    EXPECT_EQ(report.describe("dept.edit.style dept.ddzt.name dept.ddzt.displaycolumn dept.ddzt.datacolumn "
                              "dept.ddzt.percentwidth dept.ddzt.autohscroll dept.ddzt.limit"),
              "ddzt\nd_child\n\nid\n150\nyes\n5");
    EXPECT_EQ(report.describe("name.edit.style name.ddzt.name name.ddzt.displaycolumn name.ddzt.datacolumn"),
              "ddzt\n\nname\nid");
    // Without a child to look the values up in, each item shows its own text.
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    EXPECT_EQ(report.column("dept"), "A B A");
    // Row 2 is Bob. With no child report there is nothing to look up, and the value itself is the
    // answer.
    EXPECT_EQ(report.describe("evaluate('lookupdisplay(name)', 2)"), "Bob");
}

}  // namespace

namespace {

TEST(FromAProcedure, ItsResultSetIsDescribedAndTheReportOnlyReads) {
    // The function below is written for PostgreSQL, so this test does not take the database as a
    // parameter.
    const Database db{Dbms::PostgreSQL, staff};
    db.run(
        "create function richer(low int) returns table (id int, name varchar(20)) as "
        "'select id, name from emp where salary > low order by id' language sql");
    const Generated generated = fromSql(db, "1 execute richer 950", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The call is stored under procedure= exactly as it was passed, the leading number included,
    // in the place where a select would have retrieve=.
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tprocedure=\"1 execute richer 950\")"));
    EXPECT_THAT(generated.text, Not(HasSubstr("update=")));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    // With 950 as the lower bound, 1200 and 1000 pass and 900 does not, which leaves Ann and Cy.
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(report.column("name"), "Ann Cy");
}

}  // namespace

namespace {

// The update clause names the table as it is; a connection that delimits names writes it back.
TEST_P(FromSelect, ATableWithAQuoteInItsNameIsUpdatedWhenNamesAreDelimited) {
    // A connection of its own is opened here, because the one in the fixture does not have this
    // setting.
    const Database delimiting{GetParam(), staff, "DelimitIdentifier='Yes'"};
    // The doubled quote in SQL stands for one, so the table is really named o"k~.
    delimiting.run(
        "create table \"o\"\"k~\" (id integer primary key, name varchar(20));"
        "insert into \"o\"\"k~\" values (1, 'Ann'), (2, 'Bob')");
    const Generated generated = fromSql(delimiting, "select id, name from \"o\"\"k~\" order by id", "");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The real name is escaped by the rules of the definition and not by those of SQL: the quote
    // becomes ~" and the tilde ~~.
    EXPECT_THAT(generated.text, HasSubstr("\r\n\tupdate=\"o~\"k~~\" updatewhere=1"));
    const Report report{generated.text, hidden};
    ztSetTrans(report, delimiting);
    ASSERT_EQ(report.retrieve(), 2);
    // The write only succeeds if the name is taken out of its tildes and put back between SQL
    // quotes with its own quote doubled.
    report.set(2, "name", "Bea");
    EXPECT_EQ(report.update(), 0);
    DBI_Commit(delimiting);
    EXPECT_THAT(delimiting.query("select name from \"o\"\"k~\" order by id"), testing::ElementsAre("Ann", "Bea"));
}

}  // namespace

namespace {

// PostgreSQL describes a decimal(9,2) column as NUMERIC with its precision and scale. SQLite's driver describes it as
// a VARCHAR of 9 characters with the type name "decimal", and lists no decimal type among its types; the type rules
// take the SQL type, so on SQLite the column is a text of 9 characters.
TEST_P(FromSelect, ADecimalColumnIsOfTheTypeThatTheDriverDescribes) {
    db.run(
        "create table pay (id integer primary key, amount decimal(9,2));"
        "insert into pay values (1, 1234567.89), (2, 12.5), (3, 0.1)");
    const Generated generated = fromSql(db, "select id, amount from pay order by id", "");
    const bool onSqlite = GetParam() == Dbms::SQLite;
    if (!onSqlite) {
        // Confirms that the database itself knows both numbers, precision 9 and scale 2, before
        // the type in the definition is checked.
        EXPECT_EQ(db.query("select numeric_precision, numeric_scale from information_schema.columns "
                           "where table_name = 'pay' and column_name = 'amount'"),
                  QueryRows{"9|2"});
    }
    // The decimal type carries the scale alone, so the 2 is the number of decimal places, whereas
    // the 9 in char(9) is a length in characters.
    EXPECT_THAT(generated.text, HasSubstr(onSqlite ? "type=char(9) " : "type=decimal(2) "));
    const Report report{generated.text, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    // As a decimal each value is shown with two places, so 12.5 becomes 12.50 and 0.1 becomes
    // 0.10. As text the values stay as they were stored; 1234567.89 has 10 characters and still
    // comes back whole from the column of type char(9).
    EXPECT_EQ(report.column("amount"), onSqlite ? "1234567.89 12.5 0.1" : "1234567.89 12.50 0.10");
}

}  // namespace
