/*
 * Evaluates comparisons by wrapping each operand in a small type that knows its own null, and
 * reducing each pair to a partial ordering in which unordered stands for a null on either side.
 * The relations, IN, BETWEEN and CASE then only ask whether that ordering satisfies their
 * operator. Relations pick the operand type from the opcode and use a lenient order for strings
 * and dates; the others evaluate their subject once through testSubject() and compare it exactly
 * with item after item. Two frequent forms, a column against a literal number or text, bypass the
 * operand types and read the item directly.
 */
#include "zentable/expression/comparison.h"

#include <algorithm>
#include <cmath>
#include <compare>

#include "support/locale/date_time.h"
#include "support/text/ascii.h"
#include "zentable/expression/references.h"
#include "zentable/model/compare_dates.h"

namespace zentable {
namespace {

using Order = std::partial_ordering;

// The other operand types, in the manner of TextOperand.
struct NumberOperand {
    NumberOperand(const ZtExprNode* node, const ZtEvalContext& context) : value{ztExprEvalNumber(node, context)} {}
    explicit operator bool() const { return value != nullNumber; }
    double value;
};

// Null means that there is no date, even if the value has a time; TimeOperand asks for the time
// alone. Both evaluate the node in the same way.
struct DateOperand {
    DateOperand(const ZtExprNode* node, const ZtEvalContext& context) : value{ztExprEvalDateTime(node, context)} {}
    explicit operator bool() const { return support::hasDate(value); }
    ShDateTime value;
};

struct TimeOperand {
    TimeOperand(const ZtExprNode* node, const ZtEvalContext& context) : value{ztExprEvalDateTime(node, context)} {}
    explicit operator bool() const { return support::hasTime(value); }
    ShDateTime value;
};

// Gives a shorter view of the same bytes and copies nothing. Only spaces go, not tabs, and a text
// of nothing but spaces becomes empty.
std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// The order of IN, BETWEEN and CASE.
struct ExactOrder {
    Order operator()(const NumberOperand& a, const NumberOperand& b) const { return a.value <=> b.value; }
    Order operator()(const TextOperand& a, const TextOperand& b) const { return *a <=> *b; }
    Order operator()(const DateOperand& a, const DateOperand& b) const {
        return ztCompareDateTime(a.value, b.value) <=> 0;
    }
    Order operator()(const TimeOperand& a, const TimeOperand& b) const { return ztCompareTime(a.value, b.value) <=> 0; }
};

Order languageOrder(const TextOperand& left, const TextOperand& right) {
    const std::string_view a = withoutTrailingBlanks(*left);
    const std::string_view b = withoutTrailingBlanks(*right);
    // Equal bytes need no call to the system. Otherwise the result is 1, 2 or 3 for less, equal
    // and greater, so comparing it with CSTR_EQUAL, which is 2, gives the order.
    if (a == b) return Order::equivalent;
    return CompareStringA(GetThreadLocale(), LOCALE_USE_CP_ACP, a.data(), static_cast<int>(a.size()), b.data(),
                          static_cast<int>(b.size())) <=> CSTR_EQUAL;
}

// Byte order, but "AB" and "AB  " are equal. It gives columnEqualsLiteral() the same answer for
// trees that its direct path cannot take.
Order blankPaddedOrder(const TextOperand& a, const TextOperand& b) {
    return withoutTrailingBlanks(*a) <=> withoutTrailingBlanks(*b);
}

// A date without a time is taken as its midnight here, so the bare date equals the same date at
// 00:00:00. The times only matter when the days are the same.
Order midnightOrder(const DateOperand& a, const DateOperand& b) {
    const auto timeOf = [](const ShDateTime& value) { return support::hasTime(value) ? value : ShDateTime{}; };
    const int days = shdtDiffDate(&a.value, &b.value);
    return (days != 0 ? days : ztCompareTime(timeOf(a.value), timeOf(b.value))) <=> 0;
}

// How a subject that is not null compares with a node's value; unordered when that is null.
template <class Operand, class Compare = ExactOrder>
Order compareWith(Operand& subject, const ZtExprNode* node, const ZtEvalContext& context, Compare compare = {}) {
    // The subject may be a view into the rows, which evaluating the other node could disturb, so
    // it must be secured before that node is evaluated. This is why the subject is passed by a
    // reference that is not const.
    if constexpr (std::is_same_v<Operand, TextOperand>) subject.keepAcross(node);
    const Operand other{node, context};
    return other ? compare(subject, other) : Order::unordered;
}

template <class Operand, class Compare = ExactOrder>
Order compareOperands(const ZtExprNode& node, const ZtEvalContext& context, Compare compare = {}) {
    Operand left{node.operand(0), context};
    // A null on the left settles the answer, and the right operand is not evaluated.
    return left ? compareWith(left, node.operand(1), context, compare) : Order::unordered;
}

bool satisfies(Order order, Op relation) {
    switch (relation) {
    case Op::NumberLess:
    case Op::WhenLess: return order < 0;
    case Op::NumberLessEqual:
    case Op::WhenLessEqual: return order <= 0;
    case Op::NumberNotEqual:
    // Written as two tests because an unordered result also differs from 0. With a plain
    // inequality, a null operand would satisfy "not equal".
    case Op::WhenNotEqual: return order < 0 || order > 0;
    case Op::NumberGreater:
    case Op::WhenGreater: return order > 0;
    case Op::NumberGreaterEqual:
    case Op::WhenGreaterEqual: return order >= 0;
    default: return order == 0;
    }
}

template <class Operand>
bool isWithin(Operand& subject, const ZtExprNode* low, const ZtExprNode* high, const ZtEvalContext& context) {
    // Both ends belong to the range: 5 lies within 5 to 9. Bounds in the wrong order, 9 to 5,
    // match nothing, and neither does a range with a null end. A subject below the low end leaves
    // the high end unevaluated.
    return compareWith(subject, low, context) >= 0 && compareWith(subject, high, context) <= 0;
}

// The items are plain values or, in a WHEN list, also ranges and "is" tests.
template <class Operand>
bool isListed(Operand& subject, const ZtExprNode& list, const ZtEvalContext& context) {
    return std::ranges::any_of(list.operands, [&](const NodeRef& item) {
        if (!item) return false;
        if (item->opcode == Op::WhenRange) return isWithin(subject, item->operand(0), item->operand(1), context);
        // Depends on the WHEN tests standing together in the enumeration from WhenEqual to
        // WhenNotEqual. An item outside that run is itself the value to compare with, while a test
        // carries the value as its operand.
        if (!isBetween(item->opcode, Op::WhenEqual, Op::WhenNotEqual))
            return compareWith(subject, item.get(), context) == 0;
        return satisfies(compareWith(subject, item->operand(0), context), item->opcode);
    });
}

// Evaluates the node's first operand by its type and, unless it is null, hands it to the test.
template <class Test>
bool testSubject(ZtExprType type, const ZtExprNode& node, const ZtEvalContext& context, Test test) {
    // The operand is built in place and passed on by reference, so the subject is evaluated once
    // however many items it meets, and a TextOperand is never copied.
    const auto run = [&](auto&& subject) { return subject && test(subject); };
    switch (type) {
    case ZtExprType::Number: return run(NumberOperand{node.operand(0), context});
    case ZtExprType::String: return run(TextOperand{node.operand(0), context});
    case ZtExprType::Date: return run(DateOperand{node.operand(0), context});
    case ZtExprType::Time: return run(TimeOperand{node.operand(0), context});
    default: return false;
    }
}

// Indexed by the distance of an opcode from List or BetweenNumbers, so the order here must match
// the order of those opcodes.
constexpr ZtExprType variantTypes[] = {ZtExprType::Number, ZtExprType::String, ZtExprType::Date, ZtExprType::Time};

// A CASE holds its subject and its ELSE, then a WHEN list and a result for each branch.
constexpr size_t elseSlot = 1;
// Branch 0 has its WHEN list in slot 2 and its result in slot 3, branch 1 in slots 4 and 5.
constexpr size_t whenSlot(int branch) { return 2 + 2 * static_cast<size_t>(branch); }

}  // namespace

// The view points into item_, into the literal's node or into own_, depending on the node. Since
// it can point into the object itself, a copy would look at the wrong buffer, which is why copying
// is deleted. An item that is not text, or a literal without one, leaves the operand null.
TextOperand::TextOperand(const ZtExprNode* node, const ZtEvalContext& context) {
    if (node && node->opcode == Op::StringColumn) {
        item_ = columnItem(node->as<ColumnRef>(), context);
        if (item_.isText()) text_ = item_.text();
    } else if (node && node->opcode == Op::StringLiteral) {
        if (const auto& literal = node->as<StringLiteral>().text) text_ = *literal;
    } else if (ExprString text = ztExprEvalString(node, context)) {
        text_ = own_ = std::move(*text);
    }
}

void TextOperand::keepAcross(const ZtExprNode* next) {
    if (!next || next->opcode == Op::StringLiteral || next->opcode == Op::StringColumn) return;
    // Only long texts are copied. Testing own_ keeps a subject that meets many items from being
    // copied again for each. The operand must not be null here, as text_ is read without a check.
    if (item_.kind() == ZtItem::Kind::LongText && own_.empty()) text_ = own_.assign(*text_);
}

bool columnEqualsLiteral(const ZtExprNode& node, const ZtEvalContext& context) {
    const ZtExprNode* column = node.operand(0);
    const ZtExprNode* literal = node.operand(1);
    if (!column || column->opcode != Op::StringColumn || !literal || literal->opcode != Op::StringLiteral) {
        return compareOperands<TextOperand>(node, context, blankPaddedOrder) == 0;  // a tree from elsewhere
    }
    const std::optional<std::string>& text = literal->as<StringLiteral>().text;
    const ZtItem item = columnItem(column->as<ColumnRef>(), context);
    if (!text || !item.isText()) return false;
    // The item is the literal followed by nothing but blanks. Texts of a column often share their first bytes, so
    // the last byte of the literal is compared first.
    const std::string_view literalText = withoutTrailingBlanks(*text);
    // A view into the item, which therefore has to live until the comparison is done.
    const std::string_view itemText = item.text();
    const size_t length = literalText.size();
    // The size is tested first, so that the index is within the item, and the length before
    // back(), which an empty literal does not have. For the literal "AB", the item "AXB" fails
    // here on its second byte; "ABC" passes and fails below, because C is not a blank; "AB  "
    // matches.
    if (itemText.size() < length || (length > 0 && itemText[length - 1] != literalText.back())) return false;
    return itemText.starts_with(literalText) &&
           std::ranges::all_of(itemText.substr(length), [](char c) { return c == ' '; });
}

namespace {

// A relation of numbers. The one that filters make most often, of a column and a literal, reads the item in place.
bool numberRelation(const ZtExprNode& node, const ZtEvalContext& context) {
    const ZtExprNode* left = node.operand(0);
    const ZtExprNode* right = node.operand(1);
    if (!left || !right || left->opcode != Op::NumberColumn || right->opcode != Op::NumberLiteral) {
        return satisfies(compareOperands<NumberOperand>(node, context), node.opcode);
    }
    const double value = ztItemToDouble(columnItem(left->as<ColumnRef>(), context));
    const double literal = right->as<double>();
    // The range test also rejects NaN, which would otherwise count as "not equal" to any literal.
    const auto isNumber = [](double x) { return std::abs(x) <= nullNumber && x != nullNumber; };
    if (!isNumber(value) || !isNumber(literal)) return false;
    switch (node.opcode) {
    case Op::NumberLess: return value < literal;
    case Op::NumberLessEqual: return value <= literal;
    case Op::NumberNotEqual: return value != literal;
    case Op::NumberGreater: return value > literal;
    case Op::NumberGreaterEqual: return value >= literal;
    default: return value == literal;
    }
}

}  // namespace

bool evalRelation(const ZtExprNode& node, const ZtEvalContext& context) {
    const Op opcode = node.opcode;
    if (opcode < Op::StringLess) return numberRelation(node, context);
    if (opcode == Op::ColumnEqualsLiteral) return columnEqualsLiteral(node, context);

    // Each type has its relations in the same order, in blocks as long as the one for numbers.
    // With blocks of six, an opcode 8 places after NumberLess becomes the one at 8 % 6 = 2, which
    // satisfies() understands. The tests below rely on the blocks following each other as numbers,
    // strings, times and dates.
    const Op relation = Op::NumberLess + (opcode - Op::NumberLess) % (Op::StringLess - Op::NumberLess);
    if (opcode < Op::TimeLess) return satisfies(compareOperands<TextOperand>(node, context, languageOrder), relation);
    if (opcode < Op::DateLess) return satisfies(compareOperands<TimeOperand>(node, context), relation);
    return satisfies(compareOperands<DateOperand>(node, context, midnightOrder), relation);
}

bool evalIn(const ZtExprNode& node, const ZtEvalContext& context) {
    // Lists of numbers have an opcode of their own. For the others, a distance of 1 from List
    // means strings, 2 dates and 3 times.
    const ZtExprType type = node.opcode == Op::InNumbers ? ZtExprType::Number : variantTypes[node.opcode - Op::List];
    return testSubject(type, node, context,
                       [&](auto& subject) { return isListed(subject, *node.operand(1), context); });
}

bool evalBetween(const ZtExprNode& node, const ZtEvalContext& context) {
    return testSubject(variantTypes[node.opcode - Op::BetweenNumbers], node, context,
                       [&](auto& subject) { return isWithin(subject, node.operand(1), node.operand(2), context); });
}

// The node's own value is the type of its subject. Branches are tried in order up to the first
// slot without a WHEN list, and lists after a match are not evaluated. A null subject gives -1
// without trying any branch.
int ztExprCaseSelect(const ZtExprNode& node, const ZtEvalContext& context) {
    int branch = 0;
    const bool found = testSubject(node.as<ZtExprType>(), node, context, [&](auto& subject) {
        for (; const ZtExprNode* list = node.operand(whenSlot(branch)); ++branch) {
            if (isListed(subject, *list, context)) return true;
        }
        return false;
    });
    return found ? branch : -1;
}

// An IF has its condition in operand 0 and its two values behind it. Only the condition or the
// CASE choice is evaluated here; the chosen node is left to the caller.
const ZtExprNode* chosenBranch(const ZtExprNode& node, const ZtEvalContext& context) {
    if (!isBetween(node.opcode, Op::CaseNumber, Op::CaseTime)) {
        return node.operand(ztExprEvalBool(node.operand(0), context) ? 1 : 2);
    }
    const int branch = ztExprCaseSelect(node, context);
    // A match in branch 1 gives slot 4 + 1 = 5; no match gives slot 1, which may be empty.
    return node.operand(branch < 0 ? elseSlot : whenSlot(branch) + 1);
}

}  // namespace zentable
