// Which texts of a crosstab show values of its data.
#include <algorithm>

#include "zentable/crosstab/copies.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/work.h"
#include "zentable/expression/expr.h"
#include "zentable/model/band.h"
#include "zentable/model/instance.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/hooks.h"

namespace zentable {
namespace {

// Each build of a dynamic crosstab writes the COLUMNS values into the copies of the header texts that hold "@" words.
bool dynamicShowsData(ZtInstance& design, const ZtObject& object) {
    return ztFindObject<TextObject>(design, [&](const TextObject& original) {
               const CrosstabCopies* copies = original.copies.find();
               return copies && original.text && original.text->source.find('@') != std::string::npos &&
                      std::ranges::find(copies->objects, &object) != copies->objects.end();
           }) != nullptr;
}

std::string shownAsHeader(std::string_view text) {
    std::string shown{text};
    std::ranges::replace(shown, '\t', ' ');
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

// A static crosstab keeps nothing but its column header data to tell the header texts that it made from the
// designer's: a text of the header bands shows data when it is one of the header values, one of the runs of outer
// values that the totals of three and more levels compare, or one of those followed by a value's heading, as the
// totals of several values are headed. The header data is stored with the table, so reports saved before the texts
// were told apart are recognised as well.
bool headerDataShowsData(const ZtInstance& crosstab, const ZtCrosstabDef& definition, const TextObject& text) {
    if (!ztIsHeaderBand(text.band) || !text.text || text.text->root || !definition.rows || !definition.values)
        return false;
    const std::string shown = shownAsHeader(text.text->textConstant.value_or(""));
    const auto rowColumns = static_cast<int>(definition.rows->elements.size());
    const auto headers = ztCrosstabHeaderValues(*crosstab.table, rowColumns);
    if (!headers) return false;

    const auto isValue = [&](std::string_view candidate) {
        if (shownAsHeader(candidate) == shown) return true;
        for (const ExprRef& value : definition.values->elements) {
            if (shownAsHeader(std::string{candidate} + " " + ztCrosstabValueHeader(value->source)) == shown)
                return true;
        }
        return false;
    };
    for (const std::vector<std::string>& levels : *headers) {
        std::string joined;
        for (const std::string& level : levels) {
            joined += level;
            if (isValue(level) || (levels.size() >= 3 && isValue(joined))) return true;
        }
    }
    return false;
}

}  // namespace

// A dynamic crosstab loaded from the image of a build has no design to tell its texts by, only the header data that
// the build wrote; so the header data is asked whenever the design does not know the text.
bool crosstabShowsData(ZtInstance& crosstab, const ZtObject& object) {
    if (crosstab.processing != Processing::Crosstab) return false;
    ZtInstance* design = crosstab.crosstabSource;
    if (design && design != &crosstab && dynamicShowsData(*design, object)) return true;
    const ZtCrosstabDef* definition = ztFindCrosstabObject(crosstab);
    const auto* text = object.as<TextObject>();
    return definition && text && headerDataShowsData(crosstab, *definition, *text);
}

}  // namespace zentable
