// Computed fields, arguments and aggregates, and the limits on evaluation that comes back to itself.
#include "zentable/expression/references.h"

#include <algorithm>
#include <cstdlib>

#include "support/locale/date_time.h"
#include "support/os/scope.h"
#include "zentable/expression/inputs.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

// The state of one instance, shared by all nested evaluations. The visits form a stack with the
// innermost last, and known holds finished values, grouped by the row under evaluation.
struct EvalState {
    // A field or guarded text that is being evaluated.
    struct Visit {
        const void* subject;
        int32_t row;
        uintptr_t stackAddress;
        size_t firstKnown;  // from here on, the known values are those of its row
    };
    // Without these, fields that each use the one before twice would take exponential time.
    struct Known {
        const void* subject;
        std::variant<double, ExprString, ShDateTime> value;
    };

    std::vector<Visit> visits;
    std::vector<Known> known;
    unsigned unrepeatable = 0;  // counts random draws and guarded texts: what uses one is not remembered
    // Set while tableResultsOf reads the table's aggregates, so that a nested read does not start
    // the same work again.
    bool catchingUp = false;
};

namespace {

// The general case, an empty ExprString, already means null. Numbers and dates have their own null
// values and need the specializations below.
template <class Value>
const Value nullValue{};
template <>
const double nullValue<double> = nullNumber;
template <>
const ShDateTime nullValue<ShDateTime> = support::nullDateTime;

// Takes the alternative of that type out of a stored value.
template <class Value, class Variant>
Value valueOf(const Variant* stored) {
    using Plain = std::conditional_t<std::is_same_v<Value, ExprString>, std::string, Value>;
    // A stored value holds a plain std::string where the caller wants an ExprString, hence the
    // other type in the lookup. A null pointer or an alternative of another type gives null;
    // nothing is converted.
    const Plain* value = std::get_if<Plain>(stored);
    return value ? Value{*value} : nullValue<Value>;
}

template <class Value>
Value evaluateAs(const ZtExpr* expr, const ZtEvalContext& context) {
    if constexpr (std::is_same_v<Value, double>) {
        return ztExprEvalNumber(expr, context);
    } else if constexpr (std::is_same_v<Value, ExprString>) {
        return ztExprEvalString(expr, context);
    } else {
        return ztExprEvalDateTime(expr, context);
    }
}

bool mayVisit(const EvalState& state, const EvalState::Visit& next) {
    constexpr uintptr_t stackBudget = 256 * 1024;  // of the megabyte that a host's thread usually has

    if (state.visits.empty()) return true;
    // The stack grows downwards, so the first visit's address minus this one is the depth used
    // since then. The subtraction is unsigned: an address above the first wraps to a huge number
    // and is refused as well.
    if (state.visits.front().stackAddress - next.stackAddress > stackBudget) return false;
    // Only the same subject in the same row is a loop. A field may be open for row 5 while it is
    // evaluated for row 4.
    return std::ranges::none_of(state.visits, [&](const EvalState::Visit& visit) {
        return visit.subject == next.subject && visit.row == next.row;
    });
}

// Runs compute under the limits of mayVisit and remembers its result for the row. A remembered
// value is returned first, then a refused visit gives null, and only then is the subject pushed
// and computed.
template <class Value, class Compute>
Value visit(const void* subject, const ZtEvalContext& context, Compute compute) {
    EvalState& state = context.instance->evalState.get();
    // A change of row opens a new section of known. If row 5 has remembered 3 values and a field
    // is then needed for row 4, firstKnown is 3: the values of row 5 are out of sight, and leaving
    // cuts known back to 3. The outermost visit starts at 0 and so leaves known empty.
    const bool newRow = state.visits.empty() || state.visits.back().row != context.row;
    const EvalState::Visit next{subject, context.row, reinterpret_cast<uintptr_t>(__builtin_frame_address(0)),
                                newRow ? state.known.size() : state.visits.back().firstKnown};

    for (size_t index = next.firstKnown; index < state.known.size(); ++index) {
        const Value* value = std::get_if<Value>(&state.known[index].value);
        // The type must match too: a field read as a number and as a string has two entries.
        if (value && state.known[index].subject == subject) return *value;
    }
    if (!mayVisit(state, next)) return nullValue<Value>;

    state.visits.push_back(next);
    // The guard undoes the push on the way out, however compute ends. A visit left on the stack
    // would make the field look like a loop from then on.
    const support::OnExit leave{[&] {
        state.visits.pop_back();
        if (newRow) state.known.resize(next.firstKnown);
    }};
    // If the counter moves during compute, something beneath drew a random number or asked for a
    // guarded text. The value is then not stored, and neither are those of the enclosing fields,
    // which see the same change.
    const unsigned before = state.unrepeatable;
    Value value = compute();
    // A visit that opened a section does not store its value, since the guard drops that section
    // at once. With f2 = f1 + f1, the first f1 is stored here and the second is read from known.
    if (!newRow && state.unrepeatable == before) state.known.emplace_back(subject, value);
    return value;
}

template <class Value>
Value fieldValue(const std::string& name, const ZtEvalContext& context) {
    const ZtObject* object = context.instance->objectNamed(name);
    const auto* field = object ? object->as<ComputeObject>() : nullptr;
    if (!field) return nullValue<Value>;
    return visit<Value>(field, context, [&] {
        const ExprRef expression = field->expression;  // the host may replace it while DESCRIBE runs
        return evaluateAs<Value>(expression.get(), context);
    });
}

// Reading may compute them, and their arguments may read them again through computed fields.
const ZtAggregateResults* tableResultsOf(ZtInstance& instance) {
    // A nested call takes the results as they stand, possibly none, instead of computing them
    // again; this ends the circle.
    if (instance.evalState->catchingUp) return instance.table->contents.aggregateResults.find();
    const support::Restore catchingUp{instance.evalState->catchingUp, true};
    return readTableResults(instance);
}

const ZtAggregateResults* aggregateResults(int scope, const ZtEvalContext& context) {
    switch (scope) {
    case scopeAll: return context.table ? tableResultsOf(*context.instance) : nullptr;
    case scopePage: return context.instance->pageAggregateResults.find();
    case scopeObject: return context.instance->objectAggregateResults.find();
    // Other scopes are group numbers. Group results need a row that the primary buffer has, so any
    // other row gives null.
    default: return offsetRow(context, 0) ? readGroupResults(context, scope) : nullptr;
    }
}

const ZtAggregateValue* aggregateValue(const AggregateRef& reference, const ZtEvalContext& context) {
    const ZtAggregateList* list = findAggregateList(*context.instance, reference.scope);
    const ZtAggregateResults* results = list ? aggregateResults(reference.scope, context) : nullptr;
    return results ? results->find(*list, static_cast<size_t>(reference.index)) : nullptr;
}

}  // namespace

template <class Value>
Value referencedValue(const ZtExprNode& reference, const ZtEvalContext& context) {
    if (isFieldRef(reference.opcode)) return fieldValue<Value>(reference.as<NameRef>().name, context);
    if (reference.opcode == Op::AggregateRef) {
        return valueOf<Value>(aggregateValue(reference.as<AggregateRef>(), context));
    }
    if (!context.table) return nullValue<Value>;
    // valueOf takes a pointer and returns a copy, so the argument needs a name that keeps it alive
    // until then.
    const ZtValue argument = readRetrievalArgument(*context.table, reference.as<ArgumentRef>().index);
    return valueOf<Value>(&argument);
}

// The template is defined in this source file, so these three instantiations are what other files
// can link to.
template double referencedValue(const ZtExprNode&, const ZtEvalContext&);
template ExprString referencedValue(const ZtExprNode&, const ZtEvalContext&);
template ShDateTime referencedValue(const ZtExprNode&, const ZtEvalContext&);

double cumulativeNumber(const AggregateRef& reference, const ZtEvalContext& context) {
    const auto* range = std::get_if<ZtCumulativeSums>(aggregateValue(reference, context));
    // The sums cover consecutive rows from first on. With first 10 and 5 sums, rows 10 to 14 have
    // a value and row 12 reads sums[2]; rows outside, or an aggregate that is not cumulative, give
    // null.
    if (!range || context.row < range->first || context.row - range->first >= std::ssize(range->sums))
        return nullNumber;
    return range->sums[context.row - range->first];
}

ZtExprType aggregateType(const AggregateRef& reference, const ZtEvalContext& context) {
    const ZtAggregateList* list = findAggregateList(*context.instance, reference.scope);
    return list ? ztExprResultType(list->at(static_cast<size_t>(reference.index)).get()) : ZtExprType::Any;
}

ExprString guardedText(const void* subject, const ZtEvalContext& context, const std::function<ExprString()>& ask) {
    return visit<ExprString>(subject, context, [&] {
        // Counted inside the visit, after it has noted the old count, so that the text is asked
        // for anew each time. The subject still stands on the visit stack, which stops a text that
        // leads back to itself.
        ++context.instance->evalState->unrepeatable;
        return ask();
    });
}

int randomDraw(const ZtEvalContext& context) {
    ++context.instance->evalState->unrepeatable;
    // The mask keeps the low 15 bits, for the range 0 to 32767 even where rand returns larger
    // numbers.
    return std::rand() & 0x7FFF;
}

}  // namespace zentable
