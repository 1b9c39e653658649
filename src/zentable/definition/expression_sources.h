// What the value of an expression depends on, followed through the computed fields and aggregates that it names.
#pragma once

#include <set>
#include <unordered_map>
#include <vector>

#include "zentable/expression/expr.h"
#include "zentable/model/forward.h"

namespace zentable {

struct Source {
    enum Kind { Column, ColumnOfOtherRow, EveryColumn, Page, Clock, RowSet, CurrentRow, Selection, Aggregate };

    Kind kind;
    uint16_t column = 0;

    auto operator<=>(const Source&) const = default;
};

// Looks into each expression once and remembers, so it must not outlive a change of the report's expressions.
// Looking into an expression registers its aggregates.
class ExpressionSources {
public:
    explicit ExpressionSources(ZtInstance& instance) : instance_(instance) {}

    const std::set<Source>& of(ZtExpr& expression);

private:
    // An expression or a registered aggregate.
    struct Tree {
        ZtExpr* expression = nullptr;
        NodeRef aggregate{};

        const void* key() const { return expression ? static_cast<const void*>(expression) : aggregate.get(); }
    };

    struct Visit {
        std::set<Source>* sources;
        std::vector<Tree> named{};
        size_t next = 0;
    };

    Visit open(const Tree& tree);
    void note(const ZtExprNode& node, Visit& visit) const;

    ZtInstance& instance_;
    std::unordered_map<const void*, std::set<Source>> known_;
};

}  // namespace zentable
