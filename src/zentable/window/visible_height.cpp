/*
 * Gives the height that detail rows can fill: the preview's body height while a print preview has
 * its state, and otherwise the detail area of the view.
 */
#include "zentable/model/instance.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/window/print/preview.h"

namespace zentable {

int32_t visibleDetailHeight(const ZtInstance& instance) {
    const PreviewState* preview = instance.printPreview ? instance.preview.find() : nullptr;
    return preview ? preview->bodyHeight : instance.view.detailAreaHeight;
}

}  // namespace zentable
