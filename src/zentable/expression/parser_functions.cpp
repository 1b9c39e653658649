// Function calls: the words, their arguments, the clauses of aggregates and CASE.
#include <algorithm>

#include "resources/expression_ids.h"
#include "support/text/ascii.h"
#include "zentable/expression/parser.h"
#include "zentable/expression/tree.h"

namespace zentable {
namespace {

using Type = ZtExprType;

// The signature has the type letter of each argument ("?" for any); the one behind a "[" is optional. A function with
// rules of its own has none here.
struct Function {
    std::string_view name;
    Op opcode;
    // When this is empty, arguments() reads nothing, so today(1) fails at the closing parenthesis,
    // with IDS_EXPR_CALL_NOT_CLOSED.
    std::string_view signature{};
};

// Names are in lower case and sorted, as findFunction needs. Two names may share an opcode, as
// cumsum and cumulativesum do. For functions with typed variants the row holds one starting
// opcode, which conversion, ifCall, aggregate or caseCall replaces once the argument types are
// known.
constexpr Function functions[] = {
    {"abs", Op::Abs, "x"},
    {"asc", Op::Asc, "s"},
    {"avg", Op::Avg, "x"},
    {"bitmap", Op::Bitmap, "s"},
    {"case", Op::CaseNumber},
    {"ceiling", Op::Ceiling, "x"},
    {"char", Op::Char, "x"},
    {"cos", Op::Cos, "x"},
    {"count", Op::CountNumber, "?"},
    {"crosstabavg", Op::CrosstabAvg},
    {"crosstabcount", Op::CrosstabCount},
    {"crosstabmax", Op::CrosstabMax},
    {"crosstabmin", Op::CrosstabMin},
    {"crosstabsum", Op::CrosstabSum},
    {"cumavg", Op::CumulativeAvg},
    {"cumcount", Op::CumulativeCount},
    {"cummax", Op::CumulativeMax},
    {"cummin", Op::CumulativeMin},
    {"cumpct", Op::CumulativePercent},
    {"cumsum", Op::CumulativeSum, "x"},
    {"cumulativeavg", Op::CumulativeAvg},
    {"cumulativecount", Op::CumulativeCount},
    {"cumulativemax", Op::CumulativeMax},
    {"cumulativemin", Op::CumulativeMin},
    {"cumulativepercent", Op::CumulativePercent},
    {"cumulativesum", Op::CumulativeSum, "x"},
    {"currentrow", Op::CurrentRow},
    {"date", Op::DateOfString},
    {"datetime", Op::DateTimeOfString},
    {"day", Op::Day, "d"},
    {"dayname", Op::DayName, "d"},
    {"daynumber", Op::DayNumber, "d"},
    {"daysafter", Op::DaysAfter, "dd"},
    {"describe", Op::Describe, "s"},
    {"exp", Op::Exp, "x"},
    {"fact", Op::Fact, "x"},
    {"fill", Op::Fill, "sx"},
    {"first", Op::FirstNumber, "?"},
    {"getrow", Op::GetRow},
    {"gettext", Op::GetText},
    {"hour", Op::Hour, "?"},
    {"if", Op::IfNumber},
    {"int", Op::Int, "x"},
    {"integer", Op::Integer, "s"},
    {"isdate", Op::IsDate, "s"},
    {"isnull", Op::IsNullNumber},
    {"isnumber", Op::IsNumber, "s"},
    {"isrowmodified", Op::IsRowModified},
    {"isrownew", Op::IsRowNew},
    {"isselected", Op::IsSelected},
    {"istime", Op::IsTime, "s"},
    {"large", Op::LargeNumber, "???"},
    {"last", Op::LastNumber, "?"},
    {"left", Op::Left, "sx"},
    {"lefttrim", Op::LeftTrim, "s"},
    {"len", Op::Len, "s"},
    {"log", Op::Log, "x"},
    {"logten", Op::LogTen, "x"},
    {"long", Op::Long, "s"},
    {"lookupdisplay", Op::LookUpDisplay},
    {"lower", Op::Lower, "s"},
    {"match", Op::Match, "ss"},
    {"max", Op::MaxNumber, "?"},
    {"median", Op::Median, "x"},
    {"mid", Op::Mid, "sx[x"},
    {"min", Op::MinNumber, "?"},
    {"minute", Op::Minute, "?"},
    {"mod", Op::Mod, "xx"},
    {"mode", Op::Mode, "x"},
    {"month", Op::Month, "d"},
    {"now", Op::Now},
    {"number", Op::Number, "s"},
    {"page", Op::Page},
    {"pageacross", Op::PageAcross},
    {"pagecount", Op::PageCount},
    {"pagecountacross", Op::PageCountAcross},
    {"percent", Op::Percent},
    {"pi", Op::Pi, "x"},
    {"pos", Op::Pos, "ss[x"},
    {"previous", Op::Previous},
    {"profileint", Op::ProfileInt, "sssx"},
    {"profilestring", Op::ProfileString, "ssss"},
    {"rand", Op::Rand, "x"},
    {"real", Op::Real, "s"},
    {"relativedate", Op::RelativeDate, "dx"},
    {"relativetime", Op::RelativeTime, "tx"},
    {"replace", Op::Replace, "sxxs"},
    {"rgb", Op::Rgb, "xxx"},
    {"right", Op::Right, "sx"},
    {"righttrim", Op::RightTrim, "s"},
    {"round", Op::Round, "xx"},
    {"rowcount", Op::RowCount},
    {"rowheight", Op::RowHeight},
    {"second", Op::Second, "?"},
    {"secondsafter", Op::SecondsAfter, "tt"},
    {"sign", Op::Sign, "x"},
    {"sin", Op::Sin, "x"},
    {"small", Op::SmallNumber, "???"},
    {"space", Op::Space, "x"},
    {"sqrt", Op::Sqrt, "x"},
    {"stdev", Op::StDev, "x"},
    {"stdevp", Op::StDevP, "x"},
    {"string", Op::StringOfNumber},
    {"sum", Op::Sum, "x"},
    {"tan", Op::Tan, "x"},
    {"time", Op::TimeOfString},
    {"today", Op::Today},
    {"trim", Op::Trim, "s"},
    {"truncate", Op::Truncate, "xx"},
    {"upper", Op::Upper, "s"},
    {"var", Op::Var, "x"},
    {"varp", Op::VarP, "x"},
    {"wordcap", Op::WordCap, "s"},
    {"year", Op::Year, "d"},
};
// The binary search in findFunction would miss names in an unsorted table. A new row goes to its
// alphabetical place, and the count here changes with it.
static_assert(std::size(functions) == 114 && std::ranges::is_sorted(functions, {}, &Function::name));

// Finds a word in any mix of case; null when it names no function. The lower bound is only the
// first name that is not less than the word: "av" lands on "avg", so the names must still be
// compared. A word behind "year" gives the end of the table, which is why that is tested before
// the name is read.
const Function* findFunction(std::string_view word) {
    const std::string name = support::lower(word);
    const Function* found = std::ranges::lower_bound(functions, name, {}, &Function::name);
    return found != std::end(functions) && found->name == name ? found : nullptr;
}

// Functions whose first argument's type decides what they become, and which arguments follow.
struct Overload {
    // The opcode from the functions table, used as the key of the group of rows.
    Op function;
    Type firstArgument;
    Op opcode;
    // The signature of what follows the first argument. It is read from slot 1 on, so a letter
    // here needs a comma before it.
    std::string_view moreArguments{};
};

// The first row that fits wins. The Type::Any row of IsNullNumber takes whatever the rows above it
// left, so it has to stay behind them. An argument type without a row makes the call a fault.
constexpr Overload overloads[] = {
    {Op::StringOfNumber, Type::Number, Op::StringOfNumber, "[s"},
    {Op::StringOfNumber, Type::String, Op::StringOfString, "[s"},
    {Op::StringOfNumber, Type::Date, Op::StringOfDate, "[s"},
    {Op::StringOfNumber, Type::Time, Op::StringOfTime, "[s"},
    {Op::DateOfString, Type::String, Op::DateOfString},
    {Op::DateOfString, Type::Number, Op::DateOfParts, "xx"},
    {Op::DateOfString, Type::Date, Op::DateOfDateTime},
    {Op::DateTimeOfString, Type::String, Op::DateTimeOfString},
    {Op::DateTimeOfString, Type::Date, Op::DateTimeOfDate, "[t"},
    {Op::TimeOfString, Type::String, Op::TimeOfString},
    {Op::TimeOfString, Type::Date, Op::TimeOfDateTime},
    {Op::IsNullNumber, Type::String, Op::IsNullString},
    {Op::IsNullNumber, Type::Date, Op::IsNullDate},
    {Op::IsNullNumber, Type::Time, Op::IsNullDate},
    {Op::IsNullNumber, Type::Any, Op::IsNullNumber},
};

void refuseNestedAggregate(const ZtExprNode* argument) {
    if (ztExprHasAggregate(argument)) failCompile(IDS_EXPR_NESTED_AGGREGATE);
}

}  // namespace

// Returns null only while no token has been taken. Once the word is known to be a function, each
// fault is thrown. Because primary() tries columns, fields and arguments first, a column named day
// is found before the function when no parenthesis follows; without such a name, a bare day ends
// in IDS_EXPR_CALL_NOT_OPENED.
NodeRef ExprParser::functionCall() {
    const Function* function = peek().kind == SH_TOKEN_IDENTIFIER ? findFunction(peek().text) : nullptr;
    if (!function) return nullptr;
    ++next_;

    if (!accept(SH_TOKEN_LEFT_PAREN)) failCompile(IDS_EXPR_CALL_NOT_OPENED);
    NodeRef call = callArguments(function->opcode, function->signature);
    if (!call) failCompile(IDS_EXPR_BAD_ARGUMENT);
    if (!accept(SH_TOKEN_RIGHT_PAREN)) failCompile(IDS_EXPR_CALL_NOT_CLOSED);
    return call;
}

// Null for arguments that the function does not take.
NodeRef ExprParser::callArguments(Op opcode, std::string_view signature) {
    switch (opcode) {
    case Op::StringOfNumber:
    case Op::DateOfString:
    case Op::DateTimeOfString:
    case Op::TimeOfString:
    case Op::IsNullNumber: return conversion(opcode);
    case Op::IfNumber: return ifCall();
    case Op::CaseNumber: return caseCall();
    case Op::Percent: return percent(false);
    case Op::CumulativePercent: return percent(true);
    // Only a column reference will do, not an expression. In lookupdisplay(a + 1) the column a is
    // taken and the plus sign then fails as a missing closing parenthesis.
    case Op::LookUpDisplay: {
        NodeRef column = columnReference();
        return column ? node(opcode, {column}) : nullptr;
    }
    case Op::IsSelected:
    case Op::IsRowModified:
    case Op::IsRowNew: {
        // The row is optional: with empty parentheses expression() gives null, and the node is
        // made with a null operand.
        NodeRef row = expression();
        if (row && ztExprResultType(row.get()) != Type::Number) failCompile(IDS_EXPR_EXPECT_NUMBER);
        return node(opcode, {row});
    }
    default: break;
    }

    // functionCall turns this null into IDS_EXPR_BAD_ARGUMENT, so such a word fails even with
    // nothing between its parentheses.
    if (opcodeFamily(opcode) == ZtExprFamily::None) return nullptr;  // a reserved word
    if (opcodeFamily(opcode) == ZtExprFamily::CrosstabValue) return crosstabValue(opcode);
    if (isAggregateFunction(opcode)) return aggregate(opcode, signature);
    NodeRef call = node(opcode);
    arguments(*call, signature);
    return call;
}

// Fills the operand slots by index and does not grow the vector, so the node must already have
// room for the whole signature. With "sx[x", mid(a, 2) fills slots 0 and 1 and stops at the
// bracket, leaving slot 2 as node() made it; mid(a, 2, 3) goes on and fills slot 2.
void ExprParser::arguments(ZtExprNode& call, std::string_view signature, size_t firstSlot) {
    size_t slot = firstSlot;
    for (const char letter : signature) {
        if (letter == '[') {
            // The comma is only looked at here; comma() takes it in the next round, before the
            // optional argument.
            if (peek().kind != SH_TOKEN_OTHER || peek().text != ",") return;
            continue;
        }
        if (slot > 0) comma();
        call.operands[slot++] = argument(typeOfLetter(letter));
    }
}

// Never returns null: a missing argument and one of the wrong type both throw. Type::Any turns the
// type check off.
NodeRef ExprParser::argument(Type type) {
    NodeRef result = requiredExpression(IDS_EXPR_BAD_ARGUMENT);
    if (type != Type::Any && ztExprResultType(result.get()) != type) failCompile(expectationMessage(type));
    return result;
}

void ExprParser::comma() {
    if (!acceptSign(",")) failCompile(IDS_EXPR_COMMA_MISSING);
}

// The first argument is parsed before the overload is chosen, since its type makes the choice. For
// date(2024, 5, 1) the number selects DateOfParts, and "xx" then reads 5 and 1 into slots 1 and 2.
// For time(5) no row fits, and the null becomes IDS_EXPR_BAD_ARGUMENT in functionCall.
NodeRef ExprParser::conversion(Op opcode) {
    const NodeRef first = argument();
    const Type type = ztExprResultType(first.get());
    for (const Overload& overload : overloads) {
        if (overload.function != opcode) continue;
        if (overload.firstArgument != type && overload.firstArgument != Type::Any) continue;
        NodeRef call = node(overload.opcode, {first});
        arguments(*call, overload.moreArguments, 1);
        return call;
    }
    return nullptr;
}

NodeRef ExprParser::ifCall() {
    NodeRef call = node(Op::IfNumber);
    arguments(*call, "b??");
    const Type type = ztExprResultType(call->operand(1));
    // Both branches must agree, because the node has a single result type, fixed by its opcode.
    if (ztExprResultType(call->operand(2)) != type) failCompile(IDS_EXPR_IF_TYPES_DIFFER);
    // typedVariant knows no bitmaps, so the variants are chosen here. A type that is not listed
    // keeps IfNumber.
    switch (type) {
    case Type::String: call->opcode = Op::IfString; break;
    case Type::Bitmap: call->opcode = Op::IfBitmap; break;
    case Type::Date: call->opcode = Op::IfDate; break;
    case Type::Time: call->opcode = Op::IfTime; break;
    default: break;
    }
    return call;
}

// Takes either one integer, or an integer, a header level and a header text. The values must be
// literals, as they are kept in the node's detail and not as operands.
NodeRef ExprParser::crosstabValue(Op opcode) {
    const auto smallInteger = [this] {
        const std::optional<int32_t> value = takeInteger();
        // 65535 is the largest value that survives the cast to 16 bits; 65536 fails here.
        if (!value || *value > UINT16_MAX) failCompile(IDS_EXPR_BAD_ARGUMENT);
        return static_cast<uint16_t>(*value);
    };

    CrosstabRef value;
    value.value = smallInteger();
    if (acceptSign(",")) {
        // Moves from the plain opcode to its "At" variant by the distance between the two sum
        // opcodes. This works only while both groups list their operations in the same order in
        // Op.
        opcode = opcode + (Op::CrosstabSumAt - Op::CrosstabSum);
        value.headerLevel = smallInteger();
        comma();
        const auto header = take(SH_TOKEN_STRING);
        if (!header) return nullptr;
        value.headerText = *header;
    }
    NodeRef call = node(opcode);
    call->detail = std::move(value);
    return call;
}

// The signature must not be empty, since its first letter is read below. The clauses come after
// the arguments, and the scope before the distinct keys.
NodeRef ExprParser::aggregate(Op opcode, std::string_view signature) {
    NodeRef call = node(opcode);
    arguments(*call, signature);
    // In a rank aggregate, the operand that may not contain another aggregate is the second, not
    // the first.
    refuseNestedAggregate(call->operand(opcodeFamily(opcode) == ZtExprFamily::RankAggregate ? 1 : 0));
    // The result has the type of the first operand, also for large and small: large(name, salary,
    // 3) over a string column name becomes the string variant.
    if (signature.front() == '?') call->opcode = typedVariant(opcode, ztExprResultType(call->operand(0)));

    auto& clauses = call->as<AggregateClauses>();
    clauses.scope = forClause();
    clauses.distinct = distinctClause();
    return call;
}

// x / SUM(x), or CUMULATIVESUM(x) / SUM(x). The argument is parsed twice, so that each side has a tree of its own.
NodeRef ExprParser::percent(bool cumulative) {
    const size_t start = next_;
    NodeRef part = argument(Type::Number);
    refuseNestedAggregate(part.get());
    // Back to the start of the argument for the second pass. It reads the same tokens, so the
    // checks on type and nesting need not be repeated. The clauses are read after it, where the
    // argument ends.
    next_ = start;
    const NodeRef whole = node(Op::Sum, {argument()});

    auto& clauses = whole->as<AggregateClauses>();
    clauses.scope = forClause(cumulative);
    if (cumulative) {
        part = node(Op::CumulativeSum, {part});
        // Both sums get the same scope, so they run over the same rows. No distinct clause is read
        // in this branch, so one written there fails at the closing parenthesis.
        part->detail = clauses;
    } else {
        clauses.distinct = distinctClause();
    }
    return node(Op::Divide, {part, whole});
}

// Without an identifier here the scope is all rows. Any identifier other than "for" is a fault, so
// distinct can only follow a scope: sum(x for all distinct y) parses, sum(x distinct y) does not.
int16_t ExprParser::forClause(bool crosstabAllowed) {
    if (peek().kind != SH_TOKEN_IDENTIFIER) return scopeAll;
    if (!acceptWord("for")) failCompile(IDS_EXPR_INVALID);

    if (acceptWord("all")) return scopeAll;
    if (acceptWord("page")) return scopePage;
    if (acceptWord("graph") || acceptWord("object")) return scopeObject;
    if (acceptWord("crosstab")) {
        if (!crosstabAllowed) failCompile(IDS_EXPR_CROSSTAB_PERCENT);
        return scopeObject;
    }
    // The word "group" may be left out before the number: "for 2" means the same as "for group 2".
    if (peek().kind == SH_TOKEN_IDENTIFIER && !acceptWord("group")) failCompile(IDS_EXPR_INVALID);

    // Groups count from 1 in the text and from 0 in the result, so "for group 2" gives 1. A
    // missing number becomes 0 and fails the range check.
    const int32_t group = takeInteger().value_or(0);
    if (group < 1 || group > scope_.groupCount || group > INT16_MAX) failCompile(IDS_EXPR_BAD_GROUP);
    return static_cast<int16_t>(group - 1);
}

// No clause gives nullopt, while "distinct" directly before the closing parenthesis gives an empty
// list. Callers can tell the two apart.
std::optional<std::vector<DistinctKey>> ExprParser::distinctClause() {
    if (peek().kind != SH_TOKEN_IDENTIFIER) return std::nullopt;
    if (!acceptWord("distinct")) failCompile(IDS_EXPR_BAD_ARGUMENT);

    std::vector<DistinctKey> keys;
    if (peek().kind == SH_TOKEN_RIGHT_PAREN) return keys;
    do {
        NodeRef key = argument();
        // Read before the key is moved into the list, as the moved key can no longer be asked.
        const Type type = ztExprResultType(key.get());
        if (!isValueType(type)) failCompile(IDS_EXPR_BAD_ARGUMENT);
        keys.push_back({std::move(key), type});
    } while (acceptSign(","));
    if (keys.size() > maxExprListLength) failCompile(IDS_EXPR_INVALID);
    return keys;
}

// Operand 0 is the subject and operand 1 the else result, null without one. Pairs of item list and
// result follow from index 2. So case(x when 1 then 10 when 2 then 20 else 30) is stored as x, 30,
// (1), 10, (2), 20.
NodeRef ExprParser::caseCall() {
    NodeRef call = node(Op::CaseNumber);
    call->operands = {argument(), nullptr};
    const Type subjectType = ztExprResultType(call->operand(0));
    // The opcode will tell only the type of the result, so the subject's type is kept here.
    call->detail = subjectType;

    Type resultType = Type::Any;
    const auto result = [&] {
        NodeRef value = argument();
        // The first result sets the type that the later ones, else included, must have.
        if (resultType == Type::Any) resultType = ztExprResultType(value.get());
        if (ztExprResultType(value.get()) != resultType) failCompile(IDS_EXPR_BAD_ARGUMENT);
        return value;
    };

    if (!acceptWord("when")) return nullptr;
    do {
        std::vector<NodeRef> items;
        do items.push_back(whenItem());
        while (acceptSign(","));
        call->operands.push_back(list(std::move(items)));
        if (ztExprResultType(call->operands.back().get()) != subjectType || !acceptWord("then")) return nullptr;
        call->operands.push_back(result());
    } while (acceptWord("when"));
    if (acceptWord("else")) call->operands[1] = result();

    // Half the operands is the number of when branches plus one, for the pair of subject and else.
    if (call->operands.size() / 2 > maxExprListLength) failCompile(IDS_EXPR_INVALID);
    // Tested before typedVariant, which would quietly keep the number variant for any other type.
    if (!isValueType(resultType)) return nullptr;
    call->opcode = typedVariant(Op::CaseNumber, resultType);
    return call;
}

// An item is "is" with a comparison, a range "low to high", or a single value.
NodeRef ExprParser::whenItem() {
    if (acceptWord("is")) {
        // Indexed by the distance from NumberLess, so the order must match that of the number
        // comparisons in Op. For "is >= 5" the distance is 5, which picks WhenGreaterEqual.
        constexpr Op tests[] = {Op::WhenLess,  Op::WhenLessEqual, Op::WhenNotEqual,
                                Op::WhenEqual, Op::WhenGreater,   Op::WhenGreaterEqual};
        const std::optional<Op> comparison = peekOperator();
        if (!comparison || *comparison > Op::NumberGreaterEqual) failCompile(IDS_EXPR_INVALID);
        // peekOperator does not take the operator, so it is skipped here.
        ++next_;
        return node(tests[*comparison - Op::NumberLess], {requiredExpression(IDS_EXPR_INVALID)});
    }

    NodeRef low = requiredExpression(IDS_EXPR_INVALID);
    if (!acceptWord("to")) return low;
    NodeRef high = requiredExpression(IDS_EXPR_INVALID);
    if (ztExprResultType(low.get()) != ztExprResultType(high.get())) failCompile(IDS_EXPR_INVALID);
    return node(Op::WhenRange, {low, high});
}

}  // namespace zentable
