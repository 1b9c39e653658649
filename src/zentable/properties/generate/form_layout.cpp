// The form layout: each column below the one before with its label beside it, in runs down to the vertical size and
// then a new run to the right.
#include <algorithm>
#include <climits>

#include "zentable/properties/generate/layouts.h"
#include "zentable/properties/generate/pieces.h"

namespace zentable::generate {
namespace {

constexpr int32_t timestampType = 18;
// The labelPosition that puts a label right of its column; every other value counts as left.
constexpr int32_t labelOnTheRight = 24;

int32_t verticalLimit(const GenContext& context) {
    // A vertical size below 1 means no limit, so all columns fall into a single run.
    return context.layout.verticalSize < 1 ? INT32_MAX : context.layout.verticalSize;
}

// A label from the database is used as it stands, without an added colon. Otherwise the last part
// of the name serves: "dbo.emp_name" is cut to "emp_name" before it is capitalised. A name without
// a dot is kept whole, because npos + 1 wraps to 0. So is a delimited name, where a dot may belong
// to the name itself.
std::string columnLabel(const DbiColumnDesc& column) {
    if (column.label) return column.label;
    const std::string_view full = support::orEmpty(column.name);
    return wordCapitalised(std::string{column.mustDelimit ? full : full.substr(full.rfind('.') + 1)}) + ":";
}

struct FormLine {
    const DbiColumnDesc* column;
    std::string label;
    Extent labelSize;
    // The taller of column and label, which sets the step to the next line; the column itself is
    // drawn with its own height.
    int32_t height;
};

// One run of the SQL layout, measured before it is written.
struct FormRun {
    std::vector<FormLine> lines;
    int32_t widest = 0;       // column
    int32_t leftLabels = 0;   // widest label on the left
    int32_t rightLabels = 0;  // widest label on the right
};

// Collects the columns of one run, starting at first. Measuring ahead is necessary because the
// position of each column depends on the widest label of the run, which may belong to a later
// line.
FormRun measureRun(const GenContext& context, size_t first) {
    FormRun run;
    const int32_t limit = verticalLimit(context);
    int32_t y = context.layout.detailTopMargin;
    for (size_t index = first; index < context.columns.size(); ++index) {
        // The first column is taken whatever the limit, so that the caller moves on. The limit
        // applies to where a line starts, not where it ends: with a top of 10, steps of 90 and a
        // limit of 200, lines start at 10, 100 and 190, and the third runs past it.
        if (index > first && y >= limit) break;
        const DbiColumnDesc& column = *context.columns[index];
        FormLine line{&column, columnLabel(column), {}, catalogHeight(context, column)};
        if (line.height == 0) line.height = rowHeight(context);
        run.widest = std::max(run.widest, columnWidth(context, column));
        line.labelSize = measureText(context, line.label, false);
        int32_t& labels = column.labelPosition == labelOnTheRight ? run.rightLabels : run.leftLabels;
        labels = std::max(labels, line.labelSize.width);
        line.height = std::max(line.height, line.labelSize.height);
        y += context.layout.verticalSpread + line.height;
        run.lines.push_back(std::move(line));
    }
    return run;
}

}  // namespace

bool writeFormSql(GenContext& context) {
    if (!writeTableFromSql(context)) return false;
    // Must come before any text is measured or any run is built, since the sizes rest on these
    // fonts.
    measureFonts(context, true);
    const GenLayout& layout = context.layout;
    int32_t x = layout.leftMargin, tab = 10, bottom = 0;
    for (int32_t row = 1; row <= context.settings.rowsPerDetail; ++row) {
        // Ids restart for each repeated row, as the copies show the same columns, while the tab
        // order runs on through all of them.
        int32_t id = 1;
        for (size_t first = 0; first < context.columns.size();) {
            const FormRun run = measureRun(context, first);
            int32_t y = layout.detailTopMargin;
            for (const FormLine& line : run.lines) {
                const DbiColumnDesc& column = *line.column;
                const bool right = column.labelPosition == labelOnTheRight;
                if (!line.label.empty()) {
                    context << "\r\ntext(band=detail text=\"" << escaped(line.label) << "\" ";
                    // A right label stands beyond the left labels and the widest column. With x 0,
                    // left labels 200, spread 20 and widest 300, the column starts at 210 and the
                    // label at 540.
                    writeGeometry(context, right ? x + 2 * layout.horizontalSpread + run.widest + run.leftLabels : x, y,
                                  line.labelSize.height, right ? run.rightLabels : run.leftLabels);
                    writeTextAttributes(context);
                    writeName(context, column, {.text = true, .row = 0, .index = id});
                    context << ")";
                }
                const int32_t height =
                    catalogHeight(context, column) != 0 ? catalogHeight(context, column) : rowHeight(context);
                context.put("\r\ncolumn(band=detail id=%d ", id);
                writeGeometry(context, x + layout.horizontalSpread / 2 + run.leftLabels, y, height,
                              columnWidth(context, column));
                // A column the user cannot sensibly fill in, an identity or a timestamp, gets no
                // place in the tab order, nor does any column when the table is not updatable.
                if (context.updatable && !column.isIdentity && column.dataType != timestampType) {
                    context.put("tabsequence=%d ", tab);
                    tab += 10;
                }
                if (column.isBitmap) context << "bitmapname=yes ";
                if (column.format) writeFormat(context, column.format);
                const bool edits = writeColumnEditing(context, column);
                context.put("alignment=\"%d\" ", alignmentCode(column.justification));
                writeColumnAttributes(context, &column, edits);
                writeName(context, column, {.row = 0, .index = id});
                context << ")";
                y += layout.verticalSpread + line.height;
                ++id;
            }
            x += layout.horizontalSpread + run.widest + run.rightLabels + run.leftLabels;
            // Runs differ in depth, so the deepest one over all runs and rows sets the height of
            // the detail band.
            bottom = std::max(bottom, y);
            first += run.lines.size();
        }
        x += layout.leftMargin;
    }
    context.put("\r\ndetail(height=%d)", layout.detailBottomMargin + bottom);
    return true;
}

bool writeFormDesc(GenContext& context) {
    if (!writeTableFromDesc(context)) return false;
    measureFonts(context, true);
    // A nested report needs no more than the table here; no detail band is written.
    if (context.style == GenStyle::Nested) return true;
    const GenLayout& layout = context.layout;
    const int32_t separator = measureText(context, ": ", true).width;
    const int32_t r = rowHeight(context);
    const int32_t limit = verticalLimit(context);
    const size_t count = context.entryCount();

    // The widest column and label from each entry to the end, which every run measures.
    std::vector<int32_t> widestColumn(count + 1), widestLabel(count + 1);
    std::vector<std::string> labels(count);
    std::vector<Extent> nameSizes(count);
    // Goes backwards so that each slot holds the maximum from its entry to the end: widths 100,
    // 300, 200 give 300, 300, 200. The extra slot at count stays 0 and ends the chain. A run may
    // therefore be wider than its own entries need.
    for (size_t index = count; index-- > 0;) {
        const ZtGenDescColumn& entry = context.entry(index);
        const std::string name = entryName(entry);
        labels[index] = entry.heading ? std::string{entry.heading} : wordCapitalised(name) + ":";
        nameSizes[index] = measureText(context, name, true);
        const int32_t label = measureText(context, entry.heading ? entry.heading : name, true).width + separator;
        widestColumn[index] = std::max(widestColumn[index + 1], entryWidth(context, entry));
        widestLabel[index] = std::max(widestLabel[index + 1], label);
    }

    int32_t x = layout.leftMargin, tab = 10, bottom = 0;
    for (int32_t row = 1; row <= context.settings.rowsPerDetail; ++row) {
        int32_t id = 1;
        for (size_t first = 0; first < count;) {
            const int32_t labelWidth = widestLabel[first];
            int32_t y = layout.detailTopMargin;
            size_t index = first;
            // As in measureRun, the first entry is taken regardless of the limit; without that, a
            // top margin at or past the limit would loop forever.
            for (; index < count && (index == first || y < limit); ++index) {
                const ZtGenDescColumn& entry = context.entry(index);
                const std::string name = objectName(context, entry);
                context << "\r\ntext(band=detail text=\"" << escaped(labels[index]) << "\" ";
                writeGeometry(context, x, y, nameSizes[index].height, labelWidth);
                writeTextAttributes(context);
                // Repeated rows need a row number to keep the label names apart: emp_t_1, emp_t_2.
                if (context.rowsRepeat()) {
                    context.put(" name=%s_t_%d)", name.c_str(), row);
                } else {
                    context << " name=" << name << "_t)";
                }
                const int alignment = entry.type == 2 ? 1 : 0;
                if (entry.expression) {
                    context << "\r\ncompute(band=detail expression = \"" << entry.expression << "\" ";
                    writeGeometry(context, x + layout.horizontalSpread + labelWidth, y, r, entryWidth(context, entry));
                    context.put("alignment=\"%d\" ", alignment);
                    writeTotalAttributes(context);
                    writeSourceColumnLook(context);
                    context << " name=" << name << " )";
                } else {
                    // Computed entries use up no id, so a column, a compute and a column get the
                    // ids 1, none and 2.
                    context.put("\r\ncolumn(band=detail id=%d ", id++);
                    writeGeometry(context, x + layout.horizontalSpread + labelWidth, y, r, entryWidth(context, entry));
                    if (!context.reportOnly) {
                        context.put("tabsequence=%d ", tab);
                        tab += 10;
                    }
                    context.put("alignment=\"%d\" ", alignment);
                    writeColumnAttributes(context, nullptr);
                    context << ")";
                }
                // Each line steps by the row height alone; unlike in the SQL layout, a taller
                // label does not stretch it.
                y += layout.verticalSpread + r;
            }
            x += layout.horizontalSpread + widestColumn[first] + labelWidth;
            bottom = std::max(bottom, y);
            first = index;
        }
        x += layout.leftMargin;
    }
    context.put("\r\ndetail(height=%d)", layout.detailBottomMargin + bottom);
    return true;
}

}  // namespace zentable::generate
