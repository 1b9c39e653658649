/*
 * Gives outside callers plain functions for drawing a graph, copying it and asking what lies at a
 * point. Each refuses a null graph with -1 and otherwise passes the work to namespace bgraph,
 * turning the outcome into a status code. Hit tests and inversion read the picture kept in
 * graph->renderer, so their answers fit what was last built.
 */
#include <zentable/graph.h>

#include "bgraph/render/hit_test.h"
#include "bgraph/render/show.h"

using namespace bgraph;

int32_t ZTAPI BGR_UpdateGraph(BgrGraph* graph, HDC dc) {
    if (!graph) return -1;
    return bgrUpdateBitmap(*graph, dc) ? 0 : -1;
}

int32_t ZTAPI BGR_ShowGraph(BgrGraph* graph, HDC dc, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (!graph) return -1;
    // The same context is passed twice here; BGR_ShowGraphDirect is for callers whose two contexts
    // differ.
    bgrShow(*graph, dc, dc, {x, y, width, height});
    return 0;
}

int32_t ZTAPI BGR_ShowGraphDirect(BgrGraph* graph, HDC reference, HDC target, int32_t x, int32_t y, int32_t width,
                                  int32_t height) {
    if (!graph) return -1;
    bgrShowDirect(*graph, reference, target, {x, y, width, height});
    return 0;
}

int32_t ZTAPI BGR_Clipboard(BgrGraph* graph) { return graph ? bgrCopyToClipboard(*graph) : -1; }

// On a miss these two leave the type as the host has preset it.
int32_t ZTAPI BGR_GetClickedObject(BgrGraph* graph, POINT point, int32_t* objectType, int32_t* series, int32_t* item) {
    if (!graph || !objectType || !series || !item) return -1;
    const std::optional<Hit> hit = bgrHitTest(graph->renderer->picture, point);
    // A miss also returns 0, with series and item cleared, so a caller can tell it only by the
    // type it preset.
    if (hit) *objectType = hit->objectType;
    *series = hit ? hit->series : 0;
    *item = hit ? hit->item : 0;
    return 0;
}

int32_t ZTAPI BGR_GetPainterObject(BgrGraph* graph, POINT point, int32_t* painterType) {
    if (!graph || !painterType) return -1;
    if (const std::optional<Hit> hit = bgrHitTest(graph->renderer->picture, point)) *painterType = hit->painterType;
    return 0;
}

int32_t ZTAPI BGR_InvertPainterObject(BgrGraph* graph, HWND window, int32_t x, int32_t y, int32_t painterType) {
    if (!graph) return -1;
    return bgrInvertPainterObject(graph->renderer->picture, window, {x, y}, painterType) ? 0 : -1;
}
