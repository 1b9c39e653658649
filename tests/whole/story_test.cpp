// One report's whole life, as a host and its user live it, on each database: made from a SELECT, retrieved, sorted,
// filtered, edited, written back, printed, saved, and opened again by another program without the database.
#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/generate.h>
#include <zentable/persistence.h>
#include <zentable/window.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/printout.h"
#include "fixtures/report.h"

namespace {

using namespace fixtures;
using testing::HasSubstr;

// What a program printed, without carriage returns; it has a minute.
std::string runProgram(std::string commandLine) {
    const TempFolder folder;
    const std::string outputName = folder / "output";
    // A child can use a standard handle only if the handle is inheritable and CreateProcessA is
    // told to pass handles on; the TRUE here and the one in that call work together.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    const HANDLE output = CreateFileA(outputName.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherited, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA startup{sizeof startup};
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = startup.hStdError = output;
    PROCESS_INFORMATION process{};
    // With no application name given, the program is the first token of the command line, so a
    // path with blanks in the arguments needs its own quotes.
    const BOOL started =
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
    // The child writes through its own inherited handle, so this one can go at once, before the
    // early return, and neither path leaks it.
    CloseHandle(output);
    if (!started) return "the program did not start";
    // The file is complete only when the child has ended, so the wait has to come before the read.
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::string text = readFile(outputName);
    std::erase(text, '\r');
    return text;
}

class Story : public testing::TestWithParam<Dbms> {};

INSTANTIATE_TEST_SUITE_P(EveryDbms, Story, everyDbms());

// The steps build on one another: ASSERT guards those that later ones need, EXPECT the rest.
TEST_P(Story, FromASelectToAFileThatOpensWithoutTheDatabase) {
    const Database db{GetParam(),
                      "create table fruit (id integer primary key, name varchar(20), qty integer);"
                      "insert into fruit values (1, 'pear', 25), (2, 'fig', 7), (3, 'kiwi', 12), (4, 'apple', 30)"};
    char error[ZT_ERROR_TEXT_SIZE] = "";
    char* generated =
        ztSyntaxFromSQL(db.heap(), 0, db, "select id, name, qty from fruit", nullptr, "style(type=grid)", error);
    ASSERT_NE(generated, nullptr) << error;
    // The copy outlives the generated text, which goes back to the heap it came from; the source
    // is needed again for saving.
    const std::string source = generated;
    ztSyntaxFree(db.heap(), generated);

    const Report report{source, {.width = 500, .height = 200}};
    ASSERT_EQ(ztSetTrans(report, db), ZT_OK);
    ASSERT_EQ(report.retrieve(), 4);
    EXPECT_EQ(report.sort("name A"), 1);
    EXPECT_EQ(report.column("name"), "apple fig kiwi pear");
    EXPECT_EQ(report.filter("qty > 10"), 1);
    EXPECT_EQ(report.column("name"), "apple kiwi pear");

    // Sorting and filtering leave apple, kiwi, pear, so row 2 is kiwi, id 3. Its qty goes from 12
    // to 15, which still passes the filter.
    ztSetCurrentRowCol(report, 2, report.columnNumber("qty"));
    ASSERT_EQ(ztSetCurrentText(report, "15"), ZT_OK);
    ASSERT_EQ(report.send(ZTM_ACCEPTTEXT), 1);
    EXPECT_EQ(report.status(2, "qty"), ZT_STATUS_MODIFIED);
    ASSERT_EQ(report.update(), 0);
    // Asks the database itself, so that the report's own view of the row cannot hide a failed
    // write.
    EXPECT_EQ(db.query("select name, qty from fruit where id = 3"), QueryRows{"kiwi|15"});
    EXPECT_EQ(report.status(2, "qty"), ZT_STATUS_UNCHANGED);

    const Printout printout{report};
    ASSERT_EQ(printout.result, ZT_OK);
    const std::vector<std::string> sheets = printout.sheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_THAT(sheets[0], HasSubstr("apple"));
    EXPECT_THAT(sheets[0], HasSubstr("kiwi 15"));
    EXPECT_THAT(sheets[0], testing::Not(HasSubstr("fig")));

    const TempFolder folder;
    const std::string file = folder / "fruit.vqr";
    const std::wstring wide{file.begin(), file.end()};
    // This call makes the file and reports success as 1; the three after it add to that file and
    // report success as 0.
    ASSERT_EQ(ztSaveFile(wide.c_str(), source.c_str(), ztGetProgram(report), nullptr, nullptr), 1);
    ASSERT_EQ(ztSaveOle(wide.c_str(), report), 0);
    ASSERT_EQ(ztSaveObjects(wide.c_str(), report), 0);
    // The rows go in last, as edited and in sorted order, without fig, whose qty of 7 the filter
    // dropped.
    ASSERT_EQ(ztSaveData(wide.c_str(), report), 0);

    // The other program has no connection: what it shows comes from the file alone.
    EXPECT_EQ(runProgram("report_reader.exe \"" + file + "\""), "4\tapple\t30\n3\tkiwi\t15\n1\tpear\t25\n");
}

}  // namespace
