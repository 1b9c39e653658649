// Nested reports on a real database, as a host sees them: printed, saved and loaded, and in composite reports.
#include <gmock/gmock.h>

#include "../../zentable/persistence/compound.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/intl.h"
#include "fixtures/printout.h"
#include "nested.h"

using namespace nested_test;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

HWND childOf(const Report& composite, const char* name) {
    return reinterpret_cast<HWND>(composite.send(ZTM_GETCHILD, 0, name));
}

class OnDatabase : public WithLibrary {
protected:
    Report& retrieved(Report& report) const {
        EXPECT_EQ(ztSetTrans(report, database), ZT_OK);
        EXPECT_EQ(report.retrieve(), 3);
        return report;
    }
    // Defined with the tests that use it.
    ZtInstance* inTwoColumns() const;

    const fixtures::Database database{company};
};

// On paper a report pixel is three quarters of a point.
constexpr double pointsPerPixel = 0.75;

const std::string byDepartment = "Sales Staff Ann Bob Works Staff Cy Stock Staff Dee Eve Flo";

TEST_F(OnDatabase, EachDepartmentShowsItsOwnEmployees) {
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), {.width = 500, .height = 400}};
    retrieved(report);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("nested_departments");
    const fixtures::Printout printout{report};
    EXPECT_EQ(printout.result, 0);
    EXPECT_THAT(printout.sheets(), ElementsAre(byDepartment));
    printout.save("nested_departments");
}

// An auto-sized child grows its row only when the detail band grows too. In a band of a fixed height each child
// takes the room down to the bottom of its row and is cut there: 30 pixels leave the employees after the first
// unprinted, 80 hold all three of the third department, beyond the child's 40.
TEST_F(OnDatabase, AGrowingChildGrowsItsRowOnlyInAGrowingDetailBand) {
    save("emps", employees());
    std::string fixedBand = departments(nestedEmployees());
    fixedBand.replace(fixedBand.find("detail(height=30 height.autosize=yes)"), 37, "detail(height=30)");
    const std::pair<std::string, std::string> cases[] = {
        {departments(nestedEmployees()), byDepartment},
        {fixedBand, "Sales Staff Ann Works Staff Cy Stock Staff Dee"},
        {std::string{fixedBand}.replace(fixedBand.find("detail(height=30)"), 17, "detail(height=80)"), byDepartment},
    };
    for (const auto& [definition, printed] : cases) {
        SCOPED_TRACE(definition);
        Report report{parent(definition), fixtures::hidden};
        retrieved(report);
        const fixtures::Printout printout{report};
        EXPECT_EQ(printout.result, 0);
        EXPECT_THAT(printout.sheets(), ElementsAre(printed));
    }
}

// Also when nothing was painted, and when no height depends on the children.
TEST_F(OnDatabase, AReportFileKeepsTheRowsOfEveryOccurrence) {
    save("emps", employees());
    std::string fixed = departments(nestedEmployees());
    for (size_t at; (at = fixed.find(" height.autosize=yes")) != fixed.npos;) fixed.erase(at, 20);
    fixed.replace(fixed.find("detail(height=30"), 16, "detail(height=80");
    fixed.replace(fixed.find("height='40'"), 11, "height='76'");
    for (const std::string& definition : {departments(nestedEmployees()), fixed}) {
        SCOPED_TRACE(definition);
        Report report{parent(definition), fixtures::hidden};
        retrieved(report);
        const CompoundFile file{folder};
        ASSERT_EQ(report.send(ZTM_SAVEAS, 12, file.name.c_str()), 3);

        EXPECT_THAT(file.read(L"neststg/datanest_1_1_1"), HasSubstr("Bob"));
        EXPECT_THAT(file.read(L"neststg/datanest_1_1_1"), Not(HasSubstr("Cy")));
        EXPECT_THAT(file.read(L"neststg/datanest_2_1_1"), HasSubstr("Cy"));
        EXPECT_THAT(file.read(L"neststg/datanest_3_1_1"), HasSubstr("Flo"));

        database.run("delete from emp");
        const Report loaded{ztLoadFile(file, nullptr), fixtures::hidden};
        EXPECT_EQ(ztLoadData(file, loaded), 0);
        EXPECT_THAT(fixtures::Printout{loaded}.sheets(), ElementsAre(byDepartment));
        database.run(company.substr(company.find("insert into emp")));
    }
}

TEST_F(OnDatabase, ACancelledParentRetrieveLeavesTheChildrenEmpty) {
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), fixtures::hidden};
    ztSetTrans(report, database);
    report.on(ZT_EVENT_RETRIEVE_ROW, [&](const ZtNotifyArgs&) { return ztDBCancel(report), 0; });
    EXPECT_EQ(report.send(ZTM_RETRIEVE, 1), 1);
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Sales Staff"));
}

// A composite report has one row, which holds its nested reports.
std::string composite(const std::string& nested) {
    return "release 5; zentable(units=1 color=16777215 processing=5) header(height=0) detail(height=300) "
           "footer(height=0) table(" +
           column("amount", "number") + column("label", "char(20)") + column("day", "date") +
           ") data(2.5, null, 1949-03-01) " + nested;
}

// A composite report whose detail band grows with an auto-sized nested report of the employees of a department.
std::string growingComposite(const std::string& department, const std::string& more = "") {
    std::string definition = composite("report(band=detail name=staff dataobject='emps' nest_arguments=((\"" +
                                       department + "\")) height.autosize=yes" + more + at(10, 10, 200, 100) + ")");
    return definition.replace(definition.find("detail(height=300)"), 18, "detail(height=300 height.autosize=yes)");
}

TEST_F(OnDatabase, ACompositeReportAnswersItsChildrensWindows) {
    save("emps", employees());
    save("all", employees("select id, name from emp order by id"));
    Report report{parent(composite("report(band=detail name=first dataobject='emps' nest_arguments=((\"3\"))" +
                                   at(10, 10, 200, 100) +
                                   ") report(band=detail name=second dataobject='all' nest_arguments=((\"0\"))" +
                                   at(250, 10, 200, 130) + ")")),
                  {.width = 500, .height = 400}};
    ztSetTrans(report, database);
    const HWND first = childOf(report, "first");
    const HWND second = childOf(report, "second");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(SendMessageA(first, ZTM_ROWCOUNT, 0, 0), 3);
    EXPECT_EQ(SendMessageA(second, ZTM_ROWCOUNT, 0, 0), 6);
    EXPECT_EQ(namesIn(first), "Dee Eve Flo");
    InvalidateRect(report, nullptr, TRUE);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("nested_composite");
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Staff Staff Dee Ann Eve Bob Flo Cy Dee Eve Flo"));
}

// On its last page a child that grows with its rows ends with its footer: at the bottom of the page in a composite
// report, or right under its rows when it trails its footer.
TEST_F(OnDatabase, ACompositeReportPutsTheLastFooterOfAChildAtTheBottomOfThePage) {
    save("emps", employeesWithFooter());
    for (const bool trails : {false, true}) {
        Report report{parent(growingComposite("3", trails ? " trail_footer=yes" : "")), fixtures::hidden};
        ztSetTrans(report, database);
        const fixtures::Printout printout{report};
        printout.save(trails ? "nested_trailing_footer" : "nested_footer_at_bottom");
        const std::vector<fixtures::PrintedSheet> sheets = printout.placedWords();
        ASSERT_EQ(sheets.size(), 1u) << trails;
        const fixtures::PrintedWord* last = sheets[0].find("Flo");
        const fixtures::PrintedWord* end = sheets[0].find("End");
        ASSERT_TRUE(last && end) << trails;
        if (trails) {
            EXPECT_GT(end->top, last->bottom);
            EXPECT_LT(end->top - last->bottom, 16);  // a row is about 13 points high
        } else {
            EXPECT_GT(end->bottom, sheets[0].height - 36);  // within the bottom margin's half inch
            EXPECT_LT(end->bottom, sheets[0].height);
        }
    }
}

TEST_F(OnDatabase, ArgumentsKeepTheirFractionTheirCenturyAndTheirNull) {
    const fixtures::Intl comma{{"sDecimal", ","}, {"sThousand", "."}, {"sShortDate", "d.m.yy"}};
    save("echo", "release 5; zentable(units=1) detail(height=18) table(" + column("n", "number") +
                     column("t", "char(20)") + column("w", "date") +
                     "retrieve=\"select :n, :t, :w\" arguments=(('n', number), ('t', string), ('w', date)))");
    Report report{parent(composite("report(band=detail name=echo dataobject='echo'"
                                   " nest_arguments=((\"amount\"), (\"label\"), (\"day\"))" +
                                   at(10, 10, 200, 100) + ")")),
                  fixtures::hidden};
    ztSetTrans(report, database);
    const HWND echo = childOf(report, "echo");
    ASSERT_TRUE(echo);
    ASSERT_EQ(SendMessageA(echo, ZTM_ROWCOUNT, 0, 0), 1);
    double amount = 0;
    EXPECT_EQ(ztGetItemDouble(echo, 1, 1, &amount, ZT_BUFFER_PRIMARY, 0), ZT_OK);
    EXPECT_EQ(amount, 2.5);
    char* answer = ztDescribe(echo, "evaluate('string(year(w)) + if(isnull(t), \"null\", t)', 1)");
    ASSERT_TRUE(answer);
    EXPECT_STREQ(answer, "1949null");
    ztStgFree(echo, answer);
}

}  // namespace

namespace {

std::string manyEmployees(int count) {
    std::string statements = "insert into emp values ";
    for (int i = 1; i <= count; ++i) {
        statements += (i > 1 ? ", (" : "(") + std::to_string(100 + i) + ", 2, 'w" + std::to_string(i) + "')";
    }
    return statements;
}

// The words of all sheets, after checking that each of the many employees is printed once.
std::string eachNameOnce(const std::vector<std::string>& sheets, int count) {
    std::string all;
    for (const std::string& sheet : sheets) all += sheet + " ";
    for (int i = 1; i <= count; ++i) {
        const std::string name = " w" + std::to_string(i) + " ";
        const size_t first = all.find(name);
        EXPECT_NE(first, all.npos) << name;
        EXPECT_EQ(all.find(name, first + 1), all.npos) << name;
    }
    return all;
}

TEST_F(OnDatabase, AChildLongerThanAPageGoesOnOnTheNextWithItsHeader) {
    database.run(manyEmployees(70));
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), fixtures::hidden};
    retrieved(report);
    const fixtures::Printout printout{report};
    printout.save("nested_pages");
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 3u);
    const std::string all = eachNameOnce(sheets, 70);
    EXPECT_THAT(sheets[1], testing::StartsWith("Works Staff Cy w1 "));
    EXPECT_THAT(sheets[2], testing::StartsWith("Staff w"));
    EXPECT_THAT(all, HasSubstr("w70 Stock Staff Dee Eve Flo"));
}

// A composite report that grows with a child of the employees of department 2 in two newspaper columns.
ZtInstance* OnDatabase::inTwoColumns() const {
    std::string snaking = employees();
    snaking.replace(snaking.find("units=1"), 7, "units=1 print.columns=2 print.columns.width=150");
    save("emps", snaking);
    return parent(growingComposite("2"));
}

// The second column goes on from the last row of the first, under the header again.
TEST_F(OnDatabase, AChildThatGrowsWithItsRowsPrintsInItsNewspaperColumns) {
    database.run(manyEmployees(79));
    Report report{inTwoColumns(), fixtures::hidden};
    ztSetTrans(report, database);
    const fixtures::Printout printout{report};
    printout.save("nested_grown_columns");
    ASSERT_EQ(printout.sheets().size(), 1u);
    eachNameOnce(printout.sheets(), 79);
    const fixtures::PrintedSheet sheet = printout.placedWords()[0];
    const auto count = std::ranges::count(sheet.words, std::string{"Staff"}, &fixtures::PrintedWord::text);
    EXPECT_EQ(count, 2);
    const fixtures::PrintedWord* first = sheet.find("Cy");
    const fixtures::PrintedWord* last = sheet.find("w79");
    ASSERT_TRUE(first && last);
    EXPECT_NEAR(last->left - first->left, 150 * pointsPerPixel, 2);
    // The first column is filled first, as far as the page leaves room above the space that the band keeps below the
    // child: the printer's page ends 10.5 inches below its top, a quarter of an inch below the sheet's top edge, and
    // the band keeps 190 below the child. No further row of 18 would fit there.
    double firstEnds = 0;
    for (const fixtures::PrintedWord& word : sheet.words) {
        if (std::abs(word.left - first->left) < 2) firstEnds = std::max(firstEnds, word.top);
    }
    const double room = 18 + 10.5 * 72 - (300 - 110) * pointsPerPixel;
    EXPECT_LT(firstEnds, room);
    EXPECT_GT(firstEnds + 2 * 18 * pointsPerPixel, room);
    EXPECT_LE(last->top, firstEnds + 1);
}

// A child whose rows do not fit in its columns on one page goes on over the next pages, losing none of its rows.
TEST_F(OnDatabase, AChildThatGrowsBeyondItsColumnsPrintsEveryRow) {
    database.run(manyEmployees(200));
    Report report{inTwoColumns(), fixtures::hidden};
    ztSetTrans(report, database);
    const std::vector<std::string> sheets = fixtures::Printout{report}.sheets();
    EXPECT_GT(sheets.size(), 1u);
    eachNameOnce(sheets, 200);
}

TEST_F(OnDatabase, AChildLongerThanAPageEndsEachPageWithItsFooter) {
    database.run(manyEmployees(70));
    save("emps", employeesWithFooter());
    Report report{parent(departments(nestedEmployees())), fixtures::hidden};
    retrieved(report);
    const fixtures::Printout printout{report};
    printout.save("nested_page_footers");
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 3u);
    const std::string all = eachNameOnce(sheets, 70);
    EXPECT_THAT(sheets[0], testing::EndsWith("Bob End"));
    EXPECT_THAT(sheets[1], testing::StartsWith("Works Staff Cy w1 "));
    EXPECT_THAT(sheets[1], testing::EndsWith(" w52 End"));
    EXPECT_THAT(sheets[2], testing::StartsWith("Staff w"));
    EXPECT_THAT(sheets[2], HasSubstr("w70 End Stock Staff Dee Eve Flo End"));
}

}  // namespace

namespace {

TEST_F(OnDatabase, NestedReportsOutsideTheDetailBandAndDeeperThanOneLevel) {
    save("emps", employees());
    save("depts", departments(nestedEmployees()));
    const std::string everyone =
        "report(band=summary name=everyone dataobject='depts' height.autosize=yes" + at(4, 2, 400, 200) + ")";
    Report report{
        parent("release 5; zentable(units=1 color=16777215) header(height=30) detail(height=20)"
               " summary(height=200) footer(height=0) table(" +
               column("id", "long") + column("name", "char(20)") + fromDatabase + ") column(band=detail id=2" +
               at(4, 2, 120, 16) + arial + ") report(band=header name=top dataobject='emps' nest_arguments=((\"id\"))" +
               at(200, 0, 200, 30) + ") " + everyone),
        {.width = 500, .height = 500}};
    retrieved(report);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("nested_bands");
    EXPECT_THAT(fixtures::Printout{report}.sheets(),
                ElementsAre("Staff Ann Sales Works Stock Sales Staff Ann Bob Works Staff Cy Stock Staff Dee Eve Flo"));
}

}  // namespace

namespace {

// The footer of each printed page shows the occurrence of the last row on that page.
TEST_F(OnDatabase, AFooterOnEveryPageShowsTheChildOfItsLastRow) {
    std::string more;
    for (int id = 4; id <= 12; ++id) {
        more += "insert into dept values (" + std::to_string(id) + ", 'd" + std::to_string(id) + "');";
        more += "insert into emp values (" + std::to_string(id + 10) + ", " + std::to_string(id) + ", 'e" +
                std::to_string(id) + "');";
    }
    database.run(more);
    save("emps", employees());
    Report report{parent("release 5; zentable(units=1 color=16777215) header(height=0) detail(height=250)"
                         " footer(height=80) table(" +
                         column("id", "long") + column("name", "char(20)") + fromDatabase +
                         ") column(band=detail id=2" + at(4, 4, 120, 16) + arial +
                         ") report(band=footer name=last dataobject='emps' nest_arguments=((\"id\"))" +
                         at(200, 0, 200, 78) + ")"),
                  fixtures::hidden};
    EXPECT_EQ(ztSetTrans(report, database), ZT_OK);
    EXPECT_EQ(report.retrieve(), 12);
    const fixtures::Printout printout{report};
    printout.save("nested_footers");
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_GE(sheets.size(), 2u);
    const std::vector<std::string> departments = {"Sales", "Works", "Stock", "d4",  "d5",  "d6",
                                                  "d7",    "d8",    "d9",    "d10", "d11", "d12"};
    const std::vector<std::string> staff = {"Ann Bob", "Cy", "Dee Eve Flo", "e4",  "e5",  "e6",
                                            "e7",      "e8", "e9",          "e10", "e11", "e12"};
    size_t row = 0;
    for (const std::string& sheet : sheets) {
        SCOPED_TRACE(sheet);
        size_t last = row;
        while (last < departments.size() && sheet.find(departments[last] + " ") != sheet.npos) ++last;
        ASSERT_GT(last, row);
        EXPECT_THAT(sheet + " ", HasSubstr("Staff " + staff[last - 1] + " "));
        for (size_t other = 0; other < staff.size(); ++other) {
            if (other != last - 1) {
                EXPECT_THAT(sheet + " ", Not(HasSubstr("Staff " + staff[other] + " "))) << other;
            }
        }
        row = last;
    }
    EXPECT_EQ(row, departments.size());
}

TEST_F(OnDatabase, WhatTheHostChangesThroughAChildsWindowIsShownInItsParent) {
    save("emps", employees());
    save("all", employees("select id, name from emp order by id"));
    Report report{parent(composite("report(band=detail name=first dataobject='emps' nest_arguments=((\"3\"))" +
                                   at(10, 10, 200, 100) + ")")),
                  fixtures::hidden};
    ztSetTrans(report, database);
    const HWND first = childOf(report, "first");
    ASSERT_TRUE(first);
    EXPECT_EQ(SendMessageA(first, ZTM_DELETEROW, 0, 1), 1);
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Staff Eve Flo"));

    const double sales = 1;
    const ZtRetrieveArgs arguments{1, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &sales}}};
    EXPECT_EQ(ztRetrieve(first, &arguments, 0), 2);
    EXPECT_EQ(namesIn(first), "Ann Bob");
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Staff Ann Bob"));

    EXPECT_EQ(report.modify("first.dataobject='all'"), "");
    EXPECT_FALSE(IsWindow(first));
    const HWND replaced = childOf(report, "first");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(SendMessageA(replaced, ZTM_ROWCOUNT, 0, 0), 0);
}

}  // namespace

namespace {

TEST_F(OnDatabase, AReportThatSharesTheRowsHasOccurrencesOfItsOwn) {
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), fixtures::hidden};
    retrieved(report);
    auto sharer = std::make_unique<Report>(parent(departments(nestedEmployees())), fixtures::hidden);
    ztSetTrans(*sharer, database);
    ASSERT_EQ(ztShareData(report, *sharer), ZT_OK);
    EXPECT_THAT(fixtures::Printout{*sharer}.sheets(), ElementsAre(byDepartment));
    EXPECT_EQ(report.deleteRow(2), 1);
    EXPECT_THAT(fixtures::Printout{*sharer}.sheets(), ElementsAre("Sales Staff Ann Bob Stock Staff Dee Eve Flo"));
    sharer.reset();
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Sales Staff Ann Bob Stock Staff Dee Eve Flo"));
}

}  // namespace

namespace {

TEST_F(OnDatabase, TheHostMayDestroyTheParentWhenItIsAskedForATransaction) {
    save("emps", employees());
    Report report{parent(composite("report(band=detail name=first dataobject='emps' nest_arguments=((\"3\"))" +
                                   at(10, 10, 200, 100) + ")")),
                  fixtures::hidden};
    int asked = 0;
    report.on(ZT_EVENT_NEED_TRANSACTION, [&](const ZtNotifyArgs&) {
        if (++asked == 1) report.destroy();
        return 0;
    });
    childOf(report, "first");
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(IsWindow(report));
}

}  // namespace

namespace {

TEST_F(OnDatabase, ModifyReachesTheChildThroughItsWindowAndDestroyEndsIt) {
    save("emps", employees());
    Report report{parent(composite("report(band=detail name=first dataobject='emps' nest_arguments=((\"3\"))" +
                                   at(10, 10, 200, 300) +
                                   ") report(band=detail name=second dataobject='emps'"
                                   " nest_arguments=((\"1\"))" +
                                   at(250, 10, 200, 300) + ")")),
                  fixtures::hidden};
    ztSetTrans(report, database);
    const HWND first = childOf(report, "first");
    ASSERT_TRUE(first);
    char* error = ztModify(first, "zentable.detail.height=60");
    EXPECT_EQ(error, nullptr);
    if (error) ztStgFree(first, error);
    EXPECT_EQ(namesIn(first), "Dee Eve Flo");

    EXPECT_EQ(report.modify("destroy first"), "");
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(namesIn(childOf(report, "second")), "Ann Bob");
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Staff Ann Bob"));
}

}  // namespace

namespace {

TEST_F(OnDatabase, AChildIsPaintedAtItsOwnWidthBeyondItsObject) {
    save("wide", employees("select id, name from emp where dept = :d order by id",
                           "text(band=header text='Wide'" + at(250, 2, 80, 16) + arial + ")"));
    Report report{parent(composite("report(band=detail name=first dataobject='wide' nest_arguments=((\"3\"))" +
                                   at(10, 10, 200, 100) + ")")),
                  {.width = 500, .height = 300}};
    ztSetTrans(report, database);
    InvalidateRect(report, nullptr, TRUE);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("nested_wide_child");
    const std::vector<fixtures::PrintedSheet> sheets = fixtures::Printout{report}.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    const fixtures::PrintedWord* staff = sheets[0].find("Staff");
    const fixtures::PrintedWord* wide = sheets[0].find("Wide");
    ASSERT_TRUE(staff && wide);
    EXPECT_NEAR(wide->left - staff->left, (250 - 10) * pointsPerPixel, 2);
}

// A child of fixed height keeps its footer at the bottom of its occurrence, whether or not it trails its footer.
TEST_F(OnDatabase, AFixedSizeChildHasItsFooterAtTheBottomOfItsOccurrence) {
    save("emps", employeesWithFooter());
    for (const char* trails : {"", " trail_footer=yes"}) {
        Report report{parent(composite("report(band=detail name=staff dataobject='emps' nest_arguments=((\"3\"))" +
                                       std::string{trails} + at(10, 10, 200, 200) + ")")),
                      fixtures::hidden};
        ztSetTrans(report, database);
        const std::vector<fixtures::PrintedSheet> sheets = fixtures::Printout{report}.placedWords();
        ASSERT_EQ(sheets.size(), 1u) << trails;
        const fixtures::PrintedWord* staff = sheets[0].find("Staff");
        const fixtures::PrintedWord* end = sheets[0].find("End");
        ASSERT_TRUE(staff && end) << trails;
        // Both texts stand 2 pixels below the tops of their bands, the footer's 20 pixels above the bottom.
        EXPECT_NEAR(end->top - staff->top, (200 - 20) * pointsPerPixel, 2) << trails;
    }
}

TEST_F(OnDatabase, AChildInNewspaperColumnsFillsItsOccurrenceColumnByColumn) {
    const std::string snaking =
        "release 5; zentable(units=1 color=16777215 print.columns=3 print.columns.width=70) header(height=20)"
        " detail(height=18) footer(height=0) table(" +
        column("id", "long") + column("name", "char(20)") +
        "retrieve=\"select id, name from emp where dept <> :d order by id\" arguments=(('d', number))) "
        "text(band=header text='Staff'" +
        at(10, 2, 60, 16) + arial + ") column(band=detail id=2" + at(10, 1, 60, 16) + arial + ")";
    save("snaking", snaking);
    Report report{parent(composite("report(band=detail name=first dataobject='snaking' nest_arguments=((\"0\"))" +
                                   at(10, 10, 220, 57) + ")")),
                  {.width = 500, .height = 300}};
    ztSetTrans(report, database);
    ASSERT_EQ(SendMessageA(childOf(report, "first"), ZTM_ROWCOUNT, 0, 0), 6);
    InvalidateRect(report, nullptr, TRUE);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("nested_columns");
    EXPECT_THAT(fixtures::Printout{report}.sheets(), ElementsAre("Staff Staff Staff Ann Cy Eve Bob Dee Flo"));
}

}  // namespace

namespace {

TEST_F(OnDatabase, ThePreviewZoomReachesEveryOccurrence) {
    save("emps", employees());
    Report report{parent(departments(nestedEmployees())), {.width = 500, .height = 400}};
    retrieved(report);
    const auto inked = [&] {
        InvalidateRect(report, nullptr, TRUE);
        fixtures::pumpMessages();
        // What the texts cover inside the page's frame.
        const RECT area{30, 30, 300, 390};
        return (area.right - area.left) * (area.bottom - area.top) -
               fixtures::Canvas{report}.count(RGB(255, 255, 255), area);
    };
    const int whole = inked();
    ASSERT_EQ(report.modify("zentable.print.preview.zoom=50"), "");
    const int half = inked();
    fixtures::Canvas{report}.save("nested_zoom");
    EXPECT_GT(whole, 0);
    EXPECT_LT(half, whole / 2);
    EXPECT_GT(half, whole / 8);
}

}  // namespace

namespace {

TEST_F(OnDatabase, CriteriaCompareWithTheItemsOfTheParentRow) {
    save("crit",
         "release 5; zentable(units=1 color=16777215) header(height=20) detail(height=18) footer(height=0)"
         " table(" +
             column("id", "long") + column("name", "char(20)") + column("dept", "long") +
             "retrieve=\"select id, name, dept from emp order by id\") text(band=header text='Staff'" +
             at(10, 2, 80, 16) + arial + ") column(band=detail id=2" + at(20, 1, 120, 16) + arial +
             ") column(band=detail id=3" + at(150, 1, 1, 16) + arial + ")");
    Report report{parent(departments("report(band=detail name=staff dataobject='crit' criteria='\t\t:id'"
                                     " height.autosize=yes" +
                                     at(140, 2, 200, 40) + ")")),
                  {.style = 0}};
    const fixtures::MessageBoxes boxes;
    retrieved(report);
    EXPECT_THAT(boxes.texts, testing::IsEmpty());
    EXPECT_THAT(fixtures::Printout{report}.sheets(),
                ElementsAre("Sales Staff Ann 1 Bob 1 Works Staff Cy 2 Stock Staff Dee 3 Eve 3 Flo 3"));
}

}  // namespace

namespace {

TEST_F(OnDatabase, ACompositeReportEndsEveryPageOfALongChildWithItsFooterAtTheBottom) {
    database.run(manyEmployees(70));
    save("emps", employeesWithFooter());
    Report report{parent(growingComposite("2")), fixtures::hidden};
    ztSetTrans(report, database);
    const fixtures::Printout printout{report};
    const std::vector<fixtures::PrintedSheet> sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_TRUE(sheets[1].find("w70"));
    for (const fixtures::PrintedSheet& sheet : sheets) {
        const fixtures::PrintedWord* end = sheet.find("End");
        ASSERT_TRUE(end);
        EXPECT_GT(end->bottom, sheet.height - 36);
        EXPECT_LT(end->bottom, sheet.height);
        for (const fixtures::PrintedWord& word : sheet.words) {
            if (&word != end) {
                EXPECT_LE(word.bottom, end->top) << word.text;
            }
        }
    }
}

}  // namespace

namespace {

// A child that stands low in a growing detail band pushes the next row down by all that it grows: its own y and
// what lies below it in the band count as well.
TEST_F(OnDatabase, AChildLowInAGrowingBandKeepsAllItsRowsOnPaper) {
    database.run(manyEmployees(12));
    save("emps", employees());
    std::string low = departments(
        "report(band=detail name=staff dataobject='emps' nest_arguments=((\"id\"))"
        " height.autosize=yes" +
        at(140, 100, 200, 20) + ")");
    low.replace(low.find("detail(height=30"), 16, "detail(height=120");
    Report report{parent(low), fixtures::hidden};
    retrieved(report);
    const fixtures::Printout printout{report};
    printout.save("nested_low_child");
    const std::vector<fixtures::PrintedSheet> sheets = printout.placedWords();
    ASSERT_EQ(sheets.size(), 1u);
    eachNameOnce(printout.sheets(), 12);
    const fixtures::PrintedWord* works = sheets[0].find("Works");
    const fixtures::PrintedWord* last = sheets[0].find("w12");
    const fixtures::PrintedWord* stock = sheets[0].find("Stock");
    ASSERT_TRUE(works && last && stock);
    // The child of the second department begins 100 pixels below its row's top, 96 below the name at y 4.
    const fixtures::PrintedWord* staff = nullptr;
    for (const fixtures::PrintedWord& word : sheets[0].words) {
        if (word.text == "Staff" && word.top > works->top) {
            staff = &word;
            break;
        }
    }
    ASSERT_TRUE(staff);
    EXPECT_NEAR(staff->top - works->top, (102 - 4) * pointsPerPixel, 2);
    EXPECT_GT(stock->top, last->bottom);
}

}  // namespace

namespace {

// The footer of a report in newspaper columns ends each column, as it does when the report is printed alone, unless
// its objects are shown in the first column only.
TEST_F(OnDatabase, AChildInColumnsEndsThemWithItsFooterAsItWouldAlone) {
    database.run(manyEmployees(79));
    for (const char* once : {"", " hidesnaked=1"}) {
        std::string snaking = employeesWithFooter();
        snaking.replace(snaking.find("units=1"), 7, "units=1 print.columns=2 print.columns.width=150");
        snaking.replace(snaking.find("text='End'"), 10, "text='End'" + std::string{once});
        save("emps", snaking);
        Report alone{fixtures::compileReport(snaking), fixtures::hidden};
        ztSetTrans(alone, database);
        const double works = 2;
        const ZtRetrieveArgs arguments{1, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &works}}};
        ASSERT_EQ(ztRetrieve(alone, &arguments, 0), 80);
        Report report{parent(growingComposite("2")), fixtures::hidden};
        ztSetTrans(report, database);

        const auto footers = [](const Report& printed) {
            std::vector<double> lefts;
            for (const fixtures::PrintedSheet& sheet : fixtures::Printout{printed}.placedWords()) {
                const fixtures::PrintedWord* header = sheet.find("Staff");
                for (const fixtures::PrintedWord& word : sheet.words) {
                    if (header && word.text == "End") lefts.push_back(word.left - header->left);
                }
            }
            return lefts;
        };
        const std::vector<double> own = footers(alone);
        ASSERT_EQ(own.size(), *once ? 1u : 2u) << once;
        const std::vector<double> nested = footers(report);
        ASSERT_EQ(nested.size(), own.size()) << once;
        for (size_t i = 0; i < own.size(); ++i) EXPECT_NEAR(nested[i], own[i], 2) << once;
    }
}

}  // namespace

namespace {

// The tops of the runs of a colour in a column of pixels of the window.
std::vector<int> topsOf(const fixtures::Canvas& canvas, COLORREF color, int x) {
    std::vector<int> tops;
    for (int y = 1; y < canvas.bounds().bottom; ++y) {
        if (canvas.pixel(x, y) == color && canvas.pixel(x, y - 1) != color) tops.push_back(y);
    }
    return tops;
}

// A text that slides up under a growing child keeps its distance from the child wherever the two stand in the band,
// on paper and in the preview alike.
TEST_F(OnDatabase, WhatSlidesUpUnderAChildLowInItsBandKeepsClearOfIt) {
    database.run(manyEmployees(12));
    save("emps", employees());
    constexpr COLORREF green = RGB(0, 255, 0);
    constexpr COLORREF red = RGB(255, 0, 0);
    // For each department, how far below its name the text under its child begins: on paper, then in the preview.
    const auto offsets = [&](int y) {
        std::string low = departments(
            "report(band=detail name=staff dataobject='emps' nest_arguments=((\"id\")) height.autosize=yes" +
            at(140, y, 200, 20) + ") text(band=detail text='Below' slideup=directlyabove" +
            " background.mode='2' background.color='255'" + at(150, y + 50, 60, 16) + arial + ")");
        low.replace(low.find("detail(height=30"), 16, "detail(height=90");
        low.replace(low.find(at(4, 4, 120, 16)), 0, " background.mode='2' background.color='65280'");
        Report report{parent(low), {.width = 600, .height = 900}};
        retrieved(report);
        std::pair<std::vector<double>, std::vector<double>> found;
        for (const fixtures::PrintedSheet& sheet : fixtures::Printout{report}.placedWords()) {
            const fixtures::PrintedWord* name = nullptr;
            for (const fixtures::PrintedWord& word : sheet.words) {
                if (word.text == "Sales" || word.text == "Works" || word.text == "Stock") name = &word;
                if (word.text == "Below" && name) found.first.push_back((word.top - name->top) / pointsPerPixel);
            }
        }
        InvalidateRect(report, nullptr, TRUE);
        fixtures::pumpMessages();
        const fixtures::Canvas preview{report};
        preview.save("nested_slid_below_" + std::to_string(y));
        const std::vector<int> names = topsOf(preview, green, 120);
        const std::vector<int> below = topsOf(preview, red, 225);
        EXPECT_EQ(names.size(), 3u);
        EXPECT_EQ(below.size(), names.size());
        for (size_t i = 0; i < names.size() && i < below.size(); ++i) found.second.push_back(below[i] - names[i]);
        return found;
    };
    const auto [paper, preview] = offsets(0);
    const auto [lowPaper, lowPreview] = offsets(40);
    ASSERT_EQ(paper.size(), 3u);
    ASSERT_EQ(lowPaper.size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(lowPaper[i] - paper[i], 40, 1.5) << i;
    ASSERT_EQ(preview.size(), 3u);
    ASSERT_EQ(lowPreview.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(lowPreview[i] - preview[i], 40, 1.5) << i;
        EXPECT_NEAR(preview[i], paper[i], 2) << i;
    }
}

}  // namespace

namespace {

constexpr COLORREF nameColor = RGB(0, 255, 0);

// Departments whose names stand on green, each with its employees in a growing child of these attributes.
std::string greenDepartments(const std::string& child, const std::string& settings = "units=1 color=16777215") {
    std::string definition = departments(
        "report(band=detail name=staff dataobject='emps' nest_arguments=((\"id\")) height.autosize=yes" + child + ")",
        "", settings);
    definition.replace(definition.find("detail(height=30"), 16, "detail(height=90");
    return definition.replace(definition.find(at(4, 4, 120, 16)), 0, " background.mode='2' background.color='65280'");
}

std::string employeesOf(int department, int count) {
    std::string statements = "insert into emp values ";
    for (int i = 1; i <= count; ++i) {
        statements += (i > 1 ? ", (" : "(") + std::to_string(100 * department + i) + ", " + std::to_string(department) +
                      ", 'e" + std::to_string(i) + "')";
    }
    return statements;
}

// The rows of a colour's runs down a column of pixels, where each begins and ends; only runs of more than 10.
std::vector<std::pair<int, int>> runsOf(const fixtures::Canvas& canvas, COLORREF color, int x) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < canvas.bounds().bottom; ++y) {
        if (canvas.pixel(x, y) != color) continue;
        if (runs.empty() || runs.back().second != y) runs.emplace_back(y, y);
        runs.back().second = y + 1;
    }
    std::erase_if(runs, [](const auto& run) { return run.second - run.first <= 10; });
    return runs;
}

constexpr COLORREF black = RGB(0, 0, 0);

// The boxes around the children, top to bottom, by their left edge: the first black right of the names, level with
// the first child.
std::vector<std::pair<int, int>> boxesOf(const fixtures::Canvas& canvas, int firstName) {
    int left = 150;
    while (left < 400 && canvas.pixel(left, firstName + 10) != black) ++left;
    return runsOf(canvas, black, left);
}

// The space that the band keeps below a growing child is the band's own, whatever the child of the first row is:
// each row ends that far below its child's end. (A report with nested ones shows its preview.)
TEST_F(OnDatabase, EveryRowKeepsTheSpaceBelowAGrowingChild) {
    save("emps", employees());
    database.run(employeesOf(2, 4));
    for (const int sales : {0, 10}) {
        if (sales > 0) database.run(employeesOf(1, sales));
        Report report{parent(greenDepartments(" border='2'" + at(140, 10, 200, 40))), {.width = 600, .height = 900}};
        retrieved(report);
        const fixtures::Canvas preview{report};
        preview.save("nested_space_below_" + std::to_string(sales));
        const std::vector<int> names = topsOf(preview, nameColor, 120);
        ASSERT_EQ(names.size(), 3u) << sales;
        const std::vector<std::pair<int, int>> boxes = boxesOf(preview, names[0]);
        ASSERT_EQ(boxes.size(), 3u) << sales;
        // The band is 90 high and its child ends at 50: 40 below the child, the next name 4 below its row's top, and
        // the box drawn a pixel outside the child.
        for (size_t i = 0; i + 1 < names.size(); ++i) EXPECT_EQ(names[i + 1] - boxes[i].second, 40 + 4 - 1) << sales;
    }
}

// In the preview the border of a growing child is as tall as the child is on the preview's page, and fits in the little
// room that its band leaves below it.
TEST_F(OnDatabase, ThePreviewDrawsTheBorderOfAGrowingChildWithinItsRow) {
    save("emps", employees());
    database.run(employeesOf(2, 12));
    Report report{parent(greenDepartments(" border='2'" + at(140, 10, 200, 70))), {.width = 600, .height = 900}};
    retrieved(report);
    const fixtures::Canvas preview{report};
    preview.save("nested_preview_border");
    const std::vector<int> names = topsOf(preview, nameColor, 120);
    ASSERT_EQ(names.size(), 3u);
    const std::vector<std::pair<int, int>> edges = boxesOf(preview, names[0]);
    ASSERT_EQ(edges.size(), 3u);
    for (size_t i = 0; i < edges.size(); ++i) {
        // Each box is closed below, above the next department.
        EXPECT_EQ(preview.pixel(200, edges[i].second - 1), black) << i;
        if (i + 1 < names.size()) {
            EXPECT_LT(edges[i].second, names[i + 1]) << i;
        }
    }
}

}  // namespace
