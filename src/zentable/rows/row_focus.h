// The mark that shows which row is current.
#pragma once

#include "support/gdi/owners.h"
#include "zentable/model/forward.h"

namespace zentable {

struct RowFocusIndicator {
    bool frame = false;        // a focus frame around the row
    HBITMAP bitmap = nullptr;  // or this picture: the host's, or `ownBitmap`
    support::Bitmap ownBitmap;
    POINT offset{};  // pixels from the row's top left corner
    SIZE size{};
};

// `kind` is a ZT_ROW_FOCUS_ value or a bitmap; the position has x in its low word and y in its high word.
int16_t ztSetRowFocusIndicator(ZtInstance& instance, WPARAM kind, uint32_t position);

void ztInvalidateRowFocus(ZtInstance& instance, int32_t row);

}  // namespace zentable
