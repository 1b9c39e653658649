// Printing a long report against a short one, and against bare GDI that prints the same texts.
#include <string>

#include "fixtures/files.h"
#include "fixtures/report.h"
#include "measure.h"
#include "support/gdi/owners.h"

namespace {

// Builds reports of 200 and 2,000 pages, each from one definition string with layout, data and
// page footer, and times their printing against a GDI job of 200 pages. textOf supplies the cell
// texts of both sides, and the coordinates in printBare follow the layout in definitionOf, so a
// change to one belongs in the other. The jobs take turns writing one temporary file, and main
// divides each time by its pages.
constexpr int rowsPerPage = 25;
constexpr int columns = 4;
constexpr int rowDots = 121;  // 39 of the screen's pixels on the test printer

std::string textOf(int row, int column) { return "Item " + std::to_string((row * 7 + column) % 1000); }

std::string definitionOf(int pages) {
    // Ends with the parenthesis that closes an object, so the text put in front of it must leave
    // that open.
    const std::string look =
        R"( y="2" width="140" height="16" font.face="Arial" font.height="-8" background.mode="1"))";
    std::string table, objects, data;
    for (int column = 0; column < columns; ++column) {
        table += "column=(type=char(20) dbname='c' name=c" + std::to_string(column) + ") ";
        objects +=
            "column(band=detail id=" + std::to_string(column + 1) + " x=\"" + std::to_string(column * 150) + '"' + look;
    }
    // Items run row by row: item 6 is row 1, column 2, and its text is "Item 9".
    for (int item = 0; item < pages * rowsPerPage * columns; ++item)
        data += '"' + textOf(item / columns, item % columns) + "\",";
    return "zentable(units=1) detail(height=39) footer(height=20) table(" + table + ") data(" + data + ")" + objects +
           R"x(compute(band=footer expression="'Page ' + page() + ' of ' + pagecount()" x="0")x" + look;
}

void printBare(int pages, const std::string& file) {
    const support::CreatedDc dc{CreateDCA(nullptr, "Zentable Test Printer", nullptr, nullptr)};
    const DOCINFOA document{sizeof document, "Bare", file.c_str()};
    const support::Font font{LOGFONTA{.lfHeight = -33, .lfFaceName = "Arial"}};
    const auto print = [&](int x, int y, const std::string& text) {
        TextOutA(dc, x, y, text.data(), static_cast<int>(text.size()));
    };
    StartDocA(dc, &document);
    for (int page = 0; page < pages; ++page) {
        StartPage(dc);
        const support::Selected selected{dc, font};
        for (int item = 0; item < rowsPerPage * columns; ++item) {
            // Item 5 goes to x 468 and y 121, which is the second column of the second row. The
            // last of the 25 rows starts at 24 * 121 = 2904, above the footer at 3090.
            print(item % columns * 468, item / columns * rowDots,
                  textOf(page * rowsPerPage + item / columns, item % columns));
        }
        print(0, 3090, "Page " + std::to_string(page + 1) + " of " + std::to_string(pages));
        EndPage(dc);
    }
    EndDoc(dc);
}

}  // namespace

int main() {
    const fixtures::TempFolder folder;
    const std::string file = folder / "job.ps";
    const fixtures::Report few{definitionOf(200), fixtures::hidden}, many{definitionOf(2000), fixtures::hidden};
    for (const fixtures::Report* report : {&few, &many}) report->modify("zentable.print.filename='" + file + "'");
    // The jobs take turns: a page takes some milliseconds, so that even the shortest job lasts a second or so.
    const auto [ofFew, ofMany, bare] = bench::inTurns(
        5, [&] { few.send(ZTM_PRINT); }, [&] { many.send(ZTM_PRINT); }, [&] { printBare(200, file); });

    bench::Figures figures;
    // Per page, so a cost that grows with the length of the report raises the ratio above 1.
    figures.ratio("printing a page of 2,000 against a page of 200", ofMany / 2000, ofFew / 200, 1.2);
    figures.ratio("printing a page against bare GDI", ofMany / 2000, bare / 200, 2);
    return figures.exitCode();
}
