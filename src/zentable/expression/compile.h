// Expression text to a compiled expression. A failure answers null and leaves its message in the scope.
#pragma once

#include <string_view>

#include "zentable/expression/expr.h"
#include "zentable/expression/scope.h"
#include "zentable/model/sort_list.h"

namespace zentable {

// An attribute is written as a constant, optionally followed by a tab and an expression.
enum class ExprForm { Plain, Attribute };

ExprRef ztExprCompile(ZtColumnScope& scope, std::string_view text, ZtExprKind kind, ExprForm form = ExprForm::Plain);

ExprRef ztExprCompileList(ZtColumnScope& scope, std::string_view text);

// Compiles in the report's own scope (Long and Format in the attribute form) and shows a failure in a message box,
// unless the report is quiet. May throw ReportGone.
ExprRef ztExprCompileText(ZtInstance& instance, std::string_view text, ZtExprKind kind);

// A top node without a root, with this source text.
ExprRef ztExprConstantNode(ZtColumnScope& scope, std::string_view text, ZtExprKind kind);

// A reference to a column, made without parsing; null for a column that an expression cannot read.
ExprRef ztExprColumnRef(ZtColumnScope& scope, int column);

// Keys with optional directions. None for an empty or faulty text, and always when expressions are not allowed.
std::optional<ZtSortList> ztExprParseSortList(ZtColumnScope& scope, std::string_view text,
                                              bool expressionsAllowed = true);

// The estimated width of the result, in characters.
uint32_t ztExprDisplayWidth(const ZtColumnScope& scope, const ZtExprNode* node);
uint32_t ztExprDisplayWidth(ZtInstance& instance, const ZtExpr* expr);

// The checks of the dialogs. They show nothing; a failure always leaves a message in the scope.
bool ztCheckFilterExpression(ZtColumnScope& scope, std::string_view text);
ExprRef ztCheckExprList(ZtColumnScope& scope, std::string_view text);
std::optional<std::vector<std::string>> ztExprListTexts(ZtColumnScope& scope, std::string_view text);

}  // namespace zentable
