// Tokens and operators. AND and OR share one precedence, and every operator groups from the left.
#include "zentable/expression/parser.h"

#include <algorithm>
#include <charconv>

#include "resources/expression_ids.h"
#include "support/text/ascii.h"
#include "zentable/expression/tree.h"

namespace zentable {
namespace {

using Type = ZtExprType;

struct OperatorWord {
    std::string_view text;
    Op opcode;
};

// Typed operators appear here in their number variant, which is replaced once the operand types
// are known. Whole tokens are compared, so "<" does not match a "<=" token and the order of the
// entries is free.
constexpr OperatorWord operatorWords[] = {
    {"*", Op::Multiply},
    {"+", Op::Add},
    {"-", Op::Subtract},
    {"/", Op::Divide},
    {"^", Op::Power},
    {"<", Op::NumberLess},
    {"<=", Op::NumberLessEqual},
    {"<>", Op::NumberNotEqual},
    {"=", Op::NumberEqual},
    {">", Op::NumberGreater},
    {">=", Op::NumberGreaterEqual},
    {"and", Op::And},
    {"or", Op::Or},
    {"not", Op::Not},
    {"between", Op::BetweenNumbers},
    {"in", Op::InNumbers},
    {"like", Op::Like},
};

// True only for the six number variants, so it has to be asked before typeComparison changes the
// opcode.
constexpr bool isComparison(Op opcode) { return opcode <= Op::NumberGreaterEqual; }

// The opcode of the list itself, 250, lies between InNumbers and InStrings and must stay out.
constexpr bool isIn(Op opcode) { return opcode == Op::InNumbers || isBetween(opcode, Op::InStrings, Op::InTimes); }

// A higher number binds tighter. Not lies between the comparisons at 2 and IN, LIKE and BETWEEN at
// 4, so the Not that negatedOperator pushes stays on the stack until the operator behind it is
// complete.
constexpr int precedence(Op opcode) {
    switch (opcode) {
    case Op::And:
    case Op::Or: return 1;
    case Op::Not: return 3;
    case Op::Add:
    case Op::Subtract: return 5;
    case Op::Multiply:
    case Op::Divide: return 6;
    case Op::Power: return 7;
    default: return isComparison(opcode) ? 2 : 4;
    }
}

// Indexed by the relation, so the entries must follow the order of the enum: "<=" is 1 and gives
// ">", which makes "a not <= 1" the same as "a > 1".
constexpr Op complement(Op comparison) {
    constexpr Op complements[] = {Op::NumberGreaterEqual, Op::NumberGreater,   Op::NumberEqual,
                                  Op::NumberNotEqual,     Op::NumberLessEqual, Op::NumberLess};
    return complements[comparison - Op::NumberLess];
}

void typeComparison(ZtExprNode& node, Type type) {
    // Each type has a block of six opcodes in the same order of relations, so the relation carries
    // over: NumberEqual is 3, and 6 + 3 gives StringEqual.
    const int relation = node.opcode - Op::NumberLess;
    switch (type) {
    case Type::Number: break;
    case Type::String: node.opcode = Op::StringLess + relation; break;
    case Type::Time: node.opcode = Op::TimeLess + relation; break;
    case Type::Date: node.opcode = Op::DateLess + relation; break;
    default: failCompile(IDS_EXPR_EXPECT_NUMBER);
    }
    if (node.opcode != Op::StringEqual) return;

    NodeRef& left = node.operands[0];
    NodeRef& right = node.operands[1];
    // The column goes to the left, so that ColumnEqualsLiteral has its column in operand 0 and its
    // literal in operand 1 whichever way the text was written.
    if (left->opcode == Op::StringLiteral && right->opcode == Op::StringColumn) std::swap(left, right);
    if (left->opcode == Op::StringColumn && right->opcode == Op::StringLiteral) node.opcode = Op::ColumnEqualsLiteral;
}

// Checks the types of an operator's two operands, and picks its variant for them.
void typeOperation(ZtExprNode& node) {
    const Type left = ztExprResultType(node.operand(0));
    const Type right = ztExprResultType(node.operand(1));
    const auto requireBoth = [&](Type type) {
        if (left != type || right != type) failCompile(expectationMessage(type));
    };

    // One string side is enough to make "+" a concatenation. This comes before the arithmetic
    // test, which would also match Add and demand two numbers.
    if (node.opcode == Op::Add && (left == Type::String || right == Type::String)) {
        node.opcode = Op::Concatenate;
    } else if (chainOf(node.opcode) == Chain::Arithmetic) {
        requireBoth(Type::Number);
    } else if (chainOf(node.opcode) == Chain::Logical) {
        requireBoth(Type::Boolean);
    } else if (node.opcode == Op::Like) {
        requireBoth(Type::String);
    } else if (isComparison(node.opcode)) {
        if (left != right) failCompile(IDS_EXPR_TYPES_DIFFER);
        // Has to follow the comparison of the two types, because only the left one is passed on.
        typeComparison(node, left);
    } else if (left != right || (isIn(node.opcode) && node.operand(1)->opcode != Op::List)) {
        failCompile(IDS_EXPR_INVALID);
    }
}

}  // namespace

// Does not return, so the code behind a failed check may rely on what was checked.
void failCompile(int messageId) { throw CompileError{messageId}; }

int expectationMessage(Type type) {
    switch (type) {
    case Type::String: return IDS_EXPR_EXPECT_STRING;
    case Type::Number: return IDS_EXPR_EXPECT_NUMBER;
    case Type::Boolean: return IDS_EXPR_EXPECT_BOOLEAN;
    case Type::Time: return IDS_EXPR_EXPECT_TIME;
    case Type::Date: return IDS_EXPR_EXPECT_DATETIME;
    default: return IDS_EXPR_EXPECT_BITMAP;
    }
}

// Fits operations whose variants follow each other as number, string, date, time: BetweenNumbers,
// 254, becomes 256 for dates. Comparisons come in blocks of six instead and go through
// typeComparison.
Op typedVariant(Op numberVariant, Type type) {
    switch (type) {
    case Type::String: return numberVariant + 1;
    case Type::Date: return numberVariant + 2;
    case Type::Time: return numberVariant + 3;
    default: return numberVariant;
    }
}

// Splits the whole text up front. The loop stores the end or invalid token as well, so there is at
// least one token and the last one marks where reading stops.
ExprParser::ExprParser(ZtColumnScope& scope, std::string_view text) : scope_{scope}, text_{text} {
    support::Scanner scanner{text};
    ShTokenKind kind{};
    do {
        kind = scanner.scan();
        tokens_.push_back({{kind, std::string{scanner.text()}}, scanner.position()});
    } while (kind != SH_TOKEN_END && kind != SH_TOKEN_INVALID);
}

const ExprParser::Token& ExprParser::peek(size_t ahead) const {
    // Looking past the last token gives that token again, so callers need no check for the end.
    return tokens_[std::min(next_ + ahead, tokens_.size() - 1)];
}

std::optional<std::string_view> ExprParser::take(ShTokenKind kind) {
    if (peek().kind != kind) return std::nullopt;
    return tokens_[next_++].text;
}

std::optional<int32_t> ExprParser::takeInteger(ShTokenKind kind) {
    const auto digits = take(kind);
    if (!digits) return std::nullopt;
    int32_t value = INT32_MAX;  // stays when the digits overflow
    std::from_chars(digits->data(), digits->data() + digits->size(), value);
    return value;
}

bool ExprParser::accept(ShTokenKind kind) { return take(kind).has_value(); }

// Both the letters and the kind must match, so a token of another kind that reads the same stays
// where it is.
bool ExprParser::acceptWord(std::string_view word) {
    return support::equalsNoCase(peek().text, word) && accept(SH_TOKEN_IDENTIFIER);
}

bool ExprParser::acceptSign(std::string_view sign) { return peek().text == sign && accept(SH_TOKEN_OTHER); }

// The source text from token number `mark` to the last token taken, without the blanks before it.
// At least one token must have been taken. In "a +  b" with mark 2 the "+" ends at 3, the search
// finds "b" at 5, and the result is "b".
std::string_view ExprParser::textSince(size_t mark) const {
    const size_t first = text_.find_first_not_of(" \t\r\n", mark == 0 ? 0 : tokens_[mark - 1].end);
    return text_.substr(first, tokens_[next_ - 1].end - first);
}

NodeRef ExprParser::node(Op opcode, std::initializer_list<NodeRef> operands) const {
    NodeRef result = makeNode(scope_.memory, opcode);
    std::ranges::copy(operands, result->operands.begin());
    return result;
}

// Needs at least one element, since the first one sets the type that all the others must have. The
// type is kept as the node's detail.
NodeRef ExprParser::list(std::vector<NodeRef> elements) const {
    const Type type = ztExprResultType(elements.front().get());
    const auto differs = [type](const NodeRef& element) { return ztExprResultType(element.get()) != type; };
    if (elements.size() > maxExprListLength || std::ranges::any_of(elements, differs)) failCompile(IDS_EXPR_INVALID);

    NodeRef result = node(Op::List);
    result->operands.assign(elements.begin(), elements.end());
    result->detail = type;
    return result;
}

// The parser types operations one at a time, so the finished tree is checked once more as a whole.
NodeRef ExprParser::parse() {
    NodeRef root = expression();
    if (!isSoundTree(root.get())) failCompile(IDS_EXPR_INVALID);
    return root;
}

// 0 lies below the precedence of each operator, so none of them ends the expression early.
NodeRef ExprParser::expression() { return chain(0); }

NodeRef ExprParser::requiredExpression(int messageId) {
    NodeRef result = expression();
    if (!result) failCompile(messageId);
    return result;
}

// The operands and operators of one expression that still wait for an operator of lower precedence.
struct ExprParser::Level {
    // From bottom to top the waiting operators rise strictly in precedence, because a push first
    // completes those that bind as tightly or tighter.
    std::vector<NodeRef> operands;
    std::vector<NodeRef> operators;

    static NodeRef pop(std::vector<NodeRef>& stack) {
        NodeRef top = std::move(stack.back());
        stack.pop_back();
        return top;
    }

    void reduceDownTo(int lowestPrecedence) {
        // Equal precedence is reduced too, which groups from the left: "8 - 3 - 2" becomes (8 - 3)
        // - 2, which is 3.
        while (!operators.empty() && precedence(operators.back()->opcode) >= lowestPrecedence) {
            NodeRef operation = pop(operators);
            if (operation->opcode == Op::Not) {
                operation->operands[0] = pop(operands);
            } else {
                // The right operand was pushed last, so it comes off first. Types are checked only
                // now, when both sides are complete.
                operation->operands[1] = pop(operands);
                operation->operands[0] = pop(operands);
                typeOperation(*operation);
            }
            operands.push_back(std::move(operation));
        }
    }

    void push(NodeRef operation) {
        reduceDownTo(precedence(operation->opcode));
        operators.push_back(std::move(operation));
    }
};

// Reads operators down to the given precedence and leaves a weaker one for the caller. Only
// recursion counts towards the nesting limit; a long flat chain such as "a + b + c" stays in this
// loop. The result is null when the text does not start with an operand.
NodeRef ExprParser::chain(int lowestPrecedence) {
    if (++nesting_ > maxExprNesting) failCompile(IDS_EXPR_INVALID);

    Level level;
    level.operands.push_back(unary());
    while (level.operands.front()) {
        std::optional<Op> opcode = peekOperator();
        if (!opcode || precedence(*opcode) < lowestPrecedence) break;
        ++next_;
        // A "not" behind an operand negates the operator after it. This runs before the push, as
        // it may put a Not on the stack that must lie below the operation.
        const NodeRef operation = node(*opcode == Op::Not ? negatedOperator(level) : *opcode);
        // The push reduces what came before and so must precede the right operand, which would
        // otherwise be taken for part of it. The stack and `operation` share one node, so
        // rightOperand can still change its opcode and fill its third operand.
        level.push(operation);
        level.operands.push_back(rightOperand(*operation));
    }
    // Completes all that still waits and leaves a single operand.
    level.reduceDownTo(0);

    --nesting_;
    return level.operands.front();
}

std::optional<Op> ExprParser::peekOperator() const {
    const Token& token = peek();
    // The kind is checked first, so a literal whose text looks like an operator is not taken for
    // one.
    if (token.kind != SH_TOKEN_OTHER && token.kind != SH_TOKEN_IDENTIFIER) return std::nullopt;
    for (const OperatorWord& word : operatorWords) {
        if (support::equalsNoCase(token.text, word.text)) return word.opcode;
    }
    return std::nullopt;
}

// "a not = 1" is "a <> 1"; "a not in (1)" is a NOT over the IN.
Op ExprParser::negatedOperator(Level& level) {
    const std::optional<Op> opcode = peekOperator();
    if (!opcode) failCompile(IDS_EXPR_INVALID);
    ++next_;
    if (isComparison(*opcode)) return complement(*opcode);
    // Of the words that peekOperator knows, only IN, LIKE and BETWEEN share this precedence, so "a
    // not and b" fails here.
    if (precedence(*opcode) != precedence(Op::Like)) failCompile(IDS_EXPR_INVALID);
    level.push(node(Op::Not));
    return *opcode;
}

NodeRef ExprParser::rightOperand(ZtExprNode& operation) {
    if (operation.opcode == Op::InNumbers) return inList(operation);
    if (operation.opcode == Op::BetweenNumbers) return betweenBounds(operation);
    if (operation.opcode == Op::Like) {
        // The pattern is read as a full expression, so the operators behind it belong to it.
        // Without "escape" the third operand stays as the node was made.
        NodeRef pattern = requiredExpression(IDS_EXPR_INVALID);
        if (acceptWord("escape")) operation.operands[2] = requiredExpression(IDS_EXPR_INVALID);
        return pattern;
    }
    NodeRef operand = unary();
    if (!operand) failCompile(IDS_EXPR_OPERAND_MISSING);
    return operand;
}

NodeRef ExprParser::inList(ZtExprNode& operation) {
    if (!accept(SH_TOKEN_LEFT_PAREN)) failCompile(IDS_EXPR_INVALID);
    std::vector<NodeRef> values;
    // Reads at least one value, which list() relies on.
    do values.push_back(requiredExpression(IDS_EXPR_INVALID));
    while (acceptSign(","));
    if (!accept(SH_TOKEN_RIGHT_PAREN)) failCompile(IDS_EXPR_INVALID);

    NodeRef result = list(std::move(values));
    const Type type = ztExprResultType(result.get());
    if (!isValueType(type)) failCompile(IDS_EXPR_INVALID);
    // A list of strings gives 250 + 1, InStrings; a list of numbers keeps InNumbers.
    if (type != Type::Number) operation.opcode = typedVariant(Op::List, type);  // the list's opcode lies between them
    return result;
}

// Answers the low bound, and stores the high one with the arithmetic that follows it.
NodeRef ExprParser::betweenBounds(ZtExprNode& operation) {
    // The low bound is one operand without operators, so the "and" right behind it is the
    // separator and not the logical operator.
    NodeRef low = unary();
    if (!low || !acceptWord("and")) failCompile(IDS_EXPR_INVALID);
    // Takes sums, products and powers but stops at anything weaker. In "a between 1 and 2 + 3 and
    // b" the high bound is 2 + 3, and the second "and" is left to the outer chain.
    operation.operands[2] = chain(precedence(Op::Add));

    const Type type = ztExprResultType(low.get());
    if (!operation.operands[2] || !isValueType(type)) failCompile(IDS_EXPR_INVALID);
    operation.opcode = typedVariant(Op::BetweenNumbers, type);
    return low;
}

// A leading "not" covers all the rest of the expression; a minus sign only the primary behind it.
NodeRef ExprParser::unary() {
    const auto prefixed = [this](Op opcode, NodeRef operand) {
        // Both prefix operators have a result of the same type as their operand, so one lookup
        // serves for the check.
        const Type type = opcodeType(opcode);
        if (ztExprResultType(operand.get()) != type) failCompile(expectationMessage(type));
        return node(opcode, {std::move(operand)});
    };
    if (acceptWord("not")) return prefixed(Op::Not, expression());
    // The negated primary is an operand of its own, so "-2 ^ 2" is (-2) ^ 2, which is 4.
    if (acceptSign("-")) return prefixed(Op::Negate, primary());
    return primary();
}

}  // namespace zentable
