// Typing and moving in a long report against a short one, and filling a long list against a short one.
#include <string>

#include "fixtures/dialogs.h"
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

std::string definition(int rows, const std::string& style = "") {
    std::string data = "'a', 1";
    for (int row = 1; row < rows; ++row) data += ", 'a', 1";
    return "zentable(units=1) detail(height=20) table(column=(name=name dbname='name' type=char(20)) "
           "column=(name=n dbname='n' type=long)) data(" +
           data + ") column(band=detail id=1 tabsequence=10 x='2' y='2' width='90' height='16' " + style +
           ") column(band=detail id=2 tabsequence=20 x='100' y='2' width='90' height='16')";
}

double typing(int rows) {
    const Report report{definition(rows)};
    SetFocus(report);
    fixtures::pumpMessages();
    return bench::seconds([&] {
        report.send(ZTM_SCROLLTOROW, 0, 1);
        for (int cell = 0; cell < 100; ++cell) {
            SendMessageA(GetFocus(), WM_CHAR, '1' + std::rand() % 9, 1);
            SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
            fixtures::pumpMessages();
        }
    });
}

double fillingPerEntry(int entries) {
    const Report report{definition(1, "ddlb.sorted=yes ddlb.vscrollbar=yes"), fixtures::hidden};
    const double total = bench::seconds([&] {
        ztResetColumnValues(report, 1);
        for (int entry = 1; entry <= entries; ++entry) {
            ztSetColumnValue(report, 1, std::to_string(entry * 7919).c_str(), static_cast<uint16_t>(entry));
        }
    });
    return total / entries;
}

}  // namespace

int main() {
    bench::Figures figures;
    figures.ratio("typing in 200,000 rows / in 100", typing(200'000), typing(100), 2);
    figures.ratio("an entry of a list of 10,000 / of 500", fillingPerEntry(10'000), fillingPerEntry(500), 3);
    return figures.exitCode();
}
