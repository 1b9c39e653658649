/*
 * Gathers the objects of all bands, including header levels, group headers and trailers and the
 * two layers, and then destroys them one by one, passing over crosstab definitions.
 */
#include "zentable/crosstab/teardown.h"

#include <vector>

#include "zentable/properties/modify/destroy_object.h"

namespace zentable {

void ztCrosstabDestroyGenerated(ZtInstance& instance) {
    std::vector<ZtObject*> doomed;
    // A layer that no object made is not there, and is not made here either.
    std::vector<const ZtBand*> bands{&instance.detail, &instance.summary, &instance.footer, instance.background.get(),
                                     instance.foreground.get()};
    for (const auto& header : instance.headers) bands.push_back(header.get());
    for (const auto& group : instance.groups) bands.insert(bands.end(), {&group->header, &group->trailer});
    for (const ZtBand* band : bands) {
        if (!band) continue;
        for (const ObjectPtr& object : band->objects) {
            if (object->kind != ZtObjectKind::Crosstab) doomed.push_back(object.get());
        }
    }
    // Destroying starts only after the walk is over, so no band's object list can change while it
    // is being read.
    for (ZtObject* object : doomed) ztModifyDestroyObject(instance, *object);
    instance.table->tabOrder.clear();
}

}  // namespace zentable
