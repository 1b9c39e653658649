// The words for a graph's codes, from the string table: what the property pages show and read back.
#pragma once

#include <zentable/graph_types.h>

#include "resources/graph_ids.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bgraph {

// The text of a code is the string whose id is the list's base plus the code.
struct KeywordList {
    UINT base;
    int first;
    int last;

    std::optional<std::string> text(int code) const;
    // BGR_NO_CODE when no text is exactly this one.
    int code(std::string_view text) const;
};

constexpr KeywordList tickStyleNames{IDS_GRAPH_TICK_STYLES, BGR_TICK_NONE, BGR_TICK_CROSS};
constexpr KeywordList scaleTypeNames{IDS_GRAPH_SCALE_TYPES, BGR_SCALE_LINEAR, BGR_SCALE_LOGE};
constexpr KeywordList valueTypeNames{IDS_GRAPH_VALUE_TYPES, 0, 2};
constexpr KeywordList legendPositionNames{IDS_GRAPH_LEGEND_POSITIONS, BGR_LEGEND_NONE, BGR_LEGEND_BOTTOM};
constexpr KeywordList graphTypeNames{IDS_GRAPH_TYPES, BGR_TYPE_AREA, BGR_TYPE_LINE_3D};
constexpr KeywordList symbolNames{IDS_GRAPH_SYMBOLS, 1, 13};  // the names of their bitmap resources
constexpr KeywordList sortNames{IDS_GRAPH_SORTS, BGR_SORT_NONE, BGR_SORT_DESCENDING};
constexpr KeywordList dataTypeNames{IDS_GRAPH_DATA_TYPES, BGR_DATA_STRING, BGR_DATA_TIME};
constexpr KeywordList roundToUnitNames{IDS_GRAPH_ROUND_TO_UNITS, BGR_UNIT_NONE, BGR_UNIT_TEXT};
constexpr KeywordList fontStyleNames{IDS_GRAPH_FONT_STYLES, 0, 3};  // bit 0 italic, bit 1 bold
constexpr KeywordList textElementNames{IDS_GRAPH_TEXT_ELEMENTS, BGR_TEXT_TITLE, BGR_TEXT_PIE};
constexpr KeywordList lineStyleNames{IDS_GRAPH_LINE_STYLES, BGR_LINE_SOLID, BGR_LINE_NONE};
constexpr KeywordList alignmentNames{IDS_GRAPH_ALIGNMENTS, BGR_ALIGN_LEFT, BGR_ALIGN_RIGHT};
constexpr KeywordList rotationNames{IDS_GRAPH_ROTATIONS, 0, 4};  // by rotationCode

// The codes that a box offers, in the order in which it shows them.
using Choices = std::vector<int>;
Choices tickStyleChoices();
Choices scaleTypeChoices(const BgrGraph& graph);
Choices valueTypeChoices(const BgrGraph& graph);
Choices legendPositionChoices();
Choices graphTypeChoices();
Choices dataTypeChoices(bool withStrings);
Choices roundToUnitChoices(int dataType);
Choices textElementChoices(const BgrGraph& graph);
Choices alignmentChoices();
Choices allChoices(const KeywordList& list);

// Between a font's escapement, in tenths of a degree, and the five rotations that have a name.
int rotationCode(int escapement);
int escapementOf(int rotationCode);  // -1 for a code that is no rotation

// 0, or -1 when no type has that name. The graph is marked dirty either way.
int bgrSetGraphTypeByName(BgrGraph& graph, std::string_view name, bool withTestData);

}  // namespace bgraph
