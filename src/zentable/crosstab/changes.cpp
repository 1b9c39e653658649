// Following a change of a template object of a dynamic crosstab's source design in the objects made from it.
#include "zentable/crosstab/changes.h"

#include <algorithm>

#include "zentable/crosstab/copies.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"

namespace zentable {
namespace {

// Where each copy lies and which header it shows are its own.
bool isCopysOwn(const AttributeSlot& slot) {
    const std::string_view name = slot.info.name;
    return slot.block == AttributeBlock::Own && (name == "x" || name == "width");
}

}  // namespace

std::vector<ZtObject*> crosstabCopiesOf(const ZtObject& original) {
    const CrosstabCopies* copies = original.copies.find();
    return copies ? copies->objects : std::vector<ZtObject*>{};
}

void ztCrosstabCopyObjectAttrs(ZtInstance& report, ZtObject& copy, ZtObject& original, ZtObject*) {
    std::vector<ExprRef> values;
    forEachAttribute(original, [&](const AttributeSlot& slot) { values.push_back(slot.value); });
    if (auto* textual = copy.as<TextualObject>()) ownFont(report, *textual);
    const CopyTarget* target = nullptr;
    if (const CrosstabCopies* copies = original.copies.find()) {
        const auto found = copies->targets.find(&copy);
        if (found != copies->targets.end()) target = &found->second;
    }
    size_t index = 0;
    forEachAttribute(copy, [&](const AttributeSlot& slot) {
        const ExprRef& value = values[index++];
        if (isCopysOwn(slot)) return;
        // A header text shows its group's values in place of the "@" words; those are not carried over.
        if (value && value->source.find('@') != std::string::npos) return;
        slot.value = value ? ztExprCopy(value.get(), report) : nullptr;
        // A copy in a further group reads that group's columns, as it did when it was made.
        if (slot.value && target) retarget(*slot.value, *target);
    });
}

void forgetCrosstabCopy(ZtInstance& report, const ZtObject& copy) {
    ZtInstance* design = report.crosstabSource;
    if (!design || &report == design) return;
    forEachObject<ZtObject>(*design, [&](ZtObject& original) {
        if (CrosstabCopies* copies = original.copies.find()) {
            std::erase(copies->objects, &copy);
            copies->targets.erase(&copy);
        }
    });
}

}  // namespace zentable
