/*
 * Texts become attribute values here, and one that fails to compile becomes a placeholder instead
 * of an error. ztCompileAttr and ztDefaultFormatAttr both go through compileOrDefer, which calls
 * tryCompile and falls back on deferExpr. Sharing through ztInternAttr comes last, because it may
 * hand back an older node that other attributes already hold. A long value that must be written to
 * afterwards is first detached with ztAttrCloneConst.
 */
#include "zentable/definition/attribute_values.h"

#include "zentable/definition/readers.h"

namespace zentable {
namespace {

// None for a value that is never shared.
std::optional<ConstantKey> constantKey(const ZtExpr& value) {
    if (value.isDefault) return std::nullopt;
    const auto keyed = [&](uint32_t variety) { return ConstantKey{value.source, value.kind, variety}; };
    // Equal source and kind are not enough to share: the same text for another axis or format type
    // is a different value, and so is a constant text beside an expression with the same source.
    switch (value.kind) {
    case ZtExprKind::Long: return keyed(static_cast<uint32_t>(value.axis));
    case ZtExprKind::Format: return keyed(value.formatType);
    case ZtExprKind::String:
    case ZtExprKind::Pointer: return keyed(value.textConstant.has_value());
    default: return std::nullopt;
    }
}

}  // namespace

ExprRef tryCompile(ZtCompileContext& context, std::string_view text, ZtExprKind kind, ExprForm form) {
    ExprRef value = ztExprCompile(context.scope(), text, kind, form);
    if (!value) return nullptr;
    if (form == ExprForm::Attribute && value->root) context.instance.hasRowAttributes = true;
    // A null result falls back to the constant, which must leave it null.
    if (kind == ZtExprKind::Any && value->kind == ZtExprKind::Number) value->numberConstant = nullNumber;
    return value;
}

ExprRef makePlaceholder(ZtColumnScope& scope, std::string_view text, ZtExprKind kind) {
    ExprRef placeholder = ztExprConstantNode(scope, text, kind);
    placeholder->isDefault = true;
    return placeholder;
}

ExprRef deferExpr(ZtCompileContext& context, std::string_view text, ZtExprKind kind) {
    ExprRef placeholder = makePlaceholder(context.scope(), text, kind);
    // The queue and the caller hold the same node. Outside a compile nothing is queued, and the
    // placeholder simply stays a default.
    if (context.compiling) context.deferred.push_back({placeholder, kind});
    return placeholder;
}

ExprRef compileOrDefer(ZtCompileContext& context, std::string_view text, ZtExprKind kind, ExprForm form) {
    ExprRef value = tryCompile(context, text, kind, form);
    return value ? value : deferExpr(context, text, kind);
}

ExprRef ztCompileAttr(ZtCompileContext& context, ZtExprKind kind) {
    const bool plain = kind == ZtExprKind::Any || kind == ZtExprKind::Number;
    return compileOrDefer(context, readText(context), kind, plain ? ExprForm::Plain : ExprForm::Attribute);
}

ExprRef ztInternAttr(ZtCompileContext& context, ExprRef value) {
    const auto key = value && context.compiling ? constantKey(*value) : std::nullopt;
    if (!key) return value;
    // The first value of a key stays in the map and is marked shared only when a second arrives.
    // If "0" is compiled twice for one axis, the second node is dropped and both attributes hold
    // the first.
    const auto [entry, isNew] = context.constants.try_emplace(*key, value);
    if (!isNew) entry->second->shared = true;
    return entry->second;
}

std::vector<ExprRef> ztCompileExprList(ZtCompileContext& context) {
    std::vector<ExprRef> list;
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN));
    while (context.tokens.accept(SH_TOKEN_LEFT_PAREN)) {
        list.push_back(ztInternAttr(context, ztCompileAttr(context, ZtExprKind::Any)));
        require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
        acceptMark(context, ",");
    }
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
    return list;
}

ExprRef ztDefaultFormatAttr(ZtCompileContext& context, ZtColumnType type) {
    const std::string_view text = type == ZtColumnType::DateTime ? "[shortdate] [time]"
                                  : type == ZtColumnType::Time   ? "[time]"
                                                                 : "[general]";
    ExprRef format = compileOrDefer(context, text, ZtExprKind::Format, ExprForm::Attribute);
    // Must precede interning, since the format type is part of the key: Char and Number both use
    // "[general]" but need separate nodes.
    format->formatType = static_cast<uint32_t>(type);
    return ztInternAttr(context, std::move(format));
}

ZtColumnType formatTypeOf(const ZtExpr& expression) {
    switch (expression.kind) {
    case ZtExprKind::Number: return ZtColumnType::Number;
    case ZtExprKind::Date: return ZtColumnType::Date;
    case ZtExprKind::Time: return ZtColumnType::Time;
    case ZtExprKind::DateTime: return ZtColumnType::DateTime;
    default: return ZtColumnType::Char;
    }
}

void ztAttrCloneConst(ZtInstance& instance, ExprRef& attribute, ZtExprAxis axis) {
    // Other holders keep the old node unchanged. The root is not copied, so only the constant
    // survives, and a null attribute gets a new node.
    ExprRef copy = makeExpr(instance.memory(), ZtExprKind::Long);
    if (attribute) {
        copy->isDefault = attribute->isDefault;
        copy->source = attribute->source;
        copy->cachedLong = attribute->cachedLong;
        copy->longConstant = attribute->longConstant;
    }
    copy->axis = axis;
    attribute = std::move(copy);
}

}  // namespace zentable
