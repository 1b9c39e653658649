/*
 * Carries out what the graph model asks of its picture, working on the Renderer held by the graph.
 */
#include "bgraph/render/renderer.h"

#include "bgraph/render/layout.h"
#include "bgraph/render/pipeline.h"
#include "bgraph/render/show.h"

namespace bgraph {

// Stands here because deletion needs the complete type, which the header only declares.
void RendererDeleter::operator()(Renderer* renderer) const { delete renderer; }

RendererPtr makeRenderer(BgrGraph& graph) { return RendererPtr{new Renderer{graph}}; }

void bgrPainterListClear(BgrGraph& graph) { graph.renderer->picture.scene.shapes.clear(); }

void bgrResize(BgrGraph& graph, int32_t width, int32_t height) {
    graph.width = width;
    graph.height = height;
    bgrAutoSize(graph);
    // Until there is a bitmap again, bgrRepaintTitle returns without painting.
    graph.renderer->bitmap.reset();
    graph.dirty = true;
}

void bgrRepaintTitle(BgrGraph& graph) {
    Renderer& renderer = *graph.renderer;
    if (!renderer.bitmap.get()) return;
    const support::MemoryDc dc{support::WindowDc{graph.ownerWindow}};
    const support::Selected selection{dc, renderer.bitmap};
    repaintTitle(renderer.picture, dc);
}

}  // namespace bgraph
