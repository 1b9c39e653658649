#include "zentable/model/band.h"

#include <algorithm>

namespace zentable {

ZtBand::ZtBand(BandKind ofKind, ZtGroup* ofGroup)
    : kind(ofKind),
      group(ofGroup),
      scrollsVertically(ofKind == BandKind::Detail || ofKind == BandKind::Summary),
      scrollsHorizontally(ofGroup == nullptr) {}

ZtObject& ZtBand::append(ObjectPtr object) {
    object->band = this;
    return *objects.emplace_back(std::move(object));
}

ObjectPtr ZtBand::remove(const ZtObject& object) {
    const auto found = std::ranges::find(objects, &object, &ObjectPtr::get);
    if (found == objects.end()) return nullptr;
    ObjectPtr taken = std::move(*found);
    objects.erase(found);
    taken->band = nullptr;
    return taken;
}

ZtBand* ztHeaderBandByIndex(const BandChain& chain, int number) {
    const auto found = std::ranges::find_if(chain, [&](const auto& band) { return band->headerIndex + 1 == number; });
    return found == chain.end() ? nullptr : found->get();
}

}  // namespace zentable
