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

// A page of parent rows whose values are spread over all rows of the child, `x` pixels from the screen's left.
HWND openParent(const std::string& library, int childRows, int x) {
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
    return ztCreateWindow(nullptr, "", WS_POPUP | WS_VISIBLE, x, 0, 640, 601, nullptr, 0, nullptr, parent);
}

// A parent window whose drop-down child, kept in a library of its own, has `childRows` rows.
class Parent {
public:
    Parent(int childRows, int x) {
        fixtures::writeFile(library, fixtures::emptyLibrary());
        char error[ZT_ERROR_TEXT_SIZE] = "";
        ZtInstance* child = ztCompile(childDefinition(childRows).c_str(), error, nullptr, nullptr);
        ztSaveLibrary(child, library.c_str(), "cities.zto");
        ztFree(child);
        window = openParent(library, childRows, x);
    }
    Parent(const Parent&) = delete;
    ~Parent() { DestroyWindow(window); }

    void paint() const {
        for (int i = 0; i < repeats; ++i) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }

private:
    const fixtures::TempFolder folder;
    const std::string library = folder / "lists.lib";
    HWND window = nullptr;
};

}  // namespace

int main() {
    bench::Figures figures;
    // Side by side on the screen, so that neither covers the other; the two take turns.
    const Parent shortChild{20, 0};
    const Parent longChild{20000, 640};
    const auto [ofLong, ofShort] = bench::inTurns(
        15, [&] { longChild.paint(); }, [&] { shortChild.paint(); });
    figures.ratio("painting a page of drop-down texts from a child of 20000 rows / of 20 rows", ofLong, ofShort, 2);
    return figures.exitCode();
}
