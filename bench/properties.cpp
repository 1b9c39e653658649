// Describe on 100,000 rows, and Modify on every object, against the plain work that each has to do.
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

// Times describe and modify calls on hidden reports and compares each with a simpler way to
// similar work: printing the rows with snprintf, evaluating a plain column, naming objects one by
// one, or creating texts in place of columns. withRows builds the one report that the describe
// figures share. The modify figures use reports without data, whose definitions main puts together
// itself.
constexpr int rowCount = 100'000;

// The group expression puts ids 0 to 99 in the first group, 100 to 199 in the next, and so on:
// 1,000 groups of 100 rows.
std::string withRows() {
    std::string definition =
        "detail(height=20) table(column=(name=id dbname='id' type=long) "
        "column=(name=name dbname='name' type=char(30))) group(level=1 by=('int(id / 100)')) data(";
    for (int row = 0; row < rowCount; ++row)
        definition += std::to_string(row) + ",'Customer " + std::to_string(row) + "',";
    return definition + ")";
}

void printRows() {
    std::string text;
    // The longest line, for row 99999, has 22 characters. snprintf returns the length it needed
    // even when it cut the line, so a longer format needs a larger buffer, or append would read
    // past the end.
    char line[64];
    for (int row = 0; row < rowCount; ++row)
        text.append(line, std::snprintf(line, sizeof line, "%d\tCustomer %d\r\n", row, row));
    bench::keep(text);
}

void printTableRows() {
    std::string text = "<table>";
    // The longest row takes 48 characters, under the same rule as in printRows.
    char line[96];
    for (int row = 0; row < rowCount; ++row)
        text.append(line, std::snprintf(line, sizeof line, "<tr><td>%d</td><td>Customer %d</td></tr>\r\n", row, row));
    bench::keep(text + "</table>");
}

// Rows count from 1 here, so the calls ask for rows 1, 11, 21 and on to 99991: 10,000 calls, ten
// in each group.
void evaluateRows(const Report& report, const std::string& expression) {
    for (int row = 1; row <= rowCount; row += 10)
        report.describe("evaluate('" + expression + "'," + std::to_string(row) + ")");
}

}  // namespace

int main() {
    bench::Figures figures;
    const Report rows{withRows(), fixtures::hidden};
    // Each figure's two sides take turns.
    const auto [data, printed] = bench::inTurns(
        9, [&] { rows.describe("zentable.data"); }, printRows);
    figures.ratio("zentable.data / printing the same text", data, printed, 10);
    const auto [table, printedTable] = bench::inTurns(
        9, [&] { rows.describe("zentable.data.htmltable"); }, printTableRows);
    figures.ratio("zentable.data.htmltable / printing the same table", table, printedTable, 10);
    const auto [aggregates, values] = bench::inTurns(
        9, [&] { evaluateRows(rows, "sum(id for group 1)"); }, [&] { evaluateRows(rows, "id"); });
    figures.ratio("evaluating an aggregate row by row / a column", aggregates, values, 10);

    std::string definition = "table(column=(name=id dbname='id' type=long))";
    std::string oneByOne;
    for (int index = 0; index < 1000; ++index) {
        const std::string name = "t" + std::to_string(index);
        definition += "text(band=detail name=" + name + " text='a' x='1' y='1' width='9' height='9')";
        oneByOne += name + ".x=2 ";
    }
    const Report objects{definition, fixtures::hidden};
    const auto [byPattern, byNames] = bench::inTurns(
        9, [&] { objects.modify("*.x=2"); }, [&] { objects.modify(oneByOne); });
    figures.ratio("*.x / naming 1000 objects in one call", byPattern, byNames, 3);

    // Each column object that comes or goes changes the tab order; a text object changes nothing of it.
    std::string columns, texts, destroyColumns, destroyTexts;
    for (int index = 0; index < 1000; ++index) {
        const std::string number = std::to_string(index), place = " x='1' y='1' width='9' height='9'";
        // Tab numbers fall from 1000 for c0 to 1 for c999, so each new column belongs before those
        // already there.
        columns += "create column(band=detail id=1 name=c" + number + place +
                   " tabsequence=" + std::to_string(1000 - index) + ") ";
        texts += "create text(band=detail text='a' name=w" + number + place + ") ";
        destroyColumns += "destroy c" + number + " ";
        destroyTexts += "destroy w" + number + " ";
    }
    const Report creating{"table(column=(name=id dbname='id' type=long))", fixtures::hidden};
    // Each string destroys what it creates, so the next run can use the same names in the same
    // report.
    const std::string columnsComeAndGo = columns + destroyColumns, textsComeAndGo = texts + destroyTexts;
    const auto [ofColumns, ofTexts] = bench::inTurns(
        9, [&] { creating.modify(columnsComeAndGo); }, [&] { creating.modify(textsComeAndGo); });
    figures.ratio("1000 column objects / as many texts, created and destroyed in one call", ofColumns, ofTexts, 3);
    return figures.exitCode();
}
