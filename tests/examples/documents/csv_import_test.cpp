// The CSV import example with its filter, run on files and a database of the test's own, the rows read back by the
// database's own query.
#include <gtest/gtest.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/program.h"

using namespace fixtures;

namespace {

ProgramRun importCsv(const Database& db, const TempFolder& folder, std::string_view csv) {
    writeFile(folder / "customers.csv", csv);
    return runProgram(ZT_CSV_IMPORT " \"" + db.connectString() + "\" customers.csv", folder.path());
}

const char* const selectAll = "select id, name, city, since, balance from customers order by id";

// Five rows written, or none: the example lists every refused value and writes nothing of a file that has one, though
// its rows, without the refused values, are in the grid. Without the reply that goes on, the first refused value
// would end the import of its quiet report.
TEST(CsvImport, WritesTheRowsOfTheFileOrNone) {
    const struct {
        const char* csv;
        DWORD code;
        const char* output;
        QueryRows rows;
    } cases[] = {
        {"id,name,city,since,balance\r\n"
         "1,Ann Lee,Oslo,2025-11-30,12.5\r\n"
         "2,\"Bell, \"\"Bo\"\" & Co\",Lyon,2024-01-02,-3\n"
         "\n"
         "3,\"two\nlines\",\"\",2023-05-06,\n"
         "4,Dee,Rome,2022-07-08,0.25,dropped,and this\r\n"
         "5,Eve,\"Tab\there\",,1e3",
         0,
         "saved: 5 rows\n",
         {"1|Ann Lee|Oslo|2025-11-30|12.5", "2|Bell, \"Bo\" & Co|Lyon|2024-01-02|-3",
          "3|two\nlines|null|2023-05-06|null", "4|Dee|Rome|2022-07-08|0.25", "5|Eve|Tab\there|null|1000"}},
        {"id,name,city,since,balance\n"
         "1,Ann,Oslo,2025-11-30,1\n"
         "2,Bob,Lyon,2025-11-30,2025-11-30\n"
         "3,Cy,Rome,soon,3\n",
         1,
         "row 2, balance: \"2025-11-30\" refused\nrow 3, since: \"soon\" refused\nnot saved: 3 rows\n",
         {}},
    };
    for (const auto& one : cases) {
        const Database db;
        const TempFolder folder;
        const auto [code, output] = importCsv(db, folder, one.csv);
        EXPECT_EQ(code, one.code) << output;
        EXPECT_EQ(output, one.output);
        EXPECT_EQ(db.query(selectAll), one.rows);
    }
}

TEST(CsvImport, AnEmptyOrMissingFileImportsNothing) {
    const Database db;
    const TempFolder folder;
    EXPECT_EQ(importCsv(db, folder, "id,name,city,since,balance\r\n").output, "import failed: -1\nnot saved: 0 rows\n");
    writeFile(folder / "missing.csv", "");
    DeleteFileA((folder / "missing.csv").c_str());
    EXPECT_EQ(runProgram(ZT_CSV_IMPORT " \"" + db.connectString() + "\" missing.csv", folder.path()).output,
              "import failed: -20\nnot saved: 0 rows\n");
}

}  // namespace
