// Painting a page of a column whose texts come from a drop-down child report: a long child against a short one.
#include <zentable/definition.h>
#include <zentable/persistence.h>
#include <zentable/messages.h>
#include <zentable/rows.h>
#include <zentable/window.h>

#include <string>

#include "fixtures/files.h"
#include "fixtures/library.h"
#include "measure.h"

namespace {

constexpr int parentRows = 300;
constexpr int repeats = 50;

std::string childDefinition(int rows) {
    std::string data;
    for (int row = 0; row < rows; ++row) {
        data += (row ? ", 'City " : "'City ") + std::to_string(row) + "', " + std::to_string(row);
    }
    return "release 5; zentable(units=1) detail(height=20) table(column=(name=city dbname='city' type=char(20)) "
           "column=(name=id dbname='id' type=long)) data(" +
           data +
           ") column(band=detail name=city id=1 x='0' y='0' width='90' height='18') "
           "column(band=detail name=id id=2 x='100' y='0' width='90' height='18')";
}

// A page of parent rows whose values are spread over all rows of the child.
HWND openParent(const std::string& library, int childRows) {
    std::string data;
    for (int row = 0; row < parentRows; ++row) {
        data += (row ? ", " : "") + std::to_string(static_cast<int64_t>(row) * 7919 % childRows);
    }
    const std::string source =
        "release 5; zentable(units=1 color=16777215) detail(height=20) table(column=(name=home dbname='home' "
        "type=long)) data(" +
        data +
        ") column(band=detail name=home id=1 x='4' y='1' width='200' height='18' font.face='Arial' "
        "font.height='-10' ddzt.name=cities ddzt.datacolumn=id ddzt.displaycolumn=city)";
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* parent = ztCompile(source.c_str(), error, nullptr, nullptr);
    const char* files[] = {library.c_str()};
    ztSetLibrary(parent, files, 1);
    return ztCreateWindow(nullptr, "", WS_POPUP | WS_VISIBLE, 0, 0, 640, 601, nullptr, 0, nullptr, parent);
}

double measurePainting(int childRows) {
    const fixtures::TempFolder folder;
    const std::string library = folder / "lists.lib";
    fixtures::writeFile(library, fixtures::emptyLibrary());
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* child = ztCompile(childDefinition(childRows).c_str(), error, nullptr, nullptr);
    ztSaveLibrary(child, library.c_str(), "cities.zto");
    ztFree(child);

    const HWND parent = openParent(library, childRows);
    const double time = bench::seconds(
        [&] {
            for (int i = 0; i < repeats; ++i) RedrawWindow(parent, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        },
        5);
    DestroyWindow(parent);
    return time;
}

}  // namespace

int main() {
    bench::Figures figures;
    const double shortChild = measurePainting(20);
    const double longChild = measurePainting(20000);
    figures.ratio("painting a page of drop-down texts from a child of 20000 rows / of 20 rows", longChild, shortChild,
                  2);
    return figures.exitCode();
}
