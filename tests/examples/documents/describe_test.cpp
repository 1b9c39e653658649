// What the pages say of Describe's answers for what a report does not set, and of quoted values in a Modify.
#include <gmock/gmock.h>

#include "fixtures/report.h"

using namespace fixtures;

namespace {

// A column has a code table when its table column has values, and also, empty, when its edit style reads one: a
// drop-down, or an edit box or edit mask with its codetable option. Only a column without one answers "?".
TEST(Describe, ValuesAnswersAnEmptyTextForAnEmptyCodeTable) {
    const struct {
        const char* values;
        const char* style;
        const char* answer;
    } cases[] = {
        {"", "", "?"},
        {"", "editmask.mask='###'", "?"},
        {"", "edit.codetable=yes", ""},
        {"", "editmask.mask='###' editmask.codetable=yes", ""},
        {"", "ddlb.allowedit=yes", ""},
        {"values='Open~tO/On hold~tH/'", "", "Open\tO/On hold\tH"},
    };
    for (const auto& [values, style, answer] : cases) {
        SCOPED_TRACE(std::string{values} + " " + style);
        const Report report{std::string{"detail(height=20) table(column=(type=char(10) name=status dbname='status' "} +
                                values + ")) column(band=detail id=1 x='0' y='0' width='80' height='20' " + style + ")",
                            hidden};
        EXPECT_EQ(report.describe("status.values"), answer);
        EXPECT_EQ(report.describe("status.validation"), "?");
    }
}

// #n reads table column n and the first object that shows it: #n.name is the object's own name, or the column's
// name when the object has none, and the table column's names answer as they do for the column's name.
TEST(Describe, ANumberedColumnAnswersItsTableColumnAndItsObject) {
    const Report report{
        "detail(height=20) table(column=(type=char(10) name=region dbname='sales.region' key=yes)"
        " column=(type=decimal(2) name=qty dbname='qty' initial='1'))"
        " column(band=detail id=1 x='0' y='0' width='80' height='20')"
        " column(band=detail id=2 name=amount x='90' y='0' width='80' height='20' tabsequence=10)",
        hidden};
    EXPECT_EQ(report.describe("#1.name #1.id #1.coltype #1.dbname #1.key #1.x #1.tabsequence"),
              "region\n1\nchar(10)\nsales.region\nyes\n0\n0");
    EXPECT_EQ(report.describe("#2.name #2.coltype #2.initial #2.x #2.tabsequence qty.x amount.x"),
              "amount\ndecimal(2)\n1\n90\n10\n?\n90");
}

// A backslash is plain as it stands; a tilde makes the next character plain. Describe writes the name as a
// definition quotes it, with a tilde before each backslash, tilde and double quote.
TEST(ModifyValues, ABackslashIsPlainAndATildeMakesTheNextCharacterPlain) {
    const struct {
        const char* value;
        const char* described;
    } cases[] = {
        {R"('Z:\dir\file.ps')", R"(Z:~\dir~\file.ps)"},
        {R"('Z:~\dir~\file.ps')", R"(Z:~\dir~\file.ps)"},
        {R"('Z:\PROGRA~~1\a.ps')", R"(Z:~\PROGRA~~1~\a.ps)"},
        {R"('Z:\it~'s.ps')", R"(Z:~\it's.ps)"},
        {R"('Z:\a"b.ps')", R"(Z:~\a~"b.ps)"},
    };
    Report report{"detail(height=20) table(column=(type=long name=n dbname=\"n\"))", hidden};
    for (const auto& [value, described] : cases) {
        EXPECT_EQ(report.modify(std::string{"zentable.print.filename="} + value), "") << value;
        EXPECT_EQ(report.describe("zentable.print.filename"), described) << value;
    }
}

}  // namespace

namespace {

// An attribute that holds an expression answers the expression's text as the definition gave it: as it stands, or
// between double quotes with a tilde before each double quote alone when it holds a tab (a value~texpression
// attribute always does). A backslash and a tilde stay as they are. Modify takes a quoted answer back once each
// tilde that is not before a double quote is doubled, and a plain one between quotes.
TEST(Describe, AnExpressionAttributeIsAnsweredAsItsTextWithATildeBeforeEachDoubleQuoteOnly) {
    const struct {
        const char* format;  // as the definition writes it, between double quotes
        const char* described;
    } cases[] = {
        {R"(#,##0.00)", R"(#,##0.00)"},
        {R"(#,##0.00~tif(currency = 'USD', '\$#,##0.00', '#,##0.00 \E\U\R'))",
         "\"#,##0.00\tif(currency = 'USD', '\\$#,##0.00', '#,##0.00 \\E\\U\\R')\""},
        {R"(#,##0.00~tif(currency = ~"USD~", '[red]0', '0'))", "\"#,##0.00\tif(currency = ~\"USD~\", '[red]0', '0')\""},
        {R"(#,##0.00~tif(currency = 'USD', 'a~~~~b', '0'))", "\"#,##0.00\tif(currency = 'USD', 'a~~b', '0')\""},
    };
    for (const auto& [format, described] : cases) {
        SCOPED_TRACE(format);
        Report report{std::string{"detail(height=20) table(column=(type=number name=price dbname=\"price\")"
                                  " column=(type=char(3) name=currency dbname=\"currency\"))"
                                  " data(12.5, 'USD', 12.5, 'EUR')"
                                  " column(band=detail id=1 x=\"0\" y=\"0\" width=\"120\" height=\"16\" format=\""} +
                          format + "\")",
                      hidden};
        const std::string answer = report.describe("price.format");
        EXPECT_EQ(answer, described);
        const std::string shown = report.describe("zentable.data.htmltable");
        std::string back = answer.front() == '"' ? "" : "'";
        for (size_t i = 0; i < answer.size(); ++i) {
            back += answer[i];
            if (answer[i] == '~' && (i + 1 == answer.size() || answer[i + 1] != '"')) back += '~';
        }
        if (answer.front() != '"') back += "'";
        EXPECT_EQ(report.modify("price.format=" + back), "");
        EXPECT_EQ(report.describe("price.format"), described);
        EXPECT_EQ(report.describe("zentable.data.htmltable"), shown);
    }
}

}  // namespace

namespace {

// One object of each kind, and the names a host most often reads and sets on them.
const char* const everyKind =
    "zentable(units=1) header(height=40) detail(height=60)"
    "table(column=(type=long name=id dbname=\"id\") column=(type=char(10) name=city dbname=\"city\")) data(1, \"Oslo\")"
    "text(band=header name=heading text=\"City\" x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "column(band=detail id=2 name=city x=\"2\" y=\"2\" width=\"60\" height=\"16\")"
    "compute(band=detail name=twice expression=\"id * 2\" x=\"70\" y=\"2\" width=\"60\" height=\"16\")"
    "rectangle(band=detail name=box x=\"140\" y=\"2\" width=\"20\" height=\"16\")"
    "ellipse(band=detail name=ring x=\"170\" y=\"2\" width=\"20\" height=\"16\")"
    "line(band=detail name=rule x1=\"0\" y1=\"40\" x2=\"200\" y2=\"40\")"
    "bitmap(band=header name=logo filename=\"logo.bmp\" x=\"200\" y=\"2\" width=\"30\" height=\"30\")"
    "graph(band=foreground name=chart x=\"250\" y=\"0\" width=\"100\" height=\"60\" category=\"city\" "
    "values=\"sum(id for graph)\")";

}  // namespace

// For each object, which names Describe reads (D) and Modify sets (M). A name that the kind does not have answers `!`
// from Describe, and "incorrect syntax." from Modify; so does `band`, which no Modify changes.
TEST(Describe, TheNamesEachKindOfObjectTakes) {
    const std::pair<const char*, const char*> names[] = {{"band", "summary"},
                                                         {"x", "5"},
                                                         {"width", "50"},
                                                         {"x1", "5"},
                                                         {"text", "'New'"},
                                                         {"filename", "'b.bmp'"},
                                                         {"expression", "'id * 3'"},
                                                         {"visible", "0"}};
    std::vector<std::string> kinds;
    for (const char* object : {"heading", "city", "twice", "box", "ring", "rule", "logo", "chart"}) {
        Report report{everyKind};
        std::string line = object;
        for (const auto& [name, value] : names) {
            const std::string request = std::string{object} + "." + name;
            const std::string before = report.describe(request);
            const std::string error = report.modify(request + "=" + value);
            const bool read = before != "!";
            const bool set = error.empty() && report.describe(request) != before;
            EXPECT_EQ(error.empty(), set) << request << " " << error;
            if (!error.empty()) {
                EXPECT_NE(error.find(": incorrect syntax."), std::string::npos) << request;
            }
            line += std::string{" "} + name + (read ? set ? " DM" : " D" : " -");
        }
        kinds.push_back(line);
    }
    EXPECT_THAT(kinds,
                testing::ElementsAre("heading band D x DM width DM x1 - text DM filename - expression - visible DM",
                                     "city band D x DM width DM x1 - text - filename - expression - visible DM",
                                     "twice band D x DM width DM x1 - text - filename - expression DM visible DM",
                                     "box band D x DM width DM x1 - text - filename - expression - visible DM",
                                     "ring band D x DM width DM x1 - text - filename - expression - visible DM",
                                     "rule band D x - width - x1 DM text - filename - expression - visible DM",
                                     "logo band D x DM width DM x1 - text - filename DM expression - visible DM",
                                     "chart band D x DM width DM x1 - text - filename - expression - visible DM"));
}

namespace {

// A host that lists the table's columns reads their count, then each column's name and type by number;
// zentable.objects lists objects, computed fields and texts among them.
TEST(Describe, AHostListsTheColumnsByTheirCountAndNumbers) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=long name=id dbname='id')"
        " column=(type=char(10) name=who dbname='who') column=(type=date name=born dbname='born'))"
        " column(band=detail id=2 x='0' y='0' width='60' height='16')"
        " compute(band=detail name=age expression='year(born)' x='70' y='0' width='60' height='16')"
        " text(band=header name=t text='Who' x='0' y='0' width='60' height='16')"};
    EXPECT_EQ(report.describe("zentable.column.count"), "3");
    EXPECT_EQ(report.describe("#1.name #2.name #3.name"), "id\nwho\nborn");
    EXPECT_EQ(report.describe("#4.name"), "!");
    EXPECT_EQ(report.describe("#1.coltype #2.coltype #3.coltype"), "long\nchar(10)\ndate");
    EXPECT_EQ(report.describe("zentable.objects"), "id\tborn\tt\twho\tage");
}

// A name that the object does not have, such as a computed field's dbname, ends the request: the answers before it
// stand, `!` follows them directly, and the items after it are not read.
TEST(Describe, ANameTheObjectDoesNotHaveEndsTheRequest) {
    const Report report{
        "zentable(units=1) detail(height=20) table(column=(type=date name=due dbname='due')) data(2026-05-10)"
        " compute(band=detail name=overdue expression='daysafter(due, today())' x='0' y='0' width='60' height='16')"};
    EXPECT_EQ(report.describe("overdue.coltype"), "number");
    EXPECT_EQ(report.describe("overdue.dbname overdue.coltype"), "!");
    EXPECT_EQ(report.describe("overdue.coltype overdue.dbname zentable.units"), "number!");
    EXPECT_EQ(report.describe("overdue.attributes").find("dbname"), std::string::npos);
    EXPECT_EQ(report.describe("due.dbname due.coltype"), "due\ndate");
}

}  // namespace

// A text's `text`, a font's face and a format are answered bare, with none of the quotes that the definition put
// around them.
TEST(Describe, ATextAFaceAndAFormatAreAnsweredWithoutQuotes) {
    const Report report{
        "zentable(units=1) header(height=20) detail(height=20)"
        "table(column=(type=number name=price dbname=\"price\")) data(12.5)"
        "text(band=header name=price_t text=\"Unit price\" font.face=\"Courier New\""
        " x=\"0\" y=\"0\" width=\"80\" height=\"16\")"
        "text(band=header name=said text=\"It's ~\"new~\"\" x=\"90\" y=\"0\" width=\"80\" height=\"16\")"
        "column(band=detail id=1 format=\"#,##0.00\" x=\"0\" y=\"0\" width=\"80\" height=\"16\")",
        hidden};
    EXPECT_EQ(report.describe("price_t.text"), "Unit price");
    EXPECT_EQ(report.describe("price_t.font.face"), "Courier New");
    EXPECT_EQ(report.describe("price.format"), "#,##0.00");
    EXPECT_EQ(report.describe("said.text"), "It's \"new\"");
}
