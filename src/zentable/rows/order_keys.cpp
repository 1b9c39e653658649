/*
 * Turns the values of sort and group expressions into 64-bit keys that order by plain unsigned
 * comparison. evaluateItem yields a row's value; numbers and date-times are then mapped straight
 * to a key, while texts and decimals are ranked among the values handed in together. Keys from
 * ranking therefore compare only within one call, and rankings cannot be merged. The direction is
 * applied last, by inverting bits of an ascending key. sameKeyValue decides equality by the same
 * measures, so that values with equal keys also count as equal.
 */
#include "zentable/rows/order_keys.h"

#include <bit>
#include <numeric>

#include "support/locale/date_time.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"

namespace zentable {
namespace {

// A date-time key: what parts the value has in the top bits, which the direction does not touch, and below them the
// fields from the year down.
constexpr OrderKey timeOnlyClass = OrderKey{1} << 62;
// Larger than timeOnlyClass, so values with a date come after those with a time alone, whichever
// way the fields are sorted.
constexpr OrderKey dateClass = OrderKey{2} << 62;
// The low 62 bits, exactly the sum of the field widths in keyOfDateTime: 16 + 4 + 5 + 5 + 6 + 6 +
// 20. A wider field would run into the class bits.
constexpr OrderKey fieldBits = timeOnlyClass - 1;

// Recognises an expression that is nothing but the current value of a column in the same row. Such
// a value can be read as the stored item, which keeps a decimal exact; an offset or an original
// needs the evaluator.
const ColumnRef* plainColumn(const ZtExprNode* node) {
    if (!node || !isColumnRef(node->opcode)) return nullptr;
    const auto& reference = node->as<ColumnRef>();
    return reference.rowOffset == 0 && !reference.original ? &reference : nullptr;
}

ZtItem numberItem(const ZtEvalContext& context, double number) {
    // NaN is made null along with the marker, since it has no place in an order.
    return number == nullNumber || std::isnan(number) ? ZtItem{} : ZtItem{*context.instance, number};
}

ZtItem textItem(const ZtEvalContext& context, const ExprString& text) {
    return text ? ZtItem{*context.instance, std::string_view{*text}} : ZtItem{};
}

ZtItem dateTimeItem(const ZtEvalContext& context, const ShDateTime& value) {
    return support::hasDate(value) || support::hasTime(value) ? ZtItem{*context.instance, value} : ZtItem{};
}

OrderKey keyOfNumber(double number) {
    if (number == nullNumber || std::isnan(number)) return nullOrderKey;
    const auto bits = std::bit_cast<OrderKey>(number + 0.0);  // the sum turns -0 into 0
    // As unsigned numbers, the bits of positive doubles rise with the value and those of negative
    // ones fall. Setting the sign bit of the first and inverting the second gives one rising
    // sequence: -2 becomes 3FFFFFFFFFFFFFFF, -1 becomes 400FFFFFFFFFFFFF and 1 becomes
    // BFF0000000000000.
    return bits >> 63 ? ~bits : bits | OrderKey{1} << 63;
}

OrderKey keyOfDateTime(const ShDateTime& value) {
    OrderKey key = 0;
    const auto add = [&](bool present, uint32_t field, int bits) {
        // A field too large for its bits is cut to their maximum, so it cannot spill into the
        // field above. An absent part adds zeros, whatever its fields happen to contain.
        key = key << bits | (present ? std::min(field, (1u << bits) - 1) : 0);
    };
    const bool date = support::hasDate(value), time = support::hasTime(value);
    // Moves the signed year into an unsigned range, so that negative years come first: 2024
    // becomes 34792.
    add(date, value.year - INT16_MIN, 16);
    add(date, value.month, 4);
    add(date, value.day, 5);
    // Hours start at 1, so that a date without a time, with 0 here, comes before the same date at
    // midnight.
    add(time, value.hour + 1, 5);
    add(time, value.minute, 6);
    add(time, value.second, 6);
    add(time, value.microseconds, 20);
    return key | (date ? dateClass : time ? timeOnlyClass : nullOrderKey);
}

// Numbers the distinct values from 1 in their order.
template <class Value, class Compare>
std::vector<OrderKey> ranksOf(const std::vector<Value>& values, Compare compare) {
    std::vector<uint32_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    // Only indexes are sorted; the values stay in place, and the ranks can be written back by
    // position.
    std::ranges::stable_sort(order, [&](uint32_t a, uint32_t b) { return compare(values[a], values[b]) < 0; });
    std::vector<OrderKey> ranks(values.size());
    OrderKey rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        // The rank rises where a value differs from its predecessor, so equal values share one: b,
        // a, b gives 2, 1, 2.
        if (i == 0 || compare(values[order[i - 1]], values[order[i]]) != 0) ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

// Bytes that order as lstrcmpA orders the text.
std::string collationKey(const char* text) {
    const auto map = [&](char* key, int size) {
        // The length -1 makes the call read up to the terminator, so the text must be
        // null-terminated. The locale is the thread's, as in lstrcmpA, on which sameKeyValue
        // relies.
        return LCMapStringA(GetThreadLocale(), LCMAP_SORTKEY, text, -1, key, size);
    };
    char buffer[512];
    // Short texts are done in one call. When the buffer is too small the call answers 0, and the
    // size is then asked for with a null buffer.
    if (const int size = map(buffer, sizeof buffer); size > 0) return {buffer, static_cast<size_t>(size)};
    std::string key(map(nullptr, 0), '\0');
    map(key.data(), static_cast<int>(key.size()));
    return key;
}

// Each distinct text is collated once.
void rankTexts(std::span<const ZtItem> values, std::vector<OrderKey>& keys) {
    std::pmr::monotonic_buffer_resource scratch;
    // The map's keys are views into the items, which must therefore outlive it unchanged.
    std::pmr::unordered_map<std::string_view, uint32_t> distinct{&scratch};
    std::vector<std::string> collated;
    for (size_t i = 0; i < values.size(); ++i) {
        if (!values[i].isText()) continue;
        const auto [entry, isNew] = distinct.try_emplace(values[i].text(), static_cast<uint32_t>(collated.size()));
        if (isNew) collated.push_back(collationKey(entry->first.data()));
        // For now the key is the index of the distinct text; the last loop replaces it by the
        // rank. For "b", "a", "b" the keys are first 0, 1, 0 and finally 2, 1, 2.
        keys[i] = entry->second;
    }
    const auto ranks = ranksOf(collated, [](const std::string& a, const std::string& b) { return a.compare(b); });
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].isText()) keys[i] = ranks[keys[i]];
    }
}

void rankDecimals(std::span<const ZtItem> values, std::vector<OrderKey>& keys) {
    std::vector<SHDEC> decimals;
    for (const ZtItem& value : values) {
        if (value.kind() == ZtItem::Kind::Decimal) decimals.push_back(std::get<SHDEC>(value.value()));
    }
    const auto ranks = ranksOf(decimals, [](const SHDEC& a, const SHDEC& b) { return CompareDecimal(&a, &b); });
    // The ranks stand in the order in which the decimals were collected, so this loop must pick
    // the values by the same test as the first one.
    auto rank = ranks.begin();
    for (size_t i = 0; i < values.size(); ++i) {
        if (values[i].kind() == ZtItem::Kind::Decimal) keys[i] = *rank++;
    }
}

// True for plain columns of three types, whose nulls change ends when the sort is descending. For
// other columns and for computed expressions, nulls stay at the end that they have in an ascending
// sort.
bool nullsFollowDirection(const ZtTable& table, const ZtExpr& expr) {
    const ColumnRef* reference = plainColumn(expr.root.get());
    if (!reference || !table.hasColumn(reference->column)) return false;
    const ZtColumnType type = table.columns[reference->column].type;
    return type == ZtColumnType::Long || type == ZtColumnType::Ulong || type == ZtColumnType::Real;
}

}  // namespace

// Serves a node inside an expression, so the type comes from the node; the overload below goes by
// the kind of the whole expression. A type without a branch gives a null item.
ZtItem evaluateItem(const ZtExprNode* node, const ZtEvalContext& context) {
    if (const ColumnRef* column = plainColumn(node)) return readItem(*context.table, context.row, column->column);
    switch (ztExprResultType(node)) {
    case ZtExprType::String: return textItem(context, ztExprEvalString(node, context));
    case ZtExprType::Number: return numberItem(context, ztExprEvalNumber(node, context));
    case ZtExprType::Time:
    case ZtExprType::Date: return dateTimeItem(context, ztExprEvalDateTime(node, context));
    default: return {};
    }
}

ZtItem evaluateItem(const ZtExpr& expr, const ZtEvalContext& context) {
    if (const ColumnRef* column = plainColumn(expr.root.get())) {
        return readItem(*context.table, context.row, column->column);
    }
    switch (expr.kind) {
    case ZtExprKind::Boolean:
    case ZtExprKind::String:
    case ZtExprKind::Format: return textItem(context, ztExprEvalString(&expr, context));
    case ZtExprKind::Number: return numberItem(context, ztExprEvalNumber(&expr, context));
    case ZtExprKind::Date:
    case ZtExprKind::Time:
    case ZtExprKind::DateTime: return dateTimeItem(context, ztExprEvalDateTime(&expr, context));
    default: return {};
    }
}

bool sameKeyValue(const ZtItem& a, const ZtItem& b) {
    // Two nulls are equal, so rows with null fall into one group; a null and a value are not.
    if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
    // Identical bytes are settled without the costly call. Otherwise the collation decides, as it
    // does in rankTexts, so texts that differ in bytes may still be equal.
    if (a.isText() && b.isText()) return a.text() == b.text() || lstrcmpA(a.text().data(), b.text().data()) == 0;
    if (a.kind() != b.kind()) return false;
    // Comparing keys leaves out the fields of an absent part, which may hold anything.
    if (a.kind() == ZtItem::Kind::DateTime) return keyOfDateTime(*a.dateTime()) == keyOfDateTime(*b.dateTime());
    if (a.kind() != ZtItem::Kind::Decimal) return a.number() == b.number();
    const auto first = std::get<SHDEC>(a.value()), second = std::get<SHDEC>(b.value());
    return CompareDecimal(&first, &second) == 0;
}

// Not meant for texts or decimals: a text has no number and would get the null key, and a decimal
// would be rounded to a double. Both versions of orderKeys keep them away.
OrderKey orderKeyOf(const ZtItem& value) {
    if (const std::optional<ShDateTime> dateTime = value.dateTime()) return keyOfDateTime(*dateTime);
    return keyOfNumber(value.number().value_or(nullNumber));
}

std::vector<OrderKey> orderKeys(std::span<const ZtItem> values) {
    // Every key starts as null, and the rankings overwrite only the entries of their own kind.
    // Texts and decimals are numbered separately, so their keys do not compare with each other.
    std::vector<OrderKey> keys(values.size(), nullOrderKey);
    bool hasTexts = false, hasDecimals = false;
    for (size_t i = 0; i < values.size(); ++i) {
        const ZtItem& value = values[i];
        if (value.isText()) {
            hasTexts = true;
        } else if (value.kind() == ZtItem::Kind::Decimal) {
            hasDecimals = true;
        } else {
            keys[i] = orderKeyOf(value);
        }
    }
    if (hasTexts) rankTexts(values, keys);
    if (hasDecimals) rankDecimals(values, keys);
    return keys;
}

std::vector<OrderKey> orderKeys(ZtInstance& instance, const ZtSortKey& key, std::span<const int32_t> rows,
                                NullOrder nulls) {
    // An empty result here means that the key cannot be sorted by, so a caller must compare the
    // size with the number of rows before indexing.
    if (!key.expr || key.expr->kind == ZtExprKind::Long) return {};
    const bool reverseNulls =
        key.descending && nulls == NullOrder::ByColumnType && nullsFollowDirection(*instance.table, *key.expr);
    const auto directed = [&](OrderKey order, const ZtItem& value) {
        // Null keeps its key in a descending sort unless the column's type makes it change ends.
        if (!key.descending || (order == nullOrderKey && !reverseNulls)) return order;
        // Inverting every bit reverses the order. For date-times only the fields are inverted, so
        // the class bits still put a time alone before a date.
        return order ^ (value.kind() == ZtItem::Kind::DateTime ? fieldBits : ~OrderKey{0});
    };
    // Rows lie apart in memory: a row further on, and its slot, are fetched while this row's value is read.
    const ColumnRef* column = plainColumn(key.expr->root.get());
    const ZtTable& table = *instance.table;
    const bool canFetchAhead = column && table.hasColumn(column->column);
    const auto valueOf = [&](size_t i) {
        constexpr size_t distance = 16;
        // The last 16 rows have nothing that far ahead to fetch.
        if (canFetchAhead && i + distance < rows.size()) {
            if (const ZtRow* ahead = table.primary().at(rows[i + distance])) {
                __builtin_prefetch(ahead);  // its count of columns
                __builtin_prefetch(&ahead->slot(column->column));
            }
        }
        return evaluateItem(*key.expr, {&instance, rows[i], instance.table.get()});
    };

    // Numbers and date-times give their keys one by one, so their values are not kept.
    std::vector<OrderKey> keys(rows.size());
    size_t done = 0;
    for (; done < rows.size(); ++done) {
        const ZtItem value = valueOf(done);
        // A text or decimal cannot get its key alone, so the direct pass ends at the first one.
        // The keys made so far, for instance those of leading nulls, are discarded.
        if (value.isText() || value.kind() == ZtItem::Kind::Decimal) break;
        keys[done] = directed(orderKeyOf(value), value);
    }
    if (done == rows.size()) return keys;

    // Texts and decimals are ranked among all the values.
    std::vector<ZtItem> values;
    values.reserve(rows.size());
    // Starts again at the first row, because ranking needs all the values at once; rows before the
    // break are evaluated a second time.
    for (size_t i = 0; i < rows.size(); ++i) values.push_back(valueOf(i));
    keys = orderKeys(values);
    // Ranks are ascending, so the direction is applied afterwards, with the item at hand to tell
    // which bits to invert.
    for (size_t i = 0; i < keys.size(); ++i) keys[i] = directed(keys[i], values[i]);
    return keys;
}

}  // namespace zentable
