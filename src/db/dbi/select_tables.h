// The FROM clause of one select part, with the outer joins that a DBMS wants written there. The structured form names
// its tables before its columns, so the clause is written first, lifted out of the text, and placed again later.
#pragma once

#include "db/dbi/select_writer.h"

#include <optional>
#include <string>
#include <vector>

namespace db {

struct TableItem {
    std::string name;
    std::optional<std::string> alias;
    bool holdLock = false;
};

// An outer join, its references already in the DBMS's form.
struct OuterJoin {
    std::string left, comparison, right, outer;
    int32_t version = 0;
    std::optional<std::string> leftTable{}, rightTable{}, leftAlias{}, rightAlias{};
};

// The join as a condition, for a DBMS that has an outer-join operator.
std::string outerJoinCondition(DbiTransaction& transaction, OuterJoin join);

class SelectTables {
public:
    SelectTables(SelectWriter& out, bool marksOuterTables) : out_{out}, marksOuterTables_{marksOuterTables} {}

    void add(TableItem table);
    void lift();
    // Appends the lifted clause, if there is one.
    void place();
    // The same, and a clause that is in place takes in the outer joins that were collected since.
    void complete();

    // Writes OUTER before the table of this column reference, if the DBMS wants that.
    void markOuter(std::string_view reference);
    // Collects a join in the ANSI style. `left` and `right` are its references as stored.
    void addJoin(OuterJoin join, std::string_view left, std::string_view right);

private:
    struct Table : TableItem {
        size_t markOffset = 0;  // from the start of the clause
        bool joined = false;
    };

    enum class State { NoTables, Written, Lifted, Placed };

    std::string describe(const TableItem& table) const;
    void resolve(std::string_view reference, std::optional<std::string>& table, std::optional<std::string>& alias);
    std::string joinedClause();

    SelectWriter& out_;
    bool marksOuterTables_;
    State state_ = State::NoTables;
    size_t start_ = 0;  // of the clause in the text, unless it is lifted
    size_t placedLength_ = 0;
    std::string lifted_;
    std::vector<Table> tables_;
    std::vector<OuterJoin> joins_;
    size_t joinsWritten_ = 0;
};

}  // namespace db
