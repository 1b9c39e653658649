// The parser behind compile.h: tokens to typed nodes. The first fault ends the parse, by a thrown CompileError.
#pragma once

#include <initializer_list>
#include <string_view>

#include "support/text/tokenizer.h"
#include "zentable/expression/expr.h"
#include "zentable/expression/scope.h"

namespace zentable {

struct CompileError {
    int messageId;
};

[[noreturn]] void failCompile(int messageId);

// The message that asks for an expression of this type.
int expectationMessage(ZtExprType type);

// The most elements of any list; a file counts them in 16 bits.
constexpr size_t maxExprListLength = 32000;

// Only this much of a number's text is read.
constexpr size_t longestNumberText = 255;

// The opcode that reads a column of this type, if an expression can.
std::optional<Op> columnOpcode(ZtColumnType type);

// The typed variant of an operation whose variants run number, string, date, time. Other types keep the first.
Op typedVariant(Op numberVariant, ZtExprType type);

class ExprParser {
public:
    ExprParser(ZtColumnScope& scope, std::string_view text);

    // A whole expression that is sound to store and evaluate; null when the next token starts none.
    NodeRef parse();

    bool atEnd() const { return peek().kind == SH_TOKEN_END; }
    bool accept(ShTokenKind kind);
    bool acceptWord(std::string_view word);
    bool acceptSign(std::string_view sign);

    // The text of the tokens that were taken since the mark.
    size_t mark() const { return next_; }
    std::string_view textSince(size_t mark) const;

private:
    struct Token : support::Token {
        size_t end = 0;
    };
    struct Level;

    const Token& peek(size_t ahead = 0) const;
    std::optional<std::string_view> take(ShTokenKind kind);
    std::optional<int32_t> takeInteger(ShTokenKind kind = SH_TOKEN_INTEGER);
    NodeRef node(Op opcode, std::initializer_list<NodeRef> operands = {}) const;
    NodeRef list(std::vector<NodeRef> elements) const;

    // Operators: parser.cpp.
    NodeRef expression();
    NodeRef requiredExpression(int messageId);
    NodeRef chain(int lowestPrecedence);
    std::optional<Op> peekOperator() const;
    Op negatedOperator(Level& level);
    NodeRef rightOperand(ZtExprNode& operation);
    NodeRef inList(ZtExprNode& operation);
    NodeRef betweenBounds(ZtExprNode& operation);
    NodeRef unary();

    // Operands: parser_operands.cpp.
    NodeRef primary();
    NodeRef literal();
    const Token* peekName() const;
    NodeRef columnReference();
    std::optional<int32_t> columnName(bool& original);
    int16_t rowOffset();
    NodeRef fieldReference();
    NodeRef argumentReference();

    // Function calls: parser_functions.cpp.
    NodeRef functionCall();
    NodeRef callArguments(Op opcode, std::string_view signature);
    void arguments(ZtExprNode& call, std::string_view signature, size_t firstSlot = 0);
    NodeRef argument(ZtExprType type = ZtExprType::Any);
    void comma();
    NodeRef conversion(Op opcode);
    NodeRef ifCall();
    NodeRef crosstabValue(Op opcode);
    NodeRef aggregate(Op opcode, std::string_view signature);
    NodeRef percent(bool cumulative);
    int16_t forClause(bool crosstabAllowed = true);
    std::optional<std::vector<DistinctKey>> distinctClause();
    NodeRef caseCall();
    NodeRef whenItem();

    ZtColumnScope& scope_;
    std::string_view text_;
    std::vector<Token> tokens_;
    size_t next_ = 0;
    int nesting_ = 0;
};

}  // namespace zentable
