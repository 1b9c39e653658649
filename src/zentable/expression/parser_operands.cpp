// Literals, parentheses and the names of columns, computed fields and retrieval arguments.
#include "resources/expression_ids.h"
#include "support/locale/date_time.h"
#include "support/text/ascii.h"
#include "zentable/expression/number_text.h"
#include "zentable/expression/parser.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/model/keywords.h"

namespace zentable {
namespace {

constexpr std::string_view originalSuffix = "original";

// Columns and fields are looked up by what stands before the first dot.
std::string lookupName(std::string_view identifier) {
    // Without a dot, find gives npos and the limit of 50 applies. "salary.original" is looked up
    // as "salary"; longer names count only by their first 50 characters.
    constexpr size_t longestName = 50;
    return lowerName(identifier.substr(0, std::min(identifier.find('.'), longestName)));
}

// Date and DateTime share one expression type. Every type that is not listed counts as a number,
// unlike in columnOpcode, which gives nullopt for a type it does not know.
ZtExprType argumentType(ZtColumnType type) {
    switch (type) {
    case ZtColumnType::Char: return ZtExprType::String;
    case ZtColumnType::DateTime:
    case ZtColumnType::Date: return ZtExprType::Date;
    case ZtColumnType::Time: return ZtExprType::Time;
    default: return ZtExprType::Number;
    }
}

}  // namespace

std::optional<Op> columnOpcode(ZtColumnType type) {
    if (isNumeric(type)) return Op::NumberColumn;
    switch (type) {
    case ZtColumnType::Char: return Op::StringColumn;
    case ZtColumnType::DateTime: return Op::DateTimeColumn;
    case ZtColumnType::Date: return Op::DateColumn;
    case ZtColumnType::Time: return Op::TimeColumn;
    default: return std::nullopt;
    }
}

// Null means that no token was taken and no operand starts here. An opening parenthesis commits:
// "()" fails with IDS_EXPR_INVALID.
NodeRef ExprParser::primary() {
    if (accept(SH_TOKEN_LEFT_PAREN)) {
        NodeRef inner = expression();
        if (!accept(SH_TOKEN_RIGHT_PAREN)) failCompile(IDS_EXPR_NOT_CLOSED);
        if (!inner) failCompile(IDS_EXPR_INVALID);
        return inner;
    }
    // The order settles names that exist twice: a column hides a field, a field hides an argument.
    // Each alternative must leave next_ alone when it returns null, because the next one starts at
    // the same token.
    for (const auto alternative : {&ExprParser::columnReference, &ExprParser::literal, &ExprParser::fieldReference,
                                   &ExprParser::argumentReference, &ExprParser::functionCall}) {
        if (NodeRef operand = (this->*alternative)()) return operand;
    }
    return nullptr;
}

NodeRef ExprParser::literal() {
    const std::string_view text = peek().text;
    const auto taken = [this](Op opcode, ZtExprNode::Detail value) {
        ++next_;
        NodeRef result = node(opcode);
        result->detail = std::move(value);
        return result;
    };
    // Text that cannot be parsed as a date or time gives the null moment and no fault.
    const auto moment = [text](int mode) { return support::parseDateTime(text, mode).value_or(support::nullDateTime); };

    switch (peek().kind) {
    case SH_TOKEN_STRING: return taken(Op::StringLiteral, StringLiteral{std::string{text}});
    case SH_TOKEN_INTEGER:
    case SH_TOKEN_REAL: return taken(Op::NumberLiteral, leadingNumber(text.substr(0, longestNumberText)));
    case SH_TOKEN_DATE: return taken(Op::DateLiteral, moment(SH_PARSE_DATE));
    case SH_TOKEN_TIME: return taken(Op::TimeLiteral, moment(SH_PARSE_TIME));
    case SH_TOKEN_DATE_TIME: return taken(Op::DateTimeLiteral, moment(SH_PARSE_DATE_TIME));
    default: return nullptr;
    }
}

// The next token if it is an identifier that does not open a call.
const ExprParser::Token* ExprParser::peekName() const {
    return peek().kind == SH_TOKEN_IDENTIFIER && peek(1).kind != SH_TOKEN_LEFT_PAREN ? &peek() : nullptr;
}

NodeRef ExprParser::columnReference() {
    bool original = false;
    const std::optional<int32_t> number = columnName(original);
    if (!number) return nullptr;
    // Entry 0 of the columns cannot be referenced. With four entries, #1 to #3 pass, and #0 and #4
    // fail.
    if (*number < 1 || *number >= std::ssize(scope_.columns)) failCompile(IDS_EXPR_BAD_COLUMN);
    const int16_t offset = rowOffset();

    ZtScopeColumn& column = scope_.columns[*number];
    // Parsing writes to the caller's scope: the mark stays even if a later part of the expression
    // fails.
    column.referenced = true;
    const std::optional<Op> opcode = columnOpcode(column.type);
    if (!opcode) failCompile(IDS_EXPR_BAD_COLUMN);
    NodeRef reference = node(*opcode);
    reference->detail = ColumnRef{static_cast<uint16_t>(*number), original, offset};
    return reference;
}

// "#3" or a name, either of them with ".original".
std::optional<int32_t> ExprParser::columnName(bool& original) {
    // In the number form the dot is a token of its own, and a wrong suffix is a fault, since
    // nothing else can start with a column number.
    if (const std::optional<int32_t> number = takeInteger(SH_TOKEN_COLUMN_NUMBER)) {
        original = accept(SH_TOKEN_DOT);
        if (original && !acceptWord(originalSuffix)) failCompile(IDS_EXPR_BAD_COLUMN);
        return number;
    }

    const Token* name = peekName();
    if (!name) return std::nullopt;
    const size_t dot = name->text.find('.');
    original = dot != std::string::npos;
    // In the name form the dot is inside the identifier. Another suffix gives nullopt with nothing
    // taken, so that fields and arguments can still try the name.
    if (original && !support::equalsNoCase(name->text.substr(dot + 1), originalSuffix)) return std::nullopt;
    const auto found = scope_.columnsByName.find(lookupName(name->text));
    if (found == scope_.columnsByName.end()) return std::nullopt;
    ++next_;
    return found->second;
}

// Reads "[2]" as 2 and "[-1]" as -1; no bracket means 0, the row itself. The opening "[-" is
// matched as a single sign.
int16_t ExprParser::rowOffset() {
    const bool backwards = acceptSign("[-");
    if (!backwards && !acceptSign("[")) return 0;
    const std::optional<int32_t> distance = takeInteger();
    if (!distance || !acceptSign("]")) failCompile(IDS_EXPR_BAD_COLUMN);
    const int32_t offset = backwards ? -*distance : *distance;
    // The range is checked before the cast to 16 bits, so [40000] is a fault and does not wrap
    // round.
    if (!std::in_range<int16_t>(offset)) failCompile(IDS_EXPR_BAD_COLUMN);
    return static_cast<int16_t>(offset);
}

NodeRef ExprParser::fieldReference() {
    if (!scope_.instance || !peekName()) return nullptr;
    std::string name = lookupName(peek().text);
    const ZtObject* object = scope_.instance->objectNamed(name);
    const auto* field = object ? object->as<ComputeObject>() : nullptr;
    // A field without an expression, or with a default one, is passed over with nothing taken, so
    // an argument of the same name can still match.
    if (!field || !field->expression || field->expression->isDefault) return nullptr;

    ++next_;
    // The field's type comes from its own parsed expression, which must therefore be there before
    // this one is parsed.
    NodeRef reference = node(typedVariant(Op::NumberField, ztExprResultType(field->expression.get())));
    reference->detail = NameRef{std::move(name)};
    return reference;
}

NodeRef ExprParser::argumentReference() {
    if (!scope_.table || !scope_.table->arguments || !peekName()) return nullptr;
    const std::vector<ZtArgumentDef>& definitions = *scope_.table->arguments;
    for (size_t index = 0; index < definitions.size(); ++index) {
        const ZtArgumentDef& definition = definitions[index];
        // Compares the whole identifier, dots included, and not the shortened lookupName. Lists
        // are skipped but still counted: behind one list argument, the next argument has index 1.
        if (definition.isList || !support::equalsNoCase(definition.name, peek().text)) continue;

        ++next_;
        NodeRef reference = node(typedVariant(Op::NumberArgument, argumentType(definition.type)));
        reference->detail = ArgumentRef{static_cast<uint16_t>(index)};
        return reference;
    }
    return nullptr;
}

}  // namespace zentable
