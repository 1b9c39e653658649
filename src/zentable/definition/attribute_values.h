// Turning texts into attribute values: compiling them, sharing equal ones, and standing in for those that do not
// compile yet.
#pragma once

#include "zentable/definition/compile_context.h"

namespace zentable {

// Null when the text does not compile.
ExprRef tryCompile(ZtCompileContext& context, std::string_view text, ZtExprKind kind, ExprForm form);

// A default value that keeps the text, queued for the finishing pass.
ExprRef deferExpr(ZtCompileContext& context, std::string_view text, ZtExprKind kind);

// Never null: a text that does not compile is no error, and is deferred.
ExprRef compileOrDefer(ZtCompileContext& context, std::string_view text, ZtExprKind kind, ExprForm form);

// Reads a quoted text and compiles or defers it, in the form that its kind is written in. Not yet shared.
ExprRef ztCompileAttr(ZtCompileContext& context, ZtExprKind kind);

// The equal value that the compile already has, or else this one, which must not be changed from now on.
ExprRef ztInternAttr(ZtCompileContext& context, ExprRef value);

// Reads a list of the form (("a"), ("b + 1")). Throws SyntaxError.
std::vector<ExprRef> ztCompileExprList(ZtCompileContext& context);

ExprRef ztDefaultFormatAttr(ZtCompileContext& context, ZtColumnType type);

// The type of the values that a computed field's display format gets from this expression.
ZtColumnType formatTypeOf(const ZtExpr& expression);

// A default value that only carries a text.
ExprRef makePlaceholder(ZtColumnScope& scope, std::string_view text, ZtExprKind kind);

// Replaces a long attribute with a private constant, which may then be changed in place.
void ztAttrCloneConst(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis);

}  // namespace zentable
