// The library maker, run as a host's build runs it, and the libraries it makes read back through the DLL: by its
// directory calls, and by reports that find their nested reports there.
#include <gmock/gmock.h>
#include <zentable/library.h>

#include <ctime>

#include "../zentable/nested/nested.h"
#include "fixtures/canvas.h"
#include "fixtures/dialogs.h"
#include "fixtures/printout.h"
#include "fixtures/program.h"

using namespace nested_test;
using fixtures::readFile;
using fixtures::writeFile;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace {

uint32_t u32At(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (size_t i = 4; i-- > 0;) value = value << 8 | static_cast<uint8_t>(bytes.at(at + i));
    return value;
}

// The names of a library's entries, in the order of its directory.
std::vector<std::string> entriesOf(const std::string& path) {
    const fixtures::Library library{path, LMI_READ};
    std::vector<std::string> names;
    if (!library) return {"not a library"};
    const LmiVisit add = [](const LmiEntryInfo* entry, void* names) -> int32_t {
        static_cast<std::vector<std::string>*>(names)->push_back(entry->name);
        return 0;
    };
    char anyName[] = ".";
    if (const int code = LMI_ListEntries(library, anyName, add, &names)) names.push_back(std::to_string(code));
    return names;
}

class LibraryMaker : public testing::Test {
protected:
    fixtures::ProgramRun make(const std::string& arguments) const {
        return fixtures::runProgram(ZT_LIBRARY_MAKER " " + arguments, folder.path());
    }
    // A definition file of the folder, and the argument that saves it as an entry.
    std::string entry(const std::string& name, const std::string& definition) const {
        writeFile(folder / (name + ".zt"), definition);
        return name + "=" + name + ".zt";
    }

    const fixtures::TempFolder folder;
    const std::string library = folder / "company.lib";
};

TEST_F(LibraryMaker, ANewLibraryIsTheHeaderTheFirstFreeSpaceBlockAndAnEmptyRoot) {
    const auto before = static_cast<uint32_t>(std::time(nullptr));
    const fixtures::ProgramRun run = make("company.lib");
    const auto after = static_cast<uint32_t>(std::time(nullptr));
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    std::string bytes = readFile(library);
    ASSERT_EQ(bytes.size(), 4096u);  // the fixed area of a library with nodes of 3072 bytes

    EXPECT_GE(u32At(bytes, 22), before);
    EXPECT_LE(u32At(bytes, 22), after);
    bytes.replace(22, 4, 4, '\0');
    // Every other byte is zero: no comment, no check-out list, no further free-space block, no child node, no entry.
    const std::pair<size_t, std::string_view> fields[] = {
        {0, "HDR*"},    {4, {"Tandemorplex\0", 13}}, {18, "0500"}, {512, "FRE*"},
        {520, "\xFF"},  // blocks 1 to 8 used: the header, this block and the six blocks of the root
        {1024, "NOD*"}, {1040, {"\xE0\x0B", 2}},  // 3040 bytes free in the root
    };
    for (const auto& [at, field] : fields) {
        EXPECT_EQ(bytes.substr(at, field.size()), field) << "at " << at;
        bytes.replace(at, field.size(), field.size(), '\0');
    }
    EXPECT_EQ(bytes, std::string(4096, '\0'));

    const fixtures::Library opened{library, LMI_READ};
    LmiLibraryInfo info{};
    ASSERT_EQ(LMI_LibraryInformation(opened, &info), LMI_OK);
    EXPECT_EQ(info.creationTime, u32At(readFile(library), 22));
    EXPECT_STREQ(info.comment, "");
    EXPECT_EQ(info.checkOutLength, 0u);
    EXPECT_THAT(entriesOf(library), IsEmpty());
}

TEST_F(LibraryMaker, ANestedReportComesFromTheEntryItAdds) {
    const fixtures::Database database{company};
    const fixtures::ProgramRun run = make("company.lib " + entry("emps", employees()));
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_THAT(run.output, StartsWith("emps.zto: "));
    EXPECT_THAT(entriesOf(library), ElementsAre("emps.zto"));
    EXPECT_EQ(readFile(library).substr(18, 4), "0500");

    // The report finds `dataobject='emps'` in the library as the entry "emps.zto".
    ZtInstance* departmentsReport = fixtures::compileReport(departments(nestedEmployees()));
    const char* libraries[] = {library.c_str()};
    ASSERT_EQ(ztSetLibrary(departmentsReport, libraries, 1), 0);
    Report report{departmentsReport, {.width = 500, .height = 400}};
    ASSERT_EQ(ztSetTrans(report, database), ZT_OK);
    ASSERT_EQ(report.retrieve(), 3);
    fixtures::pumpMessages();
    fixtures::Canvas{report}.save("library_maker_nested");
    EXPECT_THAT(fixtures::Printout{report}.sheets(),
                ElementsAre("Sales Staff Ann Bob Works Staff Cy Stock Staff Dee Eve Flo"));

    // In a composite report the host reads the child's items through its window.
    ZtInstance* compositeReport = fixtures::compileReport(
        "release 5; zentable(units=1 processing=5) detail(height=200) table(" + column("id", "long") +
        ") data(1) report(band=detail name=staff dataobject='emps' nest_arguments=((\"3\"))" + at(10, 10, 200, 100) +
        ")");
    ztSetLibrary(compositeReport, libraries, 1);
    const Report composite{compositeReport, fixtures::hidden};
    ztSetTrans(composite, database);
    const auto staff = reinterpret_cast<HWND>(composite.send(ZTM_GETCHILD, 0, "staff"));
    ASSERT_TRUE(staff);
    EXPECT_EQ(namesIn(staff), "Dee Eve Flo");
}

// A library that exists keeps its entries; an empty file is made a library.
TEST_F(LibraryMaker, EntriesAreAddedToALibraryThatExists) {
    writeFile(library, "");
    ASSERT_EQ(make("company.lib " + entry("emps", employees())).exitCode, 0u);
    const fixtures::ProgramRun run = make("company.lib " + entry("all", employees("select id, name from emp")) + " " +
                                          entry("emps", employees("select id, name from emp where dept = :d")));
    ASSERT_EQ(run.exitCode, 0u) << run.output;
    EXPECT_THAT(entriesOf(library), testing::UnorderedElementsAre("all.zto", "emps.zto"));

    // An entry that fails leaves what the library held.
    EXPECT_EQ(make("company.lib " + entry("more", "release 5; zentable(")).exitCode, 1u);
    EXPECT_THAT(entriesOf(library), testing::UnorderedElementsAre("all.zto", "emps.zto"));
}

// A run that fails part way changes nothing in a file that existed: the entries before the one that failed are not
// left added or replaced, and an empty file is not left a library.
TEST_F(LibraryMaker, ARunThatFailsLeavesAFileThatExistedAsItWas) {
    ASSERT_EQ(make("company.lib " + entry("emps", employees())).exitCode, 0u);
    const std::string before = readFile(library);
    const fixtures::ProgramRun run = make("company.lib " + entry("all", employees("select id, name from emp")) + " " +
                                          entry("emps", employees("select id, name from emp order by name")) + " " +
                                          entry("bad", "release 5; zentable("));
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(entriesOf(library), ElementsAre("emps.zto"));
    EXPECT_TRUE(readFile(library) == before) << "the entries before the one that failed were written";

    // An entry that the library refuses (its name does not fit in a directory node) comes after one it took: the
    // message names the library as it was given, and the file is put back as it was.
    const std::string refused = std::string(3100, 'x') + "=emps.zt";
    const fixtures::ProgramRun refusal = make("company.lib " + entry("all", employees()) + " " + refused);
    EXPECT_EQ(refusal.exitCode, 1u);
    EXPECT_THAT(refusal.output, StartsWith("company.lib: the entry xxx"));
    EXPECT_TRUE(readFile(library) == before) << "the entry before the refused one was written";

    for (const std::string& arguments :
         {"company.lib " + entry("bad", "release 5; zentable("), "company.lib " + refused}) {
        writeFile(library, "");
        EXPECT_EQ(make(arguments).exitCode, 1u);
        EXPECT_EQ(readFile(library).size(), 0u);
    }
}

// A library named in the ANSI code page beyond ASCII ("\xE9tats.lib" is "états.lib" in Windows-1252) is the file
// that is made and written, not a file of another name.
TEST_F(LibraryMaker, ALibraryNamedWithAnAccentIsTheFileItWrites) {
    const std::string definition = entry("emps", employees());
    ASSERT_TRUE(CreateDirectoryA((folder / "dossier \xE9").c_str(), nullptr));
    for (const std::string accented : {"\xE9tats.lib", "dossier \xE9/biblioth\xE8que.lib"}) {
        SCOPED_TRACE(accented);
        const fixtures::ProgramRun run = make("\"" + accented + "\" " + definition);
        EXPECT_EQ(run.exitCode, 0u) << run.output;
        EXPECT_THAT(entriesOf(folder / accented), ElementsAre("emps.zto"));
    }
}

TEST_F(LibraryMaker, WhatItCannotDoItSaysAndLeavesNoLibrary) {
    const std::string definition = entry("emps", employees());
    const struct {
        std::string arguments;
        DWORD exitCode;
        std::string says;
    } cases[] = {
        {"", 2, "Usage: ztlibrary LIBRARY [ENTRY=DEFINITION-FILE]..."},
        {"company.lib emps", 2, "Usage:"},
        {"company.lib =emps.zt", 2, "Usage:"},
        {"company.lib emps=", 2, "Usage:"},
        {"company.lib " + definition + " more=missing.zt", 1, "missing.zt: cannot be read"},
        {"missing/company.lib " + definition, 1, "missing/company.lib: cannot be written"},
        {"company.lib " + entry("bad", "release 5; zentable(units=1) table(column=(type=nothing))"), 1, "bad.zt: "},
    };
    for (const auto& [arguments, exitCode, says] : cases) {
        SCOPED_TRACE(arguments);
        const fixtures::ProgramRun run = make(arguments);
        EXPECT_EQ(run.exitCode, exitCode);
        EXPECT_THAT(run.output, HasSubstr(says));
        EXPECT_FALSE(fixtures::fileExists(library));
    }

    writeFile(library, "a file of another kind");
    const fixtures::ProgramRun run = make("company.lib " + definition);
    EXPECT_EQ(run.exitCode, 1u);
    EXPECT_THAT(run.output, HasSubstr("company.lib: is not a library file"));
    EXPECT_EQ(readFile(library), "a file of another kind");
}

}  // namespace
