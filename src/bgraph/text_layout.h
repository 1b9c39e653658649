// Measuring, placing and drawing the texts of a graph, level or turned. The reference context gives the metrics; only
// the target is drawn on. Texts are passed with their "~" escapes unless a function says otherwise.
#pragma once

#include "bgraph/text_attr.h"
#include "bgraph/value.h"
#include "support/gdi/owners.h"

namespace bgraph {

struct Box {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    int32_t right() const { return x + width; }
    int32_t bottom() const { return y + height; }
};

struct TextAlignment {
    int32_t horizontal = BGR_INHERITED;
    int32_t vertical = BGR_INHERITED;
};

// The flags for SetTextAlign.
UINT bgrTextAlignFlags(int32_t horizontal, int32_t vertical);

int bgrTextLineHeight(const BgrTextAttr& attr, HDC reference);

// 0; 1 with no size for an empty text; negative when the font or its widths cannot be had.
int bgrTextExtent(const BgrTextAttr& attr, HDC reference, std::string_view text, SIZE& size);
// The box around the turned text: 0, or 1 for an empty one. Normalises the attribute's escapement.
int bgrTextExtentRotated(BgrTextAttr& attr, HDC reference, std::string_view text, SIZE& size);

// Moves the point from the top left corner of a box of that size to where the text is drawn in it.
// 0; 1 for an empty text and -2 for one that cannot be measured, which leave the point alone.
int bgrTextOrigin(const BgrTextAttr& attr, HDC reference, std::string_view text, SIZE box, POINT& point);

// Where a line, counted from 1, starts when the first starts at the anchor.
POINT bgrTextLineOffset(const BgrTextAttr& attr, HDC reference, int line, POINT anchor);

// The room for one line inside the box, along the text's direction.
int bgrTextSpan(BgrTextAttr& attr, HDC reference, POINT anchor, const Box& box);

// As much of the first line of an expanded text as fits the box; all of it when the font cannot be measured.
std::string_view bgrTextFit(BgrTextAttr& attr, HDC reference, POINT anchor, const Box& box, std::string_view expanded);

// Scales an automatic font until the text fills a box: 0; -1 not automatic; -2 no box; -3 no text.
int bgrTextAttrFitFont(BgrTextAttr& attr, HDC reference, std::string_view text, SIZE box);

// While it lives, the target draws in the attribute's font, colours and alignment.
class TextOutput {
public:
    // A format colour other than black replaces the attribute's.
    TextOutput(const BgrTextAttr& attr, HDC target, TextAlignment alignment, COLORREF formatColor = 0);
    ~TextOutput();
    TextOutput(const TextOutput&) = delete;

private:
    HDC target_;
    support::Font font_;
    support::Selected selection_;
    COLORREF oldTextColor_;
    COLORREF oldBackColor_;
    UINT oldAlignment_;
    int oldBackMode_ = 0;  // 0 when it was left alone
};

// The same for a value's formatted text, in its own attribute.
int bgrValueTextExtent(const BgrValue& value, HDC reference, SIZE& size);
// What the text covers when it is drawn at the anchor; nothing when it cannot be measured.
std::optional<Box> bgrValueTextRect(const BgrValue& value, HDC reference, POINT anchor);
// Each line is cut to the box when that has a width.
void bgrValueDrawTextRotated(const BgrValue& value, HDC reference, HDC target, POINT anchor, TextAlignment alignment,
                             const Box& box);
// Leaves the font's orientation alone, and its box starts at the anchor.
void bgrValueDrawText(const BgrValue& value, HDC reference, HDC target, POINT anchor, TextAlignment alignment,
                      SIZE box);

}  // namespace bgraph
