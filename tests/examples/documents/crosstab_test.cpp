// What the crosstab page says about a dynamic crosstab by year, saved with its rows and shown again in a second
// window, and about a static one's shares of each row, driven as a host drives it.
#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/generate.h>
#include <zentable/crosstab.h>
#include <zentable/persistence.h>
#include <zentable/properties.h>
#include <zentable/storage.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

#include <functional>
#include <memory>

using namespace fixtures;

namespace {

const char* const yearlySales =
    "create table sales (region text, yr integer, amount real);"
    "insert into sales values ('East', 2024, 10), ('East', 2025, 5), ('West', 2024, 7), ('West', 2026, 1.5),"
    " ('East', 2026, 2)";

// The page's static crosstab by year, with a share of the row's total for each year and no column object for the
// value columns themselves.
const std::string shares =
    "release 5;"
    "zentable(units=1 processing=4) header(height=20) detail(height=20)"
    "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount dbname=\"amount\")"
    " column=(type=number name=amount_1 dbname=\"amount_1\") column=(type=number name=amount_2 dbname=\"amount_2\")"
    " crosstabdata=\"2024\t2025\t2026\" retrieve=\"select region, yr, amount from sales\" sort=\"region A\")"
    "column(band=detail id=1 name=region x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share expression=\"amount / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share_1 expression=\"amount_1 / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"160\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=share_2 expression=\"amount_2 / crosstabsum(1)\" format=\"0.0 %\""
    " x=\"240\" y=\"2\" width=\"80\" height=\"16\")"
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

// The page's definition, by year in place of quarter.
const std::string byYear =
    "release 5;"
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20)"
    "table(column=(type=char(10) name=region dbname=\"region\") column=(type=number name=amount dbname=\"amount\")"
    " retrieve=\"select region, yr, amount from sales\" sort=\"region A\")"
    "text(band=header name=region_t text=\"Region\" x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
    "text(band=header name=amount_t text=\"@yr\" x=\"80\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")"
    "text(band=header name=total_t text=\"Total\" x=\"160\" y=\"2\" width=\"80\" height=\"16\" alignment=\"1\")"
    "column(band=detail id=1 name=region x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
    "column(band=detail id=2 name=amount x=\"80\" y=\"2\" width=\"80\" height=\"16\")"
    "compute(band=detail name=total expression=\"crosstabsum(1)\" x=\"160\" y=\"2\" width=\"80\" height=\"16\")"
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

// The header row of the report's HTML table: its cells' texts, parted by blanks.
std::string headings(const Report& report) {
    const std::string html = report.describe("zentable.data.htmltable");
    const size_t end = html.find("<tr><td");
    std::string texts;
    for (size_t cell = html.find("<th"); cell < end; cell = html.find("<th", cell + 1)) {
        const size_t text = html.find('>', cell) + 1;
        texts += (texts.empty() ? "" : " ") + html.substr(text, html.find_first_of("<\r", text) - text);
    }
    return texts;
}

std::wstring wide(const std::string& text) { return {text.begin(), text.end()}; }

// The crosstab saved with its rows as a report file and shown again in a second window, as the page's host does it;
// null when a step fails.
std::unique_ptr<Report> savedAndLoaded(Report& report, const TempFolder& folder) {
    const std::string file = folder / "yearly.vqr";
    if (report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, file.c_str()) != report.rowCount()) return nullptr;
    ZtInstance* loaded = ztLoadFile(wide(file).c_str(), nullptr);
    if (!loaded) return nullptr;
    auto again = std::make_unique<Report>(loaded, hidden);
    return ztLoadData(wide(file).c_str(), *again) == ZT_OK ? std::move(again) : nullptr;
}

TEST(CrosstabPage, AYearlyCrosstabHeadsEachYearAndItsTotalKeepsItsNameThroughASave) {
    const Database db{yearlySales};
    Report report{byYear, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    EXPECT_EQ(headings(report), "Region 2024 2025 2026 Total");
    const QueryRows totals =
        db.query("select region, printf('%g', sum(amount)) from sales group by region order by region");

    const TempFolder folder;
    const std::unique_ptr<Report> again = savedAndLoaded(report, folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->describe("total.expression"), "crosstabsum(1)");
    EXPECT_EQ(headings(*again), "Region 2024 2025 2026 Total");
    ASSERT_EQ(again->rowCount(), 2);
    QueryRows shown;
    for (int row = 1; row <= 2; ++row) {
        char number[32] = "";
        std::snprintf(number, sizeof number, "%g", again->number(row, "total"));
        shown.push_back(again->text(row, "region") + "|" + number);
    }
    EXPECT_EQ(shown, totals);
}

// Static mode switched off again before the save leaves the copy dynamic: a year that the build did not have makes a
// column of its own.
TEST(CrosstabPage, OutOfStaticModeAgainTheSavedCopyStaysDynamic) {
    const Database db{yearlySales};
    Report report{byYear, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    EXPECT_EQ(report.describe("zentable.table.crosstabdata"), "2024\t2025\t2026");
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=no"), "");
    const TempFolder folder;
    const std::unique_ptr<Report> again = savedAndLoaded(report, folder);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->describe("zentable.table.crosstabdata"), "?");
    db.run("insert into sales values ('West', 2027, 4)");
    ztSetTrans(*again, db);
    ASSERT_EQ(again->retrieve(), 2);
    EXPECT_EQ(headings(*again), "Region 2024 2025 2026 2027 Total");
}

}  // namespace

namespace {

const char* const monthlySales =
    "create table sales (region text, day date, amount real);"
    "insert into sales values ('East', '2024-10-01', 5), ('East', '2024-02-01', 10), ('West', '2024-02-03', 7)";

// The page's host, with the generated definition changed by `change` before it compiles: the headings of the
// dynamic crosstab by month.
std::string monthHeadings(const Database& db, const std::function<void(std::string&)>& change) {
    QxstgHeap* heap = qxstg_begin(0);
    char error[ZT_ERROR_TEXT_SIZE] = "";
    char* generated =
        ztSyntaxFromSQL(heap, 0, db, "select region, cast(strftime('%m', day) as integer) as mon, amount from sales",
                        nullptr, "style(type=grid)", error);
    std::string definition = generated ? generated : "";
    ztSyntaxFree(heap, generated);
    qxstg_end(heap);
    change(definition);
    definition += "\r\ncrosstab(columns=\"mon\" rows=\"region\" values=\"sum(amount for crosstab)\")";
    ZtInstance* rows = ztCompile(definition.c_str(), error, nullptr, nullptr);
    if (!rows) return error;
    const Report source{rows, hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(rows, &made);
    if (!crosstab) return "<no crosstab>";
    ztSetTrans(crosstab, db);
    SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0);
    char* html = ztDescribe(crosstab, "zentable.data.htmltable");
    const std::string table = html ? html : "";
    ztStgFree(crosstab, html);
    DestroyWindow(crosstab);
    const size_t row = table.find("<th align=left>Region");
    return row == std::string::npos ? table : table.substr(row, table.find('\n', row) - row);
}

// SQLite declares no type for an expression, and the generator then makes the column a text of 255 characters, a
// cast notwithstanding. The months still come in their order, 2 before 10, and so they do once the host has typed
// the column as a number in the definition.
TEST(CrosstabPage, AnExpressionColumnOfTheGeneratorIsATextAndItsValuesStillComeInOrder) {
    const Database db{monthlySales};
    std::string seen;
    EXPECT_EQ(monthHeadings(db, [&](std::string& definition) { seen = definition; }),
              "<th align=left>Region<th align=left>2<th align=left>10<th align=left>Grand Total\r");
    EXPECT_NE(seen.find("type=char(255) updatewhereclause = yes name=mon "), std::string::npos) << seen;
    EXPECT_EQ(monthHeadings(db,
                            [](std::string& definition) {
                                const size_t type = definition.find("type=char(255) updatewhereclause = yes name=mon");
                                if (type != std::string::npos) definition.replace(type, 14, "type=long");
                            }),
              "<th align=left>Region<th align=left>2<th align=left>10<th align=left>Grand Total\r");
}

}  // namespace

namespace {

// The window that ztCrosstabDefDynamic answers is a hidden pop-up of no size and without a parent: shown as it is it
// shows nothing. Given a place and a size as it is shown, it shows the crosstab.
TEST(CrosstabPage, TheGeneratedWindowNeedsASizeToShow) {
    const Database db{monthlySales};
    ZtInstance* rows = compileReport(
        "zentable(units=1) detail(height=20) table(column=(type=char(10) name=region dbname='region')"
        " column=(type=char(10) name=day dbname='day') column=(type=number name=amount dbname='amount')"
        " retrieve='select region, day, amount from sales')"
        "column(band=detail id=1 x='0' y='0' width='50' height='16')"
        "crosstab(columns='day' rows='region' values='sum(amount for crosstab)')");
    const Report source{rows, hidden};
    ZtInstance* made = nullptr;
    const HWND crosstab = ztCrosstabDefDynamic(rows, &made);
    ASSERT_NE(crosstab, nullptr);
    ztSetTrans(crosstab, db);
    ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 2);
    RECT box{};
    GetWindowRect(crosstab, &box);
    EXPECT_FALSE(IsWindowVisible(crosstab));
    EXPECT_EQ(GetParent(crosstab), nullptr);
    EXPECT_EQ(GetWindowLongA(crosstab, GWL_STYLE) & WS_POPUP, WS_POPUP);
    EXPECT_EQ(box.right - box.left, 0);
    EXPECT_EQ(box.bottom - box.top, 0);
    SetWindowPos(crosstab, HWND_TOP, 0, 0, 400, 120, SWP_SHOWWINDOW);
    UpdateWindow(crosstab);
    const Canvas shown{400, 120};
    const HDC window = GetDC(crosstab);
    BitBlt(shown.dc(), 0, 0, 400, 120, window, 0, 0, SRCCOPY);
    ReleaseDC(crosstab, window);
    EXPECT_GT(shown.count(RGB(0, 0, 0)), 100);
    DestroyWindow(crosstab);
}

}  // namespace

namespace {

// The page's definition with a summary band of totals: one under the value template, one under the row total.
std::string withSummary() {
    std::string definition = byYear;
    definition.replace(definition.find("detail(height=20)"), 17, "detail(height=20) summary(height=20)");
    definition.replace(definition.find("crosstab(band="), 0,
                       "text(band=summary name=all_t text=\"All\" x=\"0\" y=\"2\" width=\"80\" height=\"16\")"
                       "compute(band=summary name=amount_sum expression=\"sum(amount for all)\" x=\"80\" y=\"2\""
                       " width=\"80\" height=\"16\")"
                       "compute(band=summary name=total_sum expression=\"sum(total for all)\" x=\"160\" y=\"2\""
                       " width=\"80\" height=\"16\")");
    return definition;
}

}  // namespace

// A summary field under the value template is repeated with it, each copy summing its own column; the one under the
// row total follows the last copy. The window, the HTML table and the printed page show the same.
TEST(CrosstabPage, ASummaryBandOfTotalsRepeatsWithTheValueColumns) {
    const Database db{yearlySales};
    Report report{withSummary()};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    QueryRows sums = db.query("select printf('%g', sum(amount)) from sales group by yr order by yr");
    sums.push_back(db.query("select printf('%g', sum(amount)) from sales").at(0));
    std::string summaryRow = "All";
    for (const std::string& sum : sums) summaryRow += " " + sum;
    ASSERT_EQ(summaryRow, "All 17 5 3.5 25.5");

    // Each copy reads by its name; the copies share the template's number, which reads the copy asked for last.
    const auto readByName = [&](const char* name) {
        char number[32] = "";
        std::snprintf(number, sizeof number, "%g", report.number(1, name));
        return std::string{number};
    };
    EXPECT_EQ(readByName("amount_sum") + " " + readByName("amount_sum_1") + " " + readByName("amount_sum_2") + " " +
                  readByName("total_sum"),
              summaryRow.substr(4));
    EXPECT_EQ(report.columnNumber("amount_sum_1"), 1001);
    EXPECT_EQ(report.number(1, 1001), 5);
    EXPECT_EQ(report.columnNumber("amount_sum"), 1001);
    EXPECT_EQ(report.number(1, 1001), 17);
    // Describe reads the templates alone.
    EXPECT_EQ(report.describe("zentable.objects"),
              "region_t\tamount_t\ttotal_t\tregion\tamount\ttotal\tall_t\tamount_sum\ttotal_sum");
    EXPECT_EQ(report.describe("amount_sum_1.expression"), "!");

    const std::string html = report.describe("zentable.data.htmltable");
    std::string lastRow = html.substr(html.rfind("<tr>"));
    std::string cells;
    for (size_t cell = lastRow.find("<td"); cell != std::string::npos; cell = lastRow.find("<td", cell + 1)) {
        const size_t text = lastRow.find('>', cell) + 1;
        cells += (cells.empty() ? "" : " ") + lastRow.substr(text, lastRow.find_first_of("<\r", text) - text);
    }
    EXPECT_EQ(cells, summaryRow);
    const Printout printout{report};
    ASSERT_EQ(printout.sheets().size(), 1u);
    EXPECT_EQ(printout.sheets()[0], "Region 2024 2025 2026 Total East 10 5 2 17 West 7 1.5 8.5 " + summaryRow);
}

// Each share is the year's sum over the region's, as the database groups them; a year without sales is null, and
// shows nothing.
TEST(CrosstabShares, AComputeOverEachValueColumnGivesTheYearsShareOfTheRow) {
    const Database db{yearlySales};
    Report report{shares, hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    const QueryRows expected = db.query(
        "select region, yr, printf('%.15g', sum(amount) / (select sum(amount) from sales t where t.region = s.region)),"
        " printf('%.1f %%', 100 * sum(amount) / (select sum(amount) from sales t where t.region = s.region))"
        " from sales s group by region, yr order by region, yr");
    ASSERT_EQ(expected.size(), 5u);
    const char* const names[] = {"share", "share_1", "share_2"};
    QueryRows read;
    for (int row = 1; row <= 2; ++row) {
        for (int year = 0; year < 3; ++year) {
            const std::string shown = report.text(row, names[year]);
            if (shown.empty()) continue;
            char value[40];
            std::snprintf(value, sizeof value, "%.15g", report.number(row, names[year]));
            read.push_back(report.text(row, "region") + "|" + std::to_string(2024 + year) + "|" + value + "|" + shown);
        }
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(report.describe("evaluate('share', 1)"), "0.5882352941176471");
    EXPECT_EQ(report.text(1, "share"), "58.8 %");
    EXPECT_EQ(report.text(2, "share_1"), "");
    EXPECT_EQ(report.describe("evaluate('isnull(share_1)', 2)"), "true");
}
