/*
 * Keeps a row and its items in one heap block, and adds the saved original values and the views
 * only when they are first needed. Columns and views are numbered from 1. The list of originals is
 * either empty or has an entry for each column, with Unchanged where nothing is saved.
 */
#include "zentable/model/row.h"

#include <algorithm>

#include "support/storage/pool_resource.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

bool isSaved(const ZtItem& original) { return original.kind() != ZtItem::Kind::Unchanged; }

}  // namespace

// The items lie right behind the row, so its size must leave them aligned.
static_assert(sizeof(ZtRow) % alignof(ZtItem) == 0);

RowPtr ZtRow::make(const InstanceStorage& storage, int columns) {
    void* memory = qxstg_alloc(storage.heap, sizeof(ZtRow) + columns * sizeof(ZtItem), storage.pool);
    RowPtr row{new (memory) ZtRow{static_cast<uint16_t>(columns)}};
    std::ranges::uninitialized_default_construct(row->slots());
    return row;
}

// The items were constructed by hand inside the block, so they are destroyed by hand, before the
// row itself.
void RowDelete::operator()(ZtRow* row) const {
    std::ranges::destroy(row->slots());
    row->~ZtRow();
    support::freeAllocation(row);
}

const ZtItem* ZtRow::original(int column) const {
    if (!rare || rare->originals.empty()) return nullptr;
    const ZtItem& item = rare->originals[column - 1];
    return isSaved(item) ? &item : nullptr;
}

// For column 3 of 5, the first call makes five Unchanged entries and then overwrites the one at
// index 2.
void ZtRow::keepOriginal(int column, ZtItem value) {
    std::vector<ZtItem>& saved = makeRare().originals;
    saved.reserve(columns);
    while (saved.size() < columns) saved.emplace_back(ZtItem::Kind::Unchanged);
    saved[column - 1] = std::move(value);
}

void ZtRow::dropOriginal(int column) {
    if (original(column)) rare->originals[column - 1] = ZtItem{ZtItem::Kind::Unchanged};
}

bool ZtRow::hasOriginals() const { return rare && std::ranges::any_of(rare->originals, isSaved); }

void ZtRow::forgetChanges() {
    modified = keyModified = false;
    if (rare) rare->originals = std::vector<ZtItem>{};
}

void ZtRow::removeView(size_t index) {
    if (rare && index >= 1 && index <= rare->views.size()) rare->views.erase(rare->views.begin() + (index - 1));
}

ZtRow::Rare& ZtRow::makeRare() { return *(rare ? rare : rare = std::make_unique<Rare>()); }

ZtRowView& ZtRow::sharedView(size_t index) {
    auto& views = makeRare().views;
    while (views.size() < index) views.push_back(std::make_unique<ZtRowView>());
    return *views[index - 1];
}

// The order must hold each row of the buffer exactly once. A slot lets go without deleting, as its
// row may already belong to an earlier slot: when A, B becomes B, A, slot 0 takes B before slot 1
// releases it.
void ZtRowBuffer::reorder(std::span<ZtRow* const> order) {
    for (size_t i = 0; i < rows.size(); ++i) {
        static_cast<void>(rows[i].release());
        rows[i].reset(order[i]);
    }
}

}  // namespace zentable
