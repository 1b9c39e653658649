// The group layout: a printable report with a title, the date, two rules and the headings in its header, a group on
// the chosen columns, totals of the numeric columns and page numbers in the footer.
#include <algorithm>

#include "resources/generate_ids.h"
#include "zentable/model/messages.h"
#include "zentable/properties/generate/layouts.h"
#include "zentable/properties/generate/pieces.h"

namespace zentable::generate {
namespace {

// One column as the group layout sees it, from either path.
struct GroupColumn {
    // One of these two pointers is set: described by sqlColumns, entry by descColumns. The writers
    // test them to tell the paths apart. Both point at data that belongs to others and must
    // outlive this list.
    const DbiColumnDesc* described = nullptr;
    const ZtGenDescColumn* entry = nullptr;
    std::string name;  // as the expressions and the BY list use it
    std::string heading;
    bool grouped = false;
    bool numeric = false;
    int32_t width = 0;
    int32_t height = 0;
};

// The number counts from 1, like the numbers in the style's group list, so callers with an index
// from 0 add 1.
bool isGrouped(const GenContext& context, int32_t number) {
    return std::ranges::find(context.groups.columns, number) != context.groups.columns.end();
}

std::vector<GroupColumn> sqlColumns(const GenContext& context, int32_t detailHeight) {
    std::vector<GroupColumn> columns;
    int32_t number = 1;
    for (const DbiColumnDesc* column : context.columns) {
        GroupColumn& added = columns.emplace_back();
        added.described = column;
        added.name = tableColumnName(context, number);
        added.heading = columnHeading(context, *column);
        // The number moves on here, after tableColumnName has used it. A use of it placed below
        // this line would see the next column's number.
        added.grouped = isGrouped(context, number++);
        added.numeric = isNumericType(column->dataType);
        added.width = columnWidth(context, *column);
        // A column without a height in the catalog takes the height of the detail row. If the
        // tallest column has 120, the ones without a height get 120 as well.
        added.height = catalogHeight(context, *column) != 0 ? catalogHeight(context, *column) : detailHeight;
    }
    return columns;
}

std::vector<GroupColumn> descColumns(const GenContext& context) {
    std::vector<GroupColumn> columns;
    for (size_t index = 0; index < context.entryCount(); ++index) {
        const ZtGenDescColumn& entry = context.entry(index);
        GroupColumn& added = columns.emplace_back();
        added.entry = &entry;
        added.name = objectName(context, entry);
        // The entry's name stands in only when the heading is null. An empty heading stays empty.
        added.heading = entry.heading ? entry.heading : entryName(entry);
        added.grouped = isGrouped(context, static_cast<int32_t>(index + 1));
        added.numeric = isNumericEntry(entry);
        added.width = entryWidth(context, entry);
        added.height = rowHeight(context);
    }
    return columns;
}

// The lines above the headings: those of the title plus one for the date. A title of two lines
// gives 3, no title gives 1. The date is later placed on the last of them, line t.
int32_t titleLines(const GenContext& context) { return context.title ? 2 + lineCount(*context.title) - 1 : 1; }

// Writes the object that shows the column's value: a compute for an entry with an expression,
// otherwise a column with its id. Grouped columns go to the group header, where the value appears
// once for the group, and the others to the detail band.
void writeColumn(GenContext& context, const GroupColumn& column, int32_t id, int32_t x) {
    const GenLayout& layout = context.layout;
    if (column.entry && column.entry->expression) {
        context << "\r\ncompute(band=" << (column.grouped ? "header.1" : "detail") << " expression = \""
                << column.entry->expression << "\" ";
        writeGeometry(context, x, layout.detailTopMargin, column.height, column.width);
        context.put("alignment=\"%d\" ", column.numeric ? 1 : 0);
        writeTotalAttributes(context);
        context << " name=" << column.name << " )";
        return;
    }
    context << (column.grouped ? "\r\ncolumn(band=header.1 " : "\r\ncolumn(band=detail ");
    context.put("id=%d ", id);
    writeGeometry(context, x, layout.detailTopMargin, column.height, column.width);
    if (const DbiColumnDesc* described = column.described) {
        if (described->isBitmap) context << "bitmapname=yes ";
        if (described->format) writeFormat(context, described->format);
        // The answer is kept for writeColumnAttributes below, which adds the default edit
        // attributes only when no edit style was written.
        const bool edits = writeColumnEditing(context, *described);
        context.put("alignment=\"%d\" ", alignmentCode(described->justification));
        writeColumnAttributes(context, described, edits);
        writeName(context, *described, {.row = 1, .index = id});
    } else {
        context.put("alignment=\"%d\" ", column.numeric ? 1 : 0);
        writeColumnAttributes(context, nullptr);
    }
    context << ")";
}

void writeTotals(GenContext& context, const GroupColumn& column, int32_t x) {
    // A sum needs a numeric column and a name to refer to. A grouped column is the key of its
    // group and gets no total.
    if (column.grouped || !column.numeric || column.name.empty()) return;
    // Writes two sums at the same x and width as the column, so they line up with it. For a column
    // named salary these are sum(salary for group 1) in the trailer and sum(salary for all) in the
    // summary.
    for (const bool inGroup : {true, false}) {
        context << (inGroup ? "\r\ncompute(band=trailer.1 " : "\r\ncompute(band=summary ");
        writeGeometry(context, x, context.layout.detailTopMargin, column.height, column.width);
        context << "alignment=\"1\" expression=\"sum(" << column.name
                << (inGroup ? " for group 1)\" " : " for all)\" ");
        writeTotalAttributes(context);
        if (column.described && column.described->format) writeFormat(context, column.described->format);
        context << ")";
    }
}

// Places the whole report for both paths: first the bands and their heights, then the objects
// column by column, then the rules, the title and the date. The fonts must be measured before
// this, because the heights come from the text metrics.
void writeGroupLayout(GenContext& context, std::vector<GroupColumn> columns, int32_t detailRow, int32_t groupRow,
                      int32_t headingLines) {
    const GenLayout& layout = context.layout;
    const int32_t textLine = context.textMetrics.lineHeight;
    const int32_t tl = textLineHeight(context);
    const int32_t t = titleLines(context);
    const int32_t perInch = context.pixelsPerInchY;
    // Decides whether the summary band and the group trailer get any height. The test for grouped
    // and numeric has to stay in step with the one in writeTotals, or sums would land in bands
    // without room.
    const bool totals = std::ranges::any_of(columns, [](const GroupColumn& c) { return !c.grouped && c.numeric; });

    // One and a half text lines in whole numbers: a line of 65 units gives 97.
    if (totals) context.put("\r\nsummary(height=%d)", tl * 3 / 2);
    context.put("\r\nfooter(height=%d)", tl * 3 / 2);
    const std::string page = messageText(IDS_PAGE_WORD).substr(0, 49);
    const std::string of = messageText(IDS_OF_WORD).substr(0, 49);
    // Page numbers are known only when the report runs, so the field is measured with two numbers
    // of five digits.
    const Extent pageSize = measureText(context, page + " 99999 " + of + " 99999", false);
    context << "\r\ncompute(band=footer ";
    writeGeometry(context, pixelsToUnitsX(context, 1), pixelsToUnitsY(context, 1), pageSize.height, pageSize.width);
    // With the words Page and of, the expression reads 'Page ' + page() + ' of ' + pagecount().
    context << "alignment=\"0\" expression=\"'" << escaped(page) << " ' + page() + ' " << escaped(of)
            << " ' + pagecount()\" ";
    writeTotalAttributes(context);
    context << ")";

    // Title, date and heading lines, a strip of 8/100 inch for the rules, and both margins. At 96
    // pixels an inch the strip is 7 pixels, as the division drops the rest.
    const int32_t headerHeight = pixelsToUnitsY(context, (t + headingLines) * textLine) +
                                 pixelsToUnitsY(context, perInch * 8 / 100) + layout.headerTopMargin +
                                 layout.headerBottomMargin;
    context.put("\r\nheader(height=%d)", headerHeight);
    context.put("\r\ngroup(level=1 header.height=%d trailer.height=%d newpage=%s resetpagecount=%s by=(",
                layout.headerTopMargin + layout.headerBottomMargin + groupRow,
                totals ? tl * 3 / 2 : pixelsToUnitsY(context, 0), context.groups.newPage ? "yes" : "no",
                context.groups.resetPageCount ? "yes" : "no");
    // The list keeps the order in which the groups were chosen, not the order of the columns. Each
    // number must lie between 1 and the number of columns, since it is used as an index without a
    // check. writeGroupDesc drops the others beforehand.
    for (const int32_t number : context.groups.columns) context << " \"" << escaped(columns[number - 1].name) << "\"";
    context << "))";
    context.put("\r\ndetail(height=%d)", layout.detailTopMargin + layout.detailBottomMargin + detailRow);

    const int32_t headingY =
        layout.headerTopMargin + pixelsToUnitsY(context, t * textLine) + pixelsToUnitsY(context, perInch / 16);
    int32_t x = layout.leftMargin, id = 1;
    for (GroupColumn& column : columns) {
        // A compute has no id and uses none up. For the entries a, an expression and b, the
        // columns get the ids 1 and 2.
        const bool computed = column.entry && column.entry->expression;
        writeColumn(context, column, id, x);
        writeTotals(context, column, x);
        const Extent headingSize = measureText(context, column.heading, false);
        // The wider of value and heading decides where the next column starts, so headings do not
        // overlap. With x 10, a column of 200, a heading of 300 and a spread of 20, the next x is
        // 330. The column object itself keeps its own width.
        const int32_t width = std::max(column.width, headingSize.width);
        context << "\r\ntext(band=header text=\"" << escaped(column.heading) << "\" ";
        writeGeometry(context, x, headingY, headingSize.height, width);
        if (column.described) {
            writeTextAttributes(context);
            writeName(context, *column.described, {.text = true, .row = 1, .index = id});
        } else {
            context << "name=" << column.name << "_t ";
            writeTextAttributes(context);
        }
        context << ")";
        x += layout.horizontalSpread + width;
        if (!computed) ++id;
    }

    const int32_t ruleHeight = pixelsToUnitsY(context, perInch * 5 / 100);
    // The rules are written after the loop because x is by then the full width of the columns,
    // including the last spread. The first rule lies under the date line. The second ends one
    // pixel above the bottom of the header.
    for (const int32_t y : {pixelsToUnitsY(context, t * textLine) + pixelsToUnitsX(context, 1),
                            headerHeight - pixelsToUnitsY(context, perInch * 5 / 100 + 1)}) {
        context.put(
            "\r\nrectangle(band=header x='%d' y='%d' height='%d' width='%d' brush.hatch='6' brush.color='0' "
            "pen.style='5' pen.width='10' pen.color='553648127' background.mode='1' "
            "background.color='553648127')",
            pixelsToUnitsX(context, 0), y, ruleHeight, x);
    }
    if (context.title) {
        const Extent titleSize = measureText(context, *context.title, false);
        context << "\r\ntext(band=header text=\"" << escaped(*context.title) << "\" ";
        writeGeometry(context, pixelsToUnitsX(context, 0), pixelsToUnitsY(context, 1), titleSize.height,
                      2 * titleSize.width);
        context << "alignment=\"0\" ";
        writeTotalAttributes(context);
        context << ")";
    }
    // The sample date only sets the size of the field. Its trailing blanks add room for longer
    // dates.
    const Extent dateSize = measureText(context, "January 16, 1992         ", false);
    context << "\r\ncompute(band=header ";
    context.put("x=\"%d\" y=\"%d\" height=\"%d\" width=\"%d\" alignment=\"0\" format='[shortdate]'",
                pixelsToUnitsX(context, 0), pixelsToUnitsY(context, (t - 1) * textLine + 1), dateSize.height,
                dateSize.width);
    context << "expression=\"today()\" ";
    writeTotalAttributes(context);
    context << ")";
}

}  // namespace

bool writeGroupSql(GenContext& context) {
    // Has to come first: it may change context.style, which the test below reads.
    if (!writeTableFromSql(context)) return false;
    // No valid group column is left: the table statement has made it a tabular report.
    if (context.style != GenStyle::Group) {
        // The table statement is already written, so only the bands and objects of the tabular
        // layout are added. Calling the full tabular writer would write the statement twice.
        writeTabularSqlObjects(context);
        return true;
    }
    // The row and line heights taken next depend on the measured fonts.
    measureFonts(context, false);
    int32_t detailRow = rowHeight(context), groupRow = textLineHeight(context), headingLines = 1;
    for (size_t index = 0; index < context.columns.size(); ++index) {
        const DbiColumnDesc& column = *context.columns[index];
        // The detail row grows to the tallest column of the whole SELECT, the group header row
        // only to the tallest grouped one.
        detailRow = std::max(detailRow, catalogHeight(context, column));
        if (isGrouped(context, static_cast<int32_t>(index + 1)))
            groupRow = std::max(groupRow, catalogHeight(context, column));
        // A described heading counts its own lines. Without one the heading is taken as two lines
        // when the SELECT has several tables, and as one line otherwise.
        headingLines = std::max(headingLines, column.heading           ? lineCount(column.heading)
                                              : context.tableCount > 1 ? 2
                                                                       : 1);
    }
    writeGroupLayout(context, sqlColumns(context, detailRow), detailRow, groupRow, headingLines);
    return true;
}

bool writeGroupDesc(GenContext& context) {
    const auto count = static_cast<int32_t>(context.entryCount());
    // Numbers outside the entries are removed before anything is written. With 3 entries, the list
    // 0, 2, 5 becomes 2.
    std::erase_if(context.groups.columns, [count](int32_t number) { return number < 1 || number > count; });
    if (context.groups.columns.empty()) {
        context.style = GenStyle::Tabular;
        // The table statement is not written yet on this path, so the complete tabular writer can
        // take over.
        return writeTabularDesc(context);
    }
    if (!writeTableFromDesc(context)) return false;
    measureFonts(context, false);
    std::vector<GroupColumn> columns = descColumns(context);
    int32_t headingLines = 1;
    // Must be done before the call below moves the list away.
    for (const GroupColumn& column : columns) headingLines = std::max(headingLines, lineCount(column.heading));
    writeGroupLayout(context, std::move(columns), rowHeight(context), textLineHeight(context), headingLines);
    return true;
}

}  // namespace zentable::generate
