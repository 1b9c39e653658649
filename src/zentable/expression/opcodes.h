// The numbered operations of the expression language and the shape of each. The numbers are stored in report files.
#pragma once

#include <cstdint>

namespace zentable {

enum class ZtExprType : int16_t { String = 0, Number = 1, Boolean = 3, Time = 5, Date = 6, Bitmap = 7, Any = 8 };

// The types that can be compared, listed and aggregated.
constexpr bool isValueType(ZtExprType type) {
    return type == ZtExprType::String || type == ZtExprType::Number || type == ZtExprType::Time ||
           type == ZtExprType::Date;
}

// The tables of opcodes and functions write a type as one letter.
constexpr ZtExprType typeOfLetter(char letter) {
    switch (letter) {
    case 's': return ZtExprType::String;
    case 'x': return ZtExprType::Number;
    case 'b': return ZtExprType::Boolean;
    case 't': return ZtExprType::Time;
    case 'd': return ZtExprType::Date;
    case 'p': return ZtExprType::Bitmap;
    default: return ZtExprType::Any;
    }
}

// What a top node (ZtExpr) is. The numbers share one range with the opcodes.
enum class ZtExprKind : uint16_t {
    Boolean = 34,
    Number = 35,
    Long = 36,
    String = 37,
    Format = 38,
    Date = 39,
    Time = 40,
    DateTime = 41,
    Bitmap = 42,
    Pointer = 43,
    Any = 175,  // only ever asked of the compiler: the top node takes the kind of the result
    List = 182,
    AnyConstant = 247,
};

// The typed variants of an operation follow each other in the order number, string, date, time, unless named otherwise.
// clang-format off
enum class ZtExprOpcode : uint16_t {
    NumberLess = 0, NumberLessEqual, NumberNotEqual, NumberEqual, NumberGreater, NumberGreaterEqual,
    StringLess = 6, StringLessEqual, StringNotEqual, StringEqual, StringGreater, StringGreaterEqual,
    TimeLess = 12, TimeLessEqual, TimeNotEqual, TimeEqual, TimeGreater, TimeGreaterEqual,
    DateLess = 18, DateLessEqual, DateNotEqual, DateEqual, DateGreater, DateGreaterEqual,
    NumberColumn = 24, StringColumn, DateColumn, TimeColumn, DateTimeColumn,
    NumberLiteral = 29, StringLiteral, DateLiteral, TimeLiteral, DateTimeLiteral,
    And = 44, Or, Not, Negate, Multiply, Add, Subtract, Divide,
    Percent = 52, Sum, Avg, CountNumber, CountString, CountDate, CountTime,
    CumulativeSum = 59, CumulativeCount, CumulativeAvg, CumulativePercent, CumulativeMax,
    CumulativeMin = 67,
    FirstNumber = 71, FirstString, FirstDate, FirstTime,
    LastNumber = 75, LastString, LastDate, LastTime,
    Previous = 79,
    MaxNumber = 83, MaxString, MaxDate, MaxTime,
    MinNumber = 87, MinString, MinDate, MinTime,
    AggregateRef = 91,
    Asc = 92, Char, Concatenate, Fill, Left, Len, Lower, LeftTrim,
    Mid = 100, Pos, Replace, Right, RightTrim, Space, Trim, Upper,
    Ceiling = 108, Cos, Exp, Fact, Int, Log, LogTen, Mod, Pi, Rand, Round, Sign, Sin, Sqrt, Tan, Truncate,
    Day = 124, DayNumber, DaysAfter, DayName, Month, RelativeDate, Today, Year,
    Hour = 132, Minute, Now, RelativeTime, Second, SecondsAfter,
    Abs = 138, StringOfNumber, StringOfDate, StringOfTime, Number,
    IfNumber = 143, IfString, IfBitmap, Match, GetText, GetRow,
    IsNumber = 149, IsTime, IsNullNumber, IsNullString, IsNullDate, IsDate, IsDateTime, IsSelected,
    ProfileString = 157, ProfileInt, Power,
    DateOfString = 160, DateTimeOfString, TimeOfString, Long, Real, Integer, Bitmap,
    ReservedColumn = 167, Page, PageCount, CumulativeRef,
    StDev = 171, StDevP, Var, VarP,
    DateOfDateTime = 176, DateOfParts, TimeOfDateTime, DateTimeOfDate, StringOfString, Describe,
    ExternalString = 183, ExternalDate, ExternalNumber, ExternalBoolean, ExternalTime,
    WordCap = 188, LookUpDisplay, RowCount,
    CrosstabSum = 191, CrosstabAvg, CrosstabCount,
    CrosstabMin = 194, CrosstabMinString, CrosstabMinDate, CrosstabMinTime,
    CrosstabMax = 198, CrosstabMaxString, CrosstabMaxDate, CrosstabMaxTime,
    IfDate = 202, IfTime,
    NumberField = 204, StringField, DateField, TimeField,
    RowHeight = 208,
    LargeNumber = 209, LargeString, LargeDate, LargeTime,
    SmallNumber = 213, SmallString, SmallDate, SmallTime,
    Median = 217, Mode,
    CrosstabSumAt = 228, CrosstabAvgAt, CrosstabCountAt,
    CrosstabMinAt = 231, CrosstabMinStringAt, CrosstabMinDateAt, CrosstabMinTimeAt,
    CrosstabMaxAt = 235, CrosstabMaxStringAt, CrosstabMaxDateAt, CrosstabMaxTimeAt,
    NumberArgument = 239, StringArgument, DateArgument, TimeArgument,
    PageAcross = 243, PageCountAcross, IsRowModified, IsRowNew,
    Like = 248, InNumbers, List, InStrings, InDates, InTimes,
    BetweenNumbers = 254, BetweenStrings, BetweenDates, BetweenTimes,
    CaseNumber = 258, CaseString, CaseDate, CaseTime,
    WhenRange = 262, WhenEqual, WhenGreaterEqual, WhenGreater, WhenLessEqual, WhenLess, WhenNotEqual,
    Rgb = 269, CurrentRow,
    ColumnEqualsLiteral = 271,
};
// clang-format on

using Op = ZtExprOpcode;

constexpr int opcodeCount = 272;

// The shape of a node: its operands, and the detail record (see expr.h) that goes with them.
enum class ZtExprFamily : uint8_t {
    None,  // unassigned, or a word that never reaches a tree
    Top,   // the number of a ZtExprKind
    NoOperand,
    OneOperand,
    TwoOperands,
    ThreeOperands,
    FourOperands,
    Aggregate,        // {argument}; AggregateClauses
    RankAggregate,    // {returned, ranking, rank}; AggregateClauses
    Column,           // ColumnRef
    NumberLiteral,    // double
    StringLiteral,    // StringLiteral
    DateTimeLiteral,  // ShDateTime
    RowOffset,        // RowOffset
    Argument,         // ArgumentRef
    AggregateRef,     // AggregateRef
    Field,            // NameRef: a computed field, in lower case
    CrosstabValue,    // CrosstabRef
    CrosstabHeader,   // CrosstabRef with its header
    List,             // the elements; ZtExprType of the elements
    External,         // the arguments; NameRef
    Case,             // {subject, else or null, when list, result, when list, result ...}; ZtExprType of the subject
};

ZtExprFamily opcodeFamily(Op opcode);

// The result type that the opcode alone fixes; ztExprResultType also knows lists and WHEN items.
ZtExprType opcodeType(Op opcode);

constexpr bool isBetween(Op opcode, Op first, Op last) { return opcode >= first && opcode <= last; }
constexpr Op operator+(Op opcode, int step) { return static_cast<Op>(static_cast<int>(opcode) + step); }
constexpr int operator-(Op opcode, Op first) { return static_cast<int>(opcode) - static_cast<int>(first); }

constexpr bool isColumnRef(Op opcode) { return isBetween(opcode, Op::NumberColumn, Op::DateTimeColumn); }
constexpr bool isFieldRef(Op opcode) { return isBetween(opcode, Op::NumberField, Op::TimeField); }
constexpr bool isAggregateRef(Op opcode) { return opcode == Op::AggregateRef || opcode == Op::CumulativeRef; }

// Operators that group from the left, so that a long flat text makes a tree that is as deep as the text is long.
enum class Chain { None, Logical, Arithmetic, Text };

constexpr Chain chainOf(Op opcode) {
    if (opcode == Op::And || opcode == Op::Or) return Chain::Logical;
    if (isBetween(opcode, Op::Multiply, Op::Divide) || opcode == Op::Power) return Chain::Arithmetic;
    return opcode == Op::Concatenate ? Chain::Text : Chain::None;
}

// An aggregate function itself, as opposed to a reference to a registered one.
inline bool isAggregateFunction(Op opcode) {
    const ZtExprFamily family = opcodeFamily(opcode);
    return family == ZtExprFamily::Aggregate || family == ZtExprFamily::RankAggregate;
}

}  // namespace zentable
