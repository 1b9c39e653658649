/*
 * Translates graph codes to and from the texts of the string table, lists the codes that a choice
 * box may offer, and maps font angles to a few named rotations. KeywordList does the translating
 * for every list and loads a text each time it is asked for. The choice functions hand out codes
 * only, narrowed by the graph or data type where some do not apply.
 */
#include "bgraph/keywords.h"

#include "bgraph/graph.h"
#include "support/os/module.h"

#include <numeric>

namespace bgraph {

std::optional<std::string> KeywordList::text(int code) const {
    if (code < first || code > last) return std::nullopt;
    std::string loaded = support::loadString(base + code);
    // An empty string counts as no text, so code() cannot match an empty name to a gap in the
    // table.
    if (loaded.empty()) return std::nullopt;
    return loaded;
}

int KeywordList::code(std::string_view wanted) const {
    for (int code = first; code <= last; ++code) {
        if (text(code) == wanted) return code;
    }
    return BGR_NO_CODE;
}

Choices allChoices(const KeywordList& list) {
    // Both ends belong to the list: 0 to 2 makes 3 codes.
    Choices codes(list.last - list.first + 1);
    std::iota(codes.begin(), codes.end(), list.first);
    return codes;
}

Choices tickStyleChoices() { return {BGR_TICK_NONE, BGR_TICK_OUTSIDE, BGR_TICK_INSIDE, BGR_TICK_CROSS}; }

Choices scaleTypeChoices(const BgrGraph& graph) {
    return graph.isPie() ? Choices{BGR_SCALE_LINEAR} : allChoices(scaleTypeNames);
}

Choices valueTypeChoices(const BgrGraph& graph) {
    // The numbers 0 to 2 are codes of valueTypeNames, so the order of these names matters.
    enum { actual, cumulative, percentage };
    if (graph.isPie()) return {percentage};
    return {graphTypeTraits(graph.graphType).stacked ? cumulative : actual};
}

Choices legendPositionChoices() {
    return {BGR_LEGEND_NONE, BGR_LEGEND_BOTTOM, BGR_LEGEND_TOP, BGR_LEGEND_LEFT, BGR_LEGEND_RIGHT};
}

Choices graphTypeChoices() {
    return {BGR_TYPE_AREA,
            BGR_TYPE_BAR,
            BGR_TYPE_COLUMN,
            BGR_TYPE_LINE,
            BGR_TYPE_PIE,
            BGR_TYPE_SCATTER,
            BGR_TYPE_AREA_3D,
            BGR_TYPE_BAR_3D,
            BGR_TYPE_COLUMN_3D,
            BGR_TYPE_LINE_3D,
            BGR_TYPE_PIE_3D,
            BGR_TYPE_STACKED_BAR,
            BGR_TYPE_STACKED_COLUMN,
            BGR_TYPE_BAR_SOLID,
            BGR_TYPE_COLUMN_SOLID,
            BGR_TYPE_STACKED_BAR_SOLID,
            BGR_TYPE_STACKED_COLUMN_SOLID};
}

Choices dataTypeChoices(bool withStrings) {
    Choices types{BGR_DATA_STRING, BGR_DATA_NUMBER, BGR_DATA_DATE, BGR_DATA_TIME, BGR_DATA_DATETIME};
    if (!withStrings) std::erase(types, BGR_DATA_STRING);
    return types;
}

Choices roundToUnitChoices(int dataType) {
    Choices units;
    for (int unit = BGR_UNIT_YEARS; unit <= BGR_UNIT_TEXT; ++unit) {
        if (unitFits(unit, dataType)) units.push_back(unit);
    }
    // Added after the loop, so for types other than text and number it ends the list.
    if (dataType != BGR_DATA_STRING && dataType != BGR_DATA_NUMBER) units.push_back(BGR_UNIT_NONE);
    return units;
}

Choices textElementChoices(const BgrGraph& graph) {
    if (graph.isPie()) return {BGR_TEXT_TITLE, BGR_TEXT_LEGEND, BGR_TEXT_PIE};
    return {BGR_TEXT_TITLE,        BGR_TEXT_LEGEND, BGR_TEXT_SERIES_LABEL, BGR_TEXT_CATEGORY_LABEL,
            BGR_TEXT_VALUES_LABEL, BGR_TEXT_SERIES, BGR_TEXT_CATEGORIES,   BGR_TEXT_VALUES};
}

Choices alignmentChoices() { return {BGR_ALIGN_CENTER, BGR_ALIGN_LEFT, BGR_ALIGN_RIGHT}; }

int rotationCode(int escapement) {
    // Angles fall into bands, each with one named rotation: 100 gives 1, 900 gives 2, 2700 gives 4
    // and 3200 gives 3. Codes 3 and 4 run against the size of the angle, as in the table of
    // escapementOf, so the two must be changed together.
    const int turned = normalizedEscapement(escapement);
    if (turned == 0) return 0;
    if (turned <= 450) return 1;
    if (turned <= 1800) return 2;
    return turned >= 3150 ? 3 : 4;
}

int escapementOf(int rotationCode) {
    constexpr int escapements[] = {0, 450, 900, 3150, 2700};
    return rotationCode >= 0 && rotationCode < std::ssize(escapements) ? escapements[rotationCode] : -1;
}

int bgrSetGraphTypeByName(BgrGraph& graph, std::string_view name, bool withTestData) {
    graph.dirty = true;
    return bgrSetGraphType(graph, graphTypeNames.code(name), withTestData) < 0 ? -1 : 0;
}

}  // namespace bgraph
