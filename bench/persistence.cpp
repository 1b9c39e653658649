// Saving, importing and loading a million rows, against retrieving them from SQLite and against a tenth of them.
#include <windows.h>

#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/import.h>
#include <zentable/persistence.h>

#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/report.h"
#include "measure.h"

using fixtures::Report;

namespace {

const std::string columns =
    "zentable(units=1) detail(height=20) table(column=(name=id dbname='id' type=long) "
    "column=(name=name dbname='name' type=char(30)) column=(name=code dbname='code' type=char(10)) "
    "column=(name=region dbname='region' type=long) column=(name=amount dbname='amount' type=number) "
    "column=(name=day dbname='day' type=date) ";

constexpr const char* steps[] = {"save as text", "import", "save rows stream", "load rows stream"};

struct Times {
    double retrieving = 0;
    std::vector<double> steps;
    bool complete = true;
};

Times measure(DbiTransaction* transaction, int rows) {
    const std::string select = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                               std::to_string(rows) +
                               ") select i, 'Customer number ' || i, 'AB-1234', i / 1000, i / 4.0, '1996-06-04' from n";
    DBI_Command_Tran(transaction,
                     "create table saved (id integer, name varchar(30), code varchar(10), "
                     "region integer, amount double, day date)");
    DBI_Command_Tran(transaction, ("insert into saved " + select).c_str());

    const fixtures::TempFolder folder;
    const std::string textFile = folder / "rows.txt", reportFile = folder / "rows.vqr";
    const std::wstring path{reportFile.begin(), reportFile.end()};
    const Report report{columns + "retrieve='select * from saved')", fixtures::hidden};
    ztSetTrans(report, transaction);
    report.send(ZTM_SAVEAS, 12, reportFile.c_str());

    Times times;
    const auto time = [&](auto work) {
        return bench::seconds([&] { times.complete &= work() && report.rowCount() == rows; }, 2);
    };
    times.retrieving = time([&] { return report.retrieve() == rows; });
    times.steps.push_back(time([&] { return report.send(ZTM_SAVEAS, 2, textFile.c_str()) == rows; }));
    const std::string text = fixtures::readFile(textFile);
    const ZtImportRequest request{text.c_str(), ZT_IMPORT_STRING, 1, 0, 1, 0, 1};
    times.steps.push_back(time([&] { return report.send(ZTM_RESET), report.send(ZTM_IMPORT, 0, &request) == rows; }));
    times.steps.push_back(time([&] { return ztSaveData(path.c_str(), report) == ZT_OK; }));
    times.steps.push_back(time([&] { return ztLoadData(path.c_str(), report) == ZT_OK; }));
    DBI_Command_Tran(transaction, "drop table saved");
    return times;
}

}  // namespace

int main() {
    const fixtures::Heap heap;
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", "ConnectString='DSN=zt_sqlite'");
    DBI_Connect(transaction, "", "", "", "");
    const Times few = measure(transaction, 100'000);
    const Times many = measure(transaction, 1'000'000);
    DBI_Disconnect(transaction);

    bench::Figures figures;
    for (size_t step = 0; step < std::size(steps); ++step) {
        const std::string growth = steps[step] + std::string{", ten times the rows"};
        figures.ratio(steps[step], many.steps[step], many.retrieving, 1);
        figures.ratio(growth.c_str(), many.steps[step], few.steps[step], 13);
    }
    return few.complete && many.complete ? figures.exitCode() : 1;
}
