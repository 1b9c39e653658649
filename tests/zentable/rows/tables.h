// Small definitions for the tests of the row store.
#pragma once

#include <gmock/gmock.h>

#include "fixtures/report.h"

namespace rows_test {

using fixtures::hidden;
using fixtures::null;
using fixtures::Report;

// Begins and ends with a space, so it can be joined to other attributes without a separator.
inline const std::string box = " x='2' y='2' width='50' height='16' ";

inline std::string column(const std::string& name, const std::string& type, const std::string& more = "") {
    return "column=(name=" + name + " dbname='" + name + "' type=" + type + " update=yes " + more + ") ";
}

// Without data the whole data clause is left out. The text in more lands inside the table's
// parentheses, after the columns.
inline std::string table(const std::string& columns, const std::string& data, const std::string& more = "") {
    return "zentable(units=1) detail(height=20) table(" + columns + more + ") " +
           (data.empty() ? "" : "data(" + data + ") ");
}

// The expression goes between double quotes unescaped, so texts inside it need single quotes.
inline std::string compute(const std::string& name, const std::string& expression) {
    return "compute(band=detail name=" + name + " expression=\"" + expression + "\"" + box + ") ";
}

inline std::string cell(int id, int tab, const std::string& more = "") {
    return "column(band=detail id=" + std::to_string(id) + " tabsequence=" + std::to_string(tab) + box + more + ") ";
}

// The options go inside the table clause, while groups and computes are appended to the result.
// The sal values add up to 600.5, and the null name in row 3 lets tests tell null from text.
inline std::string employees(const std::string& tableOptions = "") {
    return table(column("id", "long", "key=yes") + column("name", "char(40)") + column("sal", "number"),
                 "1, 'Ann', 100, 2, 'Bob', 200.5, 3, null, 300", "retrieve='select 1' update='emp' " + tableOptions) +
           cell(1, 10) + cell(2, 20) + cell(3, 30);
}

// Groups a (1, 2), b (3, 4, 5) and c (6).
inline std::string letters(const std::string& groupOptions = "") {
    // As built, part is 3 for a, 12 for b and 6 for c, and total is 21.
    return table(column("k", "char(5)") + column("x", "number"), "'a', 1, 'a', 2, 'b', 3, 'b', 4, 'b', 5, 'c', 6") +
           "group(level=1 by=('k') " + groupOptions + ") " + compute("part", "sum(x for group 1)") +
           compute("total", "sum(x for all)");
}

}  // namespace rows_test
