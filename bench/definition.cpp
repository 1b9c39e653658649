// Compile time grows in step with the definition: ten times the size may take thirteen times as long.
#include <zentable/definition.h>

#include <cstdlib>
#include <string>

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

double compileTime(const std::string& source) {
    const auto compile = [&] {
        char error[ZT_ERROR_TEXT_SIZE];
        if (!ztFree(ztCompile(source.c_str(), error, nullptr, nullptr))) std::abort();
    };
    return bench::seconds(compile, 15);
}

}  // namespace

int main() {
    bench::Figures figures;
    const double wide = compileTime(wideReport(1000));
    std::printf("1000 columns and 3000 objects: %.0f ms\n", wide * 1000);
    figures.ratio("ten times the columns and objects", wide, compileTime(wideReport(100)), 13);
    figures.ratio("ten times the chained fields", compileTime(reverseChain(1000)), compileTime(reverseChain(100)), 13);
    figures.ratio("ten times the inline rows", compileTime(inlineRows(16000)), compileTime(inlineRows(1600)), 13);
    return figures.exitCode();
}
