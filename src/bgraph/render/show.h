// Putting a graph on a device: through its cached bitmap, directly, or onto the clipboard.
#pragma once

#include "bgraph/render/picture.h"

namespace bgraph {

class Renderer {
public:
    explicit Renderer(BgrGraph& graph) : picture{graph} {}

    Picture picture;
    support::Bitmap bitmap;  // of the graph's size; null until it is first needed
};

// False when no bitmap can be made, and then the graph stays dirty.
bool bgrUpdateBitmap(BgrGraph& graph, HDC reference);

// These give the graph the size of the place. The first builds the picture only when the bitmap is out of date.
void bgrShow(BgrGraph& graph, HDC reference, HDC target, const Box& place);
void bgrShowDirect(BgrGraph& graph, HDC reference, HDC target, const Box& place);

// 0; -1 when the picture or its copy cannot be made; -2 when the clipboard does not take it.
int bgrCopyToClipboard(BgrGraph& graph);

// Builds the picture at the graph's own size, and stretches it over the place.
bool bgrStretchShow(BgrGraph& graph, HDC reference, HDC target, const Box& place);
// Takes another graph's bitmap, stretched to this graph's size. The graph is left dirty.
void bgrCopyPictureFrom(BgrGraph& graph, HDC reference, const BgrGraph& other);

}  // namespace bgraph
