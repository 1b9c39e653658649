/*
 * Draws the picture into a bitmap kept by the renderer and copies that bitmap to wherever it is
 * wanted, or draws straight on the target when there is no bitmap. The dirty flag links the
 * functions: bgrUpdateBitmap clears it once the picture is drawn, and bgrShow and
 * bgrCopyToClipboard redraw only if it is set or the bitmap is missing. Fitting the graph to a
 * place comes before that check, so that the picture is built at the new size.
 */
#include "bgraph/render/show.h"

#include "bgraph/render/pipeline.h"
#include "support/os/scope.h"

namespace bgraph {
namespace {

bool isUpToDate(const BgrGraph& graph) { return graph.renderer->bitmap.get() && !graph.dirty; }

void adoptSize(BgrGraph& graph, const Box& place) {
    bgrDefaultLogFont().lfHeight = static_cast<int16_t>(graph.height) / 20;
    const int32_t width = toPixel(place.width);
    const int32_t height = toPixel(place.height);
    if (width != graph.width || height != graph.height) bgrResize(graph, width, height);
}

// Copies the cached bitmap, stretched if the place has another size.
bool transfer(const BgrGraph& graph, HDC reference, HDC target, const Box& place) {
    // The selection is declared after the memory DC and so is destroyed before it. The other
    // functions here keep the same order.
    const support::MemoryDc source{reference};
    const support::Selected selection{source, graph.renderer->bitmap};
    if (place.width == graph.width && place.height == graph.height) {
        return BitBlt(target, place.x, place.y, place.width, place.height, source, 0, 0, SRCCOPY);
    }
    return StretchBlt(target, place.x, place.y, place.width, place.height, source, 0, 0, graph.width, graph.height,
                      SRCCOPY);
}

// Null when it cannot be made.
support::Bitmap copyOfBitmap(const BgrGraph& graph, HDC reference, int32_t width, int32_t height) {
    support::Bitmap copy{CreateCompatibleBitmap(reference, width, height)};
    const support::MemoryDc target{reference};
    const support::Selected selection{target, copy};
    if (!copy.get() || !transfer(graph, reference, target, {0, 0, width, height})) return {};
    return copy;
}

}  // namespace

bool bgrUpdateBitmap(BgrGraph& graph, HDC reference) {
    Renderer& renderer = *graph.renderer;
    const support::MemoryDc target{reference};
    // An existing bitmap is drawn over without a look at its size, so a change of the graph's size
    // has to reset it. A new one is made from the reference, because a fresh memory DC is
    // monochrome and would give a monochrome bitmap.
    if (!renderer.bitmap.get()) renderer.bitmap.reset(CreateCompatibleBitmap(reference, graph.width, graph.height));
    if (!renderer.bitmap.get() || !target.get()) {
        graph.dirty = true;
        return false;
    }
    const support::Selected selection{target, renderer.bitmap};
    bgrBuildPicture(renderer.picture, reference, target);
    graph.dirty = false;
    return true;
}

void bgrShow(BgrGraph& graph, HDC reference, HDC target, const Box& place) {
    adoptSize(graph, place);
    if (!isUpToDate(graph)) {
        const support::WaitCursor hourglass;
        // ShowCursor keeps a count, so this call needs its counterpart on each way out. The direct
        // drawing below also runs before the cursor is hidden again.
        ShowCursor(TRUE);
        const support::OnExit hide{[] { ShowCursor(FALSE); }};
        if (!bgrUpdateBitmap(graph, reference)) return bgrShowDirect(graph, reference, target, place);
    }
    transfer(graph, reference, target, place);
}

void bgrShowDirect(BgrGraph& graph, HDC reference, HDC target, const Box& place) {
    adoptSize(graph, place);
    // Moved in logical units, so that a metafile played at another place or size takes the graph along: its player
    // owns the viewport.
    OffsetWindowOrgEx(target, -place.x, -place.y, nullptr);
    const support::OnExit restore{[&] { OffsetWindowOrgEx(target, place.x, place.y, nullptr); }};
    bgrBuildPicture(graph.renderer->picture, reference, target);
}

int bgrCopyToClipboard(BgrGraph& graph) {
    const support::WindowDc dc{graph.ownerWindow};
    if (!isUpToDate(graph) && !bgrUpdateBitmap(graph, dc)) return -1;
    // The clipboard takes over the handle it is given, so it gets a copy and the cached bitmap
    // stays with the renderer. Copying before the clipboard is opened leaves its contents alone if
    // the copy fails.
    support::Bitmap copy = copyOfBitmap(graph, dc, graph.width, graph.height);
    if (!copy.get()) return -1;

    if (!OpenClipboard(graph.ownerWindow)) return -2;
    const support::OnExit close{CloseClipboard};
    if (!EmptyClipboard() || !SetClipboardData(CF_BITMAP, copy)) return -2;
    // The system owns the bitmap from here on. On the failing returns above, the copy is still
    // ours and is freed.
    copy.release();
    return 0;
}

bool bgrStretchShow(BgrGraph& graph, HDC reference, HDC target, const Box& place) {
    // Forces a new picture even if the graph is not dirty.
    graph.renderer->bitmap.reset();
    if (!bgrUpdateBitmap(graph, reference)) return false;
    transfer(graph, reference, target, place);
    return true;
}

void bgrCopyPictureFrom(BgrGraph& graph, HDC reference, const BgrGraph& other) {
    graph.renderer->bitmap = copyOfBitmap(other, reference, graph.width, graph.height);
    // The borrowed bitmap only stands in: the next bgrShow sees the flag and draws this graph's
    // own picture.
    graph.dirty = true;
}

}  // namespace bgraph
