// What definition.md says of a group by month: a group's `by` may be an expression of a date column that SQLite fills
// from its texts, the group header names the month with string(d, 'mmmm yyyy'), and each trailer totals its month as
// the database's own GROUP BY does.
#include <zentable/connection.h>

#include <map>

#include "fixtures/database.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

// The six rows cover four months. The 31st of January and the 1st of February are neighbouring
// days on either side of a group break, and January comes in two years, so a key made of the month
// alone would not tell 2026 from 2027.
const char* const payments =
    "create table payment (id integer primary key, d date, amount real);"
    "insert into payment values (1, '2026-01-05', 10), (2, '2026-01-31', 12.5), (3, '2026-02-01', 4),"
    " (4, '2026-03-15', 7.25), (5, '2026-03-16', 1), (6, '2027-01-02', 100)";

// `by` is pasted between double quotes in the definition, so an expression passed here may hold
// single quotes but no plain double quote. The SELECT orders by d, which keeps the rows of one
// month next to each other, and the group itself has no sort.
std::string byMonth(const char* by) {
    return std::string{
               "zentable(units=1) header(height=20) detail(height=20)"
               " table(column=(type=long name=id dbname=\"id\" key=yes) column=(type=date name=d dbname=\"d\")"
               " column=(type=number name=amount dbname=\"amount\")"
               " retrieve=\"select id, d, amount from payment order by d\")"
               " group(level=1 header.height=20 trailer.height=20 by=(\""} +
           by +
           "\"))"
           " compute(band=header.1 name=month_name expression=\"string(d, 'mmmm yyyy')\""
           " x=\"2\" y=\"2\" width=\"150\" height=\"16\" font.weight=\"700\")"
           " column(band=detail id=2 x=\"2\" y=\"2\" width=\"80\" height=\"16\" format=\"dd/mm/yyyy\")"
           " column(band=detail id=3 x=\"90\" y=\"2\" width=\"80\" height=\"16\" format=\"#,##0.00\" alignment=\"1\")"
           " compute(band=trailer.1 name=month_total expression=\"sum(amount for group 1)\""
           " x=\"90\" y=\"2\" width=\"80\" height=\"16\" format=\"#,##0.00\" alignment=\"1\" font.weight=\"700\")";
}

TEST(GroupByMonth, EachTrailerTotalsItsMonthAsTheDatabasesGroupByDoes) {
    const Database db{payments};
    std::map<std::string, double> expected;
    // `group by 1` groups by the first result column, the year and month text.
    for (const std::string& row : db.query("select strftime('%Y-%m', d), sum(amount) from payment group by 1")) {
        const size_t bar = row.find('|');
        // A row such as "2026-01|22.5" is cut at the bar into the key 2026-01 and the number 22.5.
        expected[row.substr(0, bar)] = std::stod(row.substr(bar + 1));
    }
    ASSERT_EQ(expected.size(), 4u);

    // The same month as a number, 2026 * 100 + 1 = 202601 for January 2026, and as a text,
    // 2026-01. Both must break the groups at the same rows.
    for (const char* by : {"year(d) * 100 + month(d)", "string(d, 'yyyy-mm')"}) {
        SCOPED_TRACE(by);
        Report report{byMonth(by), hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 6);
        // SQLite's texts fill the date column: it reads as a date, in the short date form.
        EXPECT_EQ(report.text(1, "d"), "1/5/2026");

        std::map<std::string, double> totals;
        std::map<std::string, std::string> headers;
        for (int row = 1; row <= 6; ++row) {
            // The key has the form that strftime gives above, so the two maps can be compared. The
            // expression holds single quotes, hence the escaped double quotes around it.
            const std::string month =
                report.describe("evaluate(\"string(d, 'yyyy-mm')\", " + std::to_string(row) + ")");
            // The total sits in the trailer band but is read by a detail row's number. Rows 1 and
            // 2 both write 22.5 under 2026-01, so six rows leave four entries.
            totals[month] = report.number(row, "month_total");
            headers[month] = report.describe("evaluate('month_name', " + std::to_string(row) + ")");
        }
        // The doubles are compared exactly, which works because 12.5, 7.25 and their sums have
        // exact binary forms. An amount such as 0.1 could need a tolerance.
        EXPECT_EQ(totals, expected);
        EXPECT_EQ(headers, (std::map<std::string, std::string>{{"2026-01", "January 2026"},
                                                               {"2026-02", "February 2026"},
                                                               {"2026-03", "March 2026"},
                                                               {"2027-01", "January 2027"}}));
        // The column's format shows the dates; the header's compute reads the group's first row.
        EXPECT_EQ(report.describe("zentable.data.htmltable"),
                  "<table>\r\n"
                  "<tr><td align=left>January 2026<td>\r\n"
                  "<tr><td align=left>05/01/2026<td align=right>10.00\r\n"
                  "<tr><td align=left>31/01/2026<td align=right>12.50\r\n"
                  "<tr><td><td align=right>22.50\r\n"
                  "<tr><td align=left>February 2026<td>\r\n"
                  "<tr><td align=left>01/02/2026<td align=right>4.00\r\n"
                  "<tr><td><td align=right>4.00\r\n"
                  "<tr><td align=left>March 2026<td>\r\n"
                  "<tr><td align=left>15/03/2026<td align=right>7.25\r\n"
                  "<tr><td align=left>16/03/2026<td align=right>1.00\r\n"
                  "<tr><td><td align=right>8.25\r\n"
                  "<tr><td align=left>January 2027<td>\r\n"
                  "<tr><td align=left>02/01/2027<td align=right>100.00\r\n"
                  "<tr><td><td align=right>100.00\r\n"
                  "</table>");
    }
}

}  // namespace
