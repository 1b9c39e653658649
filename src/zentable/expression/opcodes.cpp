/*
 * Answers the family and the result type of an opcode from one table with an entry per opcode
 * number. The table is written as short runs of neighbouring opcodes and expanded while compiling,
 * so a lookup is a bounds check and an index. The opcode numbers in the header and the letters
 * here must therefore stay in step.
 */
#include "zentable/expression/opcodes.h"

#include <array>
#include <string_view>

namespace zentable {
namespace {

using Family = ZtExprFamily;

// A run of neighbouring opcodes of one family, with the letter of each one's result type.
struct Run {
    // The opcode of the first letter; each further letter stands for the next number.
    Op first;
    Family family;
    std::string_view types;
};

// Top nodes are numbered by ZtExprKind and have no opcode names, yet they share the table's index
// range.
constexpr Op topOpcode(ZtExprKind kind) { return static_cast<Op>(kind); }

// The length of the letters decides how many opcodes a run covers. "xsdtd" from NumberColumn, 24,
// reaches DateTimeColumn, 28, which thus counts as a date. "?" stands for Any, where the opcode
// alone does not fix the type. A letter too many would spill into the next opcode's entry, and one
// too few would leave an opcode without a shape.
constexpr Run runs[] = {
    {Op::NumberLess, Family::TwoOperands, "bbbbbbbbbbbbbbbbbbbbbbbb"},
    {Op::NumberColumn, Family::Column, "xsdtd"},
    {Op::NumberLiteral, Family::NumberLiteral, "x"},
    {Op::StringLiteral, Family::StringLiteral, "s"},
    {Op::DateLiteral, Family::DateTimeLiteral, "dtd"},
    {topOpcode(ZtExprKind::Boolean), Family::Top, "bxxssdtdps"},
    {Op::And, Family::TwoOperands, "bb"},
    {Op::Not, Family::OneOperand, "bx"},
    {Op::Multiply, Family::TwoOperands, "xxxx"},
    {Op::Sum, Family::Aggregate, "xxxxxxx"},
    {Op::CumulativePercent, Family::None, "x"},
    {Op::FirstNumber, Family::Aggregate, "xsdtxsdt"},
    {Op::MaxNumber, Family::Aggregate, "xsdtxsdt"},
    {Op::AggregateRef, Family::AggregateRef, "?"},
    {Op::Asc, Family::OneOperand, "xs"},
    {Op::Concatenate, Family::TwoOperands, "sss"},
    {Op::Len, Family::OneOperand, "xss"},
    {Op::Mid, Family::ThreeOperands, "sx"},
    {Op::Replace, Family::FourOperands, "s"},
    {Op::Right, Family::TwoOperands, "s"},
    {Op::RightTrim, Family::OneOperand, "ssss"},
    {Op::Ceiling, Family::OneOperand, "xxxxxxx"},
    {Op::Mod, Family::TwoOperands, "x"},
    {Op::Pi, Family::OneOperand, "xx"},
    {Op::Round, Family::TwoOperands, "x"},
    {Op::Sign, Family::OneOperand, "xxxx"},
    {Op::Truncate, Family::TwoOperands, "x"},
    {Op::Day, Family::OneOperand, "xx"},
    {Op::DaysAfter, Family::TwoOperands, "x"},
    {Op::DayName, Family::OneOperand, "sx"},
    {Op::RelativeDate, Family::TwoOperands, "d"},
    {Op::Today, Family::NoOperand, "d"},
    {Op::Year, Family::OneOperand, "xxx"},
    {Op::Now, Family::NoOperand, "t"},
    {Op::RelativeTime, Family::TwoOperands, "t"},
    {Op::Second, Family::OneOperand, "x"},
    {Op::SecondsAfter, Family::TwoOperands, "x"},
    {Op::Abs, Family::OneOperand, "x"},
    {Op::StringOfNumber, Family::TwoOperands, "sss"},
    {Op::Number, Family::OneOperand, "x"},
    {Op::IfNumber, Family::ThreeOperands, "xsp"},
    {Op::Match, Family::TwoOperands, "b"},
    {Op::GetText, Family::NoOperand, "s"},
    {Op::GetRow, Family::RowOffset, "x"},
    {Op::IsNumber, Family::OneOperand, "bbbbbb?b"},
    {Op::ProfileString, Family::FourOperands, "sx"},
    {Op::Power, Family::TwoOperands, "x"},
    {Op::DateOfString, Family::OneOperand, "ddtxxxp"},
    {Op::ReservedColumn, Family::Column, "?"},
    {Op::Page, Family::NoOperand, "xx"},
    {Op::CumulativeRef, Family::AggregateRef, "?"},
    {Op::StDev, Family::Aggregate, "xxxx"},
    {Op::DateOfDateTime, Family::OneOperand, "d"},
    {Op::DateOfParts, Family::ThreeOperands, "d"},
    {Op::TimeOfDateTime, Family::OneOperand, "t"},
    {Op::DateTimeOfDate, Family::TwoOperands, "ds"},
    {Op::Describe, Family::OneOperand, "s"},
    {topOpcode(ZtExprKind::List), Family::Top, "?"},
    {Op::ExternalString, Family::External, "sdxbt"},
    {Op::WordCap, Family::OneOperand, "ss"},
    {Op::RowCount, Family::NoOperand, "x"},
    {Op::CrosstabSum, Family::CrosstabValue, "xxxxsdtxsdt"},
    {Op::IfDate, Family::ThreeOperands, "dt"},
    {Op::NumberField, Family::Field, "xsdt"},
    {Op::RowHeight, Family::NoOperand, "x"},
    {Op::LargeNumber, Family::RankAggregate, "xsdtxsdt"},
    {Op::Median, Family::Aggregate, "xx"},
    {Op::CrosstabSumAt, Family::CrosstabHeader, "xxxxsdtxsdt"},
    {Op::NumberArgument, Family::Argument, "xsdt"},
    {Op::PageAcross, Family::NoOperand, "xx"},
    {Op::IsRowModified, Family::OneOperand, "bb"},
    {topOpcode(ZtExprKind::AnyConstant), Family::Top, "?"},
    {Op::Like, Family::ThreeOperands, "b"},
    {Op::InNumbers, Family::TwoOperands, "b"},
    {Op::List, Family::List, "?"},
    {Op::InStrings, Family::TwoOperands, "bbb"},
    {Op::BetweenNumbers, Family::ThreeOperands, "bbbb"},
    {Op::CaseNumber, Family::Case, "xsdt"},
    {Op::WhenRange, Family::TwoOperands, "?"},
    {Op::WhenEqual, Family::OneOperand, "??????"},
    {Op::Rgb, Family::ThreeOperands, "x"},
    {Op::CurrentRow, Family::NoOperand, "x"},
    {Op::ColumnEqualsLiteral, Family::TwoOperands, "b"},
};

// The defaults are the answer for a number that no run covers, such as 79.
struct Shape {
    Family family = Family::None;
    ZtExprType type = ZtExprType::Any;
};

// Built in a constant expression, so a run that reaches beyond opcodeCount stops the build instead
// of writing past the array. Overlapping runs are not noticed: the later one wins. A new opcode
// above 271 needs a larger opcodeCount.
constexpr auto shapes = [] {
    std::array<Shape, opcodeCount> table{};
    for (const Run& run : runs) {
        auto opcode = static_cast<size_t>(run.first);
        // For the run "bx" at Not, 46, this gives Not a boolean result and Negate, 47, a number.
        for (const char letter : run.types) table[opcode++] = {run.family, typeOfLetter(letter)};
    }
    return table;
}();

Shape shapeOf(Op opcode) {
    const auto index = static_cast<size_t>(opcode);
    // Opcode numbers are stored in report files, so one outside the table, such as 300, gets the
    // empty shape instead of a read past the end.
    return index < shapes.size() ? shapes[index] : Shape{};
}

}  // namespace

// None for an opcode without an entry, so callers can tell it from a usable node.
ZtExprFamily opcodeFamily(Op opcode) { return shapeOf(opcode).family; }

// The parser also takes from this the operand type of a prefix operator: "not" wants a boolean and
// minus a number, the same as their results.
ZtExprType opcodeType(Op opcode) { return shapeOf(opcode).type; }

}  // namespace zentable
