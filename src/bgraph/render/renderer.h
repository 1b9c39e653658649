// All that the graph model asks of the renderer.
#pragma once

#include <zentable/graph_types.h>

#include <memory>

namespace bgraph {

// One graph's picture: layout, shapes and cached bitmap. Its brushes and pens last for one pass of painting,
// so the model need not tell it when a colour changes; it only marks the graph dirty.
class Renderer;

struct RendererDeleter {
    void operator()(Renderer* renderer) const;
};
using RendererPtr = std::unique_ptr<Renderer, RendererDeleter>;

// Called while the graph is being constructed, when its components exist but its series may not.
RendererPtr makeRenderer(BgrGraph& graph);

// Drops the elements of the last picture.
void bgrPainterListClear(BgrGraph& graph);

// Takes a new size: automatic fonts and tick lengths follow it, and the cached bitmap is dropped.
void bgrResize(BgrGraph& graph, int32_t width, int32_t height);

// The title of a rendered graph has just been given a text of as many lines as before: paints it into the cached
// bitmap.
void bgrRepaintTitle(BgrGraph& graph);

}  // namespace bgraph
