/*
 * Opens and closes the heap that a report's storage lives in, measures the screen, and answers two
 * kinds of lookup on the report: objects by name, and the two optional bands, created when first
 * asked for.
 */
#include "zentable/model/instance.h"

#include "support/gdi/owners.h"
#include "support/storage/pool_resource.h"

namespace zentable {
namespace {

QxstgHeap* beginHeap() {
    QxstgHeap* heap = qxstg_begin(0);
    if (!heap) throw std::bad_alloc{};
    return heap;
}

ZtBand& layer(std::unique_ptr<ZtBand>& band, BandKind kind) {
    if (!band) band = std::make_unique<ZtBand>(kind);
    return *band;
}

}  // namespace

InstanceStorage::InstanceStorage()
    : heap(beginHeap()), pool(qxstg_new_pool(heap)), resource(std::make_unique<support::PoolResource>(heap, pool)) {}

InstanceStorage::~InstanceStorage() {
    // The resource works on the heap, and members are destroyed only after this body, so it must
    // go first.
    resource.reset();
    qxstg_end(heap);
}

Metrics readScreenMetrics() {
    Metrics metrics;
    const support::WindowDc screen{nullptr};
    TEXTMETRICA font{};
    // On failure the caller gets the defaults of Metrics: an 8 by 16 font at 96 pixels per inch.
    if (!GetTextMetricsA(screen, &font)) return metrics;
    metrics.charWidth = font.tmAveCharWidth;
    metrics.charHeight = font.tmHeight;
    metrics.screen = metrics.output = {GetDeviceCaps(screen, LOGPIXELSX), GetDeviceCaps(screen, LOGPIXELSY)};
    return metrics;
}

ZtObject* ZtInstance::objectNamed(std::string_view name) const {
    const auto found = objectNames.find(name);
    return found == objectNames.end() ? nullptr : found->second;
}

ZtBand& ZtInstance::backgroundBand() { return layer(background, BandKind::Background); }

ZtBand& ZtInstance::foregroundBand() { return layer(foreground, BandKind::Foreground); }

}  // namespace zentable
