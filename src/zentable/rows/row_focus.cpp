/*
 * Keeps the current row's mark and invalidates the places where it is drawn. Setting it builds a
 * new indicator, chosen by kind as a frame, the built-in hand or the host's bitmap, and measures
 * the picture once. ztInvalidateRowFocus later uses that size and offset, and does nothing without
 * an indicator or a rectangle for the row.
 */
#include "zentable/rows/row_focus.h"

#include <zentable/drawing.h>
#include <zentable/messages.h>

#include "resources/rows_ids.h"
#include "support/os/module.h"
#include "zentable/model/colors.h"
#include "zentable/model/instance.h"
#include "zentable/rows/hooks.h"
#include "zentable/model/upcalls.h"

namespace zentable {
namespace {

constexpr uint32_t noPosition = 0xFFFFFFFF;
constexpr int backgroundEntry = 13;  // of the hand's palette

// One palette entry takes the report's background colour, so that the picture's ground blends with
// the window.
support::Bitmap loadHand(ZtInstance& instance) {
    support::Bitmap hand{LoadBitmapA(support::moduleHandle(), MAKEINTRESOURCEA(IDB_ROW_HAND))};
    shBitmapColorSet(instance.heap, instance.pool, hand, backgroundEntry, ztResolveColor(instance.color));
    return hand;
}

}  // namespace

int16_t ztSetRowFocusIndicator(ZtInstance& instance, WPARAM kind, uint32_t position) {
    if (instance.nestedChild) return ZT_BAD_ARGUMENT;
    RowFocusIndicator& indicator = instance.rowFocus.emplace();
    // The position 0x00050003 gives x 3 and y 5; noPosition leaves the offset at 0, 0.
    if (position != noPosition) indicator.offset = {LOWORD(position), HIWORD(position)};
    indicator.frame = kind == ZT_ROW_FOCUS_FRAME;
    if (kind == ZT_ROW_FOCUS_HAND) indicator.ownBitmap = loadHand(instance);
    // Values above the hand's are bitmap handles and stay the host's property. For the smaller
    // ones `ownBitmap` is used, which is null unless the hand was loaded.
    indicator.bitmap = kind > ZT_ROW_FOCUS_HAND ? reinterpret_cast<HBITMAP>(kind) : indicator.ownBitmap.get();

    // Zeroed first, so that without a bitmap the size is 0 by 0.
    BITMAP shape{};
    if (indicator.bitmap) GetObjectA(indicator.bitmap, sizeof shape, &shape);
    indicator.size = {shape.bmWidth, shape.bmHeight};
    ztInvalidate(instance, nullptr);
    return 1;
}

void ztInvalidateRowFocus(ZtInstance& instance, int32_t row) {
    const RowFocusIndicator* indicator = instance.rowFocus.find();
    const std::optional<RECT> box = indicator ? rowRectangle(instance, row) : std::nullopt;
    if (!box) return;

    if (indicator->bitmap) {
        RECT picture{0, 0, indicator->size.cx, indicator->size.cy};
        OffsetRect(&picture, box->left + indicator->offset.x - instance.view.scrollX[0],
                   box->top + indicator->offset.y);
        ztInvalidate(instance, &picture);
    } else if (indicator->frame) {
        const auto [left, top, right, bottom] = *box;
        // Only the four border lines are invalidated, not the row's inside. Each starts without
        // thickness and grows by a pixel on every side, so an edge at 20 covers 19 to 21.
        for (RECT edge : {RECT{left, top, right, top}, RECT{left, bottom, right, bottom}, RECT{left, top, left, bottom},
                          RECT{right, top, right, bottom}}) {
            InflateRect(&edge, 1, 1);
            ztInvalidate(instance, &edge);
        }
    }
}

}  // namespace zentable
