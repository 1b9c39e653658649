// The table and report that the tests on real databases share.
#pragma once

#include "fixtures/database.h"
#include "host.h"

namespace rows_test {

using fixtures::Database;
using fixtures::Dbms;
using fixtures::QueryRows;

inline constexpr const char* people =
    "create table emp (id integer primary key, name varchar(20), sal double precision);"
    "insert into emp values (1, 'Ann', 100), (2, 'Bob', 200.5), (3, null, 300)";

// SQLite's driver writes every double with a decimal point.
inline constexpr const char* storedRows =
    "select id, name, case when sal = cast(sal as integer) then cast(cast(sal as integer) as varchar(20))"
    " else cast(sal as varchar(20)) end from emp order by id";

// The literal texts of the statements are those of a connection that neither binds nor delimits names.
inline constexpr const char* literally = "DisableBind=1,DelimitIdentifier='No'";

inline std::string staff(const std::string& tableOptions = "") {
    return table(column("id", "long", "key=yes") + column("name", "char(20)") + column("sal", "number"), "",
                 "retrieve='select id, name, sal from emp order by id' update='emp' " + tableOptions) +
           cell(1, 10) + cell(2, 20) + cell(3, 30);
}

// The table above, on each database in turn.
class OnDatabase : public testing::TestWithParam<Dbms> {
protected:
    QueryRows stored() const { return db.query(storedRows); }

    Database db{GetParam(), people, literally};
};

}  // namespace rows_test
