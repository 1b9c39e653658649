// Walking, copying, measuring and checking compiled expressions. To free one, drop the last ExprRef.
#pragma once

#include <functional>
#include <string_view>

#include "zentable/expression/expr.h"

namespace zentable {

struct ZtInstance;

// How deep operands may nest. A flat chain (a or b or c, 1 + 2 + 3) counts as one level, however long it is.
constexpr int maxExprNesting = 200;

// Visits parents before children, in operand order, without recursion. The visitor answers whether to enter the node.
// DISTINCT lists and the root of a Pointer top node are not entered.
using NodeVisitor = std::function<bool(const ZtExprNode&)>;
void walkNodes(const ZtExprNode* node, const NodeVisitor& visit);
void walkNodes(const ZtExpr* expr, const NodeVisitor& visit);
// The same for a visitor that changes a node, its operands included, before the node is entered.
void editNodes(ZtExpr* expr, const std::function<bool(ZtExprNode&)>& edit);

// References to registered aggregates count too.
bool ztExprHasAggregate(const ZtExprNode* node);
bool ztExprHasAggregate(const ZtExpr* expr);

std::vector<const ZtExprNode*> ztExprListColumnRefs(const ZtExpr* expr);
std::vector<const ZtExprNode*> ztExprListComputeRefs(const ZtExpr* expr);
std::vector<const ZtExprNode*> ztExprListCrosstabFuncs(const ZtExpr* expr);
std::vector<std::string> ztExprListExternalFuncs(const ZtExpr* expr);  // "name.fun"

// A deep copy in the target's heap. Pointer and AnyConstant top nodes give null; so does a reference to an aggregate
// of another report.
ExprRef ztExprCopy(const ZtExpr* expr, ZtInstance& target);

// The same, also for a Pointer; with a name, every @word of the literals and of a String's constant becomes the name.
ExprRef ztExprCopySubst(const ZtExpr* expr, ZtInstance& target, std::optional<std::string_view> name);

// The text with every "@" and what follows it up to the next blank replaced by the name.
std::string ztCrosstabReplaceAt(std::string_view name, std::string_view text);

// Makes column references, GETROW and crosstab values read the row that lies this far from the evaluated one.
void ztExprSetRowOffset(ZtExpr* expr, int16_t rowOffset);

// The size of the node's block in a file.
size_t ztExprNodeSize(const ZtExprNode& node);
size_t ztExprNodeSize(const ZtExpr& expr);

// For trees from a file: every node has the shape of its family, nothing nests too deep or is its own ancestor, and
// shared nodes do not blow the tree up. A tree that passes is safe for every service and evaluator.
bool isSoundTree(const ZtExprNode* node);
bool isSoundTree(const ZtExpr* expr);

// Repainting of what is computed.
void ztRedrawComputes(ZtInstance& instance);
void ztRedrawComputedColumns(ZtInstance& instance, int32_t row);

}  // namespace zentable
