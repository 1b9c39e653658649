// Buffered writing in small pieces against the runtime's fwrite, and the text of a cell against DrawText.
#include <zentable/drawing.h>
#include <zentable/files.h>

#include <cstdio>
#include <string>

#include "measure.h"
#include "support/gdi/owners.h"

namespace {

constexpr int pieces = 5'000'000;
constexpr int cells = 20'000;
// In the temporary folder, so that a run that was stopped leaves no file among the sources.
const std::string fileName = [] {
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    return std::string{folder} + "services_bench.tmp";
}();
constexpr const char* cellText = "Harbour Street 12, rear building";

void writeBuffered() {
    QxstgHeap* heap = qxstg_begin(0);
    OsFile file;
    if (osFileOpenNew(heap, 0, &file, fileName.c_str(), 0)) {
        for (int i = 0; i < pieces; ++i) osFileWrite(&file, "1234567", 7);
        osFileClose(&file, 1);
    }
    qxstg_end(heap);
}

void writeWithRuntime() {
    if (std::FILE* file = std::fopen(fileName.c_str(), "wb")) {
        for (int i = 0; i < pieces; ++i) std::fwrite("1234567", 1, 7, file);
        std::fclose(file);
    }
}

// Draws the cells into a bitmap of their own.
class Cells {
public:
    Cells() : selection{dc, bitmap} {}

    void draw(auto text) const {
        RECT box{0, 0, 150, 40};
        for (int i = 0; i < cells; ++i) text(dc, box);
    }

private:
    const support::Bitmap bitmap{CreateBitmap(150, 40, 1, 32, nullptr)};
    const support::MemoryDc dc;
    const support::Selected selection;
};

}  // namespace

int main() {
    bench::Figures figures;
    const auto [buffered, runtime] = bench::inTurns(9, writeBuffered, writeWithRuntime);
    figures.ratio("buffered writing against fwrite", buffered, runtime, 1.5);
    std::remove(fileName.c_str());
    // Wrapping measures the line anew at every word, which DrawText need not do.
    const Cells wrapped, drawn;
    const auto [wrapping, drawing] = bench::inTurns(
        9, [&] { wrapped.draw([](HDC dc, RECT& box) { shWinDrawText(dc, cellText, -1, &box, 0, nullptr); }); },
        [&] { drawn.draw([](HDC dc, RECT& box) { DrawTextA(dc, cellText, -1, &box, DT_WORDBREAK); }); });
    figures.ratio("wrapped text against DrawText", wrapping, drawing, 4);
    return figures.exitCode();
}
