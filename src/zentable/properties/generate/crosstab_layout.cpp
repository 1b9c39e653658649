// The report that shows a crosstab: the tabular layout of its columns, a group per row level with its totals, the
// grand totals, and the objects of a rebuilt crosstab that keep the look of those they replace.
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "zentable/model/instance.h"
#include "zentable/properties/generate/layouts.h"
#include "zentable/properties/generate/pieces.h"

namespace zentable::generate {
namespace {

// Measured in place of the real total labels, to give the column that holds them a least width:
// the first entry in writeCrosstabColumn, the last one in writeCrosstabCompute.
constexpr std::string_view widestTotal = "GrandWWWTotal";

// Leaves the object's bracket open, so that the caller can add the expression and the look before
// closing it.
void writeTotalGeometry(GenContext& context, int32_t x, int32_t y, int32_t height, int32_t width) {
    writeGeometry(context, x, y, height, width);
    context << "alignment=\"1\" ";
}

// Reads the whole number at the start of a width text and ignores what follows it, so "240 abc"
// gives 240. Null, and a text that does not begin with a number, give 0. The copy of at most 30
// characters supplies the end mark that strtol needs.
long firstNumber(const char* text) {
    if (!text) return 0;
    return std::strtol(std::string{std::string_view{text}.substr(0, 30)}.c_str(), nullptr, 10);
}

// The widest of the texts in the description's text font, in report units.
int32_t measuredWidth(const GenContext& context, std::initializer_list<std::string_view> texts) {
    const support::WindowDc screen{nullptr};
    // Declared after the device context, so it is destroyed before it; keep the two in this order.
    const support::Selected selected{screen, context.textFontHandle};
    int32_t widest = 0;
    for (const std::string_view text : texts) {
        SIZE size{};
        GetTextExtentPoint32A(screen, text.data(), static_cast<int>(text.size()), &size);
        // The extent is in pixels and is converted before the comparison, since callers compare
        // the result with widths in report units. An empty list gives 0.
        widest = std::max(widest, pixelsToUnitsX(context, size.cx));
    }
    return widest;
}

// A position the earlier object had, or the layout's own.
std::string positionText(const char* text, int32_t own) { return text ? escaped(text) : std::to_string(own); }

// A null text leaves the attribute out altogether, while an empty one is still written as an empty
// value.
void writeText(GenContext& context, const char* name, const char* text) {
    if (text) context << name << "=\"" << escaped(text) << "\" ";
}

// The low byte of the flags picks one kind of edit style, and the high bits are options whose
// meaning depends on that kind. Flags of 0x80000001 give an edit with upper case, while 0x80000002
// give a sorted drop-down list. When none of the tested kind bits is set, nothing is written.
void writeCrosstabEditStyle(GenContext& context, const ZtColumnInfo& info) {
    const uint32_t flags = info.editStyle;
    const auto on = [flags](int number) { return (flags >> number) & 1u; };
    const uint32_t kind = flags & 0xFF;
    // The kinds are tested in a fixed order and the first match wins, so a byte with several bits
    // set still yields one style.
    if (kind & 1) {
        context.put("edit.limit=%d ", info.limit);
        // Bit 31 outranks bit 30 when both are set; with neither, the case is written as any.
        context << (on(31) ? "edit.case=upper " : on(30) ? "edit.case=lower " : "edit.case=any ");
        if (info.editFormat) context << "edit.format=\"" << escaped(info.editFormat) << "\" ";
        context << "edit.focusrectangle=no edit.autoselect=no ";
        if (on(28)) context << "edit.password=yes ";
        if (on(19)) context << "edit.required=yes ";
        if (on(20)) context << "edit.nilisnull=yes ";
        if (on(27)) context << "edit.autohscroll=yes ";
        if (on(26)) context << "edit.autovscroll=yes ";
        if (on(25)) context << "edit.hscrollbar=yes ";
        if (on(24)) context << "edit.vscrollbar=yes ";
        if (on(21)) context << "edit.displayonly=yes ";
        if (on(23)) context << "edit.codetable=yes ";
        if (on(22)) context << "edit.validatecode=yes ";
    } else if (kind & 2) {
        context.put("ddlb.limit=%d ", info.limit);
        if (on(31)) context << "ddlb.sorted=yes ";
        context << (on(30) ? "ddlb.allowedit=yes " : "ddlb.allowedit=no ");
        // The case sits in bits 25 and 24 here, not in 31 and 30 as for a plain edit, so the tests
        // cannot be shared between the branches.
        context << (on(25) ? "ddlb.case=upper " : on(24) ? "ddlb.case=lower " : "ddlb.case=any ");
        if (on(22)) context << "ddlb.required=yes ";
        if (on(23)) context << "ddlb.nilisnull=yes ";
        if (on(29)) context << "ddlb.autohscroll=yes ";
        if (on(28)) context << "ddlb.vscrollbar=yes ";
        if (on(27)) context << "ddlb.showlist=yes ";
        if (on(26)) context << "ddlb.useasborder=yes ";
    } else if (kind & 4) {
        // A check box keeps what the column already has.
    } else if (kind & 16) {
        // A name that is no bare word is left out; the drop-down goes without it until the host gives one.
        writeIdentifier(context, "ddzt.name", info.dropDownName);
        writeIdentifier(context, "ddzt.displaycolumn", info.displayColumn);
        writeIdentifier(context, "ddzt.datacolumn", info.dataColumn);
        context.put("ddzt.percentwidth=%d ddzt.limit=%d ", info.percentWidth, info.limit);
        context << (on(31) ? "ddzt.allowedit=yes " : "ddzt.allowedit=no ");
        context << (on(21) ? "ddzt.useasborder=yes " : "ddzt.useasborder=no ");
        context << (on(27) ? "ddzt.case=upper " : on(26) ? "ddzt.case=lower " : "ddzt.case=any ");
        if (on(22)) context << "ddzt.required=yes ";
        if (on(23)) context << "ddzt.nilisnull=yes ";
        if (on(30)) context << "ddzt.autohscroll=yes ";
        if (on(24)) context << "ddzt.hsplitscroll=yes ";
        if (on(25)) context << "ddzt.hscrollbar=yes ";
        if (on(29)) context << "ddzt.vscrollbar=yes ";
        if (on(28)) context << "ddzt.showlist=yes ";
    } else if (kind & 8) {
        // The limit field carries the number of button columns for this kind, not a length of
        // text.
        context.put("radiobuttons.columns=%d ", info.limit);
        if (on(31)) context << "radiobuttons.lefttext=yes ";
        context << (on(29) ? "radiobuttons.scale=yes " : "radiobuttons.scale=no ");
        context << (on(30) ? "radiobuttons.3d=yes " : "radiobuttons.3d=no ");
    } else if (kind & 32) {
        if (on(31)) context << "editmask.required=yes ";
        if (on(30)) context << "editmask.autoskip=yes ";
        if (on(28)) context << "editmask.readonly=yes ";
        if (on(27)) context << "editmask.codetable=yes ";
        if (on(29)) context << "editmask.spin=yes ";
        // The mask is written even when there is none, as a single blank, unlike edit.format
        // above, which is left out.
        context << "editmask.mask=\"" << (info.editFormat ? escaped(info.editFormat) : " ") << "\" ";
        // For an edit mask the display column field holds the spin range, and the limit field
        // holds the spin increment, which is written only when bit 29 turns spinning on.
        if (info.displayColumn) context << "editmask.spinrange=\"" << escaped(info.displayColumn) << "\" ";
        if (on(29)) context.put("editmask.spinincr=%d ", info.limit);
        context << "editmask.focusrectangle=no ";
    }
}

void writeLookTexts(GenContext& context, const char* border, const char* alignment, const char* color,
                    const ZtGenBackground& background) {
    writeText(context, "border", border);
    writeText(context, "alignment", alignment);
    writeText(context, "color", color);
    writeText(context, "background.mode", background.mode);
    writeText(context, "background.color", background.color);
}

// The font of the group and grand totals.
void writeTotalFont(GenContext& context) {
    // The text font comes first, then the column font. Only when the description names neither do
    // the measured default attributes apply, so a total has a font in each case.
    if (context.source && context.source->textFont) {
        writeDescFont(context, *context.source->textFont, true);
    } else if (context.source && context.source->columnFont) {
        writeDescFont(context, *context.source->columnFont, true);
    } else {
        writeTotalAttributes(context);
    }
}

// The look of a value's total: the earlier object's, or the description's.
void writeValueLook(GenContext& context, const ZtGenDescColumn& entry, bool summary) {
    // The look of an earlier object replaces the description's as a whole: this branch returns
    // before the source's fonts and colours are considered, and the two are not mixed.
    if (entry.crosstab && entry.crosstab->attributes) {
        const void* record = entry.crosstab->attributes;
        // The attributes pointer is untyped, and whether the entry has an expression decides which
        // record it points to. Both references below are bound to the same address, but only the
        // one that matches is read; reading the other would interpret the record with the wrong
        // layout.
        const bool computed = entry.expression != nullptr;
        const auto& column = *static_cast<const ZtColumnInfo*>(record);
        const auto& compute = *static_cast<const ZtComputeInfo*>(record);
        writeDescFont(context, computed ? compute.font : column.font, true);
        writeDescBackground(context, computed ? &compute.background : &column.background);
        writeFormat(context, computed ? compute.format : column.format);
        writeDescAlignment(context, computed ? compute.alignment : column.alignment);
        writeDescColor(context, computed ? compute.color : column.color);
        writeDescBorder(context, computed ? compute.border : column.border);
        return;
    }
    if (context.source && context.source->columnFont) {
        writeDescFont(context, *context.source->columnFont, true);
    } else {
        writeTotalAttributes(context);
    }
    writeSourceColumnLook(context, summary);
}

// A total is as wide as its column, which without a width or a length takes eight characters, and as its heading.
int32_t totalWidth(const GenContext& context, const ZtGenDescColumn& entry) {
    int32_t width = entryWidth(context, entry);
    // Replaces the width found above when the entry states neither width nor length. With
    // characters of 7 pixels that is 56 pixels turned into report units, cut to the maximum column
    // width.
    if (entry.width == 0 && entry.length == 0)
        width = std::min(pixelsToUnitsX(context, 8 * context.columnMetrics.characterWidth), context.maximumColumnWidth);
    // The heading, or the name when there is no heading, is measured in the text font, and may
    // push the width past the maximum column width.
    return std::max(width, measureText(context, entry.heading ? entry.heading : entryName(entry), false).width);
}

// Matches the whole word in lower case. The result is a string literal, so it stays valid after
// the computation's text is gone; null means that the value gets no total.
const char* totalFunction(std::string_view computation) {
    for (const char* function : {"sum", "max", "min", "count", "avg"})
        if (computation == function) return function;
    return nullptr;
}

// The place in the computations of the VALUES entry that a crosstab's subtotal or grand total adds up, which its
// expression names first ("crosstabsum(2, ..."); none for any other entry.
std::optional<size_t> totalledValue(const ZtGenDescColumn& entry) {
    constexpr std::string_view prefix = "crosstab";
    const std::string_view expression = entry.expression ? entry.expression : "";
    if (!expression.starts_with(prefix)) return std::nullopt;
    const size_t open = expression.find('(');
    if (open == std::string_view::npos) return std::nullopt;
    size_t value = 0;
    // The digits must follow the bracket directly, since from_chars skips no blanks:
    // "crosstabsum(2, ..." gives index 1, while "crosstabsum( 2" gives none.
    const char* digits = expression.data() + open + 1;
    const auto [end, error] = std::from_chars(digits, expression.data() + expression.size(), value);
    // Zero is refused because the places count from 1, and subtracting 1 from an unsigned zero
    // would wrap round to a huge index.
    if (error != std::errc{} || end == digits || value == 0) return std::nullopt;
    return value - 1;
}

// Where the totals of a column stand, in report units.
struct TotalBox {
    int32_t x, y, height, width;
};

// The totals of one value column by the function of its value: in the trailer of group `group` unless that is 0, and
// in the summary when `summary` is set. A count is totalled as a sum.
void writeValueTotals(GenContext& context, const ZtGenDescColumn& entry, const std::string& name,
                      std::string_view function, int32_t group, bool summary, const TotalBox& box) {
    // The column already holds a count in each row, so its total has to add these up; counting
    // again would give the number of rows instead.
    const bool count = function == "count";
    if (group > 0) {
        context.put("\r\ncompute(band=trailer.%d ", group);
        writeTotalGeometry(context, box.x, box.y, box.height, box.width);
        if (count) {
            context.put("expression=\"sum(%s for group %d )\" ", name.c_str(), group);
        } else {
            // A string_view need not end in a null character, so it is copied for the %s; the
            // temporary lives until the call to put returns.
            context.put("expression=\"%s(%s for group %d)\" ", std::string{function}.c_str(), name.c_str(), group);
        }
        writeValueLook(context, entry, false);
        context << ")";
    }
    if (summary) {
        context << "\r\ncompute(band=summary ";
        writeTotalGeometry(context, box.x, box.y, box.height, box.width);
        if (count) {
            context.put("expression=\"sum(%s for all )\" ", name.c_str());
        } else {
            context.put("expression=\"%s(%s for all )\" ", std::string{function}.c_str(), name.c_str());
        }
        writeValueLook(context, entry, true);
        context << ")";
    }
}

}  // namespace

// Writes the inside of a column object: the caller has opened the bracket, and this closes it. The
// entry must have crosstab attributes that point to a ZtColumnInfo. Returns the width really used,
// which can exceed the earlier object's, so that the caller can place what comes next.
int32_t writeCrosstabColumn(GenContext& context, size_t entryIndex, int32_t id, int32_t x) {
    const ZtGenDescColumn& entry = context.entry(entryIndex);
    const auto& info = *static_cast<const ZtColumnInfo*>(entry.crosstab->attributes);
    int32_t width = static_cast<int32_t>(firstNumber(info.width));
    // The first column also shows the total labels, so it must have room for them even if the
    // earlier object was narrower.
    if (entryIndex == 0) width = std::max(width, measuredWidth(context, {widestTotal}));
    if (entry.heading) width = std::max(width, measuredWidth(context, {entry.heading}));
    const int32_t height =
        context.source && context.source->columnHeight ? context.source->columnHeight : rowHeight(context);
    context.put("id=%d x=\"%d\" ", id, x);
    // The earlier object's y and height are kept as texts, escaped but not parsed, so that they
    // may be more than plain numbers. The width is parsed, because it may have to grow.
    context << "y=\"" << positionText(info.y, context.layout.detailTopMargin) << "\" height=\""
            << positionText(info.height, height) << "\" ";
    context.put("width=\"%d\" ", width);
    writeFormat(context, info.format);
    writeCrosstabEditStyle(context, info);
    writeDescFont(context, info.font, false);
    writeLookTexts(context, info.border, info.alignment, info.color, info.background);
    context << " name=" << objectName(context, entry) << " )";
    return width;
}

// The counterpart of writeCrosstabColumn for a computed entry, whose attributes must point to a
// ZtComputeInfo. The width passed in is a lower bound: 300 with an earlier width of "420" gives at
// least 420. It likewise closes the object that the caller opened and returns the final width.
int32_t writeCrosstabCompute(GenContext& context, size_t entryIndex, int32_t x, int32_t width, bool bold) {
    const ZtGenDescColumn& entry = context.entry(entryIndex);
    const auto& info = *static_cast<const ZtComputeInfo*>(entry.crosstab->attributes);
    width = std::max(width, static_cast<int32_t>(firstNumber(info.width)));
    // Here it is the last entry, not the first, that must have room for the total labels.
    if (entryIndex + 1 == context.entryCount()) width = std::max(width, measuredWidth(context, {widestTotal}));
    if (entry.heading) width = std::max(width, measuredWidth(context, {entry.heading}));
    const int32_t height =
        context.source && context.source->columnHeight ? context.source->columnHeight : rowHeight(context);
    context.put("x=\"%d\" ", x);
    context << "y=\"" << positionText(info.y, context.layout.detailTopMargin) << "\" height=\""
            << positionText(info.height, height) << "\" ";
    context.put(" width= \"%d\" ", width);
    writeFormat(context, info.format);
    writeDescFont(context, info.font, bold);
    writeLookTexts(context, info.border, info.alignment, info.color, info.background);
    context << " name=" << objectName(context, entry) << " )";
    return width;
}

bool writeCrosstabDesc(GenContext& context) {
    // The tabular layout goes first, as it writes the table and the columns that the totals below
    // refer to by name. Its failure ends the whole definition.
    if (!writeTabularDesc(context)) return false;
    const GenCrosstab& crosstab = context.crosstab;
    // Without a first computation there is nothing to total. That still counts as success, and the
    // report has no summary or groups from here.
    if (crosstab.computations.empty() || crosstab.computations.front().empty()) return true;

    const GenLayout& layout = context.layout;
    const ZtGenSource* source = context.source;
    // The larger of the two heights that the description gives, or 0 when it gives neither; each
    // use below then falls back on measured text.
    const int32_t known = source ? std::max(int32_t{source->columnHeight}, int32_t{source->textHeight}) : 0;
    const int32_t tl = textLineHeight(context);
    const ZtInstance* report = source ? source->report : nullptr;
    // The summary height of the earlier report wins if it is more than 1. Otherwise the band is
    // one and a half times the known height or the text line, in whole numbers: 75 gives 112.
    context.put("\r\nsummary(height=%d)", report && report->summary.height > 1 ? report->summary.height
                                          : known != 0                         ? known * 3 / 2
                                                                               : tl * 3 / 2);
    const auto count = static_cast<int32_t>(context.entryCount());
    // Clamped to the number of entries, because each level is used as an index into them. With 0
    // levels the loop does not run, and the summary band stays without totals.
    const int32_t levels = std::clamp(crosstab.rowCount, 0, count);
    const int32_t height = known != 0 ? known : rowHeight(context);
    for (int32_t level = 0; level < levels; ++level) {
        // The innermost row level gets no group, since each of its values would head just one row.
        // Three row levels thus make groups 1 and 2, and a single one makes none but still gets
        // the grand totals.
        const bool grouped = level < levels - 1;
        if (grouped) {
            context.put("\r\ngroup(level=%d header.height=1 trailer.height=%d  by=(", level + 1,
                        (known != 0 ? known : tl) * 3 / 2);
            context << " \"" << objectName(context, context.entry(static_cast<size_t>(level))) << "\"))";
        }
        // The position and the value index start afresh for each level, as every pass walks all
        // entries from the left.
        int32_t x = layout.leftMargin;
        size_t valueIndex = 0;
        for (int32_t j = 0; j < count; ++j) {
            const ZtGenDescColumn& entry = context.entry(static_cast<size_t>(j));
            const std::string name = objectName(context, entry);
            const int32_t width = totalWidth(context, entry);
            if (j == level && grouped) {
                context.put("\r\ncompute(band=trailer.%d ", level + 1);
                writeTotalGeometry(context, x, layout.detailTopMargin, height, width);
                // The tildes escape quotes inside the quoted expression. For a column named
                // region, the text written is region + ~" Total~", which shows the group's value
                // followed by the word.
                context << "expression=\"" << name << " + ~\" Total~\"\" ";
                writeTotalFont(context);
                if (source) {
                    writeDescBackground(context, source->columnBackground);
                    writeDescColor(context, source->columnColor);
                }
                context << ")";
            }
            // Written in the first pass and under the first entry alone; otherwise each level
            // would repeat the label in the summary.
            if (j == 0 && level == 0) {
                context << "\r\ncompute(band=summary ";
                writeTotalGeometry(context, x, layout.detailTopMargin, height, width);
                context << "expression=\"~\"Grand Total~\"\"";
                writeTotalFont(context);
                if (source) {
                    writeDescBackground(context,
                                        source->textBackground ? source->textBackground : source->columnBackground);
                    writeDescColor(context, source->textColor ? source->textColor : source->columnColor);
                }
                context << ")";
            }
            if (j >= levels) {
                // A subtotal or grand total takes the function of the value that it adds up, and is not counted
                // among the value columns: a value that is no aggregate has none, so counting them would move the
                // functions of the later value columns onto other columns.
                const std::optional<size_t> totalled = totalledValue(entry);
                // A subtotal points at its own value's computation; any other entry takes the next
                // in turn. The bounds check that follows covers both, as the number in an
                // expression may exceed the computations.
                const size_t place = totalled.value_or(valueIndex);
                const char* function =
                    place < crosstab.computations.size() ? totalFunction(crosstab.computations[place]) : nullptr;
                if (function) {
                    const TotalBox box{x, layout.detailTopMargin, height, width};
                    // Group 0 suppresses the trailer on the innermost level, and the summary is
                    // tied to the first pass. With three levels, the passes write group 1 and the
                    // summary, then group 2, then nothing.
                    writeValueTotals(context, entry, name, function, grouped ? level + 1 : 0, level == 0, box);
                }
                if (!totalled) ++valueIndex;
                // The value columns repeat for each crosstab column, so the index wraps: two
                // values give 0, 1, 0, 1 and so on.
                if (crosstab.valueCount > 0 && valueIndex >= static_cast<size_t>(crosstab.valueCount)) valueIndex = 0;
            }
            // Advances for entries without a total as well, so that later totals do not slide to
            // the left.
            x += layout.horizontalSpread + width;
        }
    }
    return true;
}

}  // namespace zentable::generate
