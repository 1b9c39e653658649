// A compiled expression: a top node (ZtExpr) over a tree of numbered nodes. Data only, and exactly what a file stores.
#pragma once

#include <zentable/date_time.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "zentable/expression/opcodes.h"

namespace zentable {

struct ZtExpr;
struct ZtExprNode;

// Holders share top nodes and a loaded tree may share nodes; the last holder frees them.
using ExprRef = std::shared_ptr<ZtExpr>;
using NodeRef = std::shared_ptr<ZtExprNode>;

constexpr double nullNumber = std::numeric_limits<double>::max();

// Aggregate scopes; 0 and above is a group level.
constexpr int16_t scopeAll = -1;
constexpr int16_t scopePage = -2;
constexpr int16_t scopeObject = -3;

struct ColumnRef {
    uint16_t column = 0;    // from 1
    bool original = false;  // the value as it was retrieved
    int16_t rowOffset = 0;
};

struct StringLiteral {
    std::optional<std::string> text;  // only a loaded tree can lack it
};

struct RowOffset {
    int16_t rowOffset = 0;
};

struct ArgumentRef {
    uint16_t index = 0;
};

struct NameRef {
    std::string name;
};

struct CrosstabRef {
    uint16_t value = 0;
    uint16_t headerLevel = 0;
    std::string headerText;
    int16_t rowOffset = 0;
};

struct DistinctKey {
    NodeRef node;
    ZtExprType type = ZtExprType::Any;
};

struct AggregateClauses {
    int16_t scope = scopeAll;
    std::optional<std::vector<DistinctKey>> distinct;  // empty: distinct over the aggregated value
};

struct AggregateRef {
    int16_t scope = scopeAll;
    int16_t index = 0;
    NodeRef lease;  // not stored: keeps the entry in its list. A loaded entry needs none.
};

struct ZtExprNode {
    using Detail = std::variant<std::monostate, double, StringLiteral, ShDateTime, ColumnRef, RowOffset, ArgumentRef,
                                NameRef, CrosstabRef, AggregateClauses, AggregateRef, ZtExprType>;

    ZtExprNode(Op code, std::pmr::memory_resource* memory) : opcode{code}, operands{memory} {}
    ZtExprNode(const ZtExprNode&) = delete;
    ZtExprNode& operator=(const ZtExprNode&) = delete;
    ~ZtExprNode();

    // Null for an omitted optional operand.
    const ZtExprNode* operand(size_t index) const { return index < operands.size() ? operands[index].get() : nullptr; }

    // The detail record that the opcode's family prescribes.
    template <class T>
    const T& as() const {
        return std::get<T>(detail);
    }
    template <class T>
    T& as() {
        return std::get<T>(detail);
    }

    Op opcode;
    std::pmr::vector<NodeRef> operands;
    Detail detail;
};

// A node with the (null) operand slots and the (zeroed) detail record of its family.
NodeRef makeNode(std::pmr::memory_resource* memory, Op opcode);

// How many operands a node of the family has; 0 also for lists, external calls and CASE, which have any number.
size_t fixedOperandCount(ZtExprFamily family);
ZtExprNode::Detail emptyDetail(ZtExprFamily family);

enum class ZtExprAxis : uint16_t { None = 0, Horizontal = 1, Vertical = 2 };

struct ZtCursorEntry;

// Every kind of top node is this one record, so that one can be replaced in place by assignment.
struct ZtExpr {
    ZtExprKind kind = ZtExprKind::AnyConstant;
    bool isDefault = false;         // stands in for a value that the definition did not give, or that did not compile
    bool shared = false;            // interned: several holders, so replace it and never change it
    bool evaluate = false;          // false: the cached value is final
    std::string source;             // as written, with an attribute's constant and tab
    NodeRef root;                   // null: the expression is its constant
    std::vector<ExprRef> elements;  // List

    bool boolConstant = false;                // Boolean
    double numberConstant = 0;                // Number
    int32_t longConstant = 0;                 // Long, in report units
    ZtExprAxis axis = ZtExprAxis::None;       // Long
    std::optional<std::string> textConstant;  // String, Format, Pointer
    uint32_t formatType = 0;                  // Format: the ZtColumnType of the values it shows
    ShDateTime dateTimeConstant{};            // Date, Time, DateTime

    // The last result of the attribute getters.
    double cachedNumber = 0;
    int32_t cachedLong = 0;                 // in pixels when there is an axis
    std::optional<std::string> cachedText;  // a text, or a Format's compiled mask
    ShDateTime cachedDateTime{};

    // Not stored.
    std::shared_ptr<ZtCursorEntry> cursor;  // Pointer: its entry of the report's cursor cache
};

ExprRef makeExpr(std::pmr::memory_resource* memory, ZtExprKind kind);

ZtExprType ztExprResultType(const ZtExprNode* node);
ZtExprType ztExprResultType(const ZtExpr* expr);

}  // namespace zentable
