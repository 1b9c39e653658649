// Texts, computed fields and columns.
#include <zentable/drawing.h>

#include <algorithm>
#include <climits>
#include <string_view>

#include "support/text/multibyte.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/colors.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/rows/current_row.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/item_texts.h"
#include "zentable/window/paint/borders.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/measured_text.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

// Of the DrawText flags only the horizontal alignment is carried over, as an anchor; wrapping and
// clipping flags do not reach shDrawText. The selected font is read without a check, so callers
// must make sure that there is one, as drawBoxedText does.
void drawTurnedText(const ZtInstance& instance, ZtPaintContext& context, const char* text, const RECT& box,
                    UINT flags) {
    const uint32_t anchor = flags & DT_RIGHT    ? SH_TURN_ANCHOR_RIGHT
                            : flags & DT_CENTER ? SH_TURN_ANCHOR_CENTER
                                                : SH_TURN_ANCHOR_LEFT;
    // The call gets a copy, so the entry in the font cache stays as it is.
    LOGFONTA font = context.selected.font->logFont;
    shDrawText(context.dc, text, &box, &font, anchor | SH_TURN_ORIGIN_CENTER | SH_TURN_ORIGIN_TOP,
               context.measuringDc(instance));
}

// One line where the box has no room for a second.
UINT lineFlags(const ZtInstance& instance, const ZtFontCacheEntry& font, const RECT& box) {
    // Room for a second line begins at one and a half line heights: with a line height of 16 a box
    // 24 high may wrap (48 >= 48), one 23 high may not (46 < 48). The height is widened before it
    // is doubled, so a huge box cannot overflow.
    if (2 * int64_t{box.bottom - box.top} >= 3 * font.lineHeight) return 0;
    // DrawText honours DT_VCENTER only together with DT_SINGLELINE, so centring belongs to this
    // case alone.
    return DT_SINGLELINE | (instance.printing ? DT_VCENTER : 0);
}

// The line places the box, but the height is measured from the data of its row, which lies
// rowOffset further on.
RECT textRect(ZtInstance& instance, ZtPaintContext& context, TextualObject& object, int32_t line, bool measured) {
    RECT box = paintedRect(instance, context, object, line);
    if (measured) box.bottom = box.top + ztObjectAutoHeight(instance, object, context, line + rowOffsetOf(object));
    return box;
}

bool showsDropDownCell(ZtInstance& instance, const ColumnObject& column, ZtEditStyle style, int32_t row) {
    if (!isDropDown(style)) return false;
    const ZtTable& table = *instance.table;
    // Objects are compared by address, so of two that show the same table column only the current
    // one counts. The row is a data row here, not a line.
    const bool isCurrent = currentColumnObject(table) == &column && currentDataRow(table) == row;
    return showsArrowAlways(style) || (isCurrent && instance.hasFocus && !instance.printPreview && !instance.printing &&
                                       column.tabSequence != noTabStop && !isProtected(instance, column));
}

bool scrollsSideways(ZtEditStyle style) {
    return style.has(EditOption::AutoHScroll) || style.has(ListOption::AutoHScroll) ||
           style.has(DropDownOption::AutoHScroll);
}

// Copying lets the text outlive a local such as the masked text in shownText, but it lasts only
// until the scratch buffer is written again. Colour 0 tells selectTextColors that the text brings
// no colour of its own.
support::Formatted keep(ZtPaintContext& context, std::string_view text, COLORREF color = 0) {
    return {context.scratch.assign(text), color};
}

// The text lies in the context's scratch buffer.
support::Formatted shownText(ZtInstance& instance, ZtPaintContext& context, ColumnObject& column, ZtEditStyle style,
                             int32_t row) {
    const ZtTable& table = *instance.table;
    const ZtColumnDesc& description = table.columns[column.column];
    // The first source that applies wins, so the order matters: a translated text goes before the
    // query mode's plain text, and that before mask and display format.
    if (instance.showDefinition) return keep(context, column.name.empty() ? description.name : column.name);
    if (const auto shown = translatedItemText(instance, row, column, style)) {
        return keep(context, shown->text, shown->color);
    }
    if (instance.queryMode) return keep(context, ztItemText(instance, row, column));
    if (style.is(EditKind::EditMask)) {
        // Without a masked text the item falls through to its display format.
        if (const Text masked = maskedItemText(instance, row, column)) return keep(context, *masked);
    }
    // The buffer still has the length of the last text kept in it, so it is brought to the table's
    // item size before formatItem is given it.
    context.scratch.resize(table.itemTextSize);
    return formatItem(context.scratch, readItem(table, row, column.column), description.type,
                      displayMask(instance, column));
}

size_t characterCount(std::string_view text) {
    size_t count = 0;
    // A lead byte and its trail byte count as one: lead, trail, 'a' are three bytes but two
    // characters. A lead byte at the very end still counts once, and the loop stops beyond it.
    for (size_t i = 0; i < text.size(); i += support::isLeadByte(text[i]) ? 2 : 1) ++count;
    return count;
}

void paintColumnText(ZtInstance& instance, ZtPaintContext& context, ColumnObject& column, ZtEditStyle style, RECT box) {
    const int32_t row = instance.evalRow;
    const int32_t line = row - column.rowOffset;
    support::Formatted shown = shownText(instance, context, column, style, row);
    if (style.has(EditOption::Password) && !instance.showDefinition) {
        // The characters are counted before assign overwrites the buffer that they lie in.
        shown.text = context.scratch.assign(characterCount(shown.text), '*');
    }
    selectTextColors(instance, context, column, line, shown.color);
    ztSetSelectionColors(instance, context, column);

    UINT flags = DT_NOPREFIX | (scrollsSideways(style) ? 0 : DT_WORDBREAK);
    // With querySort on, a text of row 0 that opens with a parenthesis is painted as a blank, and
    // needs no alignment.
    if (instance.queryMode && instance.querySort && row == 0 && shown.text.starts_with('(')) {
        shown.text = " ";
    } else {
        flags |= instance.showDefinition ? DT_SINGLELINE : alignmentFlags(instance, column);
    }
    flags |= lineFlags(instance, *context.selected.font, box);

    // The buttons' width comes off the box before the text is drawn, so that the text wraps and
    // aligns beside them. The line flags may be worked out earlier, as they depend on the height
    // alone.
    if (style.has(MaskOption::Spin)) {
        const bool highlighted = column.band == &instance.detail && isHighlighted(instance, line);
        box.right -= paintSpinButtons(instance, context, box, highlighted ? 0 : context.selected.backColor.value_or(0));
    }
    // An empty view may hold a null pointer, and drawBoxedText reads the first character.
    const char* text = shown.text.empty() ? "" : shown.text.data();
    if (column.bitmapName && !instance.showDefinition) return drawPictureFile(instance, context, text, box);
    drawBoxedText(instance, context, text, box, flags, column.autoHeight && !instance.showDefinition);
}

// A text at the top left of its box that fits on one line comes out of DrawText as one ExtTextOut at that corner;
// drawing it so spares DrawText's measuring of the text into lines.
bool drawOneLine(HDC dc, const char* text, const RECT& box, UINT flags) {
    constexpr UINT plain = DT_NOPREFIX | DT_WORDBREAK | DT_SINGLELINE | DT_NOCLIP;
    // Right, centred or vertically centred text does not start at the corner, and without
    // DT_NOPREFIX DrawText would turn an ampersand into an underline. ExtTextOut also follows the
    // device's text alignment, so that must be the default one.
    if ((flags & ~plain) != 0 || (flags & DT_NOPREFIX) == 0 || GetTextAlign(dc) != (TA_TOP | TA_LEFT)) return false;
    const std::string_view line{text};
    // Tabs and line breaks need DrawText's layout. The cast keeps bytes from 0x80 up from
    // comparing as negative and so as control characters.
    if (line.size() > INT_MAX ||
        std::ranges::any_of(line, [](char c) { return static_cast<unsigned char>(c) < ' '; })) {
        return false;
    }
    const auto length = static_cast<int>(line.size());
    // Only a text that may wrap has to fit: 120 pixels in a box of 100 go back to DrawText for a
    // second line, while a single line is simply clipped.
    if ((flags & DT_SINGLELINE) == 0) {
        SIZE size;
        if (!GetTextExtentPoint32A(dc, text, length, &size) || size.cx > box.right - box.left) return false;
    }
    const UINT clip = (flags & DT_NOCLIP) != 0 ? 0 : ETO_CLIPPED;
    return ExtTextOutA(dc, box.left, box.top, clip, &box, text, static_cast<UINT>(length), nullptr) != FALSE;
}

// What a device that clips shows of a text in its box: the box, unless the text may leave it, and no more than the
// row or band that it belongs to. None: all of it.
std::optional<RECT> shownArea(const ZtPaintContext& context, const RECT& box, UINT flags) {
    std::optional<RECT> shown;
    if ((flags & DT_NOCLIP) == 0) shown = box;
    RECT region{};
    if (context.clipRegion && GetRgnBox(context.clipRegion, &region) != ERROR) {
        RECT both{};
        // Where the two do not meet the result is an empty rectangle, which shows nothing; it must
        // not turn into none, which would show everything.
        if (shown) IntersectRect(&both, &*shown, &region);
        shown = shown ? both : region;
    }
    return shown;
}

// A grid draws the rule of a column over the last pixel column of its cells, where a right-aligned text ends: the
// text ends one pixel before it, so that no digit loses its right edge under the rule.
RECT besideGridRule(const ZtInstance& instance, RECT box, UINT flags) {
    // A box from 10 to 50 ends its text at 49; one without width stays as it is, so that right
    // never falls below left.
    if ((flags & DT_RIGHT) != 0 && isGridLike(instance) && ztGridLinesVisible(instance) && box.right > box.left) {
        --box.right;
    }
    return box;
}

}  // namespace

UINT alignmentFlags(ZtInstance& instance, const TextualObject& object) {
    switch (attributeInt(instance, object.alignment)) {
    case 1: return DT_RIGHT;
    case 2: return DT_CENTER;
    // This flag makes drawBoxedText use shWinDrawText where it would otherwise call DrawTextA.
    case 3: return SH_TEXT_JUSTIFY;
    default: return DT_LEFT;
    }
}

bool isHighlighted(const ZtInstance& instance, int32_t row) {
    if (instance.printing || instance.printPreview || instance.nestedChild || instance.hasNestedReports) return false;
    // The row must be known to exist before its view is read.
    return instance.table->primary().has(row) && instance.table->view(row).selected;
}

// A format's colour goes before the highlight, and the highlight before the object's own colour.
void selectTextColors(ZtInstance& instance, ZtPaintContext& context, TextualObject& object, int32_t row,
                      COLORREF formatColor) {
    ztSetBkAttrs(instance, object.background, context);
    if (formatColor != 0) return ztSetTextColor(instance, formatColor, context);
    if (object.band == &instance.detail && isHighlighted(instance, row)) {
        // An opaque background would make drawBoxedText fill the cell and cover the highlight.
        // This has to follow ztSetBkAttrs, which sets the object's own background.
        setTransparent(context, true);
        return ztSetTextColor(instance, GetSysColor(COLOR_HIGHLIGHTTEXT), context);
    }
    ztSetTextColor(instance, attributeInt(instance, object.color), context);
}

void drawBoxedText(const ZtInstance& instance, ZtPaintContext& context, const char* text, const RECT& cell, UINT flags,
                   bool ownWrapping) {
    // A column that the user closed to width 0 shows nothing; a printer's driver does not clip to an empty box.
    if ((flags & DT_NOCLIP) == 0 && IsRectEmpty(&cell)) return;
    const RECT box = besideGridRule(instance, cell, flags);
    const ZtFontCacheEntry* font = context.selected.font.get();
    // Turned text leaves before the fill below, so its cell gets no background here. Escapement is
    // in tenths of a degree: 900 is a quarter turn.
    if (font && font->logFont.lfEscapement > 0) return drawTurnedText(instance, context, text, box, flags);

    const bool opaque = context.selected.transparent == false;
    if (opaque) {
        // The whole cell is filled, not the box, which may be a pixel narrower beside a grid rule.
        // The text then goes on top transparently, and the opaque mode is put back at the end for
        // whoever draws next.
        fillWithColor(instance, context.dc, cell, context.selected.backColor.value_or(RGB(255, 255, 255)));
        setTransparent(context, true);
    }
    if (font && instance.drawingMetafile && context.refDC) {
        // A metafile cannot measure text: the screen, where the same font is selected, lays it out. Nor is a metafile
        // clipped, so the text is cut to what the screen shows of it.
        const COLORREF color = ztResolveColor(context.selected.textColor.value_or(0));
        drawMeasuredText(context.dc, context.refDC, text, box, flags, shownArea(context, box, flags), color);
    } else if (font && instance.drawingMetafile) {
        drawTurnedText(instance, context, text, box, flags);
    } else if (ownWrapping || (flags & SH_TEXT_JUSTIFY)) {
        shWinDrawText(context.dc, text, -1, &box, flags, context.clipRegion);
    } else if (*text && !drawOneLine(context.dc, text, box, flags)) {
        // DrawTextA takes a rectangle that it may write to, so it gets a copy.
        RECT area = box;
        DrawTextA(context.dc, text, -1, &area, flags);
    }
    if (opaque) setTransparent(context, false);
}

void ztPaintText(ZtInstance& instance, ZtPaintContext& context, TextObject& object) {
    const RECT box = textRect(instance, context, object, instance.evalRow, object.autoHeight);
    const BorderStyle border = borderOf(instance, object);
    // A border may reach outside the box, so the larger rectangle decides whether to paint at all,
    // and the box alone whether the text is needed.
    if (!context.needs(instance, ztBorderOutsetRect(border, box))) return;

    if (context.needs(instance, box)) {
        const UINT lines = lineFlags(instance, ztSelectFont(instance, *object.font, context), box);
        // DT_NOPREFIX is left out, unlike for columns and computed fields, so an ampersand marks
        // an underlined letter and drawOneLine passes these texts on to DrawTextA.
        UINT flags = alignmentFlags(instance, object) | (lines != 0 ? lines : DT_WORDBREAK);
        if (instance.printing && border == BorderStyle::None && !isGridLike(instance)) flags |= DT_NOCLIP;
        selectTextColors(instance, context, object, instance.evalRow);
        const char* text = ztEvalAttrString(instance, object.text.get());
        drawBoxedText(instance, context, text ? text : "", box, flags, object.autoHeight);
    }
    ztDrawBorder(instance, context, box, border);
}

void ztPaintCompute(ZtInstance& instance, ZtPaintContext& context, ComputeObject& object) {
    const bool asSource = instance.showDefinition;
    const bool measured = object.autoHeight && !asSource;
    const RECT box = textRect(instance, context, object, instance.evalRow, measured);
    const BorderStyle border = borderOf(instance, object);
    if (!context.needs(instance, ztBorderOutsetRect(border, box))) return;

    if (object.expression && context.needs(instance, box)) {
        COLORREF color = 0;
        // The evaluation may set the colour; for a source text it stays 0, and the object's usual
        // colours apply.
        const std::string text = asSource ? object.expression->source : ztExprEvalComputeText(instance, object, color);
        if (object.expression->kind == ZtExprKind::Bitmap && !asSource) {
            drawPictureFile(instance, context, text.c_str(), box);
        } else {
            UINT flags = DT_NOPREFIX | DT_WORDBREAK | alignmentFlags(instance, object);
            // An empty rectangle has no height, so lineFlags answers with a single line and the
            // source does not wrap.
            flags |= lineFlags(instance, ztSelectFont(instance, *object.font, context), asSource ? RECT{} : box);
            selectTextColors(instance, context, object, instance.evalRow, color);
            ztSetSelectionColors(instance, context, object);
            drawBoxedText(instance, context, text.c_str(), box, flags, measured);
        }
    }
    ztDrawBorder(instance, context, box, border);
}

void ztPaintColumn(ZtInstance& instance, ZtPaintContext& context, ColumnObject& column) {
    const int32_t line = instance.evalRow;
    const int32_t row = line + column.rowOffset;
    // With an offset of 2, the last two lines point past the table's end and paint nothing.
    if (!instance.table->primary().has(row) || !instance.table->hasColumn(column.column)) return;
    // From here on evalRow is the data row, so the line is handed to textRect explicitly.
    const ForRow scope{instance, row};

    const RECT box = textRect(instance, context, column, line, column.autoHeight && !instance.showDefinition);
    const ZtEditStyle style = ztCurrentEditStyleFlags(instance, row, column);
    const BorderStyle border = showsArrowAlways(style) ? BorderStyle::Box : borderOf(instance, column);
    if (!context.needs(instance, ztBorderOutsetRect(border, box))) return;

    // paintColumnText reads the selected font without a check, so it has to be selected first.
    ztSelectFont(instance, *column.font, context);
    ztDrawBorder(instance, context, box, border);
    if (border != BorderStyle::None && !context.needs(instance, box)) return;

    if (style.is(EditKind::CheckBox)) return ztPaintCheckboxItem(instance, context, row, column, box);
    if (style.is(EditKind::RadioButtons)) return ztPaintRadioButtons(instance, context, row, column, box);
    if (showsDropDownCell(instance, column, style, row))
        return ztPaintDropDownItem(instance, context, row, column, box);
    paintColumnText(instance, context, column, style, box);
}

}  // namespace zentable
