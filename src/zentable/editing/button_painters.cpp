// Drawing check boxes and radio buttons.
#include <zentable/images.h>

#include "zentable/editing/buttons.h"
#include "zentable/editing/editor_state.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/model/colors.h"
#include "zentable/window/cell_rects.h"
#include "zentable/window/grid/grid.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {

namespace {

// The colours and sizes of one item. The device is as it was when this ends.
class ButtonPainter {
public:
    ButtonPainter(ZtInstance& report, ZtPaintContext& context, int32_t row, ColumnObject& column, const RECT& cell)
        : textHeight{ztSelectFont(report, *column.font, context).lineHeight},
          instance{report},
          dc{context.dc},
          layout{report, column.editStyle, textHeight} {
        const int32_t line = row - column.rowOffset;
        selectTextColors(instance, context, column, line);
        ztSetSelectionColors(instance, context, column);
        ink = ztResolveColor(context.selected.textColor.value_or(0));

        const bool highlighted = column.band == &instance.detail && isHighlighted(instance, line);
        // An opaque background is filled here. Otherwise paper takes the colour that lies behind
        // the item, so that the inside of a drawn box blends in with it.
        if (context.selected.transparent == false) {
            paper = context.selected.backColor.value_or(0);
            fillWithColor(dc, cell, paper);
        } else {
            paper = highlighted ? GetSysColor(COLOR_HIGHLIGHT) : ztResolveColor(instance.color);
        }
        // On an opaque background of the same colour as the ink, rings and dots would not show.
        if (layout.isRadio && highlighted && ink == paper) ink = GetSysColor(COLOR_HIGHLIGHT);
        // Taken after the font and colours have been selected, so they belong to the saved state,
        // and what follows, such as the background mode, is undone.
        saved.emplace(dc);
        SetBkMode(dc, TRANSPARENT);
    }

    void drawLabel(const Text& label, const RECT& line) const {
        RECT box = layout.labelIn(line);
        // Without DT_NOPREFIX an ampersand in the label underlines the letter after it.
        if (label) DrawTextA(dc, label->c_str(), -1, &box, DT_SINGLELINE);
    }

    void ztDrawCheckbox(CheckState state, const RECT& line) const {
        const RECT box = layout.glyphIn(line);
        if (layout.asBitmap) {
            // The third state has its own row of glyphs and is drawn from it as checked, since it
            // is not Off.
            const uint32_t row = state == CheckState::Other ? OS_GLYPH_THIRD_STATE : OS_GLYPH_CHECK_BOX;
            return drawBitmap(row, state != CheckState::Off, box);
        }
        // Drawn as a shape, the third state is a grey box without a tick.
        drawShape(Rectangle, box, state == CheckState::Other ? RGB(192, 192, 192) : paper);
        if (state == CheckState::On) drawCheckMark(box);
    }

    void ztDrawRadioButton(bool checked, const RECT& line) const {
        constexpr int dotInset = 3;
        const RECT box = layout.glyphIn(line);
        if (layout.asBitmap) return drawBitmap(OS_GLYPH_RADIO_BUTTON, checked, box);
        drawShape(Ellipse, box, paper);
        // The dot is 3 pixels smaller on each side: a 13-pixel ring gets a 7-pixel dot.
        if (checked) drawShape(Ellipse, inflated(box, -dotInset, -dotInset), ink);
    }

    // Has to stay declared ahead of layout, which is built from it: members are initialised in the
    // order of their declaration.
    const int textHeight;

private:
    void drawBitmap(uint32_t row, bool checked, const RECT& box) const {
        constexpr size_t mostKept = 64;
        const uint32_t glyph = row | (checked ? uint32_t{OS_GLYPH_CHECKED} : 0);
        auto& glyphs = instance.editor->glyphs;
        // Each paper colour adds bitmaps of its own, so the cache is emptied once it holds more
        // than 64. This has to come before the lookup, as clearing would destroy the bitmap that
        // the reference below stands for.
        if (glyphs.size() > mostKept) glyphs.clear();
        support::Bitmap& bitmap = glyphs[{glyph, paper, layout.threeD}];
        if (!bitmap) bitmap.reset(osLoadCheckBoxBitmap(glyph, paper, layout.threeD));

        BITMAP shape{};
        // Without a usable bitmap nothing is drawn. Otherwise the bitmap keeps its own size, and
        // of the box just the top left corner counts.
        if (!GetObjectA(bitmap, sizeof shape, &shape)) return;
        osPictureDraw(dc, bitmap, box.left, box.top, shape.bmWidth, shape.bmHeight);
    }

    // Takes Rectangle or Ellipse, which share a signature. Pen and brush are declared before their
    // selections, so they are deselected before they are deleted.
    void drawShape(decltype(Rectangle) shape, const RECT& box, COLORREF fill) const {
        const support::Pen pen{PS_SOLID, 1, ink};
        const support::Brush brush{fill};
        const support::Selected withPen{dc, pen};
        const support::Selected withBrush{dc, brush};
        shape(dc, box.left, box.top, box.right, box.bottom);
    }

    void drawCheckMark(RECT box) const {
        constexpr char checkMark = '\xFC';
        LOGFONTA description{};
        // A positive height asks for the height of the whole character cell, so the tick fits
        // inside the box.
        description.lfHeight = box.bottom - box.top;
        description.lfWeight = FW_BOLD;
        description.lfCharSet = SYMBOL_CHARSET;
        std::strcpy(description.lfFaceName, "Wingdings");
        const support::Font font{description};
        const support::Selected selected{dc, font};
        DrawTextA(dc, &checkMark, 1, &box, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }

    ZtInstance& instance;
    const HDC dc;
    const GlyphLayout layout;
    COLORREF ink = 0;
    COLORREF paper = 0;
    std::optional<support::SavedDc> saved;
};

}  // namespace

void ztPaintCheckboxItem(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell) {
    if (!context.needs(instance, cell)) return;
    const ButtonPainter painter{instance, context, row, column, cell};
    painter.drawLabel(column.edit.text, cell);
    painter.ztDrawCheckbox(checkStateOf(instance, row, column), cell);
}

void ztPaintRadioButtons(ZtInstance& instance, ZtPaintContext& context, int32_t row, ColumnObject& column,
                         const RECT& cell) {
    // The value and the code table are read just for cells that need painting.
    const auto buttons = context.needs(instance, cell) ? RadioButtons::of(instance, row, column, cell) : std::nullopt;
    if (!buttons) return;
    const ButtonPainter painter{instance, context, row, column, cell};
    for (int index = 0; index < buttons->count(); ++index) {
        const RECT line = buttons->lineOf(index, painter.textHeight);
        // Indexes run down one column and then on to the next, so all later buttons start at least
        // as far right.
        if (line.left >= cell.right) break;
        // A row below the cell's bottom comes out empty or inverted. The next index may be at the
        // top of the next column, so the loop goes on.
        if (line.bottom <= line.top) continue;
        painter.drawLabel(buttons->entries[index].display, line);
        painter.ztDrawRadioButton(index == buttons->checked, line);
    }
}

}  // namespace zentable
