/*
 * Writes compiled reports into library files and reads them back, both by function call and by
 * opening a window named after an entry. Every test starts from two empty libraries in a temporary
 * folder: save compiles a definition, stores it and frees it, and load hands both libraries over,
 * first before second. Expected values follow from the rows and expressions of everything in
 * sample.h.
 */
#include <gtest/gtest.h>

#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "sample.h"

namespace {

using namespace fixtures;

class Libraries : public testing::Test {
protected:
    Libraries() {
        writeFile(first, emptyLibrary());
        writeFile(second, emptyLibrary());
    }

    static int save(const std::string& definition, const std::string& library, const char* entry) {
        ZtInstance* instance = compileReport(definition);
        const int result = ztSaveLibrary(instance, library.c_str(), entry);
        ztFree(instance);
        return result;
    }

    ZtInstance* load(const char* entry, ZtEnvironment* environment = nullptr) const {
        const char* list[] = {first.c_str(), second.c_str()};
        return ztLoadLibrary(list, 2, entry, environment);
    }

    TempFolder folder;
    std::string first = folder / "first.lib";
    std::string second = folder / "second.lib";
};

TEST_F(Libraries, ALoadedReportComputesAndIsSavedAsTheSameBytes) {
    ASSERT_EQ(save(everything + nestedObject, second, "nested.zto"), 1);
    ZtInstance* loaded = load("nested");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(ztSaveLibrary(loaded, first.c_str(), "again.zto"), 1);
    ztFree(loaded);
    const std::string image = Library{second}.read("nested.zto");
    // The length is given because a literal alone would end at the zero byte, after seven
    // characters.
    EXPECT_EQ(image.substr(0, 8), std::string("QZT0505\0", 8));
    EXPECT_TRUE(Library{first}.read("again.zto") == image);

    ASSERT_EQ(save(everything, second, "r.zto"), 1);
    ZtEnvironment environment{};
    const Report report{load("r.zto", &environment), hidden};
    // The sort by dept ascending, then pay descending, puts o 60 before s 30 and s 10.
    EXPECT_EQ(report.column("pay"), "60 30 10");
    // Pay 10 gives ten; dept s, a birth in 1990 and twice = 20 add the mark.
    EXPECT_EQ(report.column("word"), "top mid ten!");
    EXPECT_EQ(report.number(2, "share"), 0.3 + 90);
    // The s group adds up to 30 + 10 = 40, and flag has two distinct values, y and n.
    EXPECT_EQ(report.number(3, "total"), 40 + 2);
    report.set(1, "pay", 4);
    EXPECT_EQ(report.number(1, "twice"), 8);
}

TEST_F(Libraries, OnlyTheLoaderAddsTheExtension) {
    EXPECT_EQ(save(everything, first, "bare"), 1);
    EXPECT_FALSE(load("bare"));
    EXPECT_EQ(save(everything, folder / "missing.lib", "r.zto"), 0);
}

TEST_F(Libraries, AWindowNamedAfterAnEntryShowsItAlsoFromAModule) {
    const std::string module = folder / "host.exe";
    writeFile(module, moduleWithLibrary(std::string(1024, 'M')));
    ASSERT_EQ(save(everything, module, "r.zto"), 1);
    const HWND window = CreateWindowA(ZT_REPORT_CLASS, (module + "(r)").c_str(), WS_POPUP | ZT_STYLE_QUIET, 0, 0, 99,
                                      99, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(SendMessageA(window, ZTM_ROWCOUNT, 0, 0), 3);
    DestroyWindow(window);
    EXPECT_TRUE(readFile(module).starts_with(std::string(1024, 'M')));
}

}  // namespace
