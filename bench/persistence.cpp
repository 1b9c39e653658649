// Saving, importing and loading a million rows, against retrieving them from SQLite and against a tenth of them; saving
// a large definition, which is read back before it is stored, against loading it.
#include <windows.h>

#include <zentable/connection.h>
#include <zentable/definition.h>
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

// A table of `rows` rows and a report over it, with what each step reads and writes. Every step leaves the report
// holding the rows, which is what every step starts from, so that the steps can take turns in any order.
class Saved {
public:
    Saved(DbiTransaction* transaction, int rows)
        : transaction{transaction},
          rows{rows},
          table{"saved" + std::to_string(rows)},
          report{columns + "retrieve='select * from " + table + "')", fixtures::hidden} {
        const std::string select =
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < " + std::to_string(rows) +
            ") select i, 'Customer number ' || i, 'AB-1234', i / 1000, i / 4.0, '1996-06-04' from n";
        // A run that was stopped leaves its table behind.
        DBI_Command_Tran(transaction, ("drop table if exists " + table).c_str());
        DBI_Command_Tran(transaction, ("create table " + table +
                                       " (id integer, name varchar(30), code varchar(10), region integer, amount "
                                       "double, day date)")
                                          .c_str());
        DBI_Command_Tran(transaction, ("insert into " + table + " " + select).c_str());
        ztSetTrans(report, transaction);
        report.send(ZTM_SAVEAS, 12, reportFile.c_str());
        // The files that the import and the load read.
        retrieve();
        saveText();
        text = fixtures::readFile(textFile);
        saveStream();
    }
    Saved(const Saved&) = delete;
    ~Saved() { DBI_Command_Tran(transaction, ("drop table " + table).c_str()); }

    void retrieve() { check(report.retrieve() == rows); }
    void saveText() { check(report.send(ZTM_SAVEAS, 2, textFile.c_str()) == rows); }
    void import() {
        const ZtImportRequest request{text.c_str(), ZT_IMPORT_STRING, 1, 0, 1, 0, 1};
        report.send(ZTM_RESET);
        check(report.send(ZTM_IMPORT, 0, &request) == rows);
    }
    void saveStream() { check(ztSaveData(path.c_str(), report) == ZT_OK); }
    void loadStream() { check(ztLoadData(path.c_str(), report) == ZT_OK); }

    bool complete = true;

private:
    void check(bool done) { complete &= done && report.rowCount() == rows; }

    DbiTransaction* const transaction;
    const int rows;
    const std::string table;
    const fixtures::TempFolder folder;
    const std::string textFile = folder / "rows.txt", reportFile = folder / "rows.vqr";
    const std::wstring path{reportFile.begin(), reportFile.end()};
    const Report report;
    std::string text;
};

// Thousands of objects of four kinds and rows given in the definition.
std::string largeDefinition(int objects, int rows) {
    std::string text = "release 5; " + columns + ") data(";
    for (int row = 0; row < rows; ++row) {
        text += std::to_string(row) + ", 'Customer number " + std::to_string(row) + "', 'AB-1234', " +
                std::to_string(row / 1000) + ", " + std::to_string(row / 4.0) + ", 1996-06-04, ";
    }
    text += ") header(height=20) summary(height=20) ";
    for (int i = 0; i < objects; ++i) {
        const std::string at =
            " x='" + std::to_string(i % 500) + "' y='" + std::to_string(i / 500 % 20) + "' width='40' height='10')";
        switch (i % 4) {
        case 0: text += "text(band=header text='Heading " + std::to_string(i) + "'" + at; break;
        case 1: text += "column(band=detail id=" + std::to_string(1 + i % 6) + at; break;
        case 2: text += "compute(band=summary expression='sum(amount) + " + std::to_string(i) + "'" + at; break;
        default: text += "line(band=detail x1='0' y1='0' x2='" + std::to_string(i % 300) + "' y2='5')"; break;
        }
    }
    return text;
}

bool definitionFigures(bench::Figures& figures) {
    const std::string source = largeDefinition(4000, 20'000);
    char error[ZT_ERROR_TEXT_SIZE] = "";
    ZtInstance* report = ztCompile(source.c_str(), error, nullptr, nullptr);
    if (!report) {
        std::printf("%s\n", error);
        return false;
    }
    const fixtures::TempFolder folder;
    const std::string file = folder / "large.vqr";
    const std::wstring path{file.begin(), file.end()};
    bool complete = true;
    const auto [saving, loading] = bench::inTurns(
        7, [&] { complete &= ztSaveFile(path.c_str(), source.c_str(), report, nullptr, nullptr) == 1; },
        [&] {
            ZtInstance* loaded = ztLoadFile(path.c_str(), nullptr);
            complete &= loaded != nullptr;
            ztFree(loaded);
        });
    ztFree(report);
    figures.ratio("save of a definition of 4000 objects and 20000 rows, against loading it", saving, loading, 2.5);
    return complete;
}

}  // namespace

int main() {
    const fixtures::Heap heap;
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", "ConnectString='DSN=zt_sqlite'");
    DBI_Connect(transaction, "", "", "", "");
    bench::Figures figures;
    bool complete = true;
    {
        Saved few{transaction, 100'000}, many{transaction, 1'000'000};
        const std::pair<const char*, void (Saved::*)()> steps[] = {{"save as text", &Saved::saveText},
                                                                   {"import", &Saved::import},
                                                                   {"save rows stream", &Saved::saveStream},
                                                                   {"load rows stream", &Saved::loadStream}};
        // Each step takes turns with the retrieve that it is set against and with ten runs of it over the tenth, which
        // last about as long as one over the million, and with nothing else: so a turn lasts a few seconds, and a slow
        // spell of the machine slows the three pieces of a turn alike.
        for (const auto& [name, step] : steps) {
            const auto [retrieving, ofMany, tenOfFew] = bench::inTurns(
                9, [&] { many.retrieve(); }, [&many, step] { (many.*step)(); },
                bench::repeated(10, [&few, step] { (few.*step)(); }));
            figures.ratio(name, ofMany, retrieving, 1);
            figures.ratio((name + std::string{", ten times the rows"}).c_str(), ofMany, tenOfFew / 10, 13);
        }
        complete = few.complete && many.complete;
    }
    DBI_Disconnect(transaction);
    const bool definition = definitionFigures(figures);
    return complete && definition ? figures.exitCode() : 1;
}
