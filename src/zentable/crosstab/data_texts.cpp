// Which texts of a dynamic crosstab show values of its data.
#include "zentable/crosstab/copies.h"
#include "zentable/expression/expr.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/hooks.h"

namespace zentable {

// Each build writes the COLUMNS values into the copies of the header texts that hold "@" words.
bool crosstabShowsData(ZtInstance& crosstab, const ZtObject& object) {
    ZtInstance* design = crosstab.crosstabSource;
    if (crosstab.processing != Processing::Crosstab || !design || design == &crosstab) return false;
    return ztFindObject<TextObject>(*design, [&](const TextObject& original) {
               const CrosstabCopies* copies = original.copies.find();
               return copies && original.text && original.text->source.find('@') != std::string::npos &&
                      std::ranges::find(copies->objects, &object) != copies->objects.end();
           }) != nullptr;
}

}  // namespace zentable
