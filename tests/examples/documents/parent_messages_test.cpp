// What hosts.md says of the report's parent: the events reach the callback alone, and the parent gets no WM_COMMAND
// or WM_NOTIFY from the report, whether or not a callback is installed.
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/report.h"
#include "orders.h"

using namespace fixtures;

namespace {

std::vector<UINT> parentHeard;
WNDPROC parentProcedure = nullptr;

LRESULT CALLBACK listeningParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND || message == WM_NOTIFY) parentHeard.push_back(message);
    return CallWindowProcA(parentProcedure, window, message, wParam, lParam);
}

// A click, typing, Tab, a scroll, a sort and a retrieve; the events they raise, as the callback counts them.
int work(const Report& report) {
    int events = 0;
    for (const ZtEventCode event : {ZT_EVENT_CLICKED, ZT_EVENT_ITEM_CHANGED, ZT_EVENT_ROW_FOCUS_CHANGED,
                                    ZT_EVENT_ITEM_FOCUS_CHANGED, ZT_EVENT_VSCROLL}) {
        events -= report.raised(event);
    }
    report.send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(70, 25));
    report.send(WM_LBUTTONUP, 0, MAKELPARAM(70, 25));
    documents_test::typeInto(report, 2, 2, "9");
    report.send(WM_KEYDOWN, VK_TAB);
    report.send(WM_VSCROLL, SB_LINEDOWN);
    report.sort("quantity D");
    for (const ZtEventCode event : {ZT_EVENT_CLICKED, ZT_EVENT_ITEM_CHANGED, ZT_EVENT_ROW_FOCUS_CHANGED,
                                    ZT_EVENT_ITEM_FOCUS_CHANGED, ZT_EVENT_VSCROLL}) {
        events += report.raised(event);
    }
    return events;
}

TEST(ParentMessages, TheParentHearsNoCommandOrNotificationFromTheReport) {
    std::string rows;
    for (int i = 1; i <= 30; ++i) rows += std::string{i > 1 ? ", " : ""} + std::to_string(i) + ", " + std::to_string(i);
    const Report report{"zentable(units=1) detail(height=20)" + documents_test::orders + "data(" + rows + ")"};
    parentHeard.clear();
    parentProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(report.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listeningParent)));

    EXPECT_GT(work(report), 3);
    EXPECT_TRUE(parentHeard.empty()) << parentHeard.size();

    // Without a callback the events go nowhere: not to the parent either.
    report.send(ZTM_SETCALLBACK, 0, 0);
    EXPECT_EQ(work(report), 0);
    EXPECT_TRUE(parentHeard.empty()) << parentHeard.size();
    SetWindowLongPtrA(report.frame(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(parentProcedure));
}

}  // namespace
