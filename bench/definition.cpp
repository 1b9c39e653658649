// Compile time grows in step with the definition: ten times the size may take thirteen times as long.
#include <zentable/definition.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "measure.h"

namespace {

const std::string box = " y='0' width='80' height='18' font.face='Arial' font.height='-9') ";

std::string table(int columns) {
    std::string text = "release 5; zentable(units=1) table(";
    for (int i = 1; i <= columns; ++i) text += "column=(type=number dbname='c' name=c" + std::to_string(i) + ") ";
    return text + ") ";
}

// A heading, a column object and a total for each column.
std::string wideReport(int columns) {
    std::string text = table(columns);
    for (int i = 1; i <= columns; ++i) {
        const std::string number = std::to_string(i);
        const std::string place = " x='" + std::to_string(i * 90) + "'" + box;
        text += "text(band=header text='Heading " + number + "'" + place;
        text += "column(band=detail id=" + number + place;
        text += "compute(band=summary expression='sum(c" + number + ")'" + place;
    }
    return text;
}

// Each field names the one behind it.
std::string reverseChain(int fields) {
    std::string text = table(1);
    for (int i = 1; i <= fields; ++i) {
        const std::string next = i < fields ? "f" + std::to_string(i + 1) : "c1";
        text += "compute(band=detail name=f" + std::to_string(i) + " expression='" + next + " + 1' x='0'" + box;
    }
    return text;
}

std::string inlineRows(int rows) {
    std::string text =
        "release 5; table(column=(type=char(20) dbname='a') column=(type=number dbname='b') "
        "column=(type=date dbname='c')) data(";
    for (int i = 0; i < rows; ++i) text += "'name " + std::to_string(i) + "', 12.5, 1996-06-04, ";
    return text + ")";
}

void compile(const std::string& source) {
    char error[ZT_ERROR_TEXT_SIZE];
    if (!ztFree(ztCompile(source.c_str(), error, nullptr, nullptr))) std::abort();
}

// The larger definition's compile and ten compiles of the smaller take turns, so that both sides last about as long
// and a busy spell of the machine falls on both alike. Answers the seconds of one compile of each.
std::pair<double, double> compileTimes(const std::string& large, const std::string& small) {
    const auto [once, tenTimes] = bench::inTurns(
        15, [&] { compile(large); }, bench::repeated(10, [&] { compile(small); }));
    return {once, tenTimes / 10};
}

void growth(bench::Figures& figures, const char* name, const std::string& large, const std::string& small) {
    const auto [ofLarge, ofSmall] = compileTimes(large, small);
    figures.ratio(name, ofLarge, ofSmall, 13);
}

}  // namespace

int main() {
    bench::Figures figures;
    const std::string wide = wideReport(1000);
    const auto [ofWide, ofNarrow] = compileTimes(wide, wideReport(100));
    std::printf("1000 columns and 3000 objects: %.0f ms\n", ofWide * 1000);
    figures.ratio("ten times the columns and objects", ofWide, ofNarrow, 13);
    growth(figures, "ten times the chained fields", reverseChain(1000), reverseChain(100));
    growth(figures, "ten times the inline rows", inlineRows(16000), inlineRows(1600));
    return figures.exitCode();
}
