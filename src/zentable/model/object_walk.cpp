/*
 * Finds crosstab definitions among the foreground band's objects and makes up names that are free
 * among both the report's objects and its table's columns.
 */
#include "zentable/model/object_walk.h"

#include <algorithm>

namespace zentable {
namespace {

template <class Accept>
ZtCrosstabDef* findCrosstabDef(const ZtInstance& instance, Accept accept) {
    if (!instance.foreground) return nullptr;
    for (const ObjectPtr& object : instance.foreground->objects) {
        auto* definition = object->as<ZtCrosstabDef>();
        if (definition && accept(*definition)) return definition;
    }
    return nullptr;
}

// The report must already have its table.
bool isTaken(const ZtInstance& instance, const std::string& name) {
    const auto& columns = instance.table->columns;
    return instance.objectNamed(name) || std::ranges::find(columns, name, &ZtColumnDesc::name) != columns.end();
}

}  // namespace

ZtCrosstabDef* firstCrosstabDef(const ZtInstance& instance) {
    return findCrosstabDef(instance, [](const ZtCrosstabDef&) { return true; });
}

ZtCrosstabDef* ztFindCrosstabObject(const ZtInstance& instance) {
    if (instance.processing != Processing::Crosstab) return nullptr;
    return findCrosstabDef(instance, [](const ZtCrosstabDef& definition) { return definition.crosstabOnly; });
}

// With a counter of 5 and obj_5 taken, the answer is obj_6 and the counter becomes 7. Without an
// object the name is not reserved, so a later call may give it again.
std::string ztUniqueObjectName(ZtInstance& instance, ZtObject* object, uint32_t* counter) {
    uint32_t number = counter ? *counter : GetTickCount();
    std::string name;
    do {
        name = "obj_" + std::to_string(number++);
    } while (isTaken(instance, name));
    if (counter) *counter = number;
    if (object) {
        object->name = name;
        instance.objectNames.emplace(name, object);
    }
    return name;
}

}  // namespace zentable
