// The five page records that a host's frame shows, and the graph copy that they edit.

#include "bgraph/pages/page.h"
#include "bgraph/sample_data.h"
#include "bgraph/statistics.h"
#include "support/os/module.h"

#include <commctrl.h>

namespace bgraph {
namespace {

constexpr int pageCount = 5;
constexpr int generalPage = 0;
constexpr int firstAxisPage = 1;
constexpr int textPage = 4;

bool isAxis(int index) { return index >= BGR_AXIS_SERIES && index <= BGR_AXIS_VALUES; }
bool isTextElement(int element) { return element >= BGR_TEXT_TITLE && element <= BGR_TEXT_PIE; }

// Holds all that the frame reads while the pages live. The records point at the titles and
// parameters beside them, and each parameter points at the request, so neither this block nor the
// request may move or go before the pages do.
struct PageSet {
    PageSet(BgrPropertyPages& request, BgrTextElement element) {
        for (int number = 0; number < pageCount; ++number) {
            params[number] = {&request, number, element};
            titles[number] = support::loadString(IDS_GRAPH_PAGE_TITLES + number);

            PROPSHEETPAGEA_V1& record = records[number];
            record.dwSize = sizeof record;
            record.dwFlags = PSP_USETITLE | PSP_HASHELP;
            record.hInstance = support::moduleHandle();
            record.pszTitle = titles[number].c_str();
            record.lParam = reinterpret_cast<LPARAM>(&params[number]);
            // All five start as axis pages; the two calls after the loop overwrite the first and
            // the last, which leaves 1 to 3.
            describe(record, IDD_GRAPH_AXIS, QXBGraphAXDlgProc);
        }
        describe(records[generalPage], IDD_GRAPH_GENERAL, QXBGraphDefDlgProc);
        describe(records[textPage], IDD_GRAPH_TEXT, QXBGraphTextDlgProc);
    }

    static void describe(PROPSHEETPAGEA_V1& record, WORD dialog, DLGPROC procedure) {
        record.pszTemplate = MAKEINTRESOURCEA(dialog);
        record.pfnDlgProc = procedure;
    }

    PROPSHEETPAGEA_V1 records[pageCount]{};
    BgrPageParam params[pageCount];
    std::string titles[pageCount];
};

// Builds the pages and frees them at once, showing nothing, so the answer tells only whether the
// pages can be made: 0, or -1 for any error.
int32_t tryPages(const BgrGraphHolder* holder, BgrPageKind kind, int32_t selector) {
    BgrPropertyPages request{};
    request.graph = holder->graph;
    request.hostValue = holder->hostValue;
    request.kind = kind;
    request.selector = selector;
    return BGR_GetPropertyPages(&request) == 0 ? BGR_FreePropertyPages(&request) : -1;
}

}  // namespace
}  // namespace bgraph

using namespace bgraph;

// Each check that answers with an error comes before the first write to the request, so a negative
// answer leaves it as it was. After 0 the caller owes a call to BGR_FreePropertyPages().
int32_t ZTAPI BGR_GetPropertyPages(BgrPropertyPages* request) {
    if (!request) return -1;
    if (!request->graph) return -2;
    const bool namesText = request->kind == BGR_PAGE_TEXT;
    if (namesText && !isTextElement(request->selector)) return -1;

    BgrGraph* copy = BGR_CopyGraph(request->graph);
    if (!copy) return -4;
    // Only the copy gets test data; the host's own graph gets none here.
    if (bgrCategorySlotCount(*copy) == 0) bgrCreateTestData(*copy);
    InitCommonControls();

    auto* pages = new PageSet{*request, namesText ? static_cast<BgrTextElement>(request->selector) : BGR_TEXT_TITLE};
    request->copy = copy;
    request->block = pages;
    request->pages = pages->records;
    request->pageCount = pageCount;
    request->applied = 0;
    // An axis selector outside the range leaves startPage as the caller had it; a kind other than
    // axis, text or general gives -1.
    if (request->kind != BGR_PAGE_AXIS) {
        request->startPage = namesText ? textPage : request->kind == BGR_PAGE_GENERAL ? generalPage : -1;
    } else if (isAxis(request->selector)) {
        request->startPage = firstAxisPage + request->selector;
    }
    return 0;
}

// Call it once the frame has let go of the pages, as the records, titles and parameters go with
// the block. Both pointers are cleared as they are taken.
int32_t ZTAPI BGR_FreePropertyPages(BgrPropertyPages* request) {
    if (!request) return -1;
    BGR_DestroyGraph(std::exchange(request->copy, nullptr));
    delete static_cast<PageSet*>(std::exchange(request->block, nullptr));
    return 0;
}

int32_t ZTAPI BGR_GraphDefDlg(HWND, const BgrGraphHolder* holder) {
    return holder ? tryPages(holder, BGR_PAGE_GENERAL, 0) : -1;
}

int32_t ZTAPI BGR_GraphGalleryDlg(HWND parent, const BgrGraphHolder* holder) { return BGR_GraphDefDlg(parent, holder); }
int32_t ZTAPI BGR_Graph3DDlg(HWND parent, const BgrGraphHolder* holder) { return BGR_GraphDefDlg(parent, holder); }

int32_t ZTAPI BGR_GraphAXDlg(HWND, const BgrGraphHolder* holder) {
    return holder && isAxis(holder->axis) ? tryPages(holder, BGR_PAGE_AXIS, holder->axis) : -1;
}

int32_t ZTAPI BGR_GraphTextDlg(HWND, const BgrGraphHolder* holder) {
    return holder ? tryPages(holder, BGR_PAGE_TEXT, holder->textElement) : -1;
}
