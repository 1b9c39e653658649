/*
 * Orders rows by the GROUPBY values of an OLE object and finds where each group begins. An object
 * counts as grouped only if it has GROUPBY expressions and an aggregate among its targets. For
 * each row keysAt evaluates the expressions into variants, which compareKeys puts in order.
 * sortIntoGroups applies this to the whole primary buffer, which the caller has to narrow first,
 * while ztOleSortCmp compares two separate rows by the same rules.
 */
#include "zentable/embedded/ole_groups.h"

#include <zentable/ole_objects.h>

#include <variant>

#include "support/containers/heap_sort.h"
#include "support/os/scope.h"
#include "zentable/embedded/row_scope.h"
#include "zentable/expression/evaluate.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"

using zentable::OleObject;
using zentable::ZtInstance;

// The rows being sent and how they are written.
struct ZtOleSendContext {
    ZtInstance* instance = nullptr;
    OleObject* object = nullptr;
    bool grouped = false;  // GROUPBY, and an aggregate in TARGET
};

namespace zentable {
namespace {

// One GROUPBY value of a row. Booleans and numbers are doubles; the first alternative is null.
using Key = std::variant<std::monostate, double, std::string, ShDateTime>;

Key keyOf(const ZtExpr* expression, const ZtEvalContext& context) {
    switch (ztExprResultType(expression)) {
    // As numbers, false sorts before true.
    case ZtExprType::Boolean: return ztExprEvalBool(expression, context) ? 1.0 : 0.0;
    case ZtExprType::Number: {
        const double number = ztExprEvalNumber(expression, context);
        return number == nullNumber ? Key{} : number;
    }
    case ZtExprType::String: {
        ExprString text = ztExprEvalString(expression, context);
        return text ? Key{std::move(*text)} : Key{};
    }
    case ZtExprType::Date: return ztExprEvalDateTime(expression, context);
    case ZtExprType::Time: {
        ShDateTime time = ztExprEvalDateTime(expression, context);
        // Gives all times the same year value, so that they can't differ by it.
        time.year = SH_NO_DATE;
        return time;
    }
    default: return {};  // nothing to order by
    }
}

// Null comes first; equal keys give 0.
int compareKey(const Key& a, const Key& b) {
    // Different alternatives mean that one of the two is null, as an expression has one type for
    // all rows. Null has index 0 and so comes first.
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    if (const auto* number = std::get_if<double>(&a))
        return (*number > std::get<double>(b)) - (*number < std::get<double>(b));
    if (const auto* moment = std::get_if<ShDateTime>(&a)) return compareMoments(*moment, std::get<ShDateTime>(b));
    if (const auto* text = std::get_if<std::string>(&a)) {
        // lstrcmpA orders by the user's locale, not by byte values. Texts it finds equal fall into
        // the same group.
        const int order = lstrcmpA(text->c_str(), std::get<std::string>(b).c_str());
        return (order > 0) - (order < 0);
    }
    return 0;
}

using Keys = std::vector<Key>;

// The last expression that differs decides.
int compareKeys(const Keys& a, const Keys& b) {
    // The loop doesn't stop at the first difference. For {1, 9} and {2, 3} the first pair gives
    // -1, the second overwrites it with 1, and 1 is returned; the last GROUPBY expression thus
    // weighs most.
    int result = 0;
    for (size_t index = 0; index < a.size(); ++index) {
        if (const int order = compareKey(a[index], b[index]); order != 0) result = order;
    }
    return result;
}

Keys keysAt(ZtInstance& instance, const OleObject& object, int32_t row) {
    const ZtEvalContext context = evalContext(instance, row);
    Keys keys;
    for (const ExprRef& expression : listOf(object.groupBy)) keys.push_back(keyOf(expression.get(), context));
    return keys;
}

struct KeyedRow {
    ZtRow* row;
    Keys keys;
};

int ztOleRowCompare(const KeyedRow* a, const KeyedRow* b) { return compareKeys(a->keys, b->keys); }

}  // namespace

const std::vector<ExprRef>& listOf(const ExprRef& list) {
    static const std::vector<ExprRef> none;
    // An absent list reads as an empty one, so callers can loop without a null test.
    return list ? list->elements : none;
}

bool isGrouped(const OleObject& object) {
    const auto& targets = listOf(object.target);
    return !listOf(object.groupBy).empty() &&
           std::ranges::any_of(targets, [](const ExprRef& target) { return ztExprHasAggregate(target.get()); });
}

// Sorts the narrowed rows by their keys, each evaluated once, and answers the first row of each group.
std::vector<int32_t> sortIntoGroups(ZtInstance& instance, const OleObject& object) {
    ZtRowBuffer& rows = instance.table->primary();
    std::vector<KeyedRow> keyed;
    keyed.reserve(rows.count());
    for (int32_t row = 0; row < rows.count(); ++row) keyed.push_back({&rows[row], keysAt(instance, object, row)});
    std::vector<const KeyedRow*> sorted;
    // Pointers are taken only once keyed is complete; growing it later would leave them dangling.
    for (const KeyedRow& row : keyed) sorted.push_back(&row);
    support::heapSort(sorted, ztOleRowCompare);

    std::vector<ZtRow*> order;
    std::vector<int32_t> starts;
    for (int32_t row = 0; row < rows.count(); ++row) {
        order.push_back(sorted[row]->row);
        // A group starts where the keys differ from those of the row before: sorted keys A, A, B
        // give starts 0 and 2. No rows give no starts.
        if (row == 0 || ztOleRowCompare(sorted[row - 1], sorted[row]) != 0) starts.push_back(row);
    }
    // Done last, when all keys have been read by row number. The starts refer to this new order.
    rows.reorder(order);
    return starts;
}

}  // namespace zentable

using namespace zentable;

int32_t ZTAPI ztOleSortCmp(const ZtOleSendContext* context, const void* rowA, const void* rowB) {
    // Missing arguments compare as equal.
    if (!context || !context->instance || !context->object || !rowA || !rowB) return 0;
    ZtInstance& instance = *context->instance;
    // Expressions are evaluated by row number, so the given row briefly becomes the only one in
    // the primary buffer and is read as row 0.
    const auto keysOfRow = [&](const void* row) {
        ZtRowBuffer& buffer = instance.table->primary();
        std::vector<RowPtr> one;
        one.emplace_back(static_cast<ZtRow*>(const_cast<void*>(row)));
        buffer.rows.swap(one);
        const support::OnExit back{[&] {
            buffer.rows.swap(one);
            // The row belongs to the caller. After the swap back the local vector holds it again,
            // and must let go of it or it would delete the row.
            static_cast<void>(one.front().release());
        }};
        return keysAt(instance, *context->object, 0);
    };
    return compareKeys(keysOfRow(rowA), keysOfRow(rowB));
}
