// A dynamic crosstab that has been retrieved, saved every way a host can and loaded again, retrieves what the database
// itself sums.
#include <zentable/connection.h>
#include <zentable/crosstab.h>
#include <zentable/persistence.h>

#include <cmath>
#include <functional>
#include <map>
#include <ranges>

#include "crosstab.h"
#include "fixtures/library.h"
#include "support/os/owners.h"
#include "support/os/scope.h"

using namespace crosstab_test;

namespace {

const std::string salesReport =
    "zentable(units=1) header(height=20) detail(height=20) summary(height=20) table(" + column("region", "char(10)") +
    column("yr", "long") + column("qtr", "char(2)") + column("amount", "number") +
    " retrieve=\"select region, yr, qtr, amount from sales\") " + cell(1) + cell(2) + cell(3) + cell(4) +
    "text(band=header name=t text='Sales' x='0' y='2' width='50' height='16') "
    "crosstab(band=foreground columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

constexpr DWORD readOnly = STGM_SHARE_EXCLUSIVE | STGM_READ;
constexpr DWORD readWrite = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;

// The sums of the database by region and year, and the years in the order of the value columns.
struct Expected {
    explicit Expected(const fixtures::Database& db) {
        for (const std::string& year : db.query("select distinct yr from sales order by yr")) years.push_back(year);
        for (const std::string& line : db.query("select region, yr, sum(amount) from sales group by region, yr")) {
            const size_t first = line.find('|'), second = line.find('|', first + 1);
            sums[{line.substr(0, first), line.substr(first + 1, second - first - 1)}] =
                std::stod(line.substr(second + 1));
        }
    }

    std::vector<std::string> years;
    std::map<std::pair<std::string, std::string>, double> sums;
};

void expectTheDatabasesSums(const fixtures::Report& report, const fixtures::Database& db, const std::string& how) {
    const Expected expected{db};
    ASSERT_EQ(report.rowCount(), 3) << how;
    for (int row = 1; row <= report.rowCount(); ++row) {
        const std::string region = report.text(row, "region");
        for (size_t group = 0; group < expected.years.size(); ++group) {
            const std::string name = group == 0 ? "amount" : "amount_" + std::to_string(group);
            const auto found = expected.sums.find({region, expected.years[group]});
            const double shown = report.number(row, name.c_str());
            if (found == expected.sums.end()) {
                EXPECT_TRUE(std::isnan(shown)) << how << ": " << region << " " << name;
            } else {
                EXPECT_EQ(shown, found->second) << how << ": " << region << " " << name;
            }
        }
    }
}

// The dynamic crosstab of the sales report by region and year, built once from the database's rows.
struct BuiltCrosstab {
    explicit BuiltCrosstab(const fixtures::Database& db) {
        crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
        if (!crosstab) return;
        ztSetTrans(crosstab, db);
        rows = SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0);
    }
    BuiltCrosstab(const BuiltCrosstab&) = delete;
    ~BuiltCrosstab() {
        if (crosstab) DestroyWindow(crosstab);
    }

    ZtInstance* sourceInstance = fixtures::compileReport(salesReport);
    const fixtures::Report source{sourceInstance, fixtures::hidden};
    ZtInstance* made = nullptr;
    HWND crosstab = nullptr;
    LRESULT rows = -1;
};

// The file functions take wide paths; the folders' paths are ASCII.
std::wstring widePath(const std::string& path) { return {path.begin(), path.end()}; }

std::string streamOf(IStorage& storage, const wchar_t* name) {
    support::ComPtr<IStream> stream;
    if (FAILED(storage.OpenStream(name, nullptr, readOnly, 0, stream.put()))) return "";
    STATSTG stat{};
    stream->Stat(&stat, STATFLAG_NONAME);
    std::string bytes(stat.cbSize.QuadPart, '\0');
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
    return bytes.substr(0, read);
}

// The generated report's own image, with no source text to fall back on, loads as well as the whole file does.
TEST(SavedCrosstab, ARetrievedDynamicCrosstabLoadsAgainEveryWayItIsSaved) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const BuiltCrosstab built{db};
    ASSERT_EQ(built.rows, 3);
    const HWND crosstab = built.crosstab;
    ZtInstance* made = built.made;
    const std::string syntax = ztDescribe(crosstab, "zentable.syntax");

    const std::string file = folder / "file.ztd", stored = folder / "storage.ztd", rowsAs = folder / "rows.ztd";
    const std::wstring filePath = widePath(file), storedPath = widePath(stored), rowsAsPath = widePath(rowsAs);
    ASSERT_EQ(ztSaveFile(filePath.c_str(), syntax.c_str(), made, nullptr, nullptr), 1);
    {
        support::ComPtr<IStorage> storage;
        ASSERT_EQ(StgCreateDocfile(storedPath.c_str(), readWrite | STGM_CREATE, 0, storage.put()), S_OK);
        ASSERT_EQ(ztSaveStorage(storage.get(), "", made, nullptr, nullptr), 1);
    }
    ASSERT_GE(SendMessageA(crosstab, ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, reinterpret_cast<LPARAM>(rowsAs.c_str())), 0);
    db.run("insert into sales values ('West', 1997, 'Q3', 9)");

    std::string image;
    {
        support::ComPtr<IStorage> root;
        ASSERT_EQ(StgOpenStorage(filePath.c_str(), nullptr, readOnly, nullptr, 0, root.put()), S_OK);
        image = streamOf(*root, L"object");
    }
    support::ComPtr<IStorage> storage;
    ASSERT_EQ(StgOpenStorage(storedPath.c_str(), nullptr, readOnly, nullptr, 0, storage.put()), S_OK);
    const std::pair<const char*, ZtInstance*> loads[] = {
        {"ztLoadFile", ztLoadFile(filePath.c_str(), nullptr)},
        {"ztLoadStorage", ztLoadStorage(storage.get(), nullptr)},
        {"ztLoadMemory", ztLoadMemory(image.data())},
        {"Save Rows As", ztLoadFile(rowsAsPath.c_str(), nullptr)},
    };
    for (const auto& [how, loaded] : loads) {
        ASSERT_NE(loaded, nullptr) << how;
        const fixtures::Report again{loaded, fixtures::hidden};
        ztSetTrans(again, db);
        EXPECT_EQ(again.retrieve(), 3) << how;
        expectTheDatabasesSums(again, db, how);
        EXPECT_NE(again.columnNumber("amount_2"), 0) << how << ": the new year has its column";
    }
}

}  // namespace
namespace {

// A computed field of the design that names a column the crosstab does not make is left without an expression when
// the columns are made anew: no loader takes such a report, so a save of it answers failure and keeps the old file.
// A retrieved crosstab that made a field of a column it no longer has, anew and without an expression, has an image
// that no loader takes; in static mode it is saved as that build. With nothing else to load, its save fails and keeps
// the file that was there; with a source text that compiles, the file loads through it, so the save stands.
TEST(SavedCrosstab, ASaveOfWhatCannotLoadAgainFailsUnlessItsSourceLoadsIt) {
    const fixtures::Database db{salesRows};
    const std::string design =
        "release 5; zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
        column("region", "char(10)") + column("amount", "number") + column("extra", "number") +
        " retrieve=\"select region, yr, amount from sales\") "
        "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
        "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
        "compute(band=detail name=twice expression=\"extra * 2\" x='120' y='2' width='55' height='16') "
        "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for "
        "crosstab)\")";
    ZtInstance* instance = fixtures::compileReport(design);
    const fixtures::Report report{instance, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");

    const fixtures::TempFolder folder;
    const std::string path = folder / "kept.ztd";
    const std::wstring wide = widePath(path);
    fixtures::writeFile(path, "the user's old file");
    EXPECT_EQ(ztSaveFile(wide.c_str(), "", instance, nullptr, nullptr), 0);
    EXPECT_EQ(fixtures::readFile(path), "the user's old file");
    const std::string library = folder / "kept.lib";
    fixtures::writeFile(library, fixtures::emptyLibrary());
    EXPECT_EQ(ztSaveLibrary(instance, library.c_str(), "crosstab.zto"), 0);
    support::ComPtr<IStorage> storage;
    ASSERT_EQ(StgCreateDocfile(nullptr, readWrite | STGM_CREATE | STGM_DELETEONRELEASE, 0, storage.put()), S_OK);
    EXPECT_EQ(ztSaveStorage(storage.get(), "", instance, nullptr, nullptr), 0);

    ASSERT_EQ(ztSaveFile(wide.c_str(), design.c_str(), instance, nullptr, nullptr), 1);
    ASSERT_EQ(ztSaveStorage(storage.get(), design.c_str(), instance, nullptr, nullptr), 1);
    for (ZtInstance* loaded : {ztLoadFile(wide.c_str(), nullptr), ztLoadStorage(storage.get(), nullptr)}) {
        ASSERT_NE(loaded, nullptr);
        const fixtures::Report again{loaded, fixtures::hidden};
        ztSetTrans(again, db);
        EXPECT_EQ(again.retrieve(), 3);
        expectTheDatabasesSums(again, db, "through its source");
    }
}

}  // namespace
namespace {

// Sales whose years are texts, one of them markup.
const std::string markupYears =
    "create table sales (region varchar(10), yr varchar(20), amount integer);"
    "insert into sales values ('East', '<b>5</b>&', 1), ('West', '1995', 2)";

// A dynamic crosstab of the amounts by region and year, its value columns headed by the heading, its region column by
// a text of markup.
std::string yearsHeaded(const std::string& heading) {
    return "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
           column("region", "char(10)") + column("amount", "number") +
           " retrieve=\"select region, yr, amount from sales\") "
           "text(band=header name=region_t text='<u>Region' x='0' y='2' width='55' height='16') "
           "text(band=header name=amount_t text='" +
           heading +
           "' x='60' y='2' width='55' height='16') "
           "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
           "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
           "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" "
           "values=\"sum(amount for crosstab)\")";
}

// A dynamic crosstab that is loaded from the image of a build, without its design, still has its header values
// escaped in its HTML, alone or within the words of the header text that they were written into. In static mode it
// is saved as that build, as every dynamic crosstab saved after a build once was.
TEST(SavedCrosstab, TheHeaderValuesOfABuildLoadedFromItsImageAreEscapedInHtml) {
    const fixtures::Database db{markupYears};
    for (const std::string heading : {"@yr", "Year @yr"}) {
        SCOPED_TRACE(heading);
        ZtInstance* instance = fixtures::compileReport(yearsHeaded(heading));
        const fixtures::Report report{instance, fixtures::hidden};
        ztSetTrans(report, db);
        ASSERT_EQ(report.retrieve(), 2);
        ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
        const fixtures::TempFolder folder;
        const std::string file = folder / "file.ztd";
        const std::wstring path = widePath(file);
        ASSERT_EQ(ztSaveFile(path.c_str(), "", instance, nullptr, nullptr), 1);

        ZtInstance* loaded = ztLoadFile(path.c_str(), nullptr);
        ASSERT_NE(loaded, nullptr);
        const fixtures::Report again{loaded, fixtures::hidden};
        const std::string html = again.describe("zentable.data.htmltable");
        const std::string words = heading.substr(0, heading.find('@'));
        EXPECT_NE(html.find("<th align=left>" + words + "&lt;b&gt;5&lt;/b&gt;&amp;"), std::string::npos) << html;
        EXPECT_NE(html.find("<th align=left>" + words + "1995"), std::string::npos) << html;
        EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
        EXPECT_NE(html.find("<th align=left><u>Region"), std::string::npos) << html;
    }
}

}  // namespace
namespace {

// A dynamic crosstab of amounts by region and year, whose header texts name the year of each value column.
const std::string yearlyDesign =
    "zentable(units=1 processing=4 crosstab.dynamic=yes) header(height=20) detail(height=20) table(" +
    column("region", "char(10)") + column("amount", "number") +
    " retrieve=\"select region, yr, amount from sales\") "
    "text(band=header name=region_t text='Region' x='0' y='2' width='55' height='16') "
    "text(band=header name=amount_t text='@yr' x='60' y='2' width='55' height='16') "
    "column(band=detail id=1 name=region x='0' y='2' width='55' height='16') "
    "column(band=detail id=2 name=amount x='60' y='2' width='55' height='16') "
    "crosstab(band=foreground crosstabonly=yes columns=\"yr\" rows=\"region\" values=\"sum(amount for crosstab)\")";

// The header cells of the report's HTML, in order.
std::vector<std::string> headerCells(const fixtures::Report& report) {
    const std::string html = report.describe("zentable.data.htmltable");
    std::vector<std::string> cells;
    const size_t end = html.find("<td");
    for (size_t at = html.find("<th"); at != std::string::npos && at < end; at = html.find("<th", at + 1)) {
        const size_t text = html.find('>', at) + 1;
        cells.push_back(html.substr(text, html.find_first_of("\r<", text) - text));
    }
    return cells;
}

// A dynamic crosstab saved after a build, with or without its source text or as a library entry, is built again from
// its design when it is loaded and retrieved: one value column per year of the data, as the report that was saved had.
TEST(SavedCrosstab, ADynamicCrosstabSavedAfterABuildIsBuiltFromItsDesignAgain) {
    const fixtures::Database db{salesRows};
    ZtInstance* instance = fixtures::compileReport(yearlyDesign);
    const fixtures::Report report{instance, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 3);
    ASSERT_THAT(headerCells(report), testing::ElementsAre("Region", "1995", "1996"));
    const std::string syntax = report.describe("zentable.syntax");

    const fixtures::TempFolder folder;
    const std::string file = folder / "built.ztd", library = folder / "built.lib";
    const std::wstring path = widePath(file);
    fixtures::writeFile(library, fixtures::emptyLibrary());
    const char* libraries[] = {library.c_str()};
    const std::pair<const char*, std::function<ZtInstance*()>> saves[] = {
        {"image alone",
         [&] {
             return ztSaveFile(path.c_str(), "", instance, nullptr, nullptr) ? ztLoadFile(path.c_str(), nullptr)
                                                                             : nullptr;
         }},
        {"image and source",
         [&] {
             return ztSaveFile(path.c_str(), syntax.c_str(), instance, nullptr, nullptr)
                        ? ztLoadFile(path.c_str(), nullptr)
                        : nullptr;
         }},
        {"library entry",
         [&] {
             return ztSaveLibrary(instance, library.c_str(), "built.zto")
                        ? ztLoadLibrary(libraries, 1, "built", nullptr)
                        : nullptr;
         }},
    };
    for (const auto& [how, saveAndLoad] : saves) {
        ZtInstance* loaded = saveAndLoad();
        ASSERT_NE(loaded, nullptr) << how;
        const fixtures::Report again{loaded, fixtures::hidden};
        ztSetTrans(again, db);
        ASSERT_EQ(again.retrieve(), 3) << how;
        EXPECT_THAT(headerCells(again), testing::ElementsAre("Region", "1995", "1996")) << how;
        EXPECT_EQ(again.columnNumber("amount_2"), 0) << how;
        expectTheDatabasesSums(again, db, how);
    }
}

}  // namespace
namespace {

// A dynamic crosstab in static mode is written as the static crosstab of its build: Save Rows As keeps the columns
// that it had, their header data, and with it the header values that are data, escaped in HTML.
TEST(SavedCrosstab, ADynamicCrosstabSavedAsAReportFileInStaticModeIsTheStaticCrosstabOfItsBuild) {
    const fixtures::Database db{markupYears + ";insert into sales values ('East', '1995', 4)"};
    ZtInstance* instance = fixtures::compileReport(yearsHeaded("@yr"));
    const fixtures::Report report{instance, fixtures::hidden};
    ztSetTrans(report, db);
    ASSERT_EQ(report.retrieve(), 2);
    ASSERT_EQ(report.modify("zentable.crosstab.staticmode=yes"), "");
    const fixtures::TempFolder folder;
    const std::string file = folder / "rows.ztd";
    const std::wstring path = widePath(file);
    ASSERT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, file.c_str()), 2);

    ZtInstance* loaded = ztLoadFile(path.c_str(), nullptr);
    ASSERT_NE(loaded, nullptr);
    const fixtures::Report again{loaded, fixtures::hidden};
    EXPECT_EQ(again.describe("zentable.table.crosstabdata"), "<b>5</b>&\t1995");
    ASSERT_EQ(ztLoadData(path.c_str(), again), ZT_OK);
    EXPECT_EQ(again.describe("zentable.column.count"), "3");
    EXPECT_THAT(rowsOf(again), testing::ElementsAre("East|1|4", "West|" + null + "|2"));
    const std::string html = again.describe("zentable.data.htmltable");
    EXPECT_NE(html.find("<th align=left>&lt;b&gt;5&lt;/b&gt;&amp;<th align=left>1995"), std::string::npos) << html;
    EXPECT_EQ(html.find("<b>"), std::string::npos) << html;
    EXPECT_NE(html.find("<th align=left><u>Region"), std::string::npos) << html;

    // It retrieves as a static crosstab: a year that was not in the build counts nowhere.
    db.run("insert into sales values ('West', '<b>5</b>&', 6), ('East', '1997', 8)");
    ztSetTrans(again, db);
    ASSERT_EQ(again.retrieve(), 2);
    EXPECT_THAT(rowsOf(again), testing::ElementsAre("East|1|4", "West|6|2"));
}

}  // namespace
namespace {

// Static mode is a setting of a crosstab that keeps a source design, and a table without header data answers "?": one
// request of both tells a static crosstab (header data, then the error of static mode) from a dynamic one, built or
// not, in static mode or not, and a copy loaded from a file as well as the crosstab it was saved from.
TEST(SavedCrosstab, OneDescribeTellsAStaticCrosstabFromADynamicOne) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const std::string request = "zentable.table.crosstabdata zentable.crosstab.staticmode";
    const std::string staticAnswer = "1995\t1996!";
    const auto loadedCopy = [&](HWND crosstab, const std::string& name) {
        const std::string file = folder / name;
        EXPECT_EQ(SendMessageA(crosstab, ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, reinterpret_cast<LPARAM>(file.c_str())), 3);
        const std::wstring path = widePath(file);
        return std::pair{ztLoadFile(path.c_str(), nullptr), path};
    };

    ZtInstance* sourceInstance = fixtures::compileReport(salesReport);
    const fixtures::Report source{sourceInstance, fixtures::hidden};
    ztSetTrans(source, db);
    ASSERT_EQ(source.retrieve(), 6);
    ZtInstance* made = nullptr;
    const HWND fixed = ztCrosstabDef(sourceInstance, &made);
    ASSERT_NE(fixed, nullptr);
    const support::OnExit destroyFixed{[&] { DestroyWindow(fixed); }};
    EXPECT_EQ(std::string{ztDescribe(fixed, request.c_str())}, staticAnswer);
    // Describe knows no crosstab.dynamic, which only Modify takes: the request ends there.
    EXPECT_EQ(std::string{ztDescribe(fixed, "zentable.units zentable.crosstab.dynamic zentable.color")}, "1!");

    const HWND crosstab = ztCrosstabDefDynamic(sourceInstance, &made);
    ASSERT_NE(crosstab, nullptr);
    const support::OnExit destroy{[&] { DestroyWindow(crosstab); }};
    // Its source design is made by its first build.
    EXPECT_EQ(std::string{ztDescribe(crosstab, request.c_str())}, "?!");
    ztSetTrans(crosstab, db);
    ASSERT_EQ(SendMessageA(crosstab, ZTM_RETRIEVE, 0, 0), 3);
    EXPECT_EQ(std::string{ztDescribe(crosstab, request.c_str())}, "?\nno");
    const auto [dynamicCopy, dynamicPath] = loadedCopy(crosstab, "dynamic.ztd");
    ASSERT_EQ(ztModify(crosstab, "zentable.crosstab.staticmode=yes"), nullptr);
    EXPECT_EQ(std::string{ztDescribe(crosstab, request.c_str())}, "1995\t1996\nyes");
    const auto [staticCopy, staticPath] = loadedCopy(crosstab, "static.ztd");

    ASSERT_NE(dynamicCopy, nullptr);
    const fixtures::Report dynamicAgain{dynamicCopy, fixtures::hidden};
    EXPECT_EQ(dynamicAgain.describe(request), "?!");
    ASSERT_EQ(ztLoadData(dynamicPath.c_str(), dynamicAgain), ZT_OK);
    EXPECT_EQ(dynamicAgain.describe(request), "?\nno");
    ASSERT_NE(staticCopy, nullptr);
    const fixtures::Report staticAgain{staticCopy, fixtures::hidden};
    ASSERT_EQ(ztLoadData(staticPath.c_str(), staticAgain), ZT_OK);
    EXPECT_EQ(staticAgain.describe(request), staticAnswer);
}

}  // namespace
namespace {

// The year headings of a crosstab's second header band, left to right.
std::vector<std::string> yearHeadings(const fixtures::Report& report) {
    std::map<int, std::string> headings;
    for (const auto part : std::views::split(report.describe("zentable.objects"), '\t')) {
        const std::string name{part.begin(), part.end()};
        if (report.describe(name + ".band") != "header[2]" || report.describe(name + ".type") != "text") continue;
        headings.emplace(std::stoi(report.describe(name + ".x")), report.describe(name + ".text"));
    }
    std::vector<std::string> inOrder;
    for (const auto& [x, heading] : headings) inOrder.push_back(heading);
    return inOrder;
}

// A dynamic crosstab in static mode is stored as the static crosstab of its last build by every save of its
// definition, as Save Rows As stores it: loaded again it is static, and heads each year once, over its own column,
// when it retrieves.
TEST(SavedCrosstab, AReportFileOfStaticModeRetrievesEachYearOnce) {
    const fixtures::Database db{salesRows};
    const fixtures::TempFolder folder;
    const BuiltCrosstab built{db};
    ASSERT_EQ(built.rows, 3);
    const HWND crosstab = built.crosstab;
    ZtInstance* made = built.made;
    ASSERT_EQ(ztModify(crosstab, "zentable.crosstab.staticmode=yes"), nullptr);

    const std::string file = folder / "static_mode.ztd", library = folder / "static_mode.lib";
    const std::wstring path = widePath(file);
    fixtures::writeFile(library, fixtures::emptyLibrary());
    const char* libraries[] = {library.c_str()};
    const std::pair<const char*, std::function<ZtInstance*()>> saves[] = {
        {"ztSaveFile",
         [&] {
             return ztSaveFile(path.c_str(), "", made, nullptr, nullptr) ? ztLoadFile(path.c_str(), nullptr) : nullptr;
         }},
        {"ztSaveStorage",
         [&]() -> ZtInstance* {
             support::ComPtr<IStorage> storage;
             if (StgCreateDocfile(nullptr, readWrite | STGM_CREATE | STGM_DELETEONRELEASE, 0, storage.put()) != S_OK)
                 return nullptr;
             return ztSaveStorage(storage.get(), "", made, nullptr, nullptr) ? ztLoadStorage(storage.get(), nullptr)
                                                                             : nullptr;
         }},
        {"ztSaveLibrary",
         [&] {
             return ztSaveLibrary(made, library.c_str(), "static_mode.zto")
                        ? ztLoadLibrary(libraries, 1, "static_mode", nullptr)
                        : nullptr;
         }},
        {"Save Rows As",
         [&] {
             const LPARAM name = reinterpret_cast<LPARAM>(file.c_str());
             return SendMessageA(crosstab, ZTM_SAVEAS, ZT_SAVEAS_REPORT_FILE, name) == 3
                        ? ztLoadFile(path.c_str(), nullptr)
                        : nullptr;
         }},
    };
    const Expected expected{db};
    std::string headerData;
    for (const std::string& year : expected.years) headerData += (headerData.empty() ? "" : "\t") + year;
    for (const auto& [how, saveAndLoad] : saves) {
        ZtInstance* loaded = saveAndLoad();
        ASSERT_NE(loaded, nullptr) << how;
        const fixtures::Report copy{loaded, fixtures::hidden};
        // A static crosstab: its header data, and no source design to stand apart from.
        EXPECT_EQ(copy.describe("zentable.table.crosstabdata zentable.crosstab.staticmode"), headerData + "!") << how;
        ztSetTrans(copy, db);
        ASSERT_EQ(copy.retrieve(), 3) << how;
        // Still static: a region column and one column for each year, and no design made from them.
        EXPECT_EQ(copy.describe("zentable.column.count zentable.crosstab.staticmode"),
                  std::to_string(1 + expected.years.size()) + "!")
            << how;
        std::vector<std::string> headings{"Region"};
        headings.insert(headings.end(), expected.years.begin(), expected.years.end());
        headings.push_back("Grand Total");
        EXPECT_EQ(yearHeadings(copy), headings) << how;
        expectTheDatabasesSums(copy, db, how);
    }
}

}  // namespace
