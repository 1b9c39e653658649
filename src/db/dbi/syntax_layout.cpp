// Laying generated statements out in lines of a fixed length, and measuring them for the host that shows them.
#include "db/dbi/blocks.h"

using namespace db;

namespace {

constexpr ptrdiff_t lineLength = DBI_SYNTAX_LINE_LENGTH;
constexpr int32_t indentation = 7;

// Leaves the measured extent in the layout as well, where it replaces that of the previous
// measurement.
int widthOf(DbiSyntaxLayout& layout, const char* text, ptrdiff_t length) {
    SIZE extent{};
    GetTextExtentPoint32A(layout.dc, text, static_cast<int>(length), &extent);
    layout.extent = extent;
    return extent.cx;
}

// Every line is measured as if a semicolon followed it. The field has 16 bits, so a width of 40000
// is kept as 32767.
void measureLineUpTo(DbiSyntaxLayout& layout, const char* end) {
    const int width = widthOf(layout, layout.lineStart, end - layout.lineStart) + layout.semicolonWidth;
    if (width > layout.widestLine) layout.widestLine = static_cast<int16_t>(std::min<int>(width, INT16_MAX));
}

// The last line is cut at the end of the buffer, so lineEnd never points beyond it.
void startLineAt(DbiSyntaxLayout& layout, char* start) {
    layout.lineStart = start;
    layout.lineEnd = start + std::min(lineLength, layout.end - start);
}

// The interface moves these pointers itself.
char* inside(const DbiSyntaxLayout& layout, char* place) {
    return place < layout.start ? layout.start : place > layout.end ? layout.end : place;
}

void padLine(DbiSyntaxLayout& layout) {
    // lineEnd is worked out anew, because the old one no longer fits once lineStart has been moved
    // from outside.
    startLineAt(layout, inside(layout, layout.lineStart));
    // Text may have run over several lines. If it ends two line lengths and 5 characters after
    // lineStart, the loop turns twice, and 5 characters remain in the line that is then filled
    // with blanks. A line that is exactly full does not enter the loop.
    while (layout.position - layout.lineStart > lineLength) {
        startLineAt(layout, layout.lineEnd);
        measureLineUpTo(layout, layout.lineEnd);
    }
    DBI_FillBlanks(layout.position, static_cast<int32_t>(layout.lineEnd - layout.position));
    if (layout.position > layout.lineStart) measureLineUpTo(layout, layout.position);
    layout.position = layout.lineEnd;
}

}  // namespace

// The record and its text buffer are one block, so freeing the layout frees both. A line count
// below 1 is taken as 1, and the extra byte has room for the terminator. The caller passes the
// window in argNumber and the widest line so far in argNumber2.
DbiSyntaxLayout* ZTAPI DBI_StartSyntax(DbiTransaction* transaction, int32_t lines) {
    const size_t capacity = static_cast<size_t>(std::max(lines, 1)) * lineLength;
    DbiSyntaxLayout& layout = *newRecord<DbiSyntaxLayout>(transaction->heap, 0, capacity + 1);
    layout.start = layout.position = reinterpret_cast<char*>(&layout + 1);
    layout.end = layout.start + capacity;
    startLineAt(layout, layout.start);
    layout.window = static_cast<HWND>(transaction->argNumber.pointer);
    // The device context is needed by the measurement on the next line and is held until
    // DBI_EndSyntax().
    layout.dc = GetDC(layout.window);
    layout.semicolonWidth = static_cast<int16_t>(widthOf(layout, ";", 1));
    layout.widestLine = static_cast<int16_t>(transaction->argNumber2.number);
    return &layout;
}

void ZTAPI DBI_FinishLine(DbiTransaction* transaction, int32_t last, DbiSyntaxLayout* layout) {
    layout->position = inside(*layout, layout->position);
    // With the flag set, the text is neither padded nor indented, and only the terminator after
    // the last line is written.
    const bool laidOut = !(transaction->describeFlags & DbiDescribeNoLineLayout);
    if (laidOut) padLine(*layout);
    if (last) {
        *layout->position = '\0';
    } else if (laidOut && layout->end - layout->position >= indentation) {
        // padLine() has moved the position to the end of the finished line, so the new one starts
        // there. If fewer than 7 characters are left, no new line is begun.
        startLineAt(*layout, layout->position);
        DBI_FillBlanks(layout->position, indentation);
        layout->position += indentation;
    }
}

void ZTAPI DBI_AddSyntaxLine(DbiTransaction* transaction, DbiSyntaxLayout* layout) {
    if (!transaction->syntaxList) transaction->syntaxList = shlist_new(transaction->heap, 0);
    auto* line = newRecord<DbiSyntaxLine>(transaction->heap);
    // The text ends at the first zero byte or, if there is none, at the end of the buffer.
    line->text = newText(transaction->heap, {layout->start, std::find(layout->start, layout->end, '\0')});
    shlist_insert(transaction->syntaxList, line);
}

void ZTAPI DBI_EndSyntax(DbiTransaction* transaction, DbiSyntaxLayout* layout) {
    if (!layout) return;
    if (layout->dc) ReleaseDC(layout->window, layout->dc);
    // The width is handed over before the block that holds it is freed.
    transaction->resultValue.number = layout->widestLine;
    freeBlocks(transaction->heap, layout);
}

void ZTAPI DBI_DeleteSyntaxList(DbiTransaction* transaction) {
    freeList<DbiSyntaxLine>(transaction->heap, transaction->syntaxList, &DbiSyntaxLine::text);
    // Clearing the pointer lets DBI_AddSyntaxLine() begin a new list the next time.
    transaction->syntaxList = nullptr;
}
