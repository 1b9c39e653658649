// Visiting the bands and objects of a report, and finding particular objects.
#pragma once

#include <concepts>

#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

// The first band that `accept` takes, or null. The order: foreground, headers, detail, footer, summary, each group's
// header and trailer, background.
template <std::predicate<ZtBand&> Accept>
ZtBand* findBand(ZtInstance& instance, Accept&& accept) {
    if (instance.foreground && accept(*instance.foreground)) return instance.foreground.get();
    for (const auto& header : instance.headers) {
        if (accept(*header)) return header.get();
    }
    for (ZtBand* band : {&instance.detail, &instance.footer, &instance.summary}) {
        if (accept(*band)) return band;
    }
    for (const auto& group : instance.groups) {
        if (accept(group->header)) return &group->header;
        if (accept(group->trailer)) return &group->trailer;
    }
    return instance.background && accept(*instance.background) ? instance.background.get() : nullptr;
}

template <class Visit>
void forEachBand(ZtInstance& instance, Visit&& visit) {
    findBand(instance, [&](ZtBand& band) {
        visit(band);
        return false;
    });
}

// The first object of record type T that `accept` takes, or null: in band order, each band from its first object.
// `accept` may append objects, which are then visited too.
template <class T = ZtObject, class Accept>
T* ztFindObject(ZtInstance& instance, Accept&& accept) {
    T* object = nullptr;
    const auto holdsIt = [&](ZtBand& band) {
        for (size_t i = 0; i < band.objects.size(); ++i) {
            object = band.objects[i]->as<T>();
            if (object && accept(*object)) return true;
        }
        return false;
    };
    return findBand(instance, holdsIt) ? object : nullptr;
}

// The same, each band from its last, topmost object. `accept` may remove the object that it is given.
template <class T = ZtObject, class Accept>
T* ztFindObjectReverse(ZtInstance& instance, Accept&& accept) {
    T* object = nullptr;
    const auto holdsIt = [&](ZtBand& band) {
        for (size_t i = band.objects.size(); i-- > 0;) {
            object = i < band.objects.size() ? band.objects[i]->as<T>() : nullptr;
            if (object && accept(*object)) return true;
        }
        return false;
    };
    return findBand(instance, holdsIt) ? object : nullptr;
}

template <class T = ZtObject, class Visit>
void forEachObject(ZtInstance& instance, Visit&& visit) {
    ztFindObject<T>(instance, [&](T& object) {
        visit(object);
        return false;
    });
}

// The first crosstab definition of the foreground band, or null.
ZtCrosstabDef* firstCrosstabDef(const ZtInstance& instance);

// In a crosstab report, the first definition of the foreground band that is marked CROSSTABONLY; else null.
ZtCrosstabDef* ztFindCrosstabObject(const ZtInstance& instance);

// A name "obj_N" that no object or column has, N counting up from `counter` (from the tick count without one), which
// is left behind the number taken. With an object, it becomes the object's name.
std::string ztUniqueObjectName(ZtInstance& instance, ZtObject* object, uint32_t* counter);

}  // namespace zentable
