/*
 * Turns the argument expressions of a nested report into the block of arguments that its retrieve
 * takes. ztBuildNestArgs checks number and types, evaluates each expression for the parent's row
 * and puts the value in one of the lists of NestArguments, to which the item then points. One
 * mismatch drops the whole set, so the caller gets all the arguments or none.
 */
#include "zentable/nested/arguments.h"

#include "resources/definition_ids.h"
#include "support/locale/date_time.h"
#include "zentable/expression/evaluate.h"
#include "zentable/model/instance.h"
#include "zentable/model/message_box.h"
#include "zentable/model/messages.h"

namespace zentable {

namespace {

// Goes by the kind of the expression, not by its value. A DateTime suits a Date because its time
// is cut off later, but a Date does not suit a DateTime.
bool fits(ZtColumnType type, ZtExprKind kind) {
    switch (type) {
    case ZtColumnType::Char: return kind == ZtExprKind::String;
    case ZtColumnType::Number: return kind == ZtExprKind::Number || kind == ZtExprKind::Long;
    case ZtColumnType::DateTime: return kind == ZtExprKind::DateTime;
    case ZtColumnType::Date: return kind == ZtExprKind::Date || kind == ZtExprKind::DateTime;
    case ZtColumnType::Time: return kind == ZtExprKind::Time;
    default: return false;
    }
}

ShDateTime dateOnly(ShDateTime value) {
    value.hour = SH_NO_TIME;
    value.minute = value.second = 0;
    value.microseconds = 0;
    return value;
}

}  // namespace

// The items follow the header in the same block, so the size starts at their offset. Room for one
// item is kept even when the count is 0.
NestArguments::NestArguments(size_t count)
    : count{count}, bytes(offsetof(ZtRetrieveArgs, items) + std::max<size_t>(count, 1) * sizeof(ZtRetrieveArg)) {
    // Cannot be cut short, since the builder refuses more than UINT16_MAX definitions first.
    const auto stored = static_cast<uint16_t>(count);
    std::memcpy(bytes.data(), &stored, sizeof stored);
}

ZtRetrieveArg& NestArguments::at(size_t index) {
    return reinterpret_cast<ZtRetrieveArg*>(bytes.data() + offsetof(ZtRetrieveArgs, items))[index];
}

const ZtRetrieveArg& NestArguments::operator[](size_t index) const {
    return reinterpret_cast<const ZtRetrieveArg*>(bytes.data() + offsetof(ZtRetrieveArgs, items))[index];
}

std::optional<NestArguments> ztBuildNestArgs(ZtInstance& instance, const std::vector<ZtArgumentDef>& definitions,
                                             const std::vector<ExprRef>& expressions) {
    const auto refuse = [&]() -> std::optional<NestArguments> {
        showWarning(instance, messageText(IDS_BAD_NEST_ARGUMENTS), messageText(IDS_ERROR_TITLE));
        return std::nullopt;
    };
    if (definitions.size() != expressions.size() || definitions.size() > UINT16_MAX) return refuse();

    NestArguments arguments{definitions.size()};
    const ZtEvalContext context = evalContext(instance, instance.evalRow);
    for (size_t i = 0; i < definitions.size(); ++i) {
        const ZtArgumentDef& definition = definitions[i];
        const ZtExpr* expression = expressions[i].get();
        if (!expression || !fits(definition.type, expression->kind)) return refuse();

        ZtRetrieveArg& argument = arguments.at(i);
        argument.type = static_cast<uint8_t>(definition.type);
        argument.count = ZT_ARG_SINGLE;
        argument.value = nullptr;
        if (definition.type == ZtColumnType::Char) {
            if (ExprString text = ztExprEvalString(expression, context)) {
                // A list does not move its elements, even when the list itself is moved, so the
                // pointer still holds in the returned object.
                argument.value = arguments.texts.emplace_back(std::move(*text)).c_str();
            }
        } else if (definition.type == ZtColumnType::Number) {
            const double number = ztExprEvalNumber(expression, context);
            if (number != nullNumber) argument.value = &arguments.numbers.emplace_back(number);
        } else {
            ShDateTime value = ztExprEvalDateTime(expression, context);
            if (definition.type == ZtColumnType::Date && support::hasDate(value)) value = dateOnly(value);
            // A value with neither a date nor a time counts as null and leaves the pointer null.
            if (support::hasDate(value) || support::hasTime(value))
                argument.value = &arguments.times.emplace_back(value);
        }
    }
    return arguments;
}

}  // namespace zentable
