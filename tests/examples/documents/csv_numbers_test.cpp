// What exchange_files.md says of a CSV file's numbers: the general form with the user's decimal point, quoted when
// that point is the comma that parts the fields.
#include <gtest/gtest.h>
#include <zentable/save_as.h>

#include "fixtures/files.h"
#include "fixtures/intl.h"
#include "fixtures/program.h"
#include "fixtures/report.h"

using namespace fixtures;

namespace {

const std::string numbers =
    "zentable(units=1) detail(height=20)"
    "table(column=(type=char(20) name=t dbname=\"t\") column=(type=number name=v dbname=\"v\")"
    " column=(type=long name=n dbname=\"n\") column=(type=decimal(2) name=p dbname=\"p\"))"
    "data(\"a;b\", 1234.5, 7, 2.5, \"x,y\", 1500000.25, -3, 1234.125, \"~\"q~\" r\", 0.2166959578207381, 0, 0.1,"
    " \"plain\", 100000000000000000000, 12, 3)"
    "column(band=detail id=2 x=\"0\" y=\"0\" width=\"60\" height=\"16\" format=\"#,##0.00\")";

// The writer's text of each number, on one line.
std::string writtenNumbers(const std::string& path, std::initializer_list<double> values) {
    QxstgHeap* heap = qxstg_begin(0);
    OsSaveContext* csv = osSaveCsvBegin(heap, 0, path.c_str(), 1, static_cast<int32_t>(values.size()), 0);
    for (size_t column = 0; column < values.size(); ++column) osSaveCsvColumn(csv, "n", 0, OS_SAVE_NUMBER);
    for (const double& value : values) osSaveCsvItem(csv, &value);
    EXPECT_EQ(osSaveCsvEnd(csv), 1);
    qxstg_end(heap);
    return readFile(path);
}

}  // namespace

// No display format and no group separators; a decimal column with its places; a comma in a text or a number
// quotes the field, a semicolon does not. Under sDecimal "," every number with a fraction is quoted in CSV, and
// stays bare in tab-separated text.
TEST(CsvNumbers, TheGeneralFormWithTheUsersPointQuotedWhenItIsAComma) {
    const TempFolder folder;
    {
        const Intl english{};
        const Report report{numbers, {.style = 0}};
        EXPECT_EQ(saveRowsThroughDialog(report, 2, folder / "rows.csv"), 4);
        EXPECT_EQ(readFile(folder / "rows.csv"),
                  "t,v,n,p\r\na;b,1234.5,7,2.50\r\n\"x,y\",1500000.25,-3,1234.13\r\n"
                  "\"\"\"q\"\" r\",0.2166959578207381,0,0.10\r\nplain,1.0E+20,12,3.00\r\n");
        EXPECT_EQ(writtenNumbers(folder / "w.csv", {1.0 / 3, 1e15, 1e16, 1e-5, 1e-7}),
                  "0.3333333333333333,1000000000000000,1.0E+16,0.00001,1.0E-7\r\n");
    }
    const Intl german{{"sDecimal", ","}, {"sThousand", "."}};
    const Report report{numbers, {.style = 0}};
    EXPECT_EQ(saveRowsThroughDialog(report, 2, folder / "rows.csv"), 4);
    EXPECT_EQ(readFile(folder / "rows.csv"),
              "t,v,n,p\r\na;b,\"1234,5\",7,\"2,50\"\r\n\"x,y\",\"1500000,25\",-3,\"1234,13\"\r\n"
              "\"\"\"q\"\" r\",\"0,2166959578207381\",0,\"0,10\"\r\nplain,\"1,0E+20\",12,\"3,00\"\r\n");
    EXPECT_EQ(writtenNumbers(folder / "w.csv", {1.0 / 3, 1e15}), "\"0,3333333333333333\",1000000000000000\r\n");
    EXPECT_EQ(report.send(ZTM_SAVEAS, ZT_SAVEAS_TEXT, (folder / "rows.txt").c_str()), 4);
    EXPECT_EQ(readFile(folder / "rows.txt"),
              "a;b\t1234,5\t7\t2,50\r\nx,y\t1500000,25\t-3\t1234,13\r\n"
              "\"\"\"q\"\" r\"\t0,2166959578207381\t0\t0,10\r\nplain\t1,0E+20\t12\t3,00\r\n");
}

// The host of the page writes semicolons, decimal commas and German dates whatever the user's settings, and Calc,
// importing it with ";" and the language German, reads its numbers and dates as such (written back here in English).
TEST(CsvNumbers, TheSemicolonHostWritesDecimalCommasThatCalcReadsInGerman) {
    const TempFolder folder;
    writeFile(folder / "rows.zts",
              "release 5; zentable(units=1) detail(height=20) table(column=(type=char(20) name=t dbname=\"t\")"
              " column=(type=number name=v dbname=\"v\") column=(type=decimal(2) name=p dbname=\"p\")"
              " column=(type=long name=n dbname=\"n\") column=(type=date name=d dbname=\"d\")"
              " column=(type=datetime name=dt dbname=\"dt\") column=(type=time name=tm dbname=\"tm\"))"
              " data(\"a;b\", 1234.5, 2.5, -3, 2026-12-01, 2026-12-01 09:30:05, 21:05:00,"
              " \"say ~\"hi~\"\", 0.25, 1234.13, 7, 2026-01-02, 2026-01-02 00:00:00, 00:00:01)");
    const auto [code, output] = runProgram(
        std::string{"\"" ZT_SEMICOLON_HOST "\" \""} + (folder / "rows.zts") + "\" \"" + (folder / "rows.csv") + "\"",
        folder.path());
    EXPECT_EQ(code, 0u) << output;
    EXPECT_EQ(readFile(folder / "rows.csv"),
              "t;v;p;n;d;dt;tm\r\n"
              "\"a;b\";1234,5;2,5;-3;01.12.2026;01.12.2026 09:30:05;21:05:00\r\n"
              "\"say \"\"hi\"\"\";0,25;1234,13;7;02.01.2026;02.01.2026 00:00:00;00:00:01\r\n");
    shell("LC_ALL=C timeout -k 10 120 soffice --headless --norestore '-env:UserInstallation=file://" +
          unixPath(folder / "profile") +
          "' --infilter='CSV:59,34,76,1,,1031' --convert-to"
          " 'csv:Text - txt - csv (StarCalc):44,34,76,1,,1033' --outdir '" +
          unixPath(folder / "calc") + "' '" + unixPath(folder / "rows.csv") + "' 2>&1");
    EXPECT_EQ(readFile(folder / "calc\\rows.csv"),
              "t,v,p,n,d,dt,tm\n"
              "a;b,1234.5,2.5,-3,12/01/26,12/01/26 09:30 AM,21:05:00\n"
              "\"say \"\"hi\"\"\",0.25,1234.13,7,01/02/26,01/02/26 12:00 AM,00:00:01\n");
}
