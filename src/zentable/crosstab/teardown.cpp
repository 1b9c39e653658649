#include "zentable/crosstab/teardown.h"

#include <vector>

#include "zentable/properties/modify/destroy_object.h"

namespace zentable {

void ztCrosstabDestroyGenerated(ZtInstance& instance) {
    std::vector<ZtObject*> doomed;
    std::vector<ZtBand*> bands{&instance.detail, &instance.summary, &instance.footer, &instance.backgroundBand(),
                               &instance.foregroundBand()};
    for (const auto& header : instance.headers) bands.push_back(header.get());
    for (const auto& group : instance.groups) bands.insert(bands.end(), {&group->header, &group->trailer});
    for (const ZtBand* band : bands) {
        for (const ObjectPtr& object : band->objects) {
            if (object->kind != ZtObjectKind::Crosstab) doomed.push_back(object.get());
        }
    }
    for (ZtObject* object : doomed) ztModifyDestroyObject(instance, *object);
    instance.table->tabOrder.clear();
}

}  // namespace zentable
