/*
 * Builds column descriptions in memory, generates a definition text from them and a style string,
 * and checks that text by compiling it and by looking for exact fragments. A list of Entry values
 * goes into a Description, fromDesc turns that into a Generated with text, error and a made flag,
 * and compiles hands the text to the compiler. Where the effect counts and not just the wording,
 * the text is loaded into a fixtures::Report and asked with describe. No connection to a database
 * is opened. The fragments include the generator's own blanks and line breaks, so a change in its
 * spacing fails tests here too.
 */
#include "generated.h"

using namespace generate_test;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

namespace {

// Columns are numbered by their place in this list, from 1: name is 1, dept 2 and salary 3. So
// group(2) means dept, and the totals are those of salary, the one entry of type 2.
const std::vector<Entry> staff = {
    {.name = "name", .type = 1, .length = 20},
    {.name = "dept", .type = 1, .length = 8},
    {.name = "salary", .type = 2, .length = 8},
};

TEST(FromDescription, EveryStyleCompiles) {
    for (const char* type : {"tabular", "grid", "form", "label", "graph", "ole", "group", "crosstab", "nested", "query",
                             "spreadsheet", "crosstab headers=3", "tabular headers=2"}) {
        Description description{staff};
        // The type is pasted in front of the closing parenthesis, so a setting can follow it:
        // "crosstab headers=3" becomes style(type=crosstab headers=3) group(2).
        const std::string style = std::string{"style(type="} + type + ") group(2)";
        const Generated generated = fromDesc(description, style.c_str(), "select name, dept, salary from staff");
        // A failed ASSERT leaves the test at that style; the EXPECT lines after it let the loop go
        // on to the next one.
        ASSERT_TRUE(generated.made) << type << ": " << generated.error;
        EXPECT_EQ(generated.error, "") << type;
        EXPECT_TRUE(compiles(generated.text)) << type;
    }
}

}  // namespace

namespace {

// The margin expected in the header, in pixels. LOGPIXELSY is the number of pixels to a logical
// inch, so at 96 the result is 96 / 4 = 24. It is read from the screen because a fixed number
// would fail on a display with another scaling.
int quarterInch() {
    const HDC screen = GetDC(nullptr);
    const int pixels = GetDeviceCaps(screen, LOGPIXELSY) / 4;
    ReleaseDC(nullptr, screen);
    return pixels;
}

TEST(FromDescription, TheHeaderCarriesTheReportSettings) {
    Description description{staff};
    const std::string margin = std::to_string(quarterInch());
    // A tilde escapes the character after it: the title is a"b~c, written as a~"b~~c, and has to
    // come back with the same escapes.
    Generated generated = fromDesc(description,
                                   "zentable(units=1 color=255 timer_interval=500 row.resize=2 "
                                   "message.title=\"a~\"b~~c\" rows_per_detail=2)");
    EXPECT_EQ(generated.error, "");
    ASSERT_TRUE(compiles(generated.text));
    // The header has an order of its own: color stands before timer_interval in the style string
    // and after it here. The two blanks before rows_per_detail are part of the comparison, as is
    // the start of the table statement on the next line.
    EXPECT_THAT(
        generated.text,
        StartsWith("release 5;\r\nzentable(units=1 timer_interval=500 color=255 processing=0 print.margin.bottom=" +
                   margin + " print.margin.left=" + margin + " print.margin.right=" + margin + " print.margin.top=" +
                   margin + " message.title=\"a~\"b~~c\" row.resize=2  rows_per_detail=2)\r\ntable("));
    // With rows_per_detail=2 the columns stand twice in the detail. The second copy is marked with
    // row_in_detail=2 and needs names of its own, hence salary_2.
    EXPECT_THAT(generated.text, HasSubstr("row_in_detail=2 "));
    EXPECT_THAT(generated.text, HasSubstr("name=salary_2 )"));

    // Without a style string nothing of the style's own margins applies.
    generated = fromDesc(description, nullptr);
    EXPECT_THAT(generated.text, HasSubstr("print.margin.bottom=0 print.margin.left=0 print.margin.right=0 "
                                          "print.margin.top=0)"));
    generated = fromDesc(description, "zentable(processing=2 units=1) style(type=label)");
    ASSERT_TRUE(compiles(generated.text));
    // The style string sets no label property, so these are the values written by default. A label
    // name that was not given comes out as one blank between the quotes.
    EXPECT_THAT(generated.text, HasSubstr(" label.columns=1 label.columns.spacing=0 label.ellipse_height=0 "
                                          "label.ellipse_width=0 label.height=0 label.rows=1 label.rows.spacing=0 "
                                          "label.shape=roundrectangle label.sheet=no label.topdown=no label.width=0 "
                                          "label.name=\" \")"));
}

TEST(FromDescription, ABadStyleStringStillGivesADefinition) {
    // Each string fails in another way: an unknown type, two values that are refused, a property
    // without a value, an unknown statement and a word that group does not take. An error text and
    // a usable definition come back together, so a caller has to look at made, not at error, to
    // know whether there is a text.
    for (const char* style : {"style(type=wavy)", "zentable(units=7)", "zentable(rows_per_detail=0)",
                              "column(font.height=)", "nonsense(a=1)", "group(1 sideways)"}) {
        Description description{staff};
        const Generated generated = fromDesc(description, style);
        ASSERT_TRUE(generated.made) << style;
        // The message quotes the whole style string, not just the part that was refused.
        EXPECT_EQ(generated.error, std::string{"Style string '"} + style + "' is not valid.");
        EXPECT_TRUE(compiles(generated.text)) << style;
    }
    // A number where a statement should begin ends the string without a fault.
    Description description{staff};
    const Generated generated = fromDesc(description, "5 style(type=grid)");
    EXPECT_EQ(generated.error, "");
    // What follows the number is dropped as well: style(type=grid) has no effect and processing
    // stays 0.
    EXPECT_THAT(generated.text, HasSubstr("processing=0"));
}

TEST(FromDescription, TextsOfTheCallerAreEscaped) {
    Description description{{{.name = "a", .heading = "a\"b~c\r\nd"}, {.name = "n", .type = 2}}};
    // Two zentable statements stand around the style statement. The label name from the first must
    // survive the reading of the second.
    const Generated generated =
        fromDesc(description, "zentable(label.name=\"x~\"y\") style(type=label) zentable(processing=2)",
                 "select a, n from \"odd\"\"table\"");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("label.name=\"x~\"y\")"));
    // The select holds four quotes, two of them as the doubled pair inside the table name. Each
    // gets its own tilde, so the pair becomes ~"~" and none of them ends the retrieve value early.
    EXPECT_THAT(generated.text, HasSubstr("retrieve=\"select a, n from ~\"odd~\"~\"table~\"\""));

    const Generated tabular = fromDesc(description, "");
    ASSERT_TRUE(compiles(tabular.text));
    // One heading goes through all the escapes: the quote becomes ~", the tilde ~~ and the line
    // break ~r~n.
    EXPECT_THAT(tabular.text, HasSubstr("text=\"a~\"b~~c~r~nd\""));
    const fixtures::Report report{tabular.text, fixtures::hidden};
    // Describe quotes its answer and marks the quote inside.
    EXPECT_EQ(report.describe("a_t.text"), "\"a~\"b~c\r\nd\"");
}

TEST(FromDescription, AnEntryWithAnExpressionIsAComputedFieldAndKeepsTheIdsInStep) {
    Description description{
        {{.name = "a"}, {.name = "twice", .type = 2, .expression = "n * 2"}, {.name = "n", .type = 2}}};
    for (const char* style : {"", "style(type=form)", "style(type=label)", "style(type=group) group(1)"}) {
        const Generated generated = fromDesc(description, style);
        ASSERT_TRUE(compiles(generated.text)) << style;
        // A real column would be listed in the table statement with its name followed by dbname;
        // the computed one must not be.
        EXPECT_THAT(generated.text, Not(HasSubstr("name=twice dbname"))) << style;
        EXPECT_THAT(generated.text, HasSubstr("compute(band=")) << style;
        EXPECT_THAT(generated.text, HasSubstr("expression = \"n * 2\"")) << style;
        // The entry n is third in the list but gets id=2, because twice is written as a compute
        // and uses up no id. An id=3 would point behind the two columns of the table.
        EXPECT_THAT(generated.text, HasSubstr("column(band=detail id=2 ")) << style;
        EXPECT_THAT(generated.text, Not(HasSubstr("id=3 "))) << style;
        // The data row has values for the two real columns only, a = 'x' and n = 4. In row 1 twice
        // is then 4 * 2 = 8, which also shows that n received the second value.
        const fixtures::Report report{generated.text + "data('x', 4)", fixtures::hidden};
        EXPECT_EQ(report.describe("evaluate('twice', 1)"), "8") << style;
    }
}

TEST(FromDescription, TheGroupLayoutPutsItsColumnsInTheGroupHeader) {
    Description description{staff};
    const Generated generated =
        fromDesc(description, "style(type=group) group(2 newpage resetpagecount) title(\"Pay\")");
    ASSERT_TRUE(compiles(generated.text));
    // The words newpage and resetpagecount have no value in the style string and are written as
    // yes. The group is by dept, the second entry.
    EXPECT_THAT(generated.text, HasSubstr("newpage=yes resetpagecount=yes by=( \"dept\"))"));
    // The group's column leaves the detail for band header.1, while the title goes to the band
    // header of the whole report.
    EXPECT_THAT(generated.text, HasSubstr("\r\ncolumn(band=header.1 id=2 "));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(salary for group 1)\""));
    EXPECT_THAT(generated.text, HasSubstr("\r\nsummary("));
    EXPECT_THAT(generated.text, HasSubstr("text(band=header text=\"Pay\""));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"today()\""));

    // Column numbers outside the description are ignored; with none left the report is tabular.
    const Generated ignored = fromDesc(description, "style(type=group) group(0 9)");
    // With three entries, 0 lies below and 9 above the valid numbers 1 to 3, so no group level
    // remains.
    ASSERT_TRUE(compiles(ignored.text));
    EXPECT_THAT(ignored.text, Not(HasSubstr("group(")));
    EXPECT_THAT(ignored.text, HasSubstr("tabsequence=10 "));
}

TEST(FromDescription, TheCrosstabLayoutTotalsEachRowLevel) {
    // numrows=2 takes region and city, numvalues=2 takes sales and units. That uses up the four
    // entries, so numcolumns=1 has none of its own.
    Description description{
        {{.name = "region"}, {.name = "city"}, {.name = "sales", .type = 2}, {.name = "units", .type = 12}}};
    const char* style =
        "style(type=crosstab) crosstab(numrows=2 numvalues=2 numcolumns=1 computations=\"sum\" \"count\")";
    const Generated generated = fromDesc(description, style);
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("processing=4"));
    EXPECT_THAT(generated.text, HasSubstr("group(level=1 header.height=1 "));
    EXPECT_THAT(generated.text, HasSubstr("by=( \"region\"))"));
    // The expression holds string literals inside a quoted property, so their quotes carry tildes.
    // For a region named North the row would read "North Total".
    EXPECT_THAT(generated.text, HasSubstr("expression=\"region + ~\" Total~\"\" "));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"~\"Grand Total~\"\""));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(sales for group 1)\" "));
    // The computation for units is count, yet its totals are sums, since the counts of the single
    // rows have to be added up. The blank before the closing parenthesis is part of the text
    // compared; the total of sales for the group has none.
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(units for group 1 )\" "));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(sales for all )\" "));
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(units for all )\" "));
    EXPECT_THAT(generated.text, Not(HasSubstr("tabsequence")));

    // More row levels than entries, and names that are no computation, write what they can.
    const Generated odd =
        fromDesc(description, "style(type=crosstab) crosstab(numrows=9 numvalues=1 computations=\"median\")");
    // Nine row levels are asked of four entries, and median must not reach the text. The error is
    // not compared here, only shown if the text does not compile.
    ASSERT_TRUE(compiles(odd.text)) << odd.error;
    EXPECT_THAT(odd.text, Not(HasSubstr("median")));
}

TEST(FromDescription, WithoutADescriptionThereIsNothing) {
    // The entry is called directly, because fromDesc always passes a description.
    const fixtures::Heap heap;
    // Not even a word on the style, which is never read.
    for (const char* style : {"", "nonsense(a=1)"}) {
        // Filled anew for each style, so that both passes show the call emptying the buffer.
        char error[ZT_ERROR_TEXT_SIZE] = "untouched";
        EXPECT_EQ(ztSyntaxFromDesc(heap, 0, nullptr, nullptr, nullptr, style, error), nullptr);
        EXPECT_STREQ(error, "") << style;
    }
    // Heap and error buffer are null as well, so the call has to return without writing a message
    // through the null pointer.
    EXPECT_EQ(ztSyntaxFromDesc(nullptr, 0, nullptr, nullptr, nullptr, "", nullptr), nullptr);
}

TEST(FromDescription, AnArgumentListIsDeclared) {
    // Must stay alive during the call: get() returns a pointer into the object's own bytes.
    Arguments arguments{{"a", DbiArgNumber}, {"b", DbiArgString}};
    Description description{staff};
    const Generated generated =
        fromDesc(description, "", "select name, dept, salary from staff where id = :a", arguments.get());
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // The list is declared as given and in its order. The argument b is there although the select
    // uses only :a.
    EXPECT_THAT(generated.text, HasSubstr("arguments=((\"a\", number), (\"b\", string)))"));
}

}  // namespace

namespace {

struct Place {
    int x, y;
};

// Where the columns of a generated definition stand, by id.
std::vector<Place> columnPlaces(const std::string& text) {
    std::vector<Place> places;
    for (const std::string& column : statementsOf(text, "column")) {
        int id = 0, x = 0, y = 0;
        // sscanf returns the number of values it read, so 3 means that id, x and y were all found.
        // A column in another band, such as header.1, differs before the first number, gives 0 and
        // is left out. The id is read but not kept: the places follow the order of the statements,
        // and the tests index them that way.
        if (std::sscanf(column.c_str(), "column(band=detail id=%d x=\"%d\" y=\"%d\"", &id, &x, &y) == 3)
            places.push_back({x, y});
    }
    return places;
}

TEST(FromDescription, TheFormLayoutStartsANewRunAtTheVerticalSize) {
    Description description{staff};
    const std::vector<Place> oneRun = columnPlaces(fromDesc(description, "style(type=form)").text);
    // This has to be an ASSERT, since indexing a shorter vector would be undefined.
    ASSERT_EQ(oneRun.size(), 3u);
    // Without a vertical size the columns stand below each other: one x for all, and a y that
    // grows.
    EXPECT_EQ(oneRun[0].x, oneRun[2].x);
    EXPECT_LT(oneRun[0].y, oneRun[1].y);
    EXPECT_LT(oneRun[1].y, oneRun[2].y);

    // A vertical size below one row still takes one column into each run.
    const std::vector<Place> runs = columnPlaces(fromDesc(description, "style(type=form vertical_size=1)").text);
    ASSERT_EQ(runs.size(), 3u);
    // With one column to a run, the runs stand side by side: each begins at the same y, and x
    // grows from run to run.
    EXPECT_EQ(runs[0].y, runs[2].y);
    EXPECT_LT(runs[0].x, runs[1].x);
    EXPECT_LT(runs[1].x, runs[2].x);
}

}  // namespace

namespace {

TEST(FromDescription, ALongNameIsCutAtFortyCharacters) {
    Description description{{{.name = std::string(40, 'n')}}};
    // The forty letters fill name[0] to name[39], and the x lands where the terminator stood. The
    // generator has to stop by itself after 40 characters; otherwise the x and the bytes behind it
    // would end up in the name.
    ZtGenDescColumn& column = description.get()->columns[0];
    column.name[40] = 'x';  // no terminator
    const Generated generated = fromDesc(description, "");
    ASSERT_TRUE(compiles(generated.text));
    EXPECT_THAT(generated.text, HasSubstr(" name=" + std::string(40, 'n') + " dbname="));
}

// The members are strings that go into the text between quotes, and the face has quotes of its
// own, so it must come out escaped. The weight is 400: a font.weight of 700 in a result is not
// copied from here.
const ZtGenFontText boldItalic{.height = "-10",
                               .weight = "400",
                               .italic = "1",
                               .underline = "1",
                               .charset = "0",
                               .pitch = "2",
                               .family = "2",
                               .face = "Arial \"Narrow\""};
const ZtGenBackground opaque{.mode = "2", .color = "255"};

TEST(FromDescription, TheLookOfTheSourceReportIsKept) {
    // Text members belong to the headings, column members to the columns. Colours and borders
    // differ between the two, 65280 and 2 against 16711680 and 5, so a mix-up would show; font and
    // background are shared.
    const ZtGenSource source{.textFont = &boldItalic,
                             .textBackground = &opaque,
                             .textColor = "65280",
                             .textBorder = "2",
                             .columnFont = &boldItalic,
                             .columnBackground = &opaque,
                             .columnColor = "16711680",
                             .columnBorder = "5"};
    // Only the pointer to source is stored, so source has to live until the text is generated.
    Description description{staff, &source};
    const Generated generated = fromDesc(description, "style(type=grid)");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    EXPECT_THAT(generated.text, HasSubstr("font.face=\"Arial ~\"Narrow~\"\" font.height=\"-10\" font.weight=\"400\" "
                                          "font.charset=\"0\" font.pitch=\"2\" font.family=\"2\" font.underline=\"1\""
                                          "font.italic=\"1\" edit.autoselect=yes"));
    EXPECT_THAT(generated.text, HasSubstr(" background.mode=\"2\" background.color=\"255\" color =\"16711680\" "
                                          "border =\"5\" "));
    EXPECT_THAT(generated.text, HasSubstr("alignment=\"2\"  background.mode=\"2\" background.color=\"255\" "
                                          "color =\"65280\" border =\"2\" "));
}

TEST(FromDescription, ARebuiltCrosstabKeepsTheLookOfItsObjects) {
    ZtColumnInfo column{};
    column.format = "#,##0";
    column.font = boldItalic;
    column.background = opaque;
    column.color = "255";
    column.width = "3000";
    column.alignment = "1";
    column.border = "2";
    column.editStyle = 16;  // a child report whose columns are no bare names
    column.dropDownName = "d_child";
    column.displayColumn = "a b";
    column.dataColumn = "id";
    ZtComputeInfo compute{};
    compute.font = boldItalic;
    compute.y = "7";
    compute.height = "40";
    compute.width = "2000";
    compute.format = "0.00";
    // The number says what the pointer refers to: 0 goes with the column, 1 with the compute.
    const ZtGenCrosstabInfo asColumn{&column, 0}, asCompute{&compute, 1};
    Description description{
        {{.name = "region", .crosstab = &asColumn},
         {.name = "sales", .type = 2, .expression = "sum(amount for crosstab)", .crosstab = &asCompute}}};
    const Generated generated =
        fromDesc(description, "style(type=crosstab) crosstab(numrows=1 numvalues=1 numcolumns=1 computations=\"sum\")");
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // Without a position of its own, the column takes the layout's.
    EXPECT_THAT(generated.text, HasSubstr("column(band=detail id=1 x=\""));
    // The display column that is no bare name is left out, the rest of the style stays.
    EXPECT_THAT(generated.text, HasSubstr("width=\"3000\" format=\"#,##0\" ddzt.name=d_child ddzt.datacolumn=id "
                                          "ddzt.percentwidth=0 ddzt.limit=0 ddzt.allowedit=no ddzt.useasborder=no "
                                          "ddzt.case=any font.face="));
    EXPECT_THAT(generated.text, Not(HasSubstr("a b")));
    EXPECT_THAT(generated.text, HasSubstr("y=\"7\" height=\"40\"  width= \"2000\" format=\"0.00\" "));
    // Both fonts passed in have a weight of 400, so this one comes from the generator.
    EXPECT_THAT(generated.text, HasSubstr("font.weight=\"700\" "));
    // The grand total is built on the entry's name, sales, and not on the amount in its
    // expression.
    EXPECT_THAT(generated.text, HasSubstr("expression=\"sum(sales for all )\" "));
}

}  // namespace

namespace {

TEST(FromDescription, TheSourceReportGivesUnitsColourAndBandHeights) {
    ZtInstance* earlier = fixtures::compileReport(
        "zentable(units=1 color=255) header(height=40) detail(height=30) summary(height=25) "
        "table(column=(name=a dbname='a' type=char(5)))");
    ASSERT_NE(earlier, nullptr);
    const ZtGenSource source{.report = earlier};
    Description description{staff, &source};
    const Generated generated = fromDesc(description, "style(type=grid)");
    // The source report is read during fromDesc and must not be freed before that. Afterwards it
    // can go, as Generated holds its own copy of the text.
    ztFree(earlier);
    ASSERT_TRUE(compiles(generated.text)) << generated.error;
    // Units and colour come from the earlier report, since the style string has no zentable
    // statement.
    EXPECT_THAT(generated.text, HasSubstr("zentable(units=1 timer_interval=0 color=255 "));
    EXPECT_THAT(generated.text, HasSubstr("\r\nheader(height=40)\r\ndetail(height=30)"));
}

}  // namespace

namespace {

TEST(FromDescription, MoreThanAThousandColumnsAreRefused) {
    // One more than the limit, so this is the smallest count that is refused.
    std::vector<Entry> entries(1001);
    for (size_t index = 0; index < entries.size(); ++index) entries[index].name = "c" + std::to_string(index);
    Description description{entries};
    const Generated generated = fromDesc(description, "");
    EXPECT_FALSE(generated.made);
    EXPECT_EQ(generated.error, "Cannot generate Zentable with more than 1000 columns.");

    entries.pop_back();
    // A second Description is needed: the constructor has copied the entries into its block, so
    // the first still counts 1001. This one has exactly 1000, the largest count that is accepted.
    Description largest{entries};
    EXPECT_TRUE(compiles(fromDesc(largest, "style(type=grid)").text));
}

}  // namespace

namespace {

// The width of the first statement of that kind.
int firstWidth(const std::string& text, std::string_view kind) {
    // With no such statement at() throws, which fails the test instead of reading behind the
    // vector.
    const std::string statement = statementsOf(text, kind).at(0);
    // The 7 skips width=" with its opening quote, and stoi stops at the closing one: width="120"
    // gives 120. The statement has to have a width.
    return std::stoi(statement.substr(statement.find("width=\"") + 7));
}

TEST(FromDescription, TheGridWidensAColumnToItsHeading) {
    Description description{{{.name = "x", .length = 1, .heading = "A much longer heading"}}};
    const std::string grid = fromDesc(description, "style(type=grid)").text;
    // In the grid the column of length 1 is as wide as its heading of 21 characters; in the
    // tabular layout it stays narrower.
    EXPECT_EQ(firstWidth(grid, "column"), firstWidth(grid, "text"));
    const std::string tabular = fromDesc(description, "").text;
    EXPECT_LT(firstWidth(tabular, "column"), firstWidth(tabular, "text"));
}

}  // namespace

namespace {

TEST(FromDescription, ANameThatIsNoBareWordNamesItsObjectsByItsPlace) {
    // Written without quotes, the second name would end at its blank and the rest would read as a
    // property, key=yes. The objects are therefore named column_0002, after the entry's place, and
    // only the quoted dbname keeps the real name.
    const std::vector<Entry> entries = {{.name = "id"}, {.name = "a key=yes", .type = 2}};
    for (const char* style : {"", "style(type=form)", "style(type=label)", "style(type=group) group(2)",
                              "style(type=crosstab) crosstab(numrows=1 numvalues=1 computations=\"sum\")"}) {
        Description description{entries};
        const Generated generated = fromDesc(description, style);
        ASSERT_TRUE(compiles(generated.text)) << style;
        EXPECT_THAT(generated.text, HasSubstr(" name=column_0002 dbname=\"a key=yes\")")) << style;
        // The blank after yes matters: in the dbname a quote follows, so the name inside its
        // quotes does not count as a match.
        EXPECT_THAT(generated.text, Not(HasSubstr("key=yes ")));
    }
}

}  // namespace
