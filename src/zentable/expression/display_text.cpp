// The value of an expression as the text that the user sees.

#include "support/format/format.h"
#include "support/locale/date_time.h"
#include "support/locale/settings.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/masks.h"
#include "zentable/expression/references.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {
namespace {

using Kind = ZtExprKind;

// Turns the value of an expression into shown text for the report's current row. ztExprEvalText
// uses the default mask for the value's kind, while ztExprEvalComputeText lets the format of a
// compute object take precedence and also reports a colour. Both get their context from shownRow,
// which pulls a row past the end back to the last primary row; an empty table thus gives a row
// below 0. Numbers and dates then pass through numberText and dateTimeText, which pick the mask's
// null section for a missing value.
ZtEvalContext shownRow(ZtInstance& instance) {
    ZtEvalContext context = evalContext(instance, instance.evalRow);
    context.row = std::min(context.row, primaryRowCount(context) - 1);
    return context;
}

support::Formatted numberText(std::span<char> buffer, const char* mask, double value) {
    // The null marker is itself a number, so it is replaced by 0 before formatting and only the
    // section tells that the value is missing.
    const bool null = value == nullNumber;
    return support::formatDouble(buffer, mask, null ? 0 : value, null ? SH_SECTION_NULL : SH_SECTION_VALUE);
}

support::Formatted dateTimeText(std::span<char> buffer, const char* mask, Kind kind, const ShDateTime& value) {
    // What counts as missing depends on the kind: a Time needs its time part, the others need a
    // date. A DateTime that holds only a time is therefore shown as null.
    const bool null = !(kind == Kind::Time ? support::hasTime(value) : support::hasDate(value));
    return support::formatDateTime(buffer, mask, &value, null ? SH_SECTION_NULL : SH_SECTION_VALUE);
}

const char* defaultMask(ZtInstance& instance, Kind kind, const ShDateTime& value) {
    if (kind == Kind::Time) return defaultFormatMask(instance, ZtColumnType::Time);
    // A DateTime without a time part gets the plain date mask.
    const bool withTime = kind == Kind::DateTime && support::hasTime(value);
    return defaultFormatMask(instance, withTime ? ZtColumnType::DateTime : ZtColumnType::Date);
}

}  // namespace

// The padding to six digits keeps leading zeros significant, and trailing zeros are dropped. With
// ':' as separator, 250000 microseconds give ":25" and 5000 give ":005". Zero returns early, so
// there is always a digit to stop at.
std::string fractionOfSecondText(const ShDateTime& value) {
    if (!support::hasTime(value) || value.microseconds == 0) return {};
    char digits[16];
    const std::string_view text{digits, static_cast<size_t>(wsprintfA(digits, "%06lu", DWORD{value.microseconds}))};
    return support::intlText("sTime", ":").append(text.substr(0, text.find_last_not_of('0') + 1));
}

std::string ztExprEvalText(ZtInstance& instance, const ZtExpr* expr) {
    if (!expr) return {};
    const ZtEvalContext context = shownRow(instance);
    switch (expr->kind) {
    case Kind::Boolean:
    case Kind::String:
    case Kind::Bitmap: return ztExprEvalString(expr, context).value_or("");
    case Kind::Number:
    case Kind::Long: {
        char buffer[51];
        const double value = ztExprEvalNumber(expr, context);
        return std::string{numberText(buffer, defaultFormatMask(instance, ZtColumnType::Number), value).text};
    }
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: {
        char buffer[91];
        const ShDateTime value = ztExprEvalDateTime(expr, context);
        const std::string text{dateTimeText(buffer, defaultMask(instance, expr->kind, value), expr->kind, value).text};
        // The fraction is added only to a text that is not empty, so a null whose section shows
        // nothing stays empty.
        return expr->kind == Kind::Date || text.empty() ? text : text + fractionOfSecondText(value);
    }
    default: return {};
    }
}

std::string ztExprEvalComputeText(ZtInstance& instance, ZtObject& object, COLORREF& color) {
    color = 0;
    const auto* field = object.as<ComputeObject>();
    if (!field || !field->expression) return {};
    // Local references keep both expressions alive during the evaluation, whatever happens to the
    // object's own.
    const ExprRef expr = field->expression;
    const ExprRef format = field->format;
    const ZtEvalContext context = shownRow(instance);

    // The mask is fetched after the value, whose evaluation may evaluate the format again.
    const auto maskOr = [&](const char* fallback) {
        const bool cached = format && !format->evaluate && format->cachedText;
        // A constant format supplies its cached text directly; one that has to be evaluated is
        // evaluated on each call.
        const char* mask = cached ? format->cachedText->c_str() : ztEvalAttrFormat(instance, format.get());
        return mask ? mask : fallback;
    };

    // Declared outside the switch because the result may refer to it until the text is copied at
    // the end.
    char buffer[1024];
    support::Formatted result;
    switch (expr->kind) {
    case Kind::Boolean:
    case Kind::String:
    case Kind::Bitmap: {
        const ExprString value = ztExprEvalString(expr.get(), context);
        return formatWholeText(maskOr(nullptr), value, &color);
    }
    case Kind::Number:
    case Kind::Long: {
        // The value needs a statement of its own: C++ does not fix the order in which arguments of
        // one call are evaluated.
        const double value = ztExprEvalNumber(expr.get(), context);
        result = numberText(buffer, maskOr(defaultFormatMask(instance, ZtColumnType::Number)), value);
        break;
    }
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: {
        const ShDateTime value = ztExprEvalDateTime(expr.get(), context);
        result = dateTimeText(buffer, maskOr(defaultMask(instance, expr->kind, value)), expr->kind, value);
        break;
    }
    default: break;
    }
    color = result.color;
    return std::string{result.text};
}

}  // namespace zentable
