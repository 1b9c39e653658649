// Top nodes over what the parser makes.
#include "zentable/expression/compile.h"

#include "resources/expression_ids.h"
#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "support/text/ascii.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/number_text.h"
#include "zentable/expression/parser.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"

namespace zentable {
namespace {

using Kind = ZtExprKind;
using Type = ZtExprType;

// Works because kinds can be read as opcodes, so a new kind needs a value for which opcodeType()
// gives the right type.
Type typeOfKind(Kind kind) { return opcodeType(static_cast<Op>(kind)); }

Kind kindOfType(Type type) {
    switch (type) {
    case Type::String: return Kind::String;
    case Type::Number: return Kind::Number;
    case Type::Boolean: return Kind::Boolean;
    case Type::Time: return Kind::Time;
    case Type::Date: return Kind::DateTime;
    case Type::Bitmap: return Kind::Bitmap;
    default: failCompile(IDS_EXPR_EXPECT_BITMAP);
    }
}

// Whatever is not a number, time or date is shown as text, conditions included.
ZtColumnType columnTypeOf(Type type) {
    switch (type) {
    case Type::Number: return ZtColumnType::Number;
    case Type::Time: return ZtColumnType::Time;
    case Type::Date: return ZtColumnType::DateTime;
    default: return ZtColumnType::Char;
    }
}

// Where the text chooses the type, nobody has given a number a constant to fall back to: its null stays null.
ExprRef topNode(const ZtColumnScope& scope, Kind wanted, NodeRef root, std::string_view source) {
    const Type type = root ? ztExprResultType(root.get()) : typeOfKind(wanted);
    // Types are compared, not kinds, so a Long accepts any root that gives a number. Without a
    // root the type comes from the wanted kind itself, and the test passes.
    if (wanted != Kind::Any && type != typeOfKind(wanted)) failCompile(expectationMessage(typeOfKind(wanted)));

    ExprRef expr = makeExpr(scope.memory, wanted == Kind::Any ? kindOfType(type) : wanted);
    expr->source = source;
    expr->root = std::move(root);
    expr->evaluate = expr->kind != Kind::Boolean && expr->kind != Kind::Bitmap;
    if (wanted == Kind::Any && type == Type::Number) expr->numberConstant = nullNumber;
    return expr;
}

void readConstant(ZtExpr& expr, std::string_view text) {
    const Type type = typeOfKind(expr.kind);
    if (type == Type::String) {
        expr.textConstant = std::string{text};
    } else if (type == Type::Boolean) {
        // Any other text, such as "no" or "0", means false and is not a fault.
        expr.boolConstant = support::equalsNoCase(text, "yes") || support::equalsNoCase(text, "true") || text == "1";
    } else if (type == Type::Number) {
        // Cut before it is checked, so characters beyond the limit neither count nor cause a
        // fault.
        text = text.substr(0, longestNumberText);
        if (!support::isValidReal(text)) failCompile(IDS_EXPR_EXPECT_NUMBER);
        if (expr.kind == Kind::Number) expr.numberConstant = leadingNumber(text);
        if (expr.kind == Kind::Long) {
            // A whole number ends at its point or exponent: "12.9" gives 12, and "1e3" gives 1,
            // not 1000.
            expr.longConstant = saturatedInt(leadingNumber(text.substr(0, text.find_first_of(".eE"))));
        }
    } else if (type != Type::Bitmap) {
        const int mode = type == Type::Time ? SH_PARSE_TIME : SH_PARSE_DATE_TIME;
        // Unlike a malformed number, a date or time that cannot be parsed is accepted and leaves
        // the null value as the constant.
        expr.dateTimeConstant = support::parseDateTime(text, mode).value_or(support::nullDateTime);
    }
}

// An attribute text is a constant, optionally followed by a tab and an expression; a plain text is
// an expression as a whole. Without a tab the attribute gets no root, and the constant is the
// entire text.
ExprRef compileOne(ZtColumnScope& scope, std::string_view text, Kind kind, ExprForm form) {
    const size_t tab = text.find('\t');
    NodeRef root;
    if (form == ExprForm::Plain || tab != std::string_view::npos) {
        ExprParser parser{scope, form == ExprForm::Plain ? text : text.substr(tab + 1)};
        root = parser.parse();
        if (!parser.atEnd()) failCompile(IDS_EXPR_INVALID);
        // A null without a message: there was nothing to compile, which callers can tell from a
        // fault by the empty scope.error.
        if (!root) return nullptr;
    }

    ExprRef expr = topNode(scope, kind, std::move(root), text);
    if (form == ExprForm::Attribute) readConstant(*expr, text.substr(0, tab));
    // Reached only on success, so after a fault the scope still has the type and width from
    // before.
    scope.resultType = columnTypeOf(typeOfKind(expr->kind));
    scope.width = ztExprDisplayWidth(scope, expr->root.get());
    return expr;
}

// Hands over each element of a list, with the parser behind it. Commas between the elements are optional.
template <class Take>
void parseElements(ZtColumnScope& scope, std::string_view text, Take take) {
    ExprParser parser{scope, text};
    for (size_t count = 1; !parser.atEnd(); ++count) {
        const size_t start = parser.mark();
        NodeRef root = parser.parse();
        // A missing root has to end the loop by a fault, as the parser might otherwise stay where
        // it is for ever. The count starts at 1, so a list of exactly maxExprListLength elements
        // is still accepted.
        if (!root || count > maxExprListLength) failCompile(IDS_EXPR_INVALID);
        if (ztExprResultType(root.get()) == Type::Bitmap) failCompile(IDS_EXPR_EXPECT_BITMAP);
        // The source is taken before the element is handed over, so a direction word that the sort
        // list reads from the parser does not become part of it.
        take(topNode(scope, Kind::Any, std::move(root), parser.textSince(start)), parser);
        // Because the end is tested after this, a comma behind the last element does no harm.
        parser.acceptSign(",");
    }
}

// Runs one compile; after a fault the answer is empty and the scope has the message.
template <class Compile>
auto attempt(ZtColumnScope& scope, Compile compile) -> decltype(compile()) {
    // A message from an earlier compile must not survive, since callers take an empty error as
    // success.
    scope.error.clear();
    try {
        return compile();
    } catch (const CompileError& error) {
        scope.error = messageText(error.messageId);
        return {};
    }
}

// Supplies a message where the compile found nothing and reported no fault, so that a caller who
// gets null can always show a reason.
ExprRef explainedIfNull(ZtColumnScope& scope, ExprRef expr) {
    if (!expr && scope.error.empty()) scope.error = messageText(IDS_EXPR_INVALID);
    return expr;
}

}  // namespace

ExprRef ztExprCompile(ZtColumnScope& scope, std::string_view text, Kind kind, ExprForm form) {
    // A list has no constant part, so the form is ignored for it.
    if (kind == Kind::List) return ztExprCompileList(scope, text);
    return attempt(scope, [&] { return compileOne(scope, text, kind, form); });
}

ExprRef ztExprCompileList(ZtColumnScope& scope, std::string_view text) {
    return attempt(scope, [&]() -> ExprRef {
        ExprRef list = makeExpr(scope.memory, Kind::List);
        list->source = text;
        parseElements(scope, text, [&](ExprRef element, ExprParser&) { list->elements.push_back(std::move(element)); });
        if (list->elements.empty()) return nullptr;
        scope.resultType = columnTypeOf(ztExprResultType(list.get()));
        return list;
    });
}

std::optional<ZtSortList> ztExprParseSortList(ZtColumnScope& scope, std::string_view text, bool expressionsAllowed) {
    return attempt(scope, [&]() -> std::optional<ZtSortList> {
        // Answers without a message, as an empty list of keys does; only a real fault sets
        // scope.error.
        if (!expressionsAllowed) return std::nullopt;
        ZtSortList keys;
        parseElements(scope, text, [&](ExprRef key, ExprParser& parser) {
            const bool ascending = parser.acceptWord("a") || parser.acceptWord("ascending");
            // The direction is read straight after the key, before the optional comma. Without a
            // word the key is ascending, and once an ascending word is accepted no descending one
            // is looked for: "qty d, name" sorts qty down and name up.
            keys.push_back({std::move(key), !ascending && (parser.acceptWord("d") || parser.acceptWord("descending"))});
        });
        if (keys.empty()) return std::nullopt;
        return keys;
    });
}

ExprRef ztExprCompileText(ZtInstance& instance, std::string_view text, Kind kind) {
    constexpr uint32_t silentStyle = 0x10;

    ZtColumnScope& scope = columnScopeOf(instance);
    // Long and Format texts may carry a constant in front of a tab; the other kinds are compiled
    // as expressions from the first character.
    const ExprForm form = kind == Kind::Long || kind == Kind::Format ? ExprForm::Attribute : ExprForm::Plain;
    ExprRef expr = ztExprCompile(scope, text, kind, form);
    const bool silent = instance.quiet || instance.nestedChild || (instance.style & silentStyle);
    // Silence only suppresses the box: the message stays in the scope for the caller. The box gets
    // a copy, so it does not depend on scope.error while it is open.
    if (!scope.error.empty() && !silent) showWarning(instance, std::string{scope.error}, messageText(IDS_EXPR_TITLE));
    return expr;
}

// Nothing is parsed or checked: the text is only kept as the source, and the kind alone decides
// the type and width reported in the scope.
ExprRef ztExprConstantNode(ZtColumnScope& scope, std::string_view text, Kind kind) {
    ExprRef expr = makeExpr(scope.memory, kind == Kind::Any ? Kind::AnyConstant : kind);
    expr->source = text;
    // Both flags are set for a Boolean and cleared for every other kind.
    expr->boolConstant = expr->shared = kind == Kind::Boolean;

    const bool textual = kind == Kind::Boolean || kind == Kind::List || typeOfKind(kind) == Type::String;
    scope.resultType = textual ? ZtColumnType::Char : ZtColumnType::Number;
    scope.width = textual ? 10 : 8;
    return expr;
}

ExprRef ztExprColumnRef(ZtColumnScope& scope, int column) {
    // Columns count from 1, so entry 0 of the scope is refused, as is a number past the end.
    if (column < 1 || column >= std::ssize(scope.columns)) return nullptr;
    const ZtScopeColumn& entry = scope.columns[column];
    const std::optional<Op> opcode = columnOpcode(entry.type);
    if (!opcode) return nullptr;

    NodeRef root = makeNode(scope.memory, *opcode);
    root->as<ColumnRef>().column = static_cast<uint16_t>(column);
    // A name that cannot be written in an expression is replaced by the number, for example "#3"
    // for column 3.
    const std::string source = isWritableName(entry.name) ? entry.name : "#" + std::to_string(column);
    ExprRef expr = topNode(scope, Kind::Any, std::move(root), source);
    if (expr->kind == Kind::Time) expr->kind = Kind::DateTime;
    expr->evaluate = false;
    return expr;
}

bool ztCheckFilterExpression(ZtColumnScope& scope, std::string_view text) {
    ztColumnScopeRehash(scope);
    // Compiled as Any, so that an expression of another type gets through and receives the message
    // about conditions below, not a general one about types.
    const ExprRef filter = explainedIfNull(scope, ztExprCompile(scope, text, Kind::Any));
    if (!filter) return false;
    if (filter->kind != Kind::Boolean) {
        scope.error = messageText(IDS_EXPR_NOT_A_CONDITION);
    } else if (ztExprHasAggregate(filter.get())) {
        scope.error = messageText(IDS_EXPR_HAS_AGGREGATE);
    }
    // The compile has cleared the error, so any text in it now comes from this check.
    return scope.error.empty();
}

ExprRef ztCheckExprList(ZtColumnScope& scope, std::string_view text) {
    ztColumnScopeRehash(scope);
    return explainedIfNull(scope, ztExprCompileList(scope, text));
}

std::optional<std::vector<std::string>> ztExprListTexts(ZtColumnScope& scope, std::string_view text) {
    const ExprRef list = ztCheckExprList(scope, text);
    if (!list) return std::nullopt;
    std::vector<std::string> texts;
    // Each text is the element as it was written, without the comma that follows it.
    for (const ExprRef& element : list->elements) texts.push_back(element->source);
    return texts;
}

}  // namespace zentable
