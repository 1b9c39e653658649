// Recording in a metafile a cell whose text is broken into many lines, against a cell with a tenth of that text.
#include <zentable/printing.h>

#include <string>

#include "fixtures/report.h"
#include "measure.h"

namespace {

// A tenth of it words of a few letters, the rest one unbroken run of letters, as a pasted link or path would be.
std::string textOf(size_t length) {
    std::string text;
    for (int word = 1; text.size() < length / 10; ++word) text += "w" + std::to_string(word % 1000) + " ";
    return text + std::string(length - text.size(), 'x') + " end";
}

std::string definitionOf(size_t length) {
    return "zentable(units=1) detail(height=400) table(column=(type=char(" + std::to_string(length + 10) +
           ") name=note dbname='note')) data('') column(band=detail id=1 x=\"2\" y=\"2\" width=\"200\" height=\"396\""
           " font.face=\"Arial\" font.height=\"-8\")";
}

// A report of one cell, and the recording of its picture.
struct Cell {
    explicit Cell(size_t length) : report{definitionOf(length), fixtures::hidden} {
        report.set(1, 1, textOf(length).c_str());
    }

    void record() const {
        const HGLOBAL block = ztMetaFile(report, nullptr, 0, 0);
        if (!block) return;
        DeleteMetaFile(static_cast<METAFILEPICT*>(GlobalLock(block))->hMF);
        GlobalUnlock(block);
        GlobalFree(block);
    }

    fixtures::Report report;
};

}  // namespace

int main() {
    const Cell shorter{40'000}, longer{400'000};
    const auto [ten, one] = bench::inTurns(
        9, [&] { longer.record(); }, [&] { shorter.record(); });
    bench::Figures figures;
    figures.ratio("recording a cell of ten times the text in a metafile", ten, one, 13);
    return figures.exitCode();
}
