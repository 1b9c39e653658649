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

// A shown report of `rows` rows, `x` pixels from the screen's left, where a hundred cells get a digit each.
class Typing {
public:
    Typing(int rows, int x) : report{definition(rows)} {
        SetWindowPos(report.frame(), nullptr, x, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    auto inTurn() const {
        return bench::prepared(
            [this] {
                SetFocus(report);
                fixtures::pumpMessages();
            },
            [this] {
                report.send(ZTM_SCROLLTOROW, 0, 1);
                for (int cell = 0; cell < 100; ++cell) {
                    SendMessageA(GetFocus(), WM_CHAR, '1' + std::rand() % 9, 1);
                    SendMessageA(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
                    fixtures::pumpMessages();
                }
            });
    }

private:
    const Report report;
};

// A hidden report whose first column's list gets `entries` entries.
auto fillingList(const Report& report, int entries) {
    return [&report, entries] {
        ztResetColumnValues(report, 1);
        for (int entry = 1; entry <= entries; ++entry) {
            ztSetColumnValue(report, 1, std::to_string(entry * 7919).c_str(), static_cast<uint16_t>(entry));
        }
    };
}

}  // namespace

int main() {
    bench::Figures figures;
    {
        // Side by side on the screen, taking turns.
        const Typing many{200'000, 20}, few{100, 440};
        const auto [inMany, inFew] = bench::inTurns(11, many.inTurn(), few.inTurn());
        figures.ratio("typing in 200,000 rows / in 100", inMany, inFew, 2);
    }
    const std::string listed = definition(1, "ddlb.sorted=yes ddlb.vscrollbar=yes");
    const Report longList{listed, fixtures::hidden}, shortList{listed, fixtures::hidden};
    // Twenty lists of 500 entries against one of 10,000, so that both sides last about as long.
    const auto [ofLong, ofShort] =
        bench::inTurns(11, fillingList(longList, 10'000), bench::repeated(20, fillingList(shortList, 500)));
    figures.ratio("an entry of a list of 10,000 / of 500", ofLong / 10'000, ofShort / (20 * 500), 3);
    return figures.exitCode();
}
