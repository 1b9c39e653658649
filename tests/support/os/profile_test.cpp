/*
 * Checks where settings are read and written as the initialisation path changes: `qx.ini` in the
 * folder that was set, a shared file which that profile names, or the profile used when no path
 * holds. The path outlives a test's objects, so the fixture supplies a fresh folder with an empty
 * `qx.ini` each time.
 */
#include <zentable/profile.h>

#include <gtest/gtest.h>

#include "fixtures/files.h"
#include "support/os/init_path.h"

using namespace fixtures;

namespace {

class Profile : public testing::Test {
protected:
    Profile() { writeFile(folder / "qx.ini", ""); }
    // Runs before `folder` is destroyed, so that no later test starts with a path into it.
    ~Profile() override { setPath(" "); }

    static bool setPath(std::string path) { return support::OS_UtilSetInitPath(path.data()); }

    TempFolder folder;
    char text[MAX_PATH] = "";
};

TEST_F(Profile, SettingsGoToTheFileInTheInitialisationPath) {
    EXPECT_FALSE(setPath(folder / "elsewhere"));
    ASSERT_TRUE(setPath("  " + folder.path() + "  "));
    EXPECT_EQ(OS_UtilGetInitPath(text, sizeof text, "a.txt"), folder / "a.txt");
    // Ten bytes cannot hold folder and name, so the bare name comes back.
    EXPECT_STREQ(OS_UtilGetInitPath(text, 10, "a.txt"), "a.txt");
    EXPECT_EQ(OS_UtilGetInitPath(text, 4, nullptr), folder.path().substr(0, 3));

    EXPECT_TRUE(OS_UtilPutProfStr("Graph", "Size", "12"));
    EXPECT_EQ(OS_UtilGetProfInt("Graph", "Size", 0), 12);
    EXPECT_NE(readFile(folder / "qx.ini").find("Size=12"), std::string::npos);
}

TEST_F(Profile, TheSharedProfileIsUsedOnlyWhenNamed) {
    setPath(folder.path());
    // Five bytes hold "fall" and its terminator, hence 4.
    EXPECT_EQ(OS_NetworkGetProfStr("s", "k", "fallback", text, 5), 4);
    EXPECT_FALSE(OS_NetworkPutProfStr("s", "k", "3"));

    const std::string shared = folder / "shared.ini";
    OS_UtilPutProfStr("qx", "sharedIni", shared.c_str());
    EXPECT_EQ(OS_NetworkSharedProfileAccessible(), std::ssize(shared));
    EXPECT_TRUE(OS_NetworkPutProfStr("s", "k", "3"));
    EXPECT_EQ(OS_NetworkGetProfInt("s", "k", 0), 3);
    EXPECT_TRUE(fileExists(shared));
}

TEST_F(Profile, APathThatLostItsProfileIsForgottenOnWriting) {
    const std::string besideProgram = support::profilePath();
    setPath(folder.path());
    DeleteFileA((folder / "qx.ini").c_str());
    EXPECT_EQ(support::profilePathForWriting(), besideProgram);
    EXPECT_EQ(support::profilePath(), besideProgram);

    WriteProfileStringA("Tandemorplex", "InitPath", "C:\\old");
    WriteProfileStringA("Tandemorplex", "InitPath050", "D:");
    EXPECT_EQ(support::initPath(), "D:");
    // A null key deletes the whole section, which would otherwise outlast the test run.
    WriteProfileStringA("Tandemorplex", nullptr, nullptr);
}

}  // namespace
