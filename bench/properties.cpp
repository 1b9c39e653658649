// Describe on 100,000 rows, and Modify on every object, against the plain work that each has to do.
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

constexpr int rowCount = 100'000;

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
    char line[64];
    for (int row = 0; row < rowCount; ++row)
        text.append(line, std::snprintf(line, sizeof line, "%d\tCustomer %d\r\n", row, row));
    bench::keep(text);
}

void evaluateRows(const Report& report, const std::string& expression) {
    for (int row = 1; row <= rowCount; row += 10)
        report.describe("evaluate('" + expression + "'," + std::to_string(row) + ")");
}

}  // namespace

int main() {
    bench::Figures figures;
    const Report rows{withRows(), fixtures::hidden};
    figures.ratio("zentable.data / printing the same text", bench::seconds([&] { rows.describe("zentable.data"); }),
                  bench::seconds(printRows), 10);
    figures.ratio("evaluating an aggregate row by row / a column",
                  bench::seconds([&] { evaluateRows(rows, "sum(id for group 1)"); }),
                  bench::seconds([&] { evaluateRows(rows, "id"); }), 10);

    std::string definition = "table(column=(name=id dbname='id' type=long))";
    std::string oneByOne;
    for (int index = 0; index < 1000; ++index) {
        const std::string name = "t" + std::to_string(index);
        definition += "text(band=detail name=" + name + " text='a' x='1' y='1' width='9' height='9')";
        oneByOne += name + ".x=2 ";
    }
    const Report objects{definition, fixtures::hidden};
    figures.ratio("*.x / naming 1000 objects in one call", bench::seconds([&] { objects.modify("*.x=2"); }),
                  bench::seconds([&] { objects.modify(oneByOne); }), 3);
    return figures.exitCode();
}
