// A parent whose every row retrieves and lays out a nested report: ten times the parent rows of the same tables, and
// the same child rows retrieved by a plain report for each parent row.
#include <zentable/arguments.h>
#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/persistence.h>
#include <zentable/rows.h>

#include <string>

#include "fixtures/files.h"
#include "fixtures/heap.h"
#include "fixtures/library.h"
#include "fixtures/report.h"
#include "measure.h"

namespace {

using fixtures::Report;

const std::string font = " font.face='Arial' font.height='-10'";

std::string column(const std::string& name, const std::string& type) {
    return "column=(name=" + name + " dbname='" + name + "' type=" + type + ") ";
}

// Both sides of the second figure use this definition: the parent nests it through the library,
// and the plain report is compiled from it directly. Its one argument, d, picks the department.
const std::string child = "release 5; zentable(units=1) header(height=18) detail(height=18) footer(height=0) table(" +
                          column("id", "long") + column("name", "char(20)") +
                          "retrieve=\"select id, name from bench_emp where dept = :d\" arguments=(('d', number)))"
                          " column(band=detail id=2 x='10' y='1' width='120' height='16'" +
                          font + ")";

// The first `departments` departments, each with its staff nested.
std::string parentOf(int departments) {
    // The where clause sets the number of parent rows, so reports of different sizes can read the
    // same full tables. Each row passes its id to the nested report as the argument d.
    return "release 5; zentable(units=1) header(height=0) detail(height=20 height.autosize=yes) footer(height=0) "
           "table(" +
           column("id", "long") + column("name", "char(20)") +
           "retrieve=\"select id, name from bench_dept where id <= " + std::to_string(departments) +
           " order by id\") column(band=detail id=2 x='4' y='2' width='120' height='16'" + font +
           ") report(band=detail name=staff dataobject='emps' nest_arguments=((\"id\")) height.autosize=yes x='140'"
           " y='2' width='200' height='40')";
}

void fill(DbiTransaction* transaction, int departments) {
    // The numbers run from 1 to three times the departments, one for each employee: 2000
    // departments give 1 to 6000.
    const std::string numbers = "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                                std::to_string(departments * 3) + ") ";
    // A run that was stopped leaves its tables behind.
    DBI_Command_Tran(transaction, "drop table if exists bench_emp");
    DBI_Command_Tran(transaction, "drop table if exists bench_dept");
    DBI_Command_Tran(transaction, "create table bench_dept (id integer, name varchar(20))");
    DBI_Command_Tran(transaction, "create table bench_emp (id integer, dept integer, name varchar(20))");
    // With the index a lookup by department need not scan the whole employee table, which would
    // otherwise weigh on every child retrieve.
    DBI_Command_Tran(transaction, "create index bench_emp_dept on bench_emp (dept)");
    // Integer division gives each department three employees in a row: i of 1, 2 and 3 give
    // department 1, 4 gives 2, and 6000 gives 6002 / 3, which is 2000.
    DBI_Command_Tran(transaction,
                     (numbers + "insert into bench_emp select i, (i + 2) / 3, 'Employee ' || i from n").c_str());
    // The same numbers serve here, cut off at the count of departments.
    DBI_Command_Tran(transaction, (numbers + "insert into bench_dept select i, 'Department ' || i from n where i <= " +
                                   std::to_string(departments))
                                      .c_str());
}

// A parent report of the first `departments` departments, on the tables that `fill` made.
class Nesting {
public:
    Nesting(DbiTransaction* transaction, const std::string& library, int departments)
        : report{withLibrary(parentOf(departments), library), fixtures::hidden}, departments{departments} {
        ztSetTrans(report, transaction);
    }

    // One wrong count leaves the flag false for good. Only the parent's rows are counted here, not
    // those of the nested reports.
    void retrieve() { complete &= report.retrieve() == departments; }

    bool complete = true;

private:
    // Static because it runs while the report member is still being initialised. The library is
    // set on the compiled instance before the Report is built from it.
    static ZtInstance* withLibrary(const std::string& definition, const std::string& library) {
        ZtInstance* instance = fixtures::compileReport(definition);
        const char* files[] = {library.c_str()};
        ztSetLibrary(instance, files, 1);
        return instance;
    }

    const Report report;
    const int departments;
};

}  // namespace

int main() {
    const fixtures::TempFolder folder;
    const std::string library = folder / "bench.lib";
    fixtures::writeFile(library, fixtures::emptyLibrary());
    // The child goes into the library as emps.zto, which the parent's definition names as 'emps'.
    // This has to happen before a parent retrieves.
    ZtInstance* emps = fixtures::compileReport(child);
    ztSaveLibrary(emps, library.c_str(), "emps.zto");
    ztFree(emps);

    const fixtures::Heap heap;
    DbiTransaction* transaction = DBI_LogIn(heap, "ODBC", "", "", "", "ConnectString='DSN=zt_sqlite'");
    DBI_Connect(transaction, "", "", "", "");
    constexpr int departments = 2000;
    fill(transaction, departments);
    bool complete = true;
    // The three take turns.
    const auto [ofFew, ofMany, plainOfMany] = [&] {
        // With 2000 departments, few has 200 parent rows and many has 2000, both over the same
        // tables. The reports live inside this lambda, so they are gone before the tables are
        // dropped and the transaction is disconnected.
        Nesting few{transaction, library, departments / 10}, many{transaction, library, departments};
        const Report plain{child, fixtures::hidden};
        ztSetTrans(plain, transaction);
        const auto medians = bench::inTurns(
            11, [&] { few.retrieve(); }, [&] { many.retrieve(); },
            [&] {
                for (int department = 1; department <= departments; ++department) {
                    const double value = department;
                    // The argument holds a pointer to value, which therefore has to outlive the
                    // call below.
                    const ZtRetrieveArgs arguments{1, {{ZT_ARG_NUMBER, ZT_ARG_SINGLE, &value}}};
                    // Three rows for each of 2000 departments make 6000, the same child rows that
                    // many retrieves through its nested reports. A different count means that the
                    // two sides did unequal work.
                    complete &= ztRetrieve(plain, &arguments, 0) == 3;
                }
            });
        complete &= few.complete && many.complete;
        return medians;
    }();
    DBI_Command_Tran(transaction, "drop table bench_emp");
    DBI_Command_Tran(transaction, "drop table bench_dept");
    DBI_Disconnect(transaction);

    bench::Figures figures;
    // Time in proportion to the rows gives about 10, so 13 allows some overhead but not quadratic
    // growth.
    figures.ratio("retrieving and laying out a nested report per row, ten times the rows", ofMany, ofFew, 13);
    figures.ratio("retrieving and laying out against the same retrieves of a plain report", ofMany, plainOfMany, 3);
    // A wrong row count fails the program even when both ratios, already printed by now, are
    // within their limits.
    return complete ? figures.exitCode() : 1;
}
