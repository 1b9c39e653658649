// Crosstab reports over a small sales table.
#pragma once

#include <gmock/gmock.h>
#include <zentable/connection.h>
#include <zentable/persistence.h>

#include <string>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"

namespace crosstab_test {

using fixtures::null;

inline const std::string salesRows =
    "create table sales (region varchar(10), yr integer, qtr varchar(2), amount integer);"
    "insert into sales values ('East', 1995, 'Q1', 10), ('East', 1995, 'Q2', 20), ('East', 1996, 'Q1', 5),"
    "('West', 1995, 'Q1', 7), ('West', 1996, 'Q2', 3), ('North', 1996, 'Q1', 100)";

// A hidden report of the definition, connected to a database that holds the sales table.
struct SalesReport {
    explicit SalesReport(const std::string& definition) : report{definition, fixtures::hidden} {
        ztSetTrans(report, db);
    }

    fixtures::Database db{salesRows};
    fixtures::Report report;
};

inline std::string column(const std::string& name, const std::string& type) {
    return "column=(name=" + name + " dbname='" + name + "' type=" + type + ") ";
}

inline std::string cell(int id) {
    return "column(band=detail id=" + std::to_string(id) + " x='" + std::to_string(id * 60) +
           "' y='2' width='55' height='16') ";
}

// A static crosstab whose generated columns are the row columns and then the value columns, with these crosstab
// data texts (the innermost first).
inline std::string staticCrosstab(const std::string& rowColumns, const std::string& valueColumns,
                                  const std::string& data, const std::string& select, const std::string& columns,
                                  const std::string& rows, const std::string& values, int cells) {
    std::string text = "zentable(units=1 processing=4) detail(height=20) table(" + rowColumns + valueColumns + data +
                       " retrieve=\"" + select + "\") ";
    for (int id = 1; id <= cells; ++id) text += cell(id);
    return text + "crosstab(band=foreground crosstabonly=yes columns=\"" + columns + "\" rows=\"" + rows +
           "\" values=\"" + values + "\")";
}

// A drop-down report of region titles by code, retrieved from the database, on the column object that begins with
// this text; the library that holds the drop-down report is written into the folder.
inline const std::string regionRows =
    ";create table regions (code varchar(10), title varchar(20));"
    "insert into regions values ('East', 'Eastern'), ('West', 'Western')";

inline ZtInstance* withRegionList(std::string definition, const std::string& regionColumn,
                                  const fixtures::TempFolder& folder,
                                  const std::string& style =
                                      "ddzt.name=regions ddzt.datacolumn=code "
                                      "ddzt.displaycolumn=title ") {
    const std::string library = folder / "lists.lib";
    fixtures::writeFile(library, fixtures::emptyLibrary());
    ZtInstance* regions = fixtures::compileReport(
        "detail(height=20) table(" + column("title", "char(20)") + column("code", "char(10)") +
        " retrieve=\"select title, code from regions\") column(band=detail id=1 x='0' y='0' width='50' height='16')");
    EXPECT_EQ(ztSaveLibrary(regions, library.c_str(), "regions.zto"), 1);
    ztFree(regions);

    definition.insert(definition.find(regionColumn) + regionColumn.size(), style);
    ZtInstance* instance = fixtures::compileReport(definition);
    const char* files[] = {library.c_str()};
    ztSetLibrary(instance, files, 1);
    return instance;
}

// The rows of the drop-down report of a column object; -1 when it has none.
inline LRESULT dropDownRows(const fixtures::Report& report, const char* column) {
    const auto child = reinterpret_cast<HWND>(report.send(ZTM_GETCHILD, 0, column));
    return child ? SendMessageA(child, ZTM_ROWCOUNT, 0, 0) : -1;
}

// A report file of the definition, without rows, in the folder; rows can then be saved into it and loaded from it.
inline std::wstring savedDefinition(const fixtures::TempFolder& folder, const std::string& definition) {
    const std::string path = folder / "sales.ztd";
    std::wstring wide{path.begin(), path.end()};
    ZtInstance* design = fixtures::compileReport(definition);
    EXPECT_EQ(ztSaveFile(wide.c_str(), "", design, nullptr, nullptr), 1);
    ztFree(design);
    return wide;
}

// The report's rows as "a|b|c", nulls written as <null>.
inline std::vector<std::string> rowsOf(const fixtures::Report& report) {
    std::vector<std::string> rows;
    const int columns = std::stoi(report.describe("zentable.column.count"));
    for (int row = 1; row <= report.rowCount(); ++row) {
        std::string line;
        for (int c = 1; c <= columns; ++c) line += (c > 1 ? "|" : "") + report.text(row, c);
        rows.push_back(line);
    }
    return rows;
}

}  // namespace crosstab_test
