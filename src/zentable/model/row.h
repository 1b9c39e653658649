// Rows: their items, their state, and how each window that shows them has laid them out.
#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "zentable/model/held.h"
#include "zentable/model/item.h"

namespace zentable {

struct ZtNestedRowSlots;  // nested: the occurrences of the row's nested reports

// A row written in the definition: one value for each column slot, slot 0 and computed and blob columns null.
using InlineRow = std::vector<ZtValue>;

// The group levels that open at a row and close after it: the named one and all inside it.
struct ZtGroupBreak {
    static constexpr int noLevel = -1;

    int opens = noLevel;
    int closes = noLevel;
    int32_t headerY = 0;  // these two are the layout's
    int32_t trailerY = 0;
};

// One window's view of a row.
struct ZtRowView {
    // What few rows need.
    struct Extras {
        ZtGroupBreak groupBreak;
        std::optional<int32_t> ownHeight;  // report units
        Held<ZtNestedRowSlots> nested;
    };

    // Null where no group opens or closes.
    ZtGroupBreak* groupBreak() const {
        ZtGroupBreak* found = extras ? &extras->groupBreak : nullptr;
        return found && (found->opens >= 0 || found->closes >= 0) ? found : nullptr;
    }
    std::optional<int32_t> ownHeight() const { return extras ? extras->ownHeight : std::nullopt; }
    ZtNestedRowSlots* nested() const { return extras ? extras->nested.find() : nullptr; }
    Extras& makeExtras() { return *(extras ? extras : extras = std::make_unique<Extras>()); }

    int32_t y = 0;  // pixels, from the top of the document
    int32_t height = 0;
    int32_t pageInGroup = 0;  // from 1; 0 when pages are not counted
    int32_t page = 0;
    uint32_t groupRun = 0;  // its innermost group among the GroupValues, from 1
    bool selected = false;
    std::unique_ptr<Extras> extras;
};

// The places of a window's rows while they lie at equal steps: each at the detail band's height, none broken into
// pages. The layout then writes nothing into the rows' views, so a sort or filter costs no pass over them.
struct EvenRows {
    static constexpr int64_t furthest = INT32_MAX - (1 << 29);  // leaves room to add a few lengths to a position

    int32_t topOf(int32_t row) const { return static_cast<int32_t>(std::min(top + int64_t{row} * height, furthest)); }

    int64_t top = 0;  // pixels, of the first row
    int32_t height = 0;
};

// Hosts know these codes.
enum class ZtItemStatus : int16_t { NotModified, DataModified, New, NewModified };

struct ZtRow;
struct RowDelete {
    void operator()(ZtRow* row) const;
};
using RowPtr = std::unique_ptr<ZtRow, RowDelete>;

// One allocation, with the items right behind the record. Read items with readItem (item_access.h).
struct ZtRow {
    // All items null.
    static RowPtr make(const InstanceStorage& storage, int columns);

    int columnCount() const { return columns; }
    // Column c is at c - 1.
    std::span<ZtItem> slots() { return {reinterpret_cast<ZtItem*>(this + 1), columns}; }
    ZtItem& slot(int column) { return slots()[column - 1]; }
    const ZtItem& slot(int column) const { return const_cast<ZtRow*>(this)->slot(column); }

    // What the column held before its first change; null when it is unchanged.
    const ZtItem* original(int column) const;
    std::span<ZtItem> originals() { return rare ? std::span{rare->originals} : std::span<ZtItem>{}; }
    void keepOriginal(int column, ZtItem value);
    void dropOriginal(int column);
    bool hasOriginals() const;
    // The row is no longer modified: both flags and all originals go.
    void forgetChanges();

    ZtItemStatus status() const { return static_cast<ZtItemStatus>(2 * isNew + modified); }

    // View 0 is the owner's; the others are made on first use.
    ZtRowView& view(size_t index) { return index == 0 ? ownView : sharedView(index); }
    void removeView(size_t index);

    bool isNew = false;  // not yet in the database
    bool modified = false;
    bool deleting = false;  // from the delete command on; aggregates pass over it
    bool keyModified = false;

private:
    struct Rare {
        std::vector<ZtItem> originals;
        std::vector<std::unique_ptr<ZtRowView>> views;
    };

    explicit ZtRow(uint16_t count) : columns{count} {}
    Rare& makeRare();
    ZtRowView& sharedView(size_t index);

    uint16_t columns;
    std::unique_ptr<Rare> rare;
    ZtRowView ownView;
};

struct ZtRowBuffer {
    int32_t count() const { return static_cast<int32_t>(rows.size()); }
    bool empty() const { return rows.empty(); }
    bool has(int32_t index) const { return static_cast<size_t>(index) < rows.size(); }
    // Null outside the buffer.
    ZtRow* at(int32_t index) const { return has(index) ? rows[index].get() : nullptr; }
    ZtRow& operator[](int32_t index) const { return *rows[index]; }

    // Puts the buffer's own rows, each named once, into this order.
    void reorder(std::span<ZtRow* const> order);

    std::vector<RowPtr> rows;
};

}  // namespace zentable
