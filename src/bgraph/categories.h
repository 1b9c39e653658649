// The categories of a graph, in order. Every change keeps the items of all series under their categories.
#pragma once

#include "bgraph/category_index.h"
#include "bgraph/ptr_array.h"
#include "bgraph/value.h"

namespace bgraph {

constexpr bool isSorted(int32_t sort) { return sort == BGR_SORT_ASCENDING || sort == BGR_SORT_DESCENDING; }
constexpr int sortDirection(int32_t sort) { return sort == BGR_SORT_DESCENDING ? -1 : 1; }

// What orders two categories of one type without reading them, where it can: the first bytes of a text, a number, or
// as many fields of a date or time as fit. Small, so that a search over many keys stays in the cache.
class OrderKey {
public:
    OrderKey() = default;
    explicit OrderKey(const BgrValue& value);

    // -1 or 1 where the keys alone order the two values, else 0 (they may be equal, or of two types).
    int compare(const OrderKey& other) const {
        if ((bits_ >> typeShift) == 0 || (bits_ >> typeShift) != (other.bits_ >> typeShift)) return 0;
        return bits_ < other.bits_ ? -1 : bits_ > other.bits_ ? 1 : 0;
    }

private:
    static constexpr int typeShift = 56;  // above it the value's type, or 0 for a key that orders nothing
    uint64_t bits_ = 0;
};

class BgrCategoryList {
public:
    explicit BgrCategoryList(BgrGraph& graph);
    BgrCategoryList(BgrGraph& graph, const BgrCategoryList& source);

    int count() const { return values_.count(); }
    const BgrValue* at(int position) const { return values_.at(position); }
    // The position of the first equal category, or -1.
    int find(const BgrValue& value) const;

    // A text as a category of this list.
    BgrValue valueOf(std::string_view text) const { return {textAttr_, text}; }

    // The position of the equal category, which is added when there is none: in its place in a sorted list, else before
    // the position, or last for 0 and one past the end. -1 for a negative position.
    int insert(BgrValue value, int position);
    // Replaces the category, or appends for a position past the end. Answers the position used; 0 for one below 1.
    int setAt(int position, BgrValue value);
    // 0, or -1 when there is no equal category.
    int remove(const BgrValue& value);
    // Also empties every series.
    void clear();

    int32_t sort() const { return sort_; }
    void setSort(int32_t sort);

private:
    int insertAt(int position, BgrValue value);
    int insertSorted(BgrValue value);
    void sortWithItems();

    bool precedes(int first, int second) const;
    bool isInOrderAt(int position) const;
    void checkOrder();
    void remember(int position);
    void forget(int position);

    CategoryIndex& index() const;

    BgrGraph& graph_;
    TextAttrRef textAttr_;
    BgrPtrArray<BgrValue, OrderKey> values_;
    int32_t sort_ = BGR_SORT_ASCENDING;

    // What spares a search from comparing with every category.
    bool inOrder_ = true;                         // all of one type, and strictly in the order of the sort
    int wildcards_ = 0;                           // categories that equal every other of their type
    mutable std::optional<CategoryIndex> index_;  // made by the first search; filling a sorted list needs none
};

}  // namespace bgraph
