// Dates and times.
#include "support/locale/date_time.h"
#include "zentable/expression/comparison.h"
#include "zentable/expression/inputs.h"
#include "zentable/expression/references.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

using support::hasDate;
using support::hasTime;
using support::nullDateTime;

// The date of one value with the time of another. The fields of a missing part are 0, so values compare field by field.
ShDateTime combine(const ShDateTime& date, const ShDateTime& time) {
    // The time part comes first as a whole and the date fields are then written over it. The year
    // is taken as it stands, while month and day are set to 0 when there is no date.
    ShDateTime result = hasTime(time) ? time : nullDateTime;
    result.year = date.year;
    result.month = hasDate(date) ? date.month : 0;
    result.day = hasDate(date) ? date.day : 0;
    return result;
}

ShDateTime dateOnly(const ShDateTime& value) { return combine(value, nullDateTime); }

ShDateTime timeOnly(const ShDateTime& value) { return combine(nullDateTime, value); }

// Every page of a print run shows the same moment.
ShDateTime presentMoment(const ZtInstance& instance) {
    // Outside a print run, or when no stamp can be read, the clock is used.
    const std::optional<ShDateTime> stamp = instance.printing ? readPrintStamp(instance) : std::nullopt;
    return stamp ? *stamp : support::currentDateTime();
}

ShDateTime parsed(const ZtExprNode& node, const ZtEvalContext& context, int mode) {
    const TextOperand text{node.operand(0), context};
    // A null text and one that cannot be parsed give the same null.
    return text ? support::parseDateTime(*text, mode).value_or(nullDateTime) : nullDateTime;
}

// Any day up to 31 is taken in any month.
ShDateTime dateOfParts(const ZtExprNode& node, const ZtEvalContext& context) {
    constexpr double greatest[] = {32000, 12, 31};
    int parts[3] = {};
    for (size_t index = 0; index < 3; ++index) {
        const double part = ztExprEvalNumber(node.operand(index), context);
        // The first part out of range ends the evaluation, so later ones are not evaluated. The
        // check comes before the fraction is cut off: a month of 11.9 becomes 11, but 12.5 is
        // refused.
        if (part < 1 || part > greatest[index]) return nullDateTime;
        parts[index] = static_cast<int>(part);
    }
    return support::makeDate(parts[0], parts[1], parts[2]);
}

ShDateTime dateWithTime(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime date = ztExprEvalDateTime(node.operand(0), context);
    if (!hasDate(date)) return nullDateTime;
    // Without a second operand the time is midnight. A second operand that is present but yields
    // no time makes the whole result null instead.
    const ShDateTime time = node.operand(1) ? ztExprEvalDateTime(node.operand(1), context) : support::makeTime(0, 0, 0);
    return hasTime(time) ? combine(date, time) : nullDateTime;
}

ShDateTime relativeDate(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime date = ztExprEvalDateTime(node.operand(0), context);
    // The number is evaluated only when there is a date to move.
    const double days = hasDate(date) ? ztExprEvalNumber(node.operand(1), context) : nullNumber;
    if (days == nullNumber) return nullDateTime;
    ShDateTime moved{};
    shdtRelativeDate(&moved, &date, saturatedInt(days));
    return hasDate(moved) ? moved : nullDateTime;
}

// It does not wrap around midnight.
ShDateTime relativeTime(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime time = ztExprEvalDateTime(node.operand(0), context);
    const double shift = hasTime(time) ? ztExprEvalNumber(node.operand(1), context) : nullNumber;
    if (shift == nullNumber) return nullDateTime;
    // The shift is in seconds and the sum is done in 64 bits, so a huge shift cannot overflow.
    // 23:30:00 is second 84600: a shift of 1799 gives 86399, which is 23:59:59, while 1800 gives
    // 86400 and thus null. A fraction of a second in the source is not carried over.
    const int64_t moved = int64_t{saturatedInt(shift)} + time.hour * 3600 + time.minute * 60 + time.second;
    if (moved < 0 || moved >= 24 * 3600) return nullDateTime;
    const auto seconds = static_cast<int>(moved);
    return support::makeTime(seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// Picks the evaluation by opcode. Operands that are dates or times go back through
// ztExprEvalDateTime, so the helpers receive values whose missing parts are already cleared.
ShDateTime dispatch(const ZtExprNode& node, const ZtEvalContext& context) {
    switch (node.opcode) {
    case Op::DateColumn:
    case Op::TimeColumn:
    case Op::DateTimeColumn: return columnItem(node.as<ColumnRef>(), context).dateTime().value_or(nullDateTime);
    // A literal or a parsed value may hold more than its opcode promises, so the other part is
    // removed.
    case Op::DateLiteral: return dateOnly(node.as<ShDateTime>());
    case Op::TimeLiteral: return timeOnly(node.as<ShDateTime>());
    case Op::DateTimeLiteral: return node.as<ShDateTime>();
    case Op::DateField:
    case Op::TimeField:
    case Op::DateArgument:
    case Op::TimeArgument:
    case Op::AggregateRef: return referencedValue<ShDateTime>(node, context);
    // Today passes on the whole moment including its time, whereas Now keeps only the time.
    case Op::Today: return presentMoment(*context.instance);
    case Op::Now: return timeOnly(presentMoment(*context.instance));
    case Op::RelativeDate: return relativeDate(node, context);
    case Op::RelativeTime: return relativeTime(node, context);
    case Op::DateOfString: return parsed(node, context, SH_PARSE_DATE);
    case Op::DateTimeOfString: return parsed(node, context, SH_PARSE_DATE_TIME);
    case Op::TimeOfString: return timeOnly(parsed(node, context, SH_PARSE_TIME));
    case Op::DateOfDateTime: return dateOnly(ztExprEvalDateTime(node.operand(0), context));
    case Op::TimeOfDateTime: return timeOnly(ztExprEvalDateTime(node.operand(0), context));
    case Op::DateOfParts: return dateOfParts(node, context);
    case Op::DateTimeOfDate: return dateWithTime(node, context);
    case Op::IfDate:
    case Op::IfTime:
    // Only the chosen branch is evaluated here, and if there is none, the null node gives a null
    // value.
    case Op::CaseDate: return ztExprEvalDateTime(chosenBranch(node, context), context);
    case Op::CaseTime: return timeOnly(ztExprEvalDateTime(chosenBranch(node, context), context));
    default: return nullDateTime;
    }
}

}  // namespace

ShDateTime ztExprEvalDateTime(const ZtExprNode* node, const ZtEvalContext& context) {
    const ShDateTime value = node ? dispatch(*node, context) : nullDateTime;
    // Combining the value with itself changes neither part that is present but clears the fields
    // of a missing one. Comparisons field by field depend on this, so results must leave through
    // here and not directly from dispatch.
    return combine(value, value);
}

ShDateTime ztExprEvalDateTime(const ZtExpr* expr, const ZtEvalContext& context) {
    // The range test needs the date and time kinds to stay next to each other in ZtExprKind, with
    // Date first and DateTime last. A missing expression or one of another kind gives null.
    const bool temporal = expr && expr->kind >= ZtExprKind::Date && expr->kind <= ZtExprKind::DateTime;
    return temporal ? ztExprEvalDateTime(expr->root.get(), context) : nullDateTime;
}

}  // namespace zentable
