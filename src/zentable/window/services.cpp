// The exported services of a report window.
#include <zentable/items.h>
#include <zentable/window.h>

#include <algorithm>

#include "support/gdi/device.h"
#include "zentable/editing/validation.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/dialog.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/model/keywords.h"
#include "zentable/model/units.h"
#include "zentable/properties/modify/modify.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/query/required.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/rows/value_text.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/painter.h"
#include "zentable/window/print/print_state.h"

namespace zentable {

namespace {

// Null for a column that does not exist, has no object, or has one of another kind.
ColumnObject* displayObject(const ZtTable& table, int column) {
    ZtObject* object = table.hasColumn(column) ? table.columns[column].object : nullptr;
    return object ? object->as<ColumnObject>() : nullptr;
}

// The widest text or computed field that stands in the object's grid column.
int32_t widestHeading(ZtInstance& instance, ZtPaintContext& context, const ZtObject& column, int32_t rows) {
    int32_t widest = 0;
    for (ZtObject* object : objectsStackedWith(instance, column)) {
        // Expressions are evaluated for the last row to be measured, or for row 0 when there is
        // none.
        const ForRow scope{instance, std::max(rows - 1, 0)};
        std::string text;
        if (const auto* label = object->as<TextObject>()) {
            const char* shown = ztEvalAttrString(instance, label->text.get());
            text = shown ? shown : "";
        } else if (const auto* field = object->as<ComputeObject>()) {
            text = ztExprEvalText(instance, field->expression.get());
        } else {
            continue;
        }
        // The extent depends on the font in the device context, so each object's own font is
        // selected before measuring.
        ztSelectFont(instance, *object->as<TextualObject>()->font, context);
        widest = std::max<int32_t>(widest, ztTextExtent(context.dc, text).cx);
    }
    return widest;
}

// In report units.
int32_t fittingWidth(ZtInstance& instance, HDC dc, ColumnObject& object, int32_t rows, const char* extra) {
    // In pixels, like the other widths here until the return converts them.
    constexpr int32_t narrowest = 4;
    const ZtTable& table = *instance.table;
    ZtPaintContext context{dc};
    // The caller's device context gets its own font back on leaving.
    const support::SavedDc saved{dc};
    const ForRow scope{instance, 0};
    // The caller may ask for more rows than there are. With 0 or fewer, the loop is skipped and
    // only headings and the minimum count.
    rows = std::min(rows, table.rowCount());

    int32_t width = std::max(narrowest, isGridLike(instance) ? widestHeading(instance, context, object, rows) : 0);
    ztSelectFont(instance, *object.font, context);
    // The texts that the host reads with ztGetItemString: without the column's formats.
    for (int32_t row = 0; row < rows; ++row) {
        const ZtItem item = readItem(table, row, object.column);
        const std::string text = ztValueToText(instance, item.value(), table.columns[object.column].type);
        width = std::max<int32_t>(width, support::textExtent(dc, text).cx);
    }
    // Added to the widest text, not compared with it: 80 and an extra of 12 make 92.
    if (extra) width += support::textExtent(dc, extra).cx;
    return ztPixelsToUnitsX(instance, width);
}

// Measures in the printer's pixels, so the report's output resolution is exchanged for the
// printer's while fittingWidth runs. Both changed fields get their earlier values back on return,
// also after an exception.
int32_t fittingWidthOnPrinter(ZtInstance& instance, HDC printer, ColumnObject& object, int32_t rows,
                              const char* extra) {
    const Resolution resolution{GetDeviceCaps(printer, LOGPIXELSX), GetDeviceCaps(printer, LOGPIXELSY)};
    const support::Restore output{instance.metrics.output, resolution};
    const support::Restore printing{instance.printing, true};
    const int32_t width = fittingWidth(instance, printer, object, rows, extra);
    // Fonts made for the printer's resolution would have the wrong size on the screen, so the
    // caches are emptied before the earlier resolution returns.
    ztFreeGdiCaches(instance, true);
    return width;
}

// A column whose own choices include null cannot be required. That holds for a check box if one of
// its three values is the null code in upper or lower case, and for radio buttons if an entry of
// the code table is. A value that is not set does not count as null. Other styles are judged by
// their edit style alone.
bool isRequired(const ZtColumnDesc& description, const ColumnObject& column) {
    const auto standsForNull = [](const Text& value) { return value && support::equalsNoCase(*value, nullCode); };
    const ZtEditStyle style = column.editStyle;
    if (style.is(EditKind::CheckBox)) {
        return !standsForNull(column.edit.on) && !standsForNull(column.edit.off) && !standsForNull(column.edit.other);
    }
    if (style.is(EditKind::RadioButtons)) {
        const ZtCodeTable* codes = description.codeTable.find();
        // Without a code table there is no entry that could stand for null, so the column is
        // required.
        return !codes || std::ranges::none_of(codes->entries(), standsForNull, &ZtCodeTable::Entry::data);
    }
    return isRequired(style);
}

// The object that shows an item: in an n-up report, the one in the row's place across.
const ColumnObject* objectShowing(const ZtInstance& instance, DataCell item) {
    // Where an n-up report has no cell for the item, the column's own object is used, which may be
    // null.
    const std::optional<Cell> cell = instance.rowsPerDetail > 1 ? ztNupFromRow(instance, item) : std::nullopt;
    return cell ? instance.table->tabOrder[cell->tab] : displayObject(*instance.table, item.column);
}

// Searches onward from item, which is itself included. Rows count from 0 and columns from 1.
// Starting at row 2, column 3 of 4, it looks at columns 3 and 4, then at row 3 from column 1.
std::optional<DataCell> firstMissingValue(const ZtInstance& instance, const ZtRowBuffer& rows, DataCell item,
                                          bool modifiedOnly) {
    const ZtTable& table = *instance.table;
    for (; item.row < rows.count(); item = {item.row + 1, 1}) {
        // The outer loop's step also resets the column, so a skipped row does not pass its start
        // column on.
        if (modifiedOnly && !rows[item.row].modified) continue;
        for (; item.column <= table.columnCount(); ++item.column) {
            const ZtColumnDesc& description = table.columns[item.column];
            const ColumnObject* object = objectShowing(instance, item);
            // Columns that no object shows are passed over, and so are those that cannot be
            // updated when only modified rows are searched.
            if (!object || (modifiedOnly && !description.updatable) || !isRequired(description, *object)) continue;
            if (readItem(table, rows[item.row], item.column).isNull()) return item;
        }
    }
    return std::nullopt;
}

}  // namespace

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztClientToObject(HWND window, const char* name, POINT* point, int32_t row) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        if (!name || !point) return ZT_BAD_ARGUMENT;
        const ZtObject* object = instance.objectNamed(lowerName(name));
        if (!object) return ZT_NO_SUCH_OBJECT;

        // The caller's row counts from 1 and is brought into the table: of 10 rows, 0 gives the
        // first and 25 the last. An empty table gives row 0.
        const ForRow scope{instance, std::max(std::min(row, instance.table->rowCount()), 1) - 1};
        const RECT box = ztObjectRect(instance, *object);
        // Must be decided before the next line changes point->x.
        const bool rightPane = instance.view.splitPos != 0 && instance.view.splitPos <= point->x;
        point->x -= ztDocToClientX(instance, rightPane, box.left, true);
        point->y -= ztDocToClientY(instance, *object->band, box.top, true);
        return ZT_OK;
    });
}

int16_t ZTAPI ztExprDialog(HWND window, HWND owner, const char*, char** text) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        if (!text) return ZT_BAD_ARGUMENT;
        // A null string starts the dialog without text, which is allowed; only a null text pointer
        // is refused.
        Text edited = *text ? Text{*text} : std::nullopt;
        // Leaving without any text counts as cancelling, and *text then stays as it was.
        if (!ztExprDialogRun(instance, owner, nullptr, edited) || !edited) return ZT_CANCELLED;
        *text = qxstg_strdup(instance.heap, edited->c_str(), instance.pool);
        return ZT_OK;
    });
}

int16_t ZTAPI ztExprValidate(HWND window, const char* text) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        if (!text) return ZT_BAD_ARGUMENT;
        // The compiled expression serves only as a yes or no and is dropped.
        return ztExprCompileText(instance, text, ZtExprKind::Any) ? ZT_OK : ZT_FAILED;
    });
}

int16_t ZTAPI ztFitColumn(HWND window, int16_t column, int32_t rows, int32_t forPrinter, const char* extra) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        ColumnObject* object = displayObject(*instance.table, column);
        if (!object) return ZT_BAD_COLUMN;

        // If no printer context can be made, the column is measured on the window instead.
        const support::CreatedDc printer = forPrinter ? ztCreatePrinterDC(instance, false) : support::CreatedDc{};
        const int32_t width = printer ? fittingWidthOnPrinter(instance, printer, *object, rows, extra)
                                      : fittingWidth(instance, support::WindowDc{window}, *object, rows, extra);
        // Set through a property expression, such as #3.width=240 for column 3, and not by writing
        // to the object.
        modify(instance, "#" + std::to_string(column) + ".width=" + std::to_string(width));
        return ZT_OK;
    });
}

// The row and column are both input and output, counted from 1. The cell passed in is searched
// too, so to go on after a find the caller has to advance the column. One past the last column is
// accepted: with 4 columns, row 2 and column 5 start at row 3, column 1.
int16_t ZTAPI ztFindRequired(HWND window, int16_t buffer, int32_t* row, int16_t* column, char* name,
                             int32_t modifiedOnly) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        if (!row || !column || !name) return ZT_BAD_ARGUMENT;
        const ZtTable& table = *instance.table;
        // Reading and clearing in one step leaves both outputs at 0 unless something is found.
        DataCell start{std::max(std::exchange(*row, 0), 1) - 1, std::max<int>(std::exchange(*column, 0), 1)};
        if (start.column > table.columnCount()) start = {start.row + 1, 1};
        *name = '\0';

        std::optional<DataCell> found;
        // In query mode the buffer and modifiedOnly play no part.
        if (instance.queryMode) {
            found = ztQueryFindRequired(instance, start);
        } else if (buffer == ZT_BUFFER_PRIMARY || buffer == ZT_BUFFER_FILTER) {
            found = firstMissingValue(instance, table.buffer(static_cast<ZtBufferId>(buffer)), start, modifiedOnly);
        }
        // Finding nothing is a success too; the caller tells it by the row of 0. A buffer other
        // than the two above ends here as well.
        if (!found) return ZT_OK;
        *row = found->row + 1;
        *column = static_cast<int16_t>(found->column);
        if (const ColumnObject* object = objectShowing(instance, *found)) std::strcpy(name, object->name.c_str());
        return ZT_OK;
    });
}

int16_t ZTAPI ztSetDetailHeight(HWND window, int32_t first, int32_t last, int32_t height) {
    return onReport(window, [&](ZtInstance& instance) -> int {
        ZtTable& table = *instance.table;
        // Rows count from 1. A last row beyond the end is accepted and cut by the loop: of 10
        // rows, 3 to 20 sets indexes 2 to 9. Automatic heights are refused.
        if (instance.detail.autoHeight || first < 1 || first > table.rowCount() || last < first) return ZT_BAD_ARGUMENT;

        table.settleEvenRows();
        instance.rowHeightsSet = true;
        const int32_t pixels = ztUnitsToPixelsY(instance, height);
        for (int32_t row = first - 1; row < std::min(last, table.rowCount()); ++row) {
            // The row's own height is kept in report units and the one used for layout in pixels.
            // A negative height is stored as zero in both.
            table.view(row).makeExtras().ownHeight = pixels < 0 ? ztPixelsToUnitsY(instance, 0) : height;
            table.view(row).height = std::max(pixels, 0);
        }
        // The detail area is no longer cut to whole rows.
        ztPlaceBands(instance, instance.view.clientWidth, instance.view.clientHeight);
        relayout(instance);
        // Setting the same cell again has to follow the new layout, as its row may have moved.
        ztSetCurrentCell(instance, table.currentRow, table.currentTab, true);
        repaintNow(instance);
        return ZT_OK;
    });
}

int16_t ZTAPI ztStorageDump(HWND window, const char* fileName) {
    return onReport(window, [&](ZtInstance& instance) {
        qxstg_write_debug(instance.heap, 0, fileName);
        return ZT_OK;
    });
}

void ZTAPI ztEventPaintOcx(ZtInstance* report, HDC dc) {
    // The caller holds a pointer and not a window handle, so it is checked before report->window
    // is read. A report that is gone paints nothing.
    if (!liveInstance(report)) return;
    onReport(report->window, [&](ZtInstance& instance) {
        ztPaintWindow(instance, dc);
        return ZT_OK;
    });
}
