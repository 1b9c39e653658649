// A report laid out for a printer, and drawn on its sheets of paper.
#pragma once

#include "zentable/model/instance.h"
#include "zentable/window/paint/context.h"

namespace zentable {

// A page is what the host and the user count. It takes several sheets when the report is wider than the paper, or
// its rows are taller. A body is the detail area of one sheet, or of one newspaper column.
class Sheets {
public:
    // The report is off the screen and printing.
    Sheets(ZtInstance& instance, HDC dc);

    int32_t pageCount() const { return pages; }
    int32_t sheetsAcross() const { return across; }
    // For a page from 1.
    int32_t sheetsDown(int32_t page) const;

    // Between StartPage and EndPage; both indexes count from 0. After each body the host's queue gives up one
    // message, which may cancel the print or destroy the report.
    void paint(int32_t page, int32_t indexAcross, int32_t indexDown);
    // The rows that the pages were counted for have gone, come or moved meanwhile (a reset, a retrieve, a filter, a
    // sort, an insert or a delete): the print is cancelled, since what is left of it would be empty or wrong.
    bool haveRowsChanged();

private:
    void layOut();
    int32_t countBodies() const;
    int32_t firstBodyOf(int32_t page) const;
    void placeBands(int32_t left, int32_t right);
    void paintBody(ZtPaintContext& context, int32_t body);
    void takeOneMessage();

    ZtInstance& instance;
    const HDC dc;
    const RECT paper;
    const int32_t columns;
    RECT area{};  // inside the margins
    int32_t bodyHeight = 0;
    int32_t bodies = 1;
    int32_t pages = 1;
    int32_t across = 1;
    int32_t rowsLaidOut = 0;
    uint32_t layoutChanges = 0;          // the layout's count when the pages were counted
    std::vector<int32_t> tallRowStarts;  // the first body of each page, where the rows are taller than one
};

}  // namespace zentable
