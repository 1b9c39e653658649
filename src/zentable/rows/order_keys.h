// The order of key values. A sort takes each key once, turns it into a number of the same order, and compares those.
#pragma once

#include <span>
#include <vector>

#include "zentable/expression/evaluate.h"
#include "zentable/model/item.h"
#include "zentable/model/sort_list.h"

namespace zentable {

// The value of an expression for a row: null, a text, a date-time, or a number (a plain column in its own type).
ZtItem evaluateItem(const ZtExprNode* node, const ZtEvalContext& context);
ZtItem evaluateItem(const ZtExpr& expr, const ZtEvalContext& context);

// Whether two values of one key are the same, texts by the user's collation.
bool sameKeyValue(const ZtItem& a, const ZtItem& b);

using OrderKey = uint64_t;
constexpr OrderKey nullOrderKey = 0;

// Of a date-time or a number, a decimal as its double.
OrderKey orderKeyOf(const ZtItem& value);

// Ascending, nulls first.
std::vector<OrderKey> orderKeys(std::span<const ZtItem> values);

// In a descending sort of rows, the nulls of plain long, ulong and real columns come last; hosts rely on it.
enum class NullOrder { ByColumnType, AlwaysFirst };

// For the given 0-based rows, in the key's direction; empty for a key that takes no part in comparisons.
std::vector<OrderKey> orderKeys(ZtInstance& instance, const ZtSortKey& key, std::span<const int32_t> rows,
                                NullOrder nulls);

// What the heap sort moves: the first key, and where to find the others.
struct OrderEntry {
    OrderKey key;
    uint32_t index;
};

template <class T>
constexpr int32_t threeWay(const T& a, const T& b) {
    return (a > b) - (a < b);
}

}  // namespace zentable
