/*
 * Creates, fills, changes, deletes and frees rows in the buffers of a report, and turns text into
 * typed values. Rows of shared data are made for their owner, while each viewer keeps its own
 * height and position for them, so additions visit all viewers. New rows are appended at the end;
 * placing them elsewhere is the caller's task. ztStoreValue writes without marking a change,
 * whereas ztSetItemValue keeps the original and sets the flags. Blobs know their buffer and index
 * and are renumbered when rows are deleted.
 */
#include "zentable/rows/row_store.h"

#include <zentable/decimal.h>

#include "support/decimal/decimal.h"
#include "support/locale/date_time.h"
#include "support/locale/number_text.h"
#include "support/text/ascii.h"
#include "zentable/model/disk_store.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/sharing.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

// Visits each report that has a view of the rows in this one's primary buffer.
template <class Visit>
void forEachViewer(ZtInstance& instance, Visit visit) {
    // Criteria rows belong to this report alone and are not shared.
    if (instance.table->showsCriteria) return visit(instance);
    ZtInstance& owner = rowOwnerOf(instance);
    visit(owner);
    for (ZtInstance* sharer : owner.table->sharers) visit(*sharer);
}

std::optional<ZtValue> parseTemporal(ZtColumnType type, std::string_view text) {
    const int mode = type == ZtColumnType::Date   ? SH_PARSE_DATE
                     : type == ZtColumnType::Time ? SH_PARSE_TIME
                                                  : SH_PARSE_DATE_TIME;
    const std::optional<ShDateTime> value = support::parseDateTime(text, mode);
    return value ? std::optional<ZtValue>{withPartsOf(type, *value)} : std::nullopt;
}

std::optional<ZtValue> parseNumeric(const ZtColumnDesc& column, std::string_view text) {
    if (column.type == ZtColumnType::Decimal) {
        std::optional<SHDEC> value = support::parseDecimal(text);
        if (!value) return std::nullopt;
        SHDEC rounded{};
        // If rounding to the column's scale fails, the value is kept as parsed.
        return RoundDecimal(&rounded, &*value, column.scale) ? rounded : *value;
    }
    // atof gives 0 for text that does not start with a number, so such text is not refused here.
    const double number = std::atof(support::normalizeReal(text).c_str());
    if (column.type == ZtColumnType::Number) return number;
    if (column.type == ZtColumnType::Real) return static_cast<float>(number);
    const std::optional<uint32_t> bits = truncateTo32Bits(number, column.type);
    if (!bits) return std::nullopt;
    if (column.type == ZtColumnType::Long) return static_cast<int32_t>(*bits);
    return *bits;
}

ZtValue initialValue(const ZtColumnDesc& column) {
    const bool isChar = column.type == ZtColumnType::Char;
    const auto is = [&](std::string_view word) { return support::equalsNoCase(*column.initial, word); };
    // Comes before the other words because `is` dereferences the initial text.
    if (!column.initial || is("null")) return {};
    // One space fewer than the column's size: size 11 gives 10. The max keeps size 0 from wrapping
    // round in unsigned arithmetic.
    if (is("spaces")) return isChar ? ZtValue{std::string(std::max(column.size, 1u) - 1, ' ')} : ZtValue{};
    if (is("empty")) return isChar ? ZtValue{std::string{}} : ZtValue{};
    if (is("today")) {
        return isTemporal(column.type) ? ZtValue{withPartsOf(column.type, support::currentDateTime())} : ZtValue{};
    }
    // A text that does not parse for the column's type leaves the item null.
    return parseItemValue(column, *column.initial).value_or(ZtValue{});
}

template <class Visit>
void forEachBlob(ZtRow& row, Visit visit) {
    for (ZtItem& item : row.slots()) {
        if (item.blob()) visit(item);
    }
}

}  // namespace

// The row is not in any buffer yet. Each viewer's height is set already here, since appendRow
// derives the position from it.
RowPtr ztNewRowSlot(ZtInstance& instance) {
    RowPtr row =
        ZtRow::make(instance.table->showsCriteria ? instance : rowOwnerOf(instance), instance.table->columnCount());
    forEachViewer(instance, [&](ZtInstance& viewer) { viewer.table->view(*row).height = detailHeight(viewer); });
    return row;
}

ZtRow& appendRow(ZtInstance& instance) {
    ZtRowBuffer& buffer = instance.table->primary();
    const int32_t index = buffer.count();
    ZtRow& row = *buffer.rows.emplace_back(ztNewRowSlot(instance));
    if (index > 0) {
        forEachViewer(instance, [&](ZtInstance& viewer) {
            ZtRowView& view = viewer.table->view(row);
            // Only the first row of a band steps down. With 3 rows per band, index 3 goes one
            // height below index 2, while 1 and 2 keep the top of row 0. The sum is made in 64
            // bits and limited to the 32-bit range.
            const int64_t step = index % std::max(viewer.rowsPerDetail, 1) == 0 ? view.height : 0;
            view.y = saturate<int32_t>(viewer.table->rowTop(index - 1) + step);
        });
    }
    if (instance.nestedChild && !instance.queryMode) {
        if (ZtInstance* parent = nestedParentOf(instance)) ++parent->table->nestedRowsAdded;
    }
    return row;
}

// A row number outside the buffer appends one row at the end, whatever the number was.
void ztStoreValue(ZtInstance& instance, int32_t row, int column, const ValueView& value) {
    ZtRow* existing = instance.table->primary().at(row);
    (existing ? *existing : appendRow(instance)).slot(column) = makeItem(instance, value);
}

ZtRow& ztNewRowInitialValues(ZtInstance& instance) {
    ZtRow& row = appendRow(instance);
    row.isNew = true;
    // Rows made in query mode stay without initial values.
    if (instance.queryMode) return row;
    for (int number = 1; number <= row.columnCount(); ++number) {
        const ZtColumnDesc& column = instance.table->columns[number];
        if (column.initial && !column.isComputed()) row.slot(number) = makeItem(instance, viewOf(initialValue(column)));
    }
    return row;
}

// Marks the row modified even when the value is the same. A bad row or column is ignored.
void ztSetItemValue(ZtInstance& instance, int32_t index, int column, const ValueView& value) {
    ZtRow* row = instance.table->primary().at(index);
    if (!row || column < 1 || column > row->columnCount()) return;

    ZtItem old = std::exchange(row->slot(column), makeItem(instance, value));
    // New rows need neither an original nor the key flag.
    if (!row->isNew) {
        if (instance.table->rowSource().columns[column].key) row->keyModified = true;
        // Only the first change keeps the old value: after a, b, c the original is still a.
        if (!row->original(column)) row->keepOriginal(column, std::move(old));
    }
    row->modified = true;
}

void ztCopyRowValues(ZtInstance& target, ZtRow& targetRow, const ZtTable& source, const ZtRow& sourceRow) {
    for (int column = 1; column <= targetRow.columnCount(); ++column) {
        targetRow.slot(column) = makeItem(target, readItem(source, sourceRow, column).value());
    }
}

// The index must exist. Rows that are new, that have no update table or that hold criteria are
// destroyed on return; others go to the delete buffer.
void ztDeleteRow(ZtInstance& instance, int32_t index) {
    ZtTable& table = *instance.table;
    std::vector<RowPtr>& rows = table.primary().rows;
    // Taken out first, so that the row outlives its place in the buffer.
    RowPtr row = std::move(rows[index]);
    rows.erase(rows.begin() + index);
    ztOleBlobRenumber(instance);
    if (row->isNew || !table.updateTable || table.showsCriteria) return;

    // The delete buffer keeps the row's other values, but its blobs are released here.
    forEachBlob(*row, [](ZtItem& item) { item = {}; });
    table.deleted().rows.push_back(std::move(row));
}

void ztFreeAllRows(ZtInstance& instance, bool redraw) {
    ZtTable& table = *instance.table;
    if (instance.hasNestedReports) ztFreeNestedInstances(instance);
    for (ZtRowBuffer* buffer : {&table.contents.deleted, &table.contents.filtered, &table.contents.primary}) {
        // Releasing a blob can call its server, so the buffer is empty before the rows go.
        std::exchange(buffer->rows, {});
    }
    table.contents.groupValues.reset();
    table.contents.aggregatesStale = true;
    // No row is on view until the visible rows are calculated again.
    table.firstVisibleRow = table.lastVisibleRow = -1;

    // The occurrences of a nested child share one value file.
    if (table.diskStore && !instance.nestedChild) table.diskStore.find()->truncate();
    forgetRowLayout(instance);
    if (instance.nestedChild) ztNestedResetLayout(instance);

    if (isShownByEngine(instance)) {
        resetEmbeddedObjects(instance);
        if (redraw) {
            ztCalcVisibleRows(instance);
            ztSetCurrentCell(instance, -1, -1, false);
            ztInvalidate(instance, nullptr);
        }
    }
    // Sharing reports are refreshed last, when this one is already empty.
    ztRefreshSharers(instance);
}

void dropNestedOccurrences(ZtInstance& instance) {
    if (instance.hasNestedReports && !instance.nestedChild) ztFreeNestedInstances(instance);
}

// Covers all three buffers, and must run after any change of order, or blobs would name the wrong
// row.
void ztOleBlobRenumber(ZtInstance& instance) {
    if (instance.table->blobColumns == 0) return;
    for (const ZtBufferId id : {ZtBufferId::Primary, ZtBufferId::Delete, ZtBufferId::Filter}) {
        const ZtRowBuffer& buffer = instance.table->buffer(id);
        for (int32_t index = 0; index < buffer.count(); ++index) {
            forEachBlob(buffer[index], [&](ZtItem& item) {
                item.blob()->row = index;
                item.blob()->buffer = id;
            });
        }
    }
}

// Char text is taken as it is, without regard to the column's size. Types that are neither char,
// temporal nor numeric give nullopt.
std::optional<ZtValue> parseItemValue(const ZtColumnDesc& column, std::string_view text) {
    if (column.type == ZtColumnType::Char) return std::string{text};
    if (isTemporal(column.type)) return parseTemporal(column.type, text);
    return isNumeric(column.type) ? parseNumeric(column, text) : std::nullopt;
}

std::optional<uint32_t> truncateTo32Bits(double number, ZtColumnType type) {
    const bool isSigned = type == ZtColumnType::Long;
    // Both limits are exclusive and judge the value before its fraction is cut: for unsigned types
    // -0.5 passes and becomes 0, while -1 is refused.
    const double least = isSigned ? INT32_MIN - 1.0 : -1.0;
    const double beyond = isSigned ? INT32_MAX + 1.0 : UINT32_MAX + 1.0;
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!(number > least && number < beyond)) return std::nullopt;
    // The step through 64 bits keeps negative numbers defined: -1 becomes 0xFFFFFFFF, which the
    // Long case turns back into -1.
    return static_cast<uint32_t>(static_cast<int64_t>(number));
}

}  // namespace zentable
