// Which texts of a crosstab show values of its data.
#include <algorithm>

#include "zentable/crosstab/copies.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/work.h"
#include "zentable/expression/attributes.h"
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

// A text as the crosstab puts it into a header: header values have their tabs made blanks, since the header data
// is separated by tabs, and header texts lose their trailing blanks.
std::string shownAsHeader(std::string_view text) {
    std::string shown{text};
    std::ranges::replace(shown, '\t', ' ');
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    return shown;
}

using HeaderValues = std::vector<std::vector<std::string>>;

// Whether the text is one of the header values, one of the runs of outer values that the totals of three and more
// levels compare, or one of those followed by a value's heading, as the totals of several values are headed.
bool isHeaderValue(const ZtCrosstabDef& definition, const HeaderValues& headers, const std::string& shown) {
    const auto isValue = [&](std::string_view candidate) {
        if (shownAsHeader(candidate) == shown) return true;
        for (const ExprRef& value : definition.values->elements) {
            if (shownAsHeader(std::string{candidate} + " " + ztCrosstabValueHeader(value->source)) == shown)
                return true;
        }
        return false;
    };
    for (const std::vector<std::string>& levels : headers) {
        std::string joined;
        for (const std::string& level : levels) {
            joined += level;
            if (isValue(level) || (levels.size() >= 3 && isValue(joined))) return true;
        }
    }
    return false;
}

// Whether the text holds a header value of a value column that begins below it. A dynamic crosstab writes its values
// into the words of the header texts that its designer wrote around "@" words, and a build loaded without its design
// keeps only what was written.
bool holdsValueBelow(ZtInstance& crosstab, int rowColumns, const HeaderValues& headers, const TextObject& text,
                     const std::string& shown) {
    const int32_t left = ztAttrConstInt(crosstab, text.x.get());
    const int32_t right = left + ztAttrConstInt(crosstab, text.width.get());
    return ztFindObject<ColumnObject>(crosstab, [&](const ColumnObject& column) {
               const int value = column.column - rowColumns - 1;
               if (!column.band || column.band->kind != BandKind::Detail || value < 0 ||
                   value >= static_cast<int>(headers.size()))
                   return false;
               const int32_t x = ztAttrConstInt(crosstab, column.x.get());
               return x >= left && x < right && std::ranges::any_of(headers[value], [&](const std::string& level) {
                          const std::string part = shownAsHeader(level);
                          return !part.empty() && shown.find(part) != std::string::npos;
                      });
           }) != nullptr;
}

// A static crosstab, or a dynamic one loaded without its design, keeps nothing but its column header data to tell
// the header texts that it made from the designer's. The header data is stored with the table, so reports saved
// before the texts were told apart are recognised as well.
bool headerDataShowsData(ZtInstance& crosstab, const ZtCrosstabDef& definition, const TextObject& text) {
    if (!ztIsHeaderBand(text.band) || !text.text || text.text->root || !definition.rows || !definition.values)
        return false;
    const std::string shown = shownAsHeader(text.text->textConstant.value_or(""));
    const auto rowColumns = static_cast<int>(definition.rows->elements.size());
    const std::optional<HeaderValues> headers = ztCrosstabHeaderValues(*crosstab.table, rowColumns);
    return headers &&
           (isHeaderValue(definition, *headers, shown) || holdsValueBelow(crosstab, rowColumns, *headers, text, shown));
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
