// Numbers. A null operand gives null, and so does any result that is not finite.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "zentable/expression/chain.h"
#include "zentable/expression/comparison.h"
#include "zentable/expression/inputs.h"
#include "zentable/expression/number_text.h"
#include "zentable/expression/references.h"

namespace zentable {
namespace {

// A NaN fails every comparison and so becomes null, as do both infinities. nullNumber is the
// largest finite double, so a null passes through unchanged.
double finiteOrNull(double value) { return std::abs(value) <= nullNumber ? value : nullNumber; }

bool isWhole(double value) { return std::floor(value) == value; }

// A negative number has odd roots: (-8) ^ (1/3) is -2.
double power(double base, double exponent) {
    // std::pow handles these cases. A negative base with a fractional exponent outside 0 to 1
    // gives NaN there, which the callers' finiteOrNull turns into null.
    if (base >= 0 || exponent <= 0 || exponent >= 1) return std::pow(base, exponent);
    const double root = 1 / exponent;
    // The root must be whole and odd. Exponent 1/3 gives root 3, whose half 1.5 is not whole, so
    // -8 yields -(8 ^ (1/3)) = -2. Exponent 0.5 gives root 2, whose half is whole, so the result
    // is null.
    return isWhole(root) && !isWhole(root * 0.5) ? -std::pow(-base, exponent) : nullNumber;
}

// The nudge lets a value such as 2.675, which is stored just below the half, round away from zero.
double roundTo(double value, double decimals) {
    const double scale = std::pow(10.0, decimals);
    const double scaled = value * scale;
    int exponent = 0;
    // frexp brings the mantissa into 0.5 to 1, so the same small addend moves it by one last
    // binary place whatever the size of the number. Added to the unscaled number, it would be lost
    // on large values.
    const double mantissa = std::frexp(std::abs(scaled) + 0.5, &exponent) + 1e-16;
    const double whole = std::floor(std::ldexp(mantissa, exponent));
    // Rounding is done on the absolute value and the sign put back, so halves go away from zero:
    // -2.5 to 0 decimals is floor(3) = 3, then -3. Negative decimals round to tens or hundreds:
    // 1250 to -2 decimals gives 1300.
    return (scaled < 0 ? -whole : whole) / scale;
}

double truncateTo(double value, double decimals) {
    const double scale = std::pow(10.0, decimals);
    // Cuts toward zero without the nudge of roundTo: -2.79 to 1 decimal becomes -27.9, then -27,
    // then -2.7.
    return std::trunc(value * scale) / scale;
}

double factorial(double value) {
    // 170 is the largest number whose factorial fits a double. Fractions and numbers below 1, zero
    // included, give null.
    if (value < 1 || value > 170 || !isWhole(value)) return nullNumber;
    double product = 1;
    for (int factor = 2; factor <= value; ++factor) product *= factor;
    return product;
}

double applyBinary(Op opcode, double x, double y) {
    // Null is an ordinary finite double, so it has to be caught before the arithmetic: half of
    // nullNumber would otherwise pass as a real value.
    if (x == nullNumber || y == nullNumber) return nullNumber;
    switch (opcode) {
    case Op::Add: return x + y;
    case Op::Subtract: return x - y;
    case Op::Multiply: return x * y;
    case Op::Divide: return y == 0 ? nullNumber : x / y;
    case Op::Power: return power(x, y);
    // The result takes the sign of x, so -7 mod 3 is -1. A zero y gives NaN, which becomes null in
    // finiteOrNull.
    case Op::Mod: return std::fmod(x, y);
    case Op::Round: return roundTo(x, y);
    case Op::Truncate: return truncateTo(x, y);
    default: return nullNumber;
    }
}

double arithmeticChain(const ZtExprNode& node, const ZtEvalContext& context) {
    return foldChain(
        node, [&](const ZtExprNode* first) { return ztExprEvalNumber(first, context); },
        [&](double& value, const ZtExprNode& link) {
            // Each link is applied to the running value. An overflow turns into null at once and
            // stays null, because applyBinary passes a null operand on; the operands of later
            // links are still evaluated.
            value = finiteOrNull(applyBinary(link.opcode, value, ztExprEvalNumber(link.operand(1), context)));
        });
}

// Functions of one number are computed here; those of two reach the default case, which evaluates
// the second operand and leaves the rest to applyBinary. Results may be NaN or infinite, such as
// the logarithm of 0 or the root of -1, since ztExprEvalNumber filters them afterwards.
double ofNumber(const ZtExprNode& node, const ZtEvalContext& context) {
    const double x = ztExprEvalNumber(node.operand(0), context);
    if (x == nullNumber) return nullNumber;
    switch (node.opcode) {
    case Op::Negate: return -x;
    case Op::Abs: return std::abs(x);
    case Op::Ceiling: return std::ceil(x);
    case Op::Cos: return std::cos(x);
    case Op::Exp: return std::pow(std::numbers::e, x);
    case Op::Fact: return factorial(x);
    case Op::Int: return std::floor(x);
    case Op::Log: return std::log(x);
    case Op::LogTen: return std::log10(x);
    case Op::Pi: return x * std::numbers::pi;
    // Scales the draw to the operand and rounds up: a draw of 16384 with x = 6 gives 3. Zero and
    // negative limits give null.
    case Op::Rand: return x > 0 ? std::ceil(randomDraw(context) * x / 32768) : nullNumber;
    case Op::Sign: return (x > 0) - (x < 0);
    case Op::Sin: return std::sin(x);
    case Op::Sqrt: return x == 0 ? 0 : std::sqrt(x);
    case Op::Tan: return std::tan(x);
    default: return applyBinary(node.opcode, x, ztExprEvalNumber(node.operand(1), context));
    }
}

// What is no number, or does not fit, is 0; a number with a point or an exponent is null.
template <class Integer>
double wholeNumber(std::string_view text) {
    if (!support::isValidReal(text)) return 0;
    const std::string plain = support::normalizeReal(text);
    // A valid number written as 1.5 or 1e3 is null here, while text that is no number has already
    // given 0.
    if (plain.find_first_of(".eE") != std::string::npos) return nullNumber;
    const double value = leadingNumber(plain);
    // The bounds come from the template argument: 70000 is kept for Long, but exceeds 32767 and so
    // gives 0 for Integer.
    return value >= std::numeric_limits<Integer>::min() && value <= std::numeric_limits<Integer>::max() ? value : 0;
}

double ofText(const ZtExprNode& node, const ZtEvalContext& context) {
    const TextOperand operand{node.operand(0), context};
    if (!operand) return nullNumber;
    const std::string_view text = *operand;
    switch (node.opcode) {
    // Without the cast, bytes above 127 would come out negative where char is signed.
    case Op::Asc: return text.empty() ? 0 : static_cast<unsigned char>(text.front());
    case Op::Len: return static_cast<double>(text.size());
    case Op::Long: return wholeNumber<int32_t>(text);
    case Op::Integer: return wholeNumber<int16_t>(text);
    case Op::Real: return support::isValidReal(text) ? localNumber(text) : 0;
    default: return localNumber(text);
    }
}

double position(const ZtExprNode& node, const ZtEvalContext& context) {
    const ExprString text = ztExprEvalString(node.operand(0), context);
    const ExprString wanted = ztExprEvalString(node.operand(1), context);
    const double start = node.operand(2) ? ztExprEvalNumber(node.operand(2), context) : 1;
    if (!text || !wanted || start == nullNumber) return nullNumber;
    // An empty search text counts as not found, although find would match it at once. Refusing
    // starts below 1 also keeps the subtraction in the next line from wrapping around.
    if (wanted->empty() || start < 1) return 0;
    // Positions count from 1 and offsets from 0. Looking for "an" in "banana" from 3 searches from
    // offset 2, finds offset 3 and returns 4. A start past the end finds nothing and gives 0.
    const size_t found = text->find(*wanted, static_cast<size_t>(saturatedInt(start)) - 1);
    return found == std::string::npos ? 0 : static_cast<double>(found + 1);
}

double ofDate(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime date = ztExprEvalDateTime(node.operand(0), context);
    if (!support::hasDate(date)) return nullNumber;
    switch (node.opcode) {
    case Op::Day: return date.day;
    case Op::Month: return date.month + 1;
    case Op::Year: return support::fullYear(date);
    case Op::DayNumber: return shdtDayOfWeek(&date) + 1;
    default: break;
    }
    // Only an opcode without a case above gets here, so the second date is evaluated just for the
    // difference.
    const ShDateTime later = ztExprEvalDateTime(node.operand(1), context);
    return support::hasDate(later) ? shdtDiffDate(&later, &date) : nullNumber;
}

double ofTime(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime time = ztExprEvalDateTime(node.operand(0), context);
    // A value with a date but no time part is null for all of these functions.
    if (!support::hasTime(time)) return nullNumber;
    switch (node.opcode) {
    case Op::Hour: return time.hour;
    case Op::Minute: return time.minute;
    case Op::Second: return time.second;
    default: break;
    }
    const ShDateTime later = ztExprEvalDateTime(node.operand(1), context);
    return support::hasTime(later) ? shdtDiffTime(&later, &time) : nullNumber;
}

double color(const ZtExprNode& node, const ZtEvalContext& context) {
    int32_t rgb = 0;
    for (size_t index = 0; index < 3; ++index) {
        const double part = ztExprEvalNumber(node.operand(index), context);
        if (part == nullNumber) return nullNumber;
        // The first operand takes the lowest byte: 255, 128, 0 gives 255 + 128 * 256 = 33023. Only
        // the low eight bits of each part count, so 256 acts as 0.
        rgb |= (saturatedInt(part) & 0xFF) << (8 * index);
    }
    return rgb;
}

double currentRow(const ZtEvalContext& context) {
    const int32_t row = readCurrentRow(*context.instance);
    return row == 0 ? nullNumber : row;
}

double dispatch(const ZtExprNode& node, const ZtEvalContext& context) {
    const Op opcode = node.opcode;
    switch (opcode) {
    case Op::NumberColumn: return ztItemToDouble(columnItem(node.as<ColumnRef>(), context));
    case Op::NumberField:
    case Op::NumberArgument:
    case Op::AggregateRef: return referencedValue<double>(node, context);
    case Op::CumulativeRef: return cumulativeNumber(node.as<AggregateRef>(), context);
    case Op::IfNumber:
    case Op::CaseNumber: return ztExprEvalNumber(chosenBranch(node, context), context);
    case Op::Negate:
    case Op::Abs: return ofNumber(node, context);
    case Op::Asc:
    case Op::Len:
    case Op::Number:
    case Op::Long:
    case Op::Real:
    case Op::Integer: return ofText(node, context);
    case Op::Pos: return position(node, context);
    case Op::Day:
    case Op::DayNumber:
    case Op::DaysAfter:
    case Op::Month:
    case Op::Year: return ofDate(node, context);
    case Op::Hour:
    case Op::Minute:
    case Op::Second:
    case Op::SecondsAfter: return ofTime(node, context);
    // The context's row counts from 0 and the result from 1: row 4 with offset -1 gives 4.
    // Starting from 1.0 makes the whole sum a double, so it can't overflow an integer.
    case Op::GetRow: return 1.0 + context.row + node.as<RowOffset>().rowOffset;
    case Op::RowCount: return primaryRowCount(context);
    case Op::CurrentRow: return currentRow(context);
    case Op::Page:
    case Op::PageCount:
    case Op::PageAcross:
    case Op::PageCountAcross:
    case Op::RowHeight: return readLayoutNumber(context, opcode);
    case Op::ProfileInt: return profileNumber(node, context);
    case Op::Rgb: return color(node, context);
    default: break;
    }
    if (chainOf(opcode) == Chain::Arithmetic) return arithmeticChain(node, context);
    // Relies on the order of the opcodes: whatever lies between Ceiling and Truncate goes to
    // ofNumber, unless a case or the chain test above took it first.
    if (isBetween(opcode, Op::Ceiling, Op::Truncate)) return ofNumber(node, context);
    // Crosstab nodes are recognised by their detail record, not by opcode. Opcodes that yield no
    // number end as null.
    return std::holds_alternative<CrosstabRef>(node.detail) ? crosstabNumber(node, context) : nullNumber;
}

}  // namespace

int32_t saturatedInt(double value) {
    // NaN is tested first because clamp lets it through and converting it to an integer is
    // undefined. 3e9 gives 2147483647 and -2.9 gives -2.
    return std::isnan(value) ? 0 : static_cast<int32_t>(std::clamp<double>(value, INT32_MIN, INT32_MAX));
}

double ztExprEvalNumber(const ZtExprNode* node, const ZtEvalContext& context) {
    if (!node) return nullNumber;
    // Every node result leaves through this line, so the functions above may return NaN or
    // infinity.
    return finiteOrNull(node->opcode == Op::NumberLiteral ? node->as<double>() : dispatch(*node, context));
}

double ztExprEvalNumber(const ZtExpr* expr, const ZtEvalContext& context) {
    if (!expr) return nullNumber;
    if (expr->kind == ZtExprKind::String) {
        const ExprString text = ztExprEvalString(expr, context);
        return text ? localNumber(*text) : nullNumber;
    }
    if (expr->kind != ZtExprKind::Number && expr->kind != ZtExprKind::Long) return nullNumber;

    const double value = ztExprEvalNumber(expr->root.get(), context);
    // A missing root also evaluates to null, so an expression that is just a constant takes this
    // same path to it.
    if (value != nullNumber) return value;
    return expr->kind == ZtExprKind::Long ? expr->longConstant : expr->numberConstant;
}

}  // namespace zentable
