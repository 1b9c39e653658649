// The forms of the values behind a statement's "=".
#include <charconv>

#include "zentable/definition/attribute_values.h"
#include "zentable/model/saturate.h"
#include "zentable/properties/modify/context.h"

namespace zentable {
namespace {

// Turns a missing token into a failed statement.
std::string required(Text text) {
    require(text.has_value());
    return std::move(*text);
}

// Digits beyond the range end at the nearest limit: 3000000000 gives 2147483647, and with a minus
// sign -2147483648. An empty run of digits counts as 0.
int32_t integerOf(std::string_view digits, bool negative) {
    int64_t number = digits.empty() ? 0 : INT64_MAX;  // stays when there are too many digits
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return saturate<int32_t>(negative ? -number : number);
}

// Brings the forms of a numeric value to one text for the expression compiler: -12 stays "-12", a
// quoted string passes as the expression it holds, and yes becomes "1".
std::string numericValueText(ZtModifyContext& context, bool wholeOnly) {
    support::Tokenizer& tokens = context.tokens;
    const bool negative = tokens.accept(SH_TOKEN_OTHER, "-");
    if (tokens.at(SH_TOKEN_INTEGER) || (!wholeOnly && tokens.at(SH_TOKEN_REAL))) {
        return (negative ? "-" : "") + tokens.next().text;
    }
    // The minus sign has been consumed by now, and it may stand only before a bare number.
    require(!negative);
    if (tokens.at(SH_TOKEN_STRING)) return tokens.next().text;
    return ztModifyParseBool(context) ? "1" : "0";
}

}  // namespace

void expectEquals(ZtModifyContext& context) { require(context.tokens.accept(SH_TOKEN_OTHER, "=")); }

std::string parseText(ZtModifyContext& context) { return required(context.tokens.take(SH_TOKEN_STRING)); }

std::string parseWordOrText(ZtModifyContext& context) {
    return context.tokens.at(SH_TOKEN_IDENTIFIER) ? context.tokens.next().text : parseText(context);
}

bool ztModifyParseBool(ZtModifyContext& context) {
    static constexpr ZtKeyword<bool> words[] = {{"false", false}, {"no", false}, {"true", true}, {"yes", true}};
    require(context.tokens.at(SH_TOKEN_IDENTIFIER));
    return parseChoice(context, words);
}

// Takes a number bare or in quotes and gives none, instead of failing, when there is no number.
// The caller decides whether that is an error.
std::optional<int32_t> ztModifyParseLong(ZtModifyContext& context) {
    const bool negative = context.tokens.take(SH_TOKEN_OTHER) == "-";
    if (const Text digits = context.tokens.take(SH_TOKEN_INTEGER)) return integerOf(*digits, negative);

    const Text text = context.tokens.take(SH_TOKEN_STRING);
    if (!text) return std::nullopt;
    // The condition counts as 1 or 0, so a leading sign is cut off: "+7" leaves "7". Text such as
    // "1a" is refused below.
    const std::string_view digits = std::string_view{*text}.substr(text->starts_with('+') || text->starts_with('-'));
    if (!std::ranges::all_of(digits, support::isDigit)) return std::nullopt;
    return integerOf(digits, text->starts_with('-'));
}

// Both bounds are allowed. An oversized number arrives as the 32-bit limit and so fails against a
// smaller bound.
int32_t parseInteger(ZtModifyContext& context, int32_t least, int32_t most) {
    const std::optional<int32_t> number = ztModifyParseLong(context);
    require(number && *number >= least && *number <= most);
    return *number;
}

ExprRef ztModifyParseAttr(ZtModifyContext& context, ZtExprKind kind) {
    return ztModifyParseAttr(context, kind, context.target);
}

// The tokens come from the statement, but the expression is compiled against the holder, which may
// be another instance than the target.
ExprRef ztModifyParseAttr(ZtModifyContext& context, ZtExprKind kind, ZtInstance& holder) {
    const bool numeric = kind == ZtExprKind::Long || kind == ZtExprKind::Number;
    const std::string text = numeric ? numericValueText(context, kind == ZtExprKind::Long) : parseText(context);
    ZtCompileContext compiler{holder, context.tokens};
    ExprRef value = tryCompile(compiler, text, kind, kind == ZtExprKind::Any ? ExprForm::Plain : ExprForm::Attribute);
    require(value != nullptr);
    return value;
}

}  // namespace zentable
