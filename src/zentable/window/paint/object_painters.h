// Drawing one object for ZtInstance::evalRow, in the context's band and row.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/window/paint/context.h"

namespace zentable {

void paintObject(ZtInstance& instance, ZtPaintContext& context, ZtObject& object);

// Its client rectangle after sliding on a row, at the height that its attribute gives.
RECT paintedRect(ZtInstance& instance, ZtPaintContext& context, BoxObject& object, int32_t row);

// Draws the border of an object in a rectangle; true when its inside has to be painted.
bool paintBorderOf(ZtInstance& instance, ZtPaintContext& context, const BoxObject& object, const RECT& box);

void ztPaintText(ZtInstance& instance, ZtPaintContext& context, TextObject& object);
void ztPaintCompute(ZtInstance& instance, ZtPaintContext& context, ComputeObject& object);
void ztPaintColumn(ZtInstance& instance, ZtPaintContext& context, ColumnObject& object);
void ztPaintBitmap(ZtInstance& instance, ZtPaintContext& context, BitmapObject& object);
void ztPaintGraph(ZtInstance& instance, ZtPaintContext& context, GraphObject& object);
void ztPaintOle(ZtInstance& instance, ZtPaintContext& context, OleObject& object);

// DT_LEFT, DT_RIGHT, DT_CENTER or SH_TEXT_JUSTIFY.
UINT alignmentFlags(ZtInstance& instance, const TextualObject& object);
// Whether a row of the detail band is painted in the highlight's colours.
bool isHighlighted(const ZtInstance& instance, int32_t row);
// Selects the object's background and text colour for a row: the highlight's on a selected detail row, unless the
// display format has named a colour.
void selectTextColors(ZtInstance& instance, ZtPaintContext& context, TextualObject& object, int32_t row,
                      COLORREF formatColor = 0);
// Draws with the selected font, filling the box first when the background is opaque. The flags are DrawText's and
// SH_TEXT_JUSTIFY; `ownWrapping` breaks the lines as an automatic height has measured them.
void drawBoxedText(const ZtInstance& instance, ZtPaintContext& context, const char* text, const RECT& box, UINT flags,
                   bool ownWrapping = false);
// Loads a picture at the size of the box and draws it.
void drawPictureFile(ZtInstance& instance, ZtPaintContext& context, const char* fileName, const RECT& box);
// Realises the palettes of the loaded pictures; true when that has changed a colour.
bool realizePicturePalettes(ZtInstance& instance, HDC dc, bool background);
void dropLoadedPictures(ZtInstance& instance);

// A graph or OLE object that fills the report is being drawn, so this paint has been entered from inside it.
bool isDrawingWholeAreaObject(ZtInstance& instance);

}  // namespace zentable
