// The campaigns see dialogs only as they are activated. Each message box must still be answered once: under a hidden
// owner, inside another box, and however the watchers nest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/dialogs.h"

namespace {

TEST(DialogsOnActivation, AnswerEachBoxOnce) {
    const fixtures::DialogsOnActivation outer;
    { const fixtures::DialogsOnActivation inner; }
    fixtures::MessageBoxes boxes{IDOK};
    // The outer box comes back to the front when the inner one closes.
    boxes.whileShown = [&] {
        if (boxes.texts.size() == 1) MessageBoxA(nullptr, "inner", "", MB_OK);
    };
    const HWND owner = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);

    EXPECT_EQ(MessageBoxA(owner, "outer", "", MB_OK), IDOK);
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"outer", "inner"}));
    DestroyWindow(owner);
}

}  // namespace
