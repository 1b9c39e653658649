// A report of employees in query mode, on a real database.
#pragma once

#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/properties.h>
#include <zentable/query.h>
#include <zentable/window.h>

#include "fixtures/canvas.h"
#include "fixtures/database.h"
#include "fixtures/dialogs.h"
#include "fixtures/report.h"

namespace query_test {

using fixtures::null;
using fixtures::pumpMessages;

// Bob has no hired date and row 3 no name, so filters and sorts meet nulls.
inline const std::string employees =
    "create table emp (id integer primary key, name varchar(20), sal numeric, hired date);"
    "insert into emp values (1, 'Ann', 100, '2001-02-03'), (2, 'Bob', 200.5, null), (3, null, 300, null)";

// Columns id, name, sal and hired, side by side, 80 pixels apart; `extra` goes into the object of id.
inline std::string employeeReport(const std::string& select = "select id, name, sal, hired from emp",
                                  const std::string& extra = "", const std::string& report = "") {
    const char* columns[][2] = {{"id", "long"}, {"name", "char(20)"}, {"sal", "number"}, {"hired", "date"}};
    std::string table;
    std::string objects;
    int x = 2;
    for (const auto& [name, type] : columns) {
        // x runs through 2, 82, 162 and 242, so x / 80 + 1 numbers the columns 1 to 4 and the tab
        // sequence becomes 10 to 40.
        const std::string id = std::to_string(x / 80 + 1);
        table += std::string{"column=(name="} + name + " dbname='" + name + "' type=" + type + " update=yes " +
                 (x == 2 ? "key=yes" : "") + ") ";
        objects += std::string{"column(band=detail name="} + name + " id=" + id + " tabsequence=" + id + "0 x='" +
                   std::to_string(x) + "' y='1' width='76' height='18' font.face='Arial' font.height='-10' " +
                   (x == 2 ? extra : "") + ") ";
        x += 80;
    }
    std::string quoted;
    // The SELECT stands between double quotes in the definition, so a quote or a tilde inside it
    // gets a tilde in front: a"b becomes a~"b.
    for (const char c : select) quoted += c == '"' || c == '~' ? std::string{'~', c} : std::string{c};
    return "zentable(units=1 color=16777215 " + report + ") detail(height=20) table(" + table + "retrieve=\"" + quoted +
           "\" update='emp') " + objects;
}

class QueryReport : public fixtures::Report {
public:
    explicit QueryReport(const fixtures::Database& db, const std::string& definition = employeeReport(),
                         const fixtures::ReportOptions& options = {})
        : Report{definition, options} {
        ztSetTrans(*this, db);
        // The handler captures this, so the object must stay where it was built; the reply of 0
        // lets the statement run.
        on(ZT_EVENT_SQL_PREVIEW, [this](const ZtNotifyArgs& event) {
            statements.push_back(fixtures::textArgument(event, 2));
            return 0;
        });
    }

    // Types the text into a cell, 1-based; false when it is refused.
    bool type(int row, const char* column, const char* text) const {
        // The text first goes into the cell's editor; the accept then has it parsed and answers 1
        // when it lets the text pass.
        ztSetCurrentRowCol(*this, row, columnNumber(column));
        ztSetCurrentText(*this, text);
        return send(ZTM_ACCEPTTEXT) == 1;
    }

    // The SELECT that a retrieve would send now.
    std::string select() const {
        // The report allocates the text, so it is copied and then given back through the same
        // report; a null pointer becomes an empty string.
        char* text = nullptr;
        send(ZTM_GETSQLSELECT, 0, &text);
        std::string sql = text ? text : "";
        ztStgFree(*this, text);
        return sql;
    }

    // Unlike select(), this reads the report's own attribute, so a structured SELECT comes back in
    // its QXSELECT form.
    std::string stored() const { return describe("zentable.table.select.attribute"); }

    std::vector<std::string> statements;
};

}  // namespace query_test
