#include "zentable/crosstab/calculate.h"

#include <zentable/crosstab.h>

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <numeric>
#include <optional>

#include "resources/crosstab_ids.h"
#include "support/locale/date_time.h"
#include "support/os/scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/evaluate.h"
#include "zentable/model/compare_dates.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/progress_text.h"

namespace zentable {
namespace {

// A key that is the same for every row, and one that no other row shares.
struct AlwaysEqual {};
struct NeverEqual {
    int32_t row = 0;
};
// A text's place among the distinct texts of its key, which stands for the text once they have been sorted.
struct TextRank {
    uint32_t rank = 0;
};
using SortKey = std::variant<std::monostate, std::string, double, ShDateTime, AlwaysEqual, NeverEqual, TextRank>;

int compareDateTimes(const ShDateTime& a, const ShDateTime& b) {
    const bool dateA = support::hasDate(a), dateB = support::hasDate(b);
    const bool timeA = support::hasTime(a), timeB = support::hasTime(b);
    if (!dateA && !dateB) {
        if (!timeA || !timeB) return timeA - timeB;
        return ztCompareTime(a, b);
    }
    if (!dateA || !dateB) return dateA - dateB;
    return !timeA && !timeB ? ztCompareDate(a, b) : ztCompareDateTime(a, b);
}

// Nulls first, then ascending; texts by the system's comparison, so keys that differ in case differ.
int compareKeys(const SortKey& a, const SortKey& b) {
    if (a.index() != b.index()) return a.index() < b.index() ? -1 : 1;
    switch (a.index()) {
    case 1: {
        const int order = lstrcmpA(std::get<std::string>(a).c_str(), std::get<std::string>(b).c_str());
        return (order > 0) - (order < 0);
    }
    case 2: {
        const double x = std::get<double>(a), y = std::get<double>(b);
        return (x > y) - (x < y);
    }
    case 3: {
        const int order = compareDateTimes(std::get<ShDateTime>(a), std::get<ShDateTime>(b));
        return (order > 0) - (order < 0);
    }
    case 5: {
        const int32_t x = std::get<NeverEqual>(a).row, y = std::get<NeverEqual>(b).row;
        return (x > y) - (x < y);
    }
    case 6: {
        const uint32_t x = std::get<TextRank>(a).rank, y = std::get<TextRank>(b).rank;
        return (x > y) - (x < y);
    }
    default: return 0;
    }
}

// A key as a number that orders as compareKeys does, for the keys of one list entry; none for dates, whose order is
// not that of a number, and for a number that is not a number, which compares equal to every other.
std::optional<uint64_t> codeOf(const SortKey& key) {
    switch (key.index()) {
    case 0:
    case 4: return 0;
    case 2: {
        const double value = std::get<double>(key);
        if (std::isnan(value)) return std::nullopt;
        const auto bits = std::bit_cast<uint64_t>(value == 0 ? 0.0 : value);
        return bits >> 63 ? ~bits : bits | uint64_t{1} << 63;
    }
    case 5: return static_cast<uint32_t>(std::get<NeverEqual>(key).row);
    case 6: return uint64_t{std::get<TextRank>(key).rank} + 1;
    default: return std::nullopt;
    }
}

SortKey keyOf(const ZtExpr& entry, const ZtEvalContext& context) {
    switch (entry.kind) {
    case ZtExprKind::Boolean:
    case ZtExprKind::String:
    case ZtExprKind::Format: {
        ExprString text = ztExprEvalString(&entry, context);
        return text ? SortKey{std::move(*text)} : SortKey{};
    }
    case ZtExprKind::Number: {
        const double value = ztExprEvalNumber(&entry, context);
        return value == nullNumber ? SortKey{} : SortKey{value};
    }
    case ZtExprKind::Long: return AlwaysEqual{};
    case ZtExprKind::Date:
    case ZtExprKind::Time:
    case ZtExprKind::DateTime: return ztExprEvalDateTime(&entry, context);
    default: return NeverEqual{context.row};
    }
}

// A header value goes into tab-separated texts, so a tab in it is a blank, in the stored text and the key alike.
std::string headerText(ZtInstance& instance, const ZtExpr& entry, int32_t row) {
    const support::Restore at{instance.evalRow, row};
    std::string text = ztExprEvalText(instance, &entry);
    std::ranges::replace(text, '\t', ' ');
    return text;
}

// The distinct texts among the keys of one list entry, each with a number in the order of its first row. Open
// addressing keeps a lookup within two places of memory, where a node table takes four, which tells at a million rows.
class DistinctTexts {
public:
    // The number of the text; the text itself is kept by reference, so it stays where it is while this table lives.
    uint32_t idOf(const std::string& text) {
        if ((texts.size() + 1) * 2 > slots.size()) grow();
        const size_t hash = std::hash<std::string_view>{}(text);
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot& slot = slots[i];
            if (slot.id == empty) {
                slot = {static_cast<uint32_t>(hash), static_cast<uint32_t>(texts.size())};
                texts.push_back(&text);
                hashes.push_back(hash);
                return slot.id;
            }
            if (slot.tag == static_cast<uint32_t>(hash) && *texts[slot.id] == text) return slot.id;
        }
    }

    const std::vector<const std::string*>& all() const { return texts; }

private:
    static constexpr uint32_t empty = UINT32_MAX;
    struct Slot {
        uint32_t tag = 0;  // the low half of the text's hash
        uint32_t id = empty;
    };

    void grow() {
        slots.assign(std::max<size_t>(slots.size() * 2, 1024), Slot{});
        mask = slots.size() - 1;
        for (uint32_t id = 0; id < texts.size(); ++id) {
            size_t i = hashes[id] & mask;
            while (slots[i].id != empty) i = (i + 1) & mask;
            slots[i] = {static_cast<uint32_t>(hashes[id]), id};
        }
    }

    std::vector<Slot> slots;
    size_t mask = 0;
    std::vector<const std::string*> texts;
    std::vector<size_t> hashes;
};

struct KeysLess {
    bool operator()(const std::vector<SortKey>& a, const std::vector<SortKey>& b) const {
        for (size_t i = 0; i < a.size(); ++i) {
            if (const int order = compareKeys(a[i], b[i]); order != 0) return order < 0;
        }
        return false;
    }
};

class Calculation {
public:
    Calculation(ZtInstance& instance, CrosstabWork& work) : instance{instance}, work{work}, table{*instance.table} {}

    void run() {
        const int32_t count = table.rowCount();
        levels = work.levelCount();
        keyCount = levels + (work.mode == CrosstabMode::Rebuild ? work.rowEntryCount() : 0);
        extractKeys(count);
        std::vector<int32_t> order = codedOrder(count);
        if (order.empty()) {
            order.resize(count);
            std::iota(order.begin(), order.end(), 0);
            std::ranges::stable_sort(order, [&](int32_t a, int32_t b) { return compareRows(a, b, 0, keyCount) < 0; });
        }
        sortedKeys(order);

        // The aggregates run over ranges of primary rows, so the rows take the sorted order for the calculation.
        ZtRowBuffer& buffer = table.primary();
        std::vector<ZtRow*> own(count), sorted(count);
        for (int32_t i = 0; i < count; ++i) own[i] = buffer.rows[i].get();
        for (int32_t i = 0; i < count; ++i) sorted[i] = own[order[i]];
        buffer.reorder(sorted);
        const support::OnExit putBack{[&] { buffer.reorder(own); }};

        ztNotifyMessageText(instance, IDS_CROSSTAB_COLUMNS);
        splitColumns(0, 0, count);
        if (work.mode == CrosstabMode::Rebuild) {
            ztNotifyMessageText(instance, IDS_CROSSTAB_ROWS);
            fillRows();
        }
        for (CrosstabWorkColumn& column : work.columns) column.cells.resize(work.rowCount);
    }

private:
    void extractKeys(int32_t count) {
        keys.reserve(static_cast<size_t>(count) * keyCount);
        for (int32_t row = 0; row < count; ++row) {
            const ZtEvalContext context{&instance, row, &table};
            for (int k = 0; k < keyCount; ++k) keys.push_back(keyOf(entry(k), context));
        }
        for (int k = 0; k < keyCount; ++k) rankTexts(k, count);
    }

    // The system's text comparison is slow, so each distinct text is compared only while the distinct ones are
    // sorted; texts that it finds equal share a rank. Each row notes which distinct text it has, so that the texts
    // are looked up once.
    void rankTexts(int k, int32_t count) {
        constexpr uint32_t noText = UINT32_MAX;
        DistinctTexts ids;
        std::vector<uint32_t> idOfRow(count, noText);
        for (int32_t row = 0; row < count; ++row) {
            if (const auto* text = std::get_if<std::string>(&key(row, k))) idOfRow[row] = ids.idOf(*text);
        }
        const std::vector<const std::string*>& distinct = ids.all();
        if (distinct.empty()) return;
        std::vector<uint32_t> sorted(distinct.size());
        std::iota(sorted.begin(), sorted.end(), 0);
        const auto less = [&](uint32_t a, uint32_t b) {
            return lstrcmpA(distinct[a]->c_str(), distinct[b]->c_str()) < 0;
        };
        std::ranges::stable_sort(sorted, less);
        std::vector<uint32_t> rankOf(distinct.size());
        uint32_t rank = 0;
        for (size_t i = 0; i < sorted.size(); ++i) {
            if (i > 0 && lstrcmpA(distinct[sorted[i - 1]]->c_str(), distinct[sorted[i]]->c_str()) != 0) ++rank;
            rankOf[sorted[i]] = rank;
        }
        for (int32_t row = 0; row < count; ++row) {
            if (idOfRow[row] != noText) keys[static_cast<size_t>(row) * keyCount + k] = TextRank{rankOf[idOfRow[row]]};
        }
    }

    // The rows in the order of their keys, ties in their own order, found by sorting the keys' codes one entry at a
    // time: each pass ranks the rows by the entries so far, so that no pass reaches into the keys of other rows.
    // Empty when an entry has keys without a code.
    std::vector<int32_t> codedOrder(int32_t count) const {
        std::vector<std::vector<uint64_t>> codes(keyCount);
        for (int k = 0; k < keyCount; ++k) {
            codes[k].resize(count);
            std::optional<size_t> kind;
            for (int32_t row = 0; row < count; ++row) {
                const SortKey& one = key(row, k);
                const std::optional<uint64_t> code = codeOf(one);
                // Keys of two kinds besides null would be ordered by their kinds first.
                if (one.index() != 0 && kind.value_or(one.index()) != one.index()) return {};
                if (!code) return {};
                if (one.index() != 0) kind = one.index();
                codes[k][row] = *code;
            }
        }
        struct Entry {
            uint64_t code;
            uint32_t rank;  // among the rows by the entries before this one
            int32_t row;
        };
        std::vector<uint32_t> rankOfRow(count, 0);
        std::vector<Entry> entries(count);
        for (int k = 0; k < keyCount; ++k) {
            for (int32_t row = 0; row < count; ++row) entries[row] = {codes[k][row], rankOfRow[row], row};
            std::ranges::sort(entries, [](const Entry& a, const Entry& b) {
                return std::tie(a.rank, a.code, a.row) < std::tie(b.rank, b.code, b.row);
            });
            uint32_t rank = 0;
            for (int32_t i = 0; i < count; ++i) {
                if (i > 0 && (entries[i].rank != entries[i - 1].rank || entries[i].code != entries[i - 1].code)) ++rank;
                rankOfRow[entries[i].row] = rank;
            }
        }
        std::vector<int32_t> order(count);
        for (int32_t i = 0; i < count; ++i) order[i] = entries[i].row;
        return order;
    }

    // The keys in the sorted order of the rows, so that position i holds those of sorted row i.
    void sortedKeys(const std::vector<int32_t>& order) {
        std::vector<SortKey> sorted;
        sorted.reserve(keys.size());
        for (const int32_t row : order) {
            for (int k = 0; k < keyCount; ++k)
                sorted.push_back(std::move(keys[static_cast<size_t>(row) * keyCount + k]));
        }
        keys = std::move(sorted);
    }

    const ZtExpr& entry(int k) const {
        return k < levels ? *work.columnsList->elements[k] : *work.rowsList->elements[k - levels];
    }
    const SortKey& key(int32_t row, int k) const { return keys[static_cast<size_t>(row) * keyCount + k]; }

    int compareRows(int32_t a, int32_t b, int from, int to) const {
        for (int k = from; k < to; ++k) {
            if (const int order = compareKeys(key(a, k), key(b, k)); order != 0) return order;
        }
        return 0;
    }

    // The end of the run of rows from `begin` whose key k equals that of `begin`.
    int32_t runEnd(int32_t begin, int32_t end, int from, int to) const {
        int32_t next = begin + 1;
        while (next < end && compareRows(begin, next, from, to) == 0) ++next;
        return next;
    }

    // False once the column limit has stopped the walk.
    bool splitColumns(int level, int32_t begin, int32_t end) {
        for (int32_t start = begin; start < end;) {
            const int32_t stop = runEnd(start, end, level, level + 1);
            if (level == levels - 1) {
                if (work.valueCount() * levels + static_cast<int>(work.columns.size()) > crosstabColumnLimit) {
                    work.overflow = true;
                    return false;
                }
                runs.push_back({start, stop});
                ztCrosstabAddValueColumns(instance, work, stop - 1);
            } else {
                const size_t groupsBefore = runs.size();
                const bool goOn = splitColumns(level + 1, start, stop);
                // A level is closed once, and only when some combination of it got columns.
                if (runs.size() > groupsBefore) {
                    ++work.columns.back().levelCount;
                    work.subtotalCount += work.aggregateCount;
                }
                if (!goOn) return false;
            }
            start = stop;
        }
        return true;
    }

    void fillRows() {
        std::map<std::vector<SortKey>, int32_t, KeysLess> rowsByKey;
        const int valueCount = work.valueCount();
        for (size_t group = 0; group < runs.size(); ++group) {
            const int firstColumn = work.rowColumnCount + static_cast<int>(group) * valueCount;
            for (int32_t start = runs[group].begin; start < runs[group].end;) {
                const int32_t stop = runEnd(start, runs[group].end, levels, keyCount);
                const int32_t last = stop - 1;
                ztAggregateForObject(instance, *work.definition, start, stop);
                std::vector<SortKey> rowKey(keys.begin() + static_cast<ptrdiff_t>(last) * keyCount + levels,
                                            keys.begin() + static_cast<ptrdiff_t>(last + 1) * keyCount);
                const auto [found, made] = rowsByKey.try_emplace(std::move(rowKey), work.rowCount);
                if (made) newRow(last);
                for (int j = 0; j < valueCount; ++j) {
                    cell(firstColumn + j, found->second) =
                        ztCrosstabEvalValue(instance, *work.valuesList->elements[j], last);
                }
                start = stop;
            }
        }
    }

    void newRow(int32_t sourceRow) {
        const int32_t row = work.rowCount++;
        for (int i = 0; i < work.rowColumnCount; ++i) {
            cell(i, row) = ztCrosstabEvalValue(instance, *work.rowsList->elements[i], sourceRow);
        }
    }

    ZtValue& cell(int column, int32_t row) {
        std::vector<ZtValue>& cells = work.columns[column].cells;
        if (cells.size() <= static_cast<size_t>(row)) cells.resize(row + 1);
        return cells[row];
    }

    struct Run {
        int32_t begin = 0;
        int32_t end = 0;
    };

    ZtInstance& instance;
    CrosstabWork& work;
    ZtTable& table;
    int levels = 0;
    int keyCount = 0;
    std::vector<SortKey> keys;  // keyCount for each row
    std::vector<Run> runs;      // the rows of each column group
};

}  // namespace

void ztCrosstabCalculate(ZtInstance& instance, CrosstabWork& work) { Calculation{instance, work}.run(); }

void ztCrosstabAddValueColumns(ZtInstance& instance, CrosstabWork& work, int32_t row) {
    const int levels = work.levelCount();
    std::vector<CrosstabHeaderValue> headers(levels);
    std::string joined;
    for (int c = 0; c < levels; ++c) {
        const ZtExpr& entry = *work.columnsList->elements[c];
        headers[c].text = work.fixedColumns ? headerText(instance, entry, row) : "@" + entry.source;
        joined += headers[c].text;
        if (levels >= 3) headers[c].joined = joined;
    }
    for (int j = 0; j < work.valueCount(); ++j) {
        const ZtExpr& value = *work.valuesList->elements[j];
        CrosstabWorkColumn& column = work.columns.emplace_back();
        column.name = work.fixedColumns ? headers.back().text : std::string{};
        column.sourceNumber = work.rowColumnCount + j + 1;
        column.type = ztCrosstabTypeOfKind(value, *instance.table);
        column.headers = headers;
        column.cells.resize(work.rowCount);
    }
}

ZtValue ztCrosstabEvalValue(ZtInstance& instance, const ZtExpr& expression, int32_t row) {
    ZtEvalContext context{&instance, row, instance.table.get()};
    context.row = std::min(row, instance.table->rowCount() - 1);
    switch (expression.kind) {
    case ZtExprKind::Number:
    case ZtExprKind::Long: {
        const double value = ztExprEvalNumber(&expression, context);
        return value == nullNumber ? ZtValue{} : ZtValue{value};
    }
    case ZtExprKind::Boolean:
    case ZtExprKind::String:
    case ZtExprKind::Bitmap: return ztExprEvalString(&expression, context).value_or("");
    case ZtExprKind::Date:
    case ZtExprKind::Time:
    case ZtExprKind::DateTime: return ztExprEvalDateTime(&expression, context);
    default: return std::string{};
    }
}

bool ztCrosstabCellIsNull(ZtColumnType type, const ZtValue& cell) {
    if (std::holds_alternative<std::monostate>(cell)) return true;
    const auto* value = std::get_if<ShDateTime>(&cell);
    if (!value) return false;
    return type == ZtColumnType::Time ? !support::hasTime(*value) : !support::hasDate(*value);
}

}  // namespace zentable

namespace {

// A key of one row, evaluated while that row is the table's only one.
zentable::SortKey keyOfRow(const ZtCrosstabSortContext& context, const zentable::ZtExpr& key, zentable::ZtRow* row) {
    using namespace zentable;
    ZtTable& table = *context.table;
    ZtRowBuffer& buffer = table.primary();
    std::vector<RowPtr> own = std::exchange(buffer.rows, {});
    buffer.rows.emplace_back(row);
    const support::OnExit putBack{[&] {
        (void)buffer.rows.front().release();
        buffer.rows = std::move(own);
    }};
    return keyOf(key, ZtEvalContext{context.instance, 0, &table});
}

}  // namespace

int32_t ZTAPI ztCrosstabSortCmp(const ZtCrosstabSortContext* context, ZtRow* a, ZtRow* b) {
    using namespace zentable;
    if (!context || !context->definition || !liveInstance(context->instance) || !context->table || !a || !b) return 0;
    const ExprRef& list = context->columnKey ? context->definition->columns
                          : context->rowKey  ? context->definition->rows
                                             : nullptr;
    const int16_t index = context->columnKey ? context->columnIndex : context->rowIndex;
    if (!list || index < 0 || static_cast<size_t>(index) >= list->elements.size()) return 0;
    const ZtExpr& key = *list->elements[index];
    return guarded(*context->instance, int32_t{0}, [&] {
        const SortKey first = keyOfRow(*context, key, a);
        const SortKey second = keyOfRow(*context, key, b);
        // A key of a kind that cannot be compared never compares equal.
        if (std::holds_alternative<NeverEqual>(first)) return int32_t{-1};
        return static_cast<int32_t>(compareKeys(first, second));
    });
}
