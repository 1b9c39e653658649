// Strings. Positions and lengths count bytes, from 1; a null operand gives null.
#include <algorithm>

#include "support/format/format.h"
#include "support/locale/date_time.h"
#include "support/locale/settings.h"
#include "zentable/expression/chain.h"
#include "zentable/expression/comparison.h"
#include "zentable/expression/inputs.h"
#include "zentable/expression/masks.h"
#include "zentable/expression/references.h"

namespace zentable {
namespace {

constexpr size_t longestJoinedText = 64000;
constexpr size_t plainTextSize = 256;
constexpr size_t formattedTextSize = 512;

std::string booleanText(bool value) { return value ? "true" : "false"; }

// Turns the null number into an empty optional, so that saturatedInt can't mistake it for a huge
// count. Fractions are cut: 2.9 becomes 2.
std::optional<int32_t> integer(const ZtExprNode* node, const ZtEvalContext& context) {
    const double value = ztExprEvalNumber(node, context);
    return value == nullNumber ? std::nullopt : std::optional{saturatedInt(value)};
}

// Negative counts become 0 and too large ones the available size. The 64-bit parameter lets
// callers subtract from any 32-bit count first.
size_t byteCount(int64_t count, size_t available) {
    return static_cast<size_t>(std::clamp<int64_t>(count, 0, static_cast<int64_t>(available)));
}

ExprString concatenation(const ZtExprNode& node, const ZtEvalContext& context) {
    return foldChain(
        node, [&](const ZtExprNode* first) { return ztExprToText(first, context); },
        [&](ExprString& text, const ZtExprNode& link) {
            // Once the text is null it stays null, and the remaining operands are not evaluated.
            if (!text) return;
            const ExprString more = ztExprToText(link.operand(1), context);
            // A joined text over the limit makes the whole result null; it is not cut short.
            // Exactly 64000 bytes still pass.
            if (more && text->size() + more->size() <= longestJoinedText) {
                *text += *more;
            } else {
                text.reset();
            }
        });
}

void capitalizeWords(std::string& text) {
    bool wordStart = true;
    for (char& byte : text) {
        (wordStart ? CharUpperBuffA : CharLowerBuffA)(&byte, 1);
        // Only a space starts a new word, and all other letters are lowered: "NEW york-city"
        // becomes "New York-city".
        wordStart = byte == ' ';
    }
}

// The functions of one text.
ExprString converted(const ZtExprNode& node, const ZtEvalContext& context) {
    ExprString text = ztExprEvalString(node.operand(0), context);
    if (!text) return text;
    const Op opcode = node.opcode;
    if (opcode == Op::Lower) CharLowerBuffA(text->data(), static_cast<DWORD>(text->size()));
    if (opcode == Op::Upper) CharUpperBuffA(text->data(), static_cast<DWORD>(text->size()));
    if (opcode == Op::WordCap) capitalizeWords(*text);
    // For a text of blanks alone the search returns npos, and npos + 1 wraps to 0, so everything
    // is erased. Only spaces are trimmed, not tabs.
    if (opcode == Op::RightTrim || opcode == Op::Trim) text->erase(text->find_last_not_of(' ') + 1);
    // After a full right trim the text is empty; npos as the count then simply erases nothing
    // more. In LeftTrim alone it erases a text of blanks.
    if (opcode == Op::LeftTrim || opcode == Op::Trim) text->erase(0, text->find_first_not_of(' '));
    return text;
}

ExprString filled(const std::string& text, int32_t length) {
    // cmp_greater compares by value. A plain comparison would convert a negative length to a huge
    // unsigned number and return null instead of an empty text.
    if (std::cmp_greater(length, longestJoinedText)) return std::nullopt;
    // An empty text must give an empty result, or the modulo in the loop would divide by zero.
    std::string result(text.empty() ? 0 : byteCount(length, longestJoinedText), ' ');
    // Repeats the text and cuts the last copy: "abc" to length 7 gives "abcabca".
    for (size_t index = 0; index < result.size(); ++index) result[index] = text[index % text.size()];
    return result;
}

// The functions of a text and a count, or of a text, a start and a length.
ExprString sliced(const ZtExprNode& node, const ZtEvalContext& context) {
    ExprString text = ztExprEvalString(node.operand(0), context);
    // The count is evaluated only when there is a text; either one being null ends in null.
    const std::optional<int32_t> count = text ? integer(node.operand(1), context) : std::nullopt;
    if (!count) return std::nullopt;

    const size_t size = text->size();
    if (node.opcode == Op::Fill) return filled(*text, *count);
    if (node.opcode == Op::Left) return text->substr(0, byteCount(*count, size));
    // Counts from the end: 2 of 5 bytes start at offset 3. A count above the size is clamped, so
    // the subtraction can't wrap.
    if (node.opcode == Op::Right) return text->substr(size - byteCount(*count, size));

    // Turns a start from 1 into an offset. The 64-bit subtraction can't overflow, starts of 0 or
    // less act as 1, and a start past the end becomes the size, which substr and replace accept.
    const size_t skipped = byteCount(int64_t{*count} - 1, size);
    if (node.opcode == Op::Mid && !node.operand(2)) return text->substr(skipped);
    // An omitted length is allowed only for Mid, handled above. For Replace, integer receives a
    // null node and the result is null.
    const std::optional<int32_t> length = integer(node.operand(2), context);
    if (!length) return std::nullopt;
    // For "abcdef", start 3 and length 2 skip 2 bytes and give "cd".
    if (node.opcode == Op::Mid) return text->substr(skipped, byteCount(*length, size));

    const ExprString replacement = ztExprEvalString(node.operand(3), context);
    if (!replacement) return std::nullopt;
    // For "abcdef", start 3, length 2 and "XYZ" give "abXYZef". With a start past the end, the
    // replacement is appended.
    return text->replace(skipped, byteCount(*length, size), *replacement);
}

// CHAR and SPACE.
ExprString ofCount(const ZtExprNode& node, const ZtEvalContext& context) {
    const std::optional<int32_t> count = integer(node.operand(0), context);
    if (!count) return std::nullopt;
    if (node.opcode == Op::Char) {
        // Keeps the low eight bits, so 321 gives 65, an "A". A zero byte, from 0 or 256, gives an
        // empty text.
        const auto byte = static_cast<char>(*count);
        return std::string(byte == '\0' ? 0 : 1, byte);
    }
    try {
        // A count of 0 gives one space and a negative one gives none. The 64000 limit is not
        // applied here, so a huge count may fail to allocate; that failure becomes null.
        return std::string(*count == 0 ? 1 : byteCount(*count, INT32_MAX), ' ');
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

ExprString dayName(const ZtExprNode& node, const ZtEvalContext& context) {
    const ShDateTime date = ztExprEvalDateTime(node.operand(0), context);
    if (!support::hasDate(date)) return std::nullopt;
    return support::calendarNames().longDays[shdtDayOfWeek(&date)];
}

// An omitted format yields the given default, but a format that is present and evaluates to null
// stays null and makes the caller's result null.
ExprString formatOperand(const ZtExprNode& call, const ZtEvalContext& context, const char* omitted) {
    return call.operand(1) ? ztExprEvalString(call.operand(1), context) : ExprString{omitted};
}

ExprString formattedNumber(const ZtExprNode& call, const ZtEvalContext& context) {
    const double value = ztExprEvalNumber(call.operand(0), context);
    const ExprString format = formatOperand(call, context, "[GENERAL]");
    if (value == nullNumber || !format) return std::nullopt;
    char buffer[formattedTextSize];
    const char* mask = cachedFormatMask(*context.instance, format->c_str(), ZtColumnType::Number);
    return std::string{support::formatDouble(buffer, mask, value).text};
}

ExprString formattedDateTime(const ZtExprNode& call, const ZtEvalContext& context) {
    const ShDateTime value = ztExprEvalDateTime(call.operand(0), context);
    const bool isTime = call.opcode == Op::StringOfTime;
    // Midnight counts as no time worth showing: without a format, a date at 00:00:00 is written
    // with [GENERAL], and one at 00:00:01 with date and time.
    const bool showsTime =
        support::hasTime(value) && (value.hour || value.minute || value.second || value.microseconds);
    const ExprString format = formatOperand(call, context,
                                            isTime      ? "[time]"
                                            : showsTime ? "[shortdate] [time]"
                                                        : "[GENERAL]");
    // StringOfTime needs a time part and StringOfDate a date part; the other part may be missing.
    if (!format || !(isTime ? support::hasTime(value) : support::hasDate(value))) return std::nullopt;

    char buffer[formattedTextSize];
    const ZtColumnType type = isTime ? ZtColumnType::Time : ZtColumnType::DateTime;
    return std::string{
        support::formatDateTime(buffer, cachedFormatMask(*context.instance, format->c_str(), type), &value).text};
}

ExprString formattedText(const ZtExprNode& call, const ZtEvalContext& context) {
    ExprString text = ztExprEvalString(call.operand(0), context);
    if (!call.operand(1)) return text;
    const ExprString format = ztExprEvalString(call.operand(1), context);
    if (!format) return std::nullopt;
    // An empty text skips the mask, but only after a null format has given null. A null text goes
    // on to formatWholeText.
    if (text && text->empty()) return text;
    return formatWholeText(cachedFormatMask(*context.instance, format->c_str(), ZtColumnType::Char), text);
}

ExprString described(const ZtExprNode& call, const ZtEvalContext& context) {
    const ExprString request = ztExprEvalString(call.operand(0), context);
    if (!request) return std::nullopt;
    return guardedText(&call, context, [&] { return readProperties(*context.instance, *request); });
}

ExprString columnString(const ZtExprNode& node, const ZtEvalContext& context) {
    const ZtItem item = columnItem(node.as<ColumnRef>(), context);
    // A column holding something other than text is null here; converting it is left to
    // ztExprToText.
    return item.isText() ? ExprString{item.text()} : std::nullopt;
}

ExprString lookedUp(const ZtExprNode& call, const ZtEvalContext& context) {
    const ZtExprNode* column = call.operand(0);
    // The operand is never evaluated; only its column reference is used. Anything but a plain
    // column gives null.
    return column && isColumnRef(column->opcode) ? columnDisplayText(column->as<ColumnRef>(), context) : std::nullopt;
}

ExprString plainNumber(double value, ZtInstance& instance) {
    if (value == nullNumber) return std::nullopt;
    char buffer[plainTextSize];
    return std::string{support::formatDouble(buffer, defaultFormatMask(instance, ZtColumnType::Number), value).text};
}

ExprString plainDateTime(const ShDateTime& value, ZtExprType type, ZtInstance& instance) {
    const bool isTime = type == ZtExprType::Time;
    if (!(isTime ? support::hasTime(value) : support::hasDate(value))) return std::nullopt;
    // A date that also carries a time is written with the DateTime mask, so the time is not lost.
    const ZtColumnType dateType = support::hasTime(value) ? ZtColumnType::DateTime : ZtColumnType::Date;
    char buffer[plainTextSize];
    const char* mask = defaultFormatMask(instance, isTime ? ZtColumnType::Time : dateType);
    return std::string{support::formatDateTime(buffer, mask, &value).text};
}

}  // namespace

ExprString ztExprEvalString(const ZtExprNode* node, const ZtEvalContext& context) {
    if (!node) return std::nullopt;
    switch (node->opcode) {
    case Op::StringColumn: return columnString(*node, context);
    case Op::StringLiteral: return node->as<StringLiteral>().text;
    case Op::StringField:
    case Op::StringArgument:
    case Op::AggregateRef: return referencedValue<ExprString>(*node, context);
    case Op::IfString:
    case Op::IfBitmap:
    case Op::CaseString: return ztExprEvalString(chosenBranch(*node, context), context);
    case Op::Concatenate: return concatenation(*node, context);
    case Op::Bitmap: return ztExprEvalString(node->operand(0), context);
    case Op::Lower:
    case Op::Upper:
    case Op::WordCap:
    case Op::LeftTrim:
    case Op::RightTrim:
    case Op::Trim: return converted(*node, context);
    case Op::Fill:
    case Op::Left:
    case Op::Right:
    case Op::Mid:
    case Op::Replace: return sliced(*node, context);
    case Op::Char:
    case Op::Space: return ofCount(*node, context);
    case Op::DayName: return dayName(*node, context);
    case Op::StringOfNumber: return formattedNumber(*node, context);
    case Op::StringOfDate:
    case Op::StringOfTime: return formattedDateTime(*node, context);
    case Op::StringOfString: return formattedText(*node, context);
    case Op::GetText: return readEditorText(*context.instance);
    case Op::ProfileString: return profileText(*node, context);
    case Op::Describe: return described(*node, context);
    case Op::LookUpDisplay: return lookedUp(*node, context);
    // Nodes of other types are not converted: a number node gives null here and text only through
    // ztExprToText.
    default: return std::nullopt;
    }
}

ExprString ztExprEvalString(const ZtExpr* expr, const ZtEvalContext& context) {
    if (!expr) return std::nullopt;
    switch (expr->kind) {
    case ZtExprKind::Boolean: return booleanText(ztExprEvalBool(expr, context));
    // Unlike the texts below, a bitmap has no fallback to the constant.
    case ZtExprKind::Bitmap: return ztExprEvalString(expr->root.get(), context);
    case ZtExprKind::String:
    case ZtExprKind::Format:
    case ZtExprKind::Pointer:
        // Only null falls back to the constant; an empty text is a result in its own right.
        if (ExprString text = ztExprEvalString(expr->root.get(), context)) return text;
        return expr->textConstant;
    default: return std::nullopt;
    }
}

ExprString ztExprToText(const ZtExprNode* node, const ZtEvalContext& context) {
    const bool registered = node && isAggregateRef(node->opcode);
    // The opcode of an aggregate reference doesn't tell its type, so it is looked up through the
    // context. Other nodes carry enough to tell it themselves.
    const ZtExprType type = registered ? aggregateType(node->as<AggregateRef>(), context) : ztExprResultType(node);
    switch (type) {
    case ZtExprType::String: return ztExprEvalString(node, context);
    case ZtExprType::Number: return plainNumber(ztExprEvalNumber(node, context), *context.instance);
    // A Boolean can't be null at this point, so it always adds "true" or "false".
    case ZtExprType::Boolean: return booleanText(ztExprEvalBool(node, context));
    case ZtExprType::Time:
    case ZtExprType::Date: return plainDateTime(ztExprEvalDateTime(node, context), type, *context.instance);
    default: return std::nullopt;
    }
}

}  // namespace zentable
