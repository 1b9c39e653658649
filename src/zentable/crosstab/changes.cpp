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
    size_t index = 0;
    forEachAttribute(copy, [&](const AttributeSlot& slot) {
        const ExprRef& value = values[index++];
        if (isCopysOwn(slot)) return;
        // A header text shows its group's values in place of the "@" words; those are not carried over.
        if (value && value->source.find('@') != std::string::npos) return;
        slot.value = value ? ztExprCopy(value.get(), report) : nullptr;
    });
}

void forgetCrosstabCopy(ZtInstance& report, const ZtObject& copy) {
    ZtInstance* design = report.crosstabSource;
    if (!design || &report == design) return;
    forEachObject<ZtObject>(*design, [&](ZtObject& original) {
        if (CrosstabCopies* copies = original.copies.find()) std::erase(copies->objects, &copy);
    });
}

}  // namespace zentable
