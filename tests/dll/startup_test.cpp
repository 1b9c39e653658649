/*
 * Checks the built library by what a host can observe: a window class that the tests never
 * register themselves, the message box of an unsupported call, and the names in the DLL's import
 * table.
 */
#include <gmock/gmock.h>
#include <zentable/notices.h>

#include "fixtures/dialogs.h"
#include "fixtures/files.h"

using testing::ElementsAre;

TEST(StartUp, TheSupportClassMakesWorkingWindows) {
    const HWND window =
        CreateWindowA("RAZAZUDERARORO050", "title", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(fixtures::windowText(window), "title");
    DestroyWindow(window);
}

TEST(StartUp, UnsupportedFeaturesAreAnnouncedWithTheRelease) {
    fixtures::MessageBoxes boxes;
    EXPECT_EQ(QXSHR_FeatureUnsupported(nullptr), IDOK);
    EXPECT_THAT(boxes.captions, ElementsAre("Release 5.0"));
    EXPECT_THAT(boxes.texts, ElementsAre("This feature is currently not supported on this platform"));
}

TEST(StartUp, TheLibraryNeedsNothingButWindows) {
    const std::string imports = fixtures::shell("x86_64-w64-mingw32-objdump -p " + fixtures::unixPath("QXZTX050.dll") +
                                                " | sed -n 's/.*DLL Name: //p'");
    EXPECT_THAT(imports, testing::HasSubstr("KERNEL32.dll"));
    // An empty listing would pass this check, but not the one before. The part `lib` catches a
    // compiler runtime such as libstdc++-6.dll.
    EXPECT_THAT(imports, testing::Not(testing::HasSubstr("lib")));
}
