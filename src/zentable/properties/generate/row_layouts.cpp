// The layouts that place one object per column: across a row (tabular, grid, query, crosstab) or down a list
// (label, nested).
#include <zentable/dbi.h>

#include <algorithm>

#include "support/storage/pool_resource.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/properties/generate/layouts.h"
#include "zentable/properties/generate/pieces.h"

namespace zentable::generate {
namespace {

// Turns a list of columns into header and detail bands with one object per column. The tabular
// writers move x to the right after each object, while the list writers move y down. Each entry
// point writes the table first and gives up with false when that fails; after that it measures the
// fonts, since the row and text line heights are computed from metrics kept in the context. The
// Sql functions walk the catalog columns in `context.columns`. The Desc functions walk the
// description's entries, which may also be computed fields, and prefer the sizes of a source
// report where there is one.
constexpr int32_t timestampType = 18;

void writeBitmapAndFormat(GenContext& context, const DbiColumnDesc& column) {
    if (context.isQuery()) return;
    if (column.isBitmap) context << "bitmapname=yes ";
    if (column.format) writeFormat(context, column.format);
}

// The line count of the tallest heading, at least 1. A column without a usable heading counts as
// two lines when several tables are involved, because columnHeading then puts the table's name on
// a line above the column's.
int32_t headerLines(const GenContext& context) {
    int32_t lines = 1;
    for (const DbiColumnDesc* column : context.columns) {
        const int32_t own = column->heading && !context.isQuery() ? lineCount(column->heading)
                            : context.tableCount > 1              ? 2
                                                                  : 1;
        lines = std::max(lines, own);
    }
    return lines;
}

const ZtInstance* sourceReport(const GenContext& context) { return context.source ? context.source->report : nullptr; }

// A source height of 0 counts as not given and falls back to the plain row height.
int32_t sourceColumnHeight(const GenContext& context) {
    return context.source && context.source->columnHeight != 0 ? context.source->columnHeight : rowHeight(context);
}

// The look of a computed field that shows a total or an expression.
void writeComputeLook(GenContext& context, bool bold) {
    // The bold flag matters only when the source gives a column font; without one the total
    // attributes are written whatever the flag says.
    if (context.source && context.source->columnFont) {
        writeDescFont(context, *context.source->columnFont, bold);
    } else {
        writeTotalAttributes(context);
    }
    writeSourceColumnLook(context);
}

// Despite its name, `lines` is a height in pixels (line height times number of lines), and it is
// used only when there is no source report. Index 0 stands for a single, unnumbered header.
int32_t headerBandHeight(const GenContext& context, int32_t index, int32_t lines) {
    const ZtInstance* report = sourceReport(context);
    const GenLayout& layout = context.layout;
    if (!report) return layout.headerTopMargin + layout.headerBottomMargin + pixelsToUnitsY(context, lines);
    const auto* crosstab = static_cast<const ZtCrosstabDef*>(context.source->crosstab);
    // Only a source crosstab that is neither `crosstabOnly` nor dynamic has its bands looked up by
    // number; the other cases, and a number without a band, take the first header's height, so the
    // report needs at least one header.
    if (index > 0 && crosstab && !crosstab->crosstabOnly && !crosstab->dynamic)
        if (const ZtBand* band = ztHeaderBandByIndex(report->headers, index)) return band->height;
    return report->headers.front()->height;
}

}  // namespace

// Three pixels are added to the text line before the conversion to units: a line of 13 pixels
// gives a row of 16.
int32_t rowHeight(const GenContext& context) { return pixelsToUnitsY(context, context.columnMetrics.lineHeight + 3); }

int32_t textLineHeight(const GenContext& context) { return pixelsToUnitsY(context, context.textMetrics.lineHeight); }

// 0 means that the catalog gives no height, and callers then use rowHeight. Otherwise, with a
// character height of 16 and a column height of 64, 16 * 64 * 2 / 128 gives 16 pixels, which are
// then converted to units.
int32_t catalogHeight(const GenContext& context, const DbiColumnDesc& column) {
    return column.height != 0 ? pixelsToUnitsY(context, context.screenCharacterHeight * column.height * 2 / 128) : 0;
}

// Counts line feeds, so "Order\r\nDate" gives 2, an empty text still gives 1, and a trailing line
// feed adds a line.
int32_t lineCount(std::string_view text) { return 1 + static_cast<int32_t>(std::ranges::count(text, '\n')); }

// Works in place on its own copy. The string keeps its length, so the call must not lengthen or
// shorten the text.
std::string wordCapitalised(std::string text) {
    qxstg_str_wordcap(text.data());
    return text;
}

std::string columnHeading(const GenContext& context, const DbiColumnDesc& column) {
    if (column.heading && !context.isQuery()) {
        // The converted text belongs to the transaction's heap; the returned string copies it
        // before the pointer releases it.
        const support::HeapPtr<char> heading{DBI_Text2CtrlChars(context.transaction, column.heading),
                                             {context.transaction->heap}};
        return support::orEmpty(heading.get()).data();
    }
    const std::string_view full = support::orEmpty(column.name);
    // Without a dot rfind returns npos, and npos + 1 wraps to 0, which keeps the whole name;
    // "orders.order_date" becomes "order_date". A name that must be delimited is not cut, as a dot
    // may be part of it.
    std::string heading{column.mustDelimit ? full : full.substr(full.rfind('.') + 1)};
    const std::string_view table = tableOf(column);
    if (context.tableCount > 1 && !table.empty()) heading = std::string{table} + "\r\n" + heading;
    return wordCapitalised(std::move(heading));
}

// Only a null heading falls back to the capitalised name; an empty one is kept as it is.
std::string entryHeading(const ZtGenDescColumn& entry) {
    return entry.heading ? std::string{entry.heading} : wordCapitalised(entryName(entry));
}

bool writeTabularSql(GenContext& context) {
    if (!writeTableFromSql(context)) return false;
    writeTabularSqlObjects(context);
    return true;
}

void writeTabularSqlObjects(GenContext& context) {
    measureFonts(context, false);
    const GenLayout& layout = context.layout;
    const int32_t r = rowHeight(context);
    // The band must hold its tallest column. Queries ignore catalog heights, both here and for the
    // single column below, so that band and objects agree.
    int32_t detailRow = r;
    if (!context.isQuery())
        for (const DbiColumnDesc* column : context.columns)
            detailRow = std::max(detailRow, catalogHeight(context, *column));
    context.put("\r\nheader(height=%d)",
                layout.headerTopMargin + layout.headerBottomMargin +
                    pixelsToUnitsY(context, context.textMetrics.lineHeight * headerLines(context)));
    context.put("\r\ndetail(height=%d)", layout.detailTopMargin + layout.detailBottomMargin + detailRow);

    // With processing 1 or 4 the column itself grows to its heading's width. Otherwise only the
    // heading text and the step to the next column do: a column of 100 under a heading of 140,
    // with a spread of 20, stays 100 wide, but the next one starts 160 further right.
    const bool widenToHeading = context.settings.processing == 1 || context.settings.processing == 4;
    // Both run on across the repeated rows, so each repeat stands to the right of the one before
    // and continues its tab order, while `id` starts again at 1 because the same table columns are
    // shown.
    int32_t x = layout.leftMargin, tab = 10;
    for (int32_t row = 1; row <= context.settings.rowsPerDetail; ++row) {
        int32_t id = 1;
        for (const DbiColumnDesc* described : context.columns) {
            const DbiColumnDesc& column = *described;
            const std::string heading = columnHeading(context, column);
            const Extent headingSize = measureText(context, heading, false);
            context << "\r\ncolumn(band=detail ";
            const int32_t height =
                catalogHeight(context, column) != 0 && !context.isQuery() ? catalogHeight(context, column) : r;
            int32_t width = columnWidth(context, column);
            if (widenToHeading) width = std::max(width, headingSize.width);
            context.put("id=%d ", id);
            writeGeometry(context, x, layout.detailTopMargin, height, width);
            if (context.rowsRepeat()) context.put("row_in_detail=%d ", row);
            // Identity columns can be entered only in a query, and timestamps not even there.
            // Skipped columns use up no number: an identity column followed by two plain ones in
            // an updatable table gives none, 10 and 20.
            if ((context.updatable || context.isQuery()) && (!column.isIdentity || context.isQuery()) &&
                column.dataType != timestampType) {
                context.put("tabsequence=%d ", tab);
                tab += 10;
            }
            writeBitmapAndFormat(context, column);
            const bool edits = writeColumnEditing(context, column);
            context.put("alignment=\"%d\" ", context.isQuery() ? 0 : alignmentCode(column.justification));
            writeColumnAttributes(context, &column, edits);
            writeName(context, column, {.row = row - 1, .index = id});
            context << ")";

            // An empty heading writes no text object and leaves the step to the next column at the
            // column's own width.
            if (!heading.empty()) {
                width = std::max(width, headingSize.width);
                context << "\r\ntext(band=header text=\"" << escaped(heading) << "\" ";
                writeGeometry(context, x, layout.headerTopMargin, headingSize.height, width);
                // The text style is shared by all headings, so a column's own heading position (23
                // to 25) replaces the alignment just for this text; without the restore below,
                // later headings would inherit it.
                const int32_t styleAlignment = context.textStyle.alignment;
                if (column.headingPosition >= 23 && column.headingPosition <= 25)
                    context.textStyle.alignment = alignmentCode(column.headingPosition);
                writeTextAttributes(context);
                context.textStyle.alignment = styleAlignment;
                writeName(context, column, {.text = true, .row = row - 1, .index = id});
                context << ")";
            }
            x += layout.horizontalSpread + width;
            ++id;
        }
        x += layout.leftMargin;
    }
}

bool writeTabularDesc(GenContext& context) {
    if (!writeTableFromDesc(context)) return false;
    writeTabularDescObjects(context);
    return true;
}

void writeTabularDescObjects(GenContext& context) {
    measureFonts(context, false);
    const GenLayout& layout = context.layout;
    const ZtInstance* report = sourceReport(context);
    int32_t lines = 1;
    for (size_t index = 0; index < context.entryCount(); ++index)
        lines = std::max(lines, lineCount(entryHeading(context.entry(index))));
    const int32_t textLine = textLineHeight(context);
    // Several headers are numbered from 1, and each needs its own statement. Without a report each
    // gets the height of one text line plus margins; with one, the pixel argument is 0 because it
    // goes unused.
    if (layout.headers > 1) {
        for (int32_t band = 1; band <= layout.headers; ++band) {
            const int32_t height = report ? headerBandHeight(context, band, 0)
                                          : layout.headerTopMargin + textLine + layout.headerBottomMargin;
            context.put("\r\nheader[%d](height=%d)", band, height);
        }
    } else {
        context.put("\r\nheader(height=%d)",
                    report ? report->headers.front()->height
                           : headerBandHeight(context, 0, context.textMetrics.lineHeight * lines));
    }
    const int32_t r = rowHeight(context);
    context.put("\r\ndetail(height=%d)",
                report ? report->detail.height : layout.detailTopMargin + layout.detailBottomMargin + r);

    const bool widenToHeading = context.settings.processing == 1 || context.settings.processing == 4;
    const bool crosstabStyle = context.style == GenStyle::Crosstab;
    int32_t x = layout.leftMargin, tab = 10;
    for (int32_t row = 1; row <= context.settings.rowsPerDetail; ++row) {
        int32_t id = 1;
        for (size_t index = 0; index < context.entryCount(); ++index) {
            // Not const, because the widths worked out below are stored back into the description.
            ZtGenDescColumn& entry = context.description->columns[index];
            const std::string name = objectName(context, entry);
            const bool computed = entry.expression != nullptr;
            context << (computed ? "\r\ncompute(band=detail expression = \"" + std::string{entry.expression} + "\" "
                                 : std::string{"\r\ncolumn(band=detail "});
            const std::string heading = entryHeading(entry);
            const Extent headingSize = measureText(context, heading, false);
            int32_t width = entryWidth(context, entry);
            // Fills in a missing width before any widening to the heading. The clamp matters
            // because a negative width would turn into a huge unsigned number.
            if (entry.width == 0) entry.width = static_cast<uint32_t>(std::max(width, 0));
            if (widenToHeading) width = std::max(width, headingSize.width);

            // The crosstab writers produce this object themselves, and the width they return
            // replaces the one computed here, for the entry as well as for the heading and the
            // next x.
            if (entry.crosstab && entry.crosstab->attributes) {
                width = computed ? writeCrosstabCompute(context, index, x, width, entry.crosstab->bold != 0)
                                 : writeCrosstabColumn(context, index, id, x);
                entry.width = static_cast<uint32_t>(std::max(width, 0));
            } else {
                if (!computed) context.put("id=%d ", id);
                writeGeometry(context, x, layout.detailTopMargin, sourceColumnHeight(context), width);
                if (!computed) {
                    if (context.rowsRepeat()) context.put("row_in_detail=%d ", row);
                    if (!context.reportOnly && !crosstabStyle) {
                        context.put("tabsequence=%d ", tab);
                        tab += 10;
                    }
                }
                context.put("alignment=\"%d\" ", isNumericEntry(entry) ? 1 : 0);
                if (computed) {
                    writeComputeLook(context, true);
                    context << " name=" << name << " )";
                } else {
                    writeColumnAttributes(context, nullptr);
                    // Names need the row number when columns repeat, or the copies would share
                    // one: "amount" becomes amount_1 and amount_2, with headings amount_t_1 and
                    // amount_t_2.
                    if (context.rowsRepeat()) {
                        context.put("name=%s_%d )", name.c_str(), row);
                    } else {
                        context << "name=" << name << " )";
                    }
                }
            }
            // Computed fields take no id, so a column, a compute and another column give the ids 1
            // and 2.
            if (!computed) ++id;

            width = std::max(width, headingSize.width);
            // With several header bands the column headings go into the last one.
            if (layout.headers < 2) {
                context << "\r\ntext(band=header text=\"";
            } else {
                context.put("\r\ntext(band=header[%d] text=\"", layout.headers);
            }
            context << escaped(heading) << "\" ";
            const int32_t textHeight =
                context.source && context.source->textHeight != 0 ? context.source->textHeight : headingSize.height;
            writeGeometry(context, x, layout.headerTopMargin, textHeight, width);
            writeTextAttributes(context);
            if (crosstabStyle) context << " alignment=\"0\" ";
            if (context.rowsRepeat()) {
                context.put(" name=%s_t_%d)", name.c_str(), row);
            } else {
                context << " name=" << name << "_t)";
            }
            x += layout.horizontalSpread + width;
        }
        x += layout.leftMargin;
    }
}

bool writeListSql(GenContext& context) {
    if (!writeTableFromSql(context)) return false;
    measureFonts(context, true);
    const GenLayout& layout = context.layout;
    int32_t y = 0, id = 1;
    for (const DbiColumnDesc* described : context.columns) {
        const DbiColumnDesc& column = *described;
        // Unlike the tabular writer, this uses the catalog height for queries too.
        const int32_t height =
            catalogHeight(context, column) != 0 ? catalogHeight(context, column) : rowHeight(context);
        context.put("\r\ncolumn(band=detail id=%d ", id);
        writeGeometry(context, layout.leftMargin, layout.detailTopMargin + y, height, columnWidth(context, column));
        writeBitmapAndFormat(context, column);
        // Only a catalog edit style is written here, not the limit and case of a plain edit. The
        // result tells writeColumnAttributes to leave the style's flags alone.
        const bool edits = writeEditStyle(context, column.editStyle);
        context.put("alignment=\"%d\" ", alignmentCode(column.justification));
        writeColumnAttributes(context, &column, edits);
        writeName(context, column, {.index = id});
        context << ")";
        y += layout.verticalSpread + height;
        ++id;
    }
    // The band follows its objects because its height is the sum of their heights and spreads,
    // known only now: two columns of 60 with a spread of 8 give 136.
    context.put("\r\ndetail(height=%d)", y);
    return true;
}

bool writeLabelDesc(GenContext& context) {
    if (!writeTableFromDesc(context)) return false;
    measureFonts(context, true);
    const GenLayout& layout = context.layout;
    const int32_t r = rowHeight(context);
    int32_t y = 0, id = 1;
    for (size_t index = 0; index < context.entryCount(); ++index) {
        const ZtGenDescColumn& entry = context.entry(index);
        const std::string name = objectName(context, entry);
        const int32_t width = entryWidth(context, entry);
        const int alignment = entry.type == 2 ? 1 : 0;
        if (entry.expression) {
            context << "\r\ncompute(band=detail expression = \"" << entry.expression << "\" ";
            writeGeometry(context, layout.leftMargin, layout.detailTopMargin + y, r, width);
            context.put("alignment=\"%d\" ", alignment);
            // Not bold, unlike the computed fields of the tabular layout.
            writeComputeLook(context, false);
            context << " name=" << name << " )";
        } else {
            // The id advances only in this branch, so computed fields leave no gap in the
            // numbering.
            context.put("\r\ncolumn(band=detail id=%d ", id++);
            writeGeometry(context, layout.leftMargin, layout.detailTopMargin + y, r, width);
            context.put("alignment=\"%d\" ", alignment);
            writeColumnAttributes(context, nullptr);
            context << "name=" << name << " )";
        }
        y += layout.verticalSpread + r;
    }
    context.put("\r\ndetail(height=%d)", y);
    return true;
}

}  // namespace zentable::generate
