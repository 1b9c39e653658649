// Departments and their employees: a parent report with a nested report of the employees of each row's department.
#pragma once

#include <gtest/gtest.h>
#include <zentable/connection.h>
#include <zentable/definition.h>
#include <zentable/persistence.h>

#include "fixtures/database.h"
#include "fixtures/files.h"
#include "fixtures/library.h"
#include "fixtures/report.h"

namespace nested_test {

using fixtures::Report;

inline const std::string arial = " font.face='Arial' font.height='-10'";

// The result begins with a blank, as the font above does, so that it can follow another attribute
// directly.
inline std::string at(int x, int y, int width, int height) {
    return " x='" + std::to_string(x) + "' y='" + std::to_string(y) + "' width='" + std::to_string(width) +
           "' height='" + std::to_string(height) + "'";
}

inline std::string column(const std::string& name, const std::string& type) {
    return "column=(name=" + name + " dbname='" + name + "' type=" + type + ") ";
}

// The employees of one department, or of all when `select` says so.
inline std::string employees(const std::string& select = "select id, name from emp where dept = :d order by id",
                             const std::string& more = "") {
    // The argument d stays declared even if the given select doesn't use it, so parents can pass
    // their id in either case. The select goes between double quotes and must not contain any.
    return "release 5; zentable(units=1 color=16777215) header(height=20) detail(height=18) footer(height=0)"
           " table(" +
           column("id", "long") + column("name", "char(20)") + "retrieve=\"" + select +
           "\" arguments=(('d', number))) "
           "text(band=header text='Staff'" +
           at(10, 2, 80, 16) + arial + ") column(band=detail id=2" + at(20, 1, 120, 16) + arial + ") " + more;
}

inline const std::string fromDatabase = "retrieve=\"select id, name from dept order by id\"";
// The employees of one department, with a footer that says "End".
inline std::string employeesWithFooter() {
    std::string child = employees("select id, name from emp where dept = :d order by id",
                                  "text(band=footer text='End'" + at(10, 2, 80, 16) + arial + ")");
    // The 16 is the length of "footer(height=0)". The band needs a height, or its text would have
    // no room to show.
    return child.replace(child.find("footer(height=0)"), 16, "footer(height=20)");
}

// The same departments without a database.
inline const std::string inline_ = "data(1, 'Sales', 2, 'Works', 3, 'Stock')";

// Departments, each with a nested report in the detail band.
inline std::string departments(const std::string& nested, const std::string& more = "",
                               const std::string& settings = "units=1 color=16777215",
                               const std::string& source = fromDatabase) {
    // The source goes to one of two places: a retrieve clause belongs inside the table, inline
    // data after it. Only the exact text of inline_ is taken for data; any other source, even an
    // empty one, is put into the table.
    return "release 5; zentable(" + settings +
           ") header(height=0) detail(height=30 height.autosize=yes) footer(height=0)"
           " table(" +
           column("id", "long") + column("name", "char(20)") + (source == inline_ ? "" : source) +
           ") column(band=detail id=2" + at(4, 4, 120, 16) + arial + ") " + (source == inline_ ? source + " " : "") +
           nested + more;
}

// The id of the parent's row is passed as the child's argument, which selects the employees of
// that department. What a test adds comes last, so it can override the position given here.
inline std::string nestedEmployees(const std::string& name = "staff", const std::string& more = "") {
    return "report(band=detail name=" + name + " dataobject='emps' nest_arguments=((\"id\")) height.autosize=yes" +
           at(140, 2, 200, 40) + more + ") ";
}

// The departments have 2, 1 and 3 employees, so a child shown in the wrong row is noticed by its
// row count alone.
inline constexpr std::string_view company =
    "create table dept (id integer, name varchar(20));"
    "create table emp (id integer, dept integer, name varchar(20));"
    "insert into dept values (1, 'Sales'), (2, 'Works'), (3, 'Stock');"
    "insert into emp values (1, 1, 'Ann'), (2, 1, 'Bob'), (3, 2, 'Cy'), (4, 3, 'Dee'), (5, 3, 'Eve'), (6, 3, 'Flo')";

// Saves reports into a library, in which parents then find them.
class WithLibrary : public testing::Test {
protected:
    // The library file has to exist before the first save, which adds an entry to it.
    WithLibrary() { fixtures::writeFile(library, fixtures::emptyLibrary()); }

    void save(const std::string& entry, const std::string& definition) const {
        ZtInstance* instance = fixtures::compileReport(definition);
        ASSERT_TRUE(instance);
        // The entry carries an extension in the library, while a parent's dataobject names it
        // without one. The instance is no longer needed after this, because parents load their own
        // from the file.
        EXPECT_EQ(ztSaveLibrary(instance, library.c_str(), (entry + ".zto").c_str()), 1);
        ztFree(instance);
    }

    // The library is set before the instance gets a window, so that nested reports can already be
    // found during the first layout.
    ZtInstance* parent(const std::string& definition) const {
        ZtInstance* instance = fixtures::compileReport(definition);
        const char* files[] = {library.c_str()};
        ztSetLibrary(instance, files, 1);
        return instance;
    }

    const fixtures::TempFolder folder;
    // Must stay after folder, from which its path is built.
    const std::string library = folder / "company.lib";
};

// The child's rows, names parted by blanks, as a host reads them through its window.
inline std::string namesIn(HWND child) {
    std::string names;
    const int rows = static_cast<int>(SendMessageA(child, ZTM_ROWCOUNT, 0, 0));
    for (int i = 1; i <= rows; ++i) {
        // Cleared for each row, so a read that stores nothing yields an empty name and not the one
        // before.
        char text[64] = {};
        // Rows and columns count from 1. Column 2 is the name in the employees and in the
        // departments, so this reads either kind of child.
        ztGetItemString(child, i, 2, text, sizeof text, ZT_BUFFER_PRIMARY, 0);
        names += (names.empty() ? "" : " ") + std::string{text};
    }
    return names;
}

}  // namespace nested_test
