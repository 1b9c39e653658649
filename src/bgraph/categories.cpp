/*
 * Keeps a graph's categories in step with the items of its series: positions count from 1, and
 * removing, sorting and clearing act on both. Lookups use a hash index built on demand, and fall
 * back to a scan when a wildcard is involved. Insertion into a sorted list searches by compact
 * order keys and compares whole values where keys tie. A change to a single category calls forget
 * while the old value is in place and remember once the new one is, which maintains the index, the
 * wildcard count and the order flag.
 */
#include "bgraph/categories.h"

#include "bgraph/graph.h"
#include "bgraph/items.h"
#include "bgraph/sample_data.h"
#include "support/containers/heap_sort.h"
#include "support/locale/date_time.h"

#include <bit>
#include <cmath>
#include <numeric>

namespace bgraph {
namespace {

// Not-a-number, and a date with neither part, compare as equal to every value of their type.
bool isWildcard(const BgrValue& value) {
    if (const ShDateTime* dateTime = value.GetDateTime()) {
        return !support::hasDate(*dateTime) && !support::hasTime(*dateTime);
    }
    return value.GetNumber() && std::isnan(*value.GetNumber());
}

// Equal for equal values, wildcards aside.
std::string keyOf(const BgrValue& value) {
    // The type leads the key, so that a number and a text with the same bytes get different keys.
    std::string key(1, static_cast<char>(value.GetType()));
    // Fields are appended one at a time, so padding inside ShDateTime cannot make equal moments
    // differ.
    const auto append = [&](auto... fields) {
        (key.append(reinterpret_cast<const char*>(&fields), sizeof fields), ...);
    };
    if (const ShDateTime* v = value.GetDateTime()) {
        if (support::hasDate(*v)) append(v->year, v->month, v->day);
        if (support::hasTime(*v)) append(v->hour, v->minute, v->second, v->microseconds);
    } else if (const double* number = value.GetNumber()) {
        append(*number + 0.0);  // which makes one zero of the two
    } else {
        key += value.GetString();
    }
    return key;
}

uint64_t hashOf(const BgrValue& value) { return std::hash<std::string>{}(keyOf(value)); }

// The first bytes of a text, as many as fit below a key's type, in the order in which the texts compare them.
uint64_t leadingBytes(std::string_view text) {
    // Seven bytes leave the top byte for the type. "ab" becomes 0x61620000000000, and texts that
    // agree in their first seven bytes get equal keys, which only a full comparison can separate.
    constexpr size_t width = 7;
    uint64_t bits = 0;
    for (size_t index = 0; index < width; ++index) {
        bits = bits << 8 | (index < text.size() ? static_cast<unsigned char>(text[index]) : 0);
    }
    return bits;
}

// Numbers in the order of their values, the two zeros as one, and the last bits of the fraction left out.
uint64_t orderedBits(double number) {
    const auto bits = std::bit_cast<uint64_t>(number + 0.0);
    // Inverting a negative number puts larger magnitudes lower, and setting the top bit lifts the
    // others above it. After the shift -1 gives 0x400FFFFFFFFFFF and 1 gives 0xBFF00000000000.
    return (bits >> 63 ? ~bits : bits | uint64_t{1} << 63) >> 8;
}

// The fields in the order in which they compare; with both a date and a time the microseconds are left out. The
// year's sign bit is turned over so that years before the base come first.
uint64_t orderedBits(const ShDateTime& v) {
    // Year -1 becomes 0x7FFF and year 0 becomes 0x8000. The date fills 32 bits and the time 24,
    // which together use the 56 bits below the type.
    const uint64_t date = uint64_t{static_cast<uint16_t>(v.year ^ 0x8000)} << 16 | v.month << 8 | v.day;
    const uint64_t time = uint64_t{v.hour} << 16 | v.minute << 8 | v.second;
    if (!support::hasDate(v)) return time << 32 | v.microseconds;
    return date << 24 | (support::hasTime(v) ? time : 0);
}

}  // namespace

OrderKey::OrderKey(const BgrValue& value) {
    if (isWildcard(value)) return;
    if (const double* number = value.GetNumber()) {
        bits_ = orderedBits(*number);
    } else if (const ShDateTime* dateTime = value.GetDateTime()) {
        bits_ = orderedBits(*dateTime);
    } else {
        bits_ = leadingBytes(value.GetString());
    }
    bits_ |= uint64_t{static_cast<uint8_t>(value.GetType())} << typeShift;
}

BgrCategoryList::BgrCategoryList(BgrGraph& graph) : graph_{graph}, textAttr_{BgrTextAttr::makeFor(graph)} {}

BgrCategoryList::BgrCategoryList(BgrGraph& graph, const BgrCategoryList& source) : BgrCategoryList{graph} {
    // Set before the values are added, because remember judges their order by it.
    sort_ = source.sort_;
    for (const auto& value : source.values_.elements()) {
        values_.set(count() + 1, std::make_unique<BgrValue>(value->Clone()));
        remember(count());
    }
}

int BgrCategoryList::find(const BgrValue& value) const {
    CategoryIndex::Occurrences* known = nullptr;
    // A wildcard equals values whose hashes differ from its own, so with one in the list or in the
    // question the index proves nothing.
    if (wildcards_ == 0 && !isWildcard(value)) {
        known = index().find(hashOf(value));
        if (!known) return -1;
        const BgrValue* hinted = at(known->lastSeenAt);
        // The remembered position may be out of date after insertions and removals, so the value
        // there is compared again. With several occurrences it may not be the first, and the scan
        // decides.
        if (known->count == 1 && hinted && hinted->Compare(value) == 0) return known->lastSeenAt;
    }

    int position = 0;
    for (const auto& candidate : values_.elements()) {
        ++position;
        if (candidate->Compare(value) != 0) continue;
        if (known) known->lastSeenAt = position;
        return position;
    }
    return -1;
}

int BgrCategoryList::insert(BgrValue value, int position) {
    if (position < 0) return -1;
    // A sorted list chooses the place itself and ignores the position asked for.
    if (isSorted(sort_)) return insertSorted(std::move(value));
    const int existing = find(value);
    return existing > 0 ? existing : insertAt(position == 0 ? count() + 1 : position, std::move(value));
}

int BgrCategoryList::insertAt(int position, BgrValue value) {
    if (position > count()) return setAt(position, std::move(value));
    values_.insert(position, std::make_unique<BgrValue>(std::move(value)));
    remember(position);
    // An empty item at the same position keeps the later items of a series under their own
    // categories.
    for (const auto& series : graph_.series) bgrSeriesInsertEmptyItem(*series, position);
    graph_.dirty = true;
    return position;
}

int BgrCategoryList::insertSorted(BgrValue value) {
    // A category of another type counts as smaller. Out of order, the search starts from the list's small end.
    const bool ascending = sort_ == BGR_SORT_ASCENDING;
    const auto isSmaller = [&](const BgrValue& category) { return category.Compare(value) < 0; };
    const OrderKey key{value};
    int position = ascending ? 1 : count() + 1;
    if (inOrder_) {
        // The keys settle most steps, so that few categories are read.
        position =
            values_.firstFailing([&](const OrderKey& category) { return sortDirection(sort_) * category.compare(key); },
                                 [&](const BgrValue& category) { return isSmaller(category) == ascending; });
    } else if (ascending) {
        while (position <= count() && isSmaller(*at(position))) ++position;
    } else {
        while (position > 1 && isSmaller(*at(position - 1))) --position;
    }

    // An equal category lies where an ascending search stops, but one before it in a descending
    // one. For 20 the search stops at position 2 in 10, 20, 30 and at 3 in 30, 20, 10; both find
    // position 2.
    const int neighbour = ascending ? position : position - 1;
    const bool equal =
        at(neighbour) && values_.keyAt(neighbour).compare(key) == 0 && at(neighbour)->Compare(value) == 0;
    return equal ? neighbour : insertAt(position, std::move(value));
}

int BgrCategoryList::setAt(int position, BgrValue value) {
    if (position < 1) return 0;
    if (position <= count()) forget(position);
    // A position far past the end appends instead of leaving a gap: with three categories, 9
    // becomes 4.
    position = std::min(position, count() + 1);
    values_.set(position, std::make_unique<BgrValue>(std::move(value)));
    remember(position);
    graph_.dirty = true;
    return position;
}

int BgrCategoryList::remove(const BgrValue& value) {
    const int position = find(value);
    if (position < 1) return -1;
    forget(position);
    values_.remove(position);
    for (const auto& series : graph_.series) series->items.remove(position);
    graph_.dirty = true;
    return 0;
}

void BgrCategoryList::clear() {
    values_.clear();
    index_.reset();
    wildcards_ = 0;
    inOrder_ = true;
    for (const auto& series : graph_.series) series->items.clear();
    graph_.dirty = true;
}

void BgrCategoryList::setSort(int32_t sort) {
    if (sort == sort_) return;
    sort_ = sort;
    graph_.dirty = true;
    // The old order says nothing about the new direction, so insertions made while test data
    // returns must not rely on it. checkOrder settles the flag at the end.
    inOrder_ = false;
    if (!bgrReapplyTestData(graph_) && isSorted(sort)) sortWithItems();
    checkOrder();
}

// Sorts positions, not values, so that one permutation serves the categories and the items of each
// series. Ascending, 30, 10, 20 gives the order 2, 3, 1.
void BgrCategoryList::sortWithItems() {
    std::vector<int> order(count());
    std::iota(order.begin(), order.end(), 1);
    support::heapSort(order, [&](int a, int b) { return sortDirection(sort_) * at(a)->Compare(*at(b)); });

    values_.rearrange(order);
    for (const auto& series : graph_.series) series->items.rearrange(order);
    index_.reset();
}

bool BgrCategoryList::precedes(int first, int second) const {
    const int byKeys = values_.keyAt(first).compare(values_.keyAt(second));
    if (byKeys != 0) return sortDirection(sort_) * byKeys < 0;
    const BgrValue& a = *at(first);
    const BgrValue& b = *at(second);
    // Strict, so equal neighbours count as out of order, and later insertions then search step by
    // step.
    return a.GetType() == b.GetType() && sortDirection(sort_) * a.Compare(b) < 0;
}

bool BgrCategoryList::isInOrderAt(int position) const {
    return position < 1 || position >= count() || precedes(position, position + 1);
}

void BgrCategoryList::checkOrder() {
    inOrder_ = std::ranges::all_of(std::views::iota(0, count()), [&](int position) { return isInOrderAt(position); });
}

CategoryIndex& BgrCategoryList::index() const {
    if (!index_) {
        index_.emplace();
        for (int position = 1; position <= count(); ++position) index_->add(hashOf(*at(position)), position);
    }
    return *index_;
}

void BgrCategoryList::remember(int position) {
    // An index not yet built needs no entry, since building it reads the whole list.
    if (index_) index_->add(hashOf(*at(position)), position);
    wildcards_ += isWildcard(*at(position));
    inOrder_ = inOrder_ && isInOrderAt(position - 1) && isInOrderAt(position);
}

void BgrCategoryList::forget(int position) {
    // Must run before the value is replaced or removed, as its hash is read from the list. An
    // index built by this call still includes the value, so the removal balances.
    index().remove(hashOf(*at(position)));
    wildcards_ -= isWildcard(*at(position));
}

}  // namespace bgraph
