// The exports for a graph as a whole: type, view, order, colours and texts.

#include "bgraph/expression_syntax.h"
#include "bgraph/graph.h"
#include "bgraph/interface/results.h"
#include "bgraph/numbers.h"
#include "bgraph/sample_data.h"
#include "bgraph/text_escapes.h"
#include "resources/graph_ids.h"
#include "support/os/module.h"

using namespace bgraph;

namespace {

// Lets the host set and read what belongs to the graph as a whole. Most setters store a value and
// mark the picture dirty, so that it is built again before it is shown: this helper does so for
// plain settings, changeWithin for ranges and changeColor for colours. Type, reset, overlap, gap
// and depth are handed on to the graph's own functions. Changes of colour or series order may also
// rebuild built-in data, and a new title can be repainted alone when the layout holds.
int32_t change(BgrGraph* graph, int32_t& setting, int32_t value) {
    setting = value;
    graph->dirty = true;
    return 0;
}

// Answers 1 when the value had to be clamped, else 0, by comparing what was stored with what was
// asked for. An elevation of 120 is stored as 90 and answers 1, while -45 is kept and answers 0.
// The clamp works on 32 bits before the cast, so that a value too large for a 16-bit setting ends
// at the limit instead of wrapping.
template <class Setting>
int32_t changeWithin(BgrGraph* graph, Setting& setting, int32_t value, int32_t lowest, int32_t highest) {
    setting = static_cast<Setting>(std::clamp(value, lowest, highest));
    graph->dirty = true;
    return setting != value;
}

// With type changes switched off, the axis is left alone and the answer is -1. Otherwise the
// answer is that of bgrAxisSetDataType.
int32_t changeDataType(BgrAxis& axis, int32_t type) {
    return axis.graph.allowDataTypeChange ? bgrAxisSetDataType(axis, type) : -1;
}

// The role is a pointer to the member of BgrColorSet that is to change, so one function serves
// foreground, background and shade.
int32_t changeColor(BgrGraph* graph, ColorRole role, uint32_t color) {
    const int result = (graph->ownColors().*role).set(color);
    // The shade leaves built-in data as it is. The colour is set first, so that data built again
    // here meets the new one.
    if (role != &BgrColorSet::shade) bgrReapplyTestData(*graph);
    graph->dirty = true;
    return result;
}

}  // namespace

int32_t ZTAPI BGR_Reset(BgrGraph* graph, int32_t mode) { return bgrReset(*graph, mode); }

int32_t ZTAPI BGR_CreateTestData(BgrGraph* graph) {
    bgrCreateTestData(*graph);
    return 0;
}

int32_t ZTAPI BGR_CreateSampleData(BgrGraph* graph, int32_t threeSeries) {
    bgrCreateSampleData(*graph, threeSeries);
    return 0;
}

int32_t ZTAPI BGR_SetGraphType(BgrGraph* graph, int32_t type) { return bgrSetGraphType(*graph, type); }
int32_t ZTAPI BGR_GetGraphType(BgrGraph* graph) { return graph->graphType; }

// Switching 3D on is refused with -1 for a type whose traits lack it, and nothing is marked dirty
// then. Switching it off works for every type.
int32_t ZTAPI BGR_Set3D(BgrGraph* graph, int32_t flag) {
    return flag && !graphTypeTraits(graph->graphType).is3D ? -1 : change(graph, graph->is3D, flag);
}
int32_t ZTAPI BGR_Get3D(BgrGraph* graph) { return graph->is3D; }
int32_t ZTAPI BGR_Set3DObjects(BgrGraph* graph, int32_t flag) { return change(graph, graph->is3DObjects, flag); }
int32_t ZTAPI BGR_Get3DObjects(BgrGraph* graph) { return graph->is3DObjects; }
int32_t ZTAPI BGR_SetBorder(BgrGraph* graph, int32_t flag) { return change(graph, graph->border, flag); }
int32_t ZTAPI BGR_GetBorder(BgrGraph* graph) { return graph->border; }
int32_t ZTAPI BGR_SetStacked(BgrGraph* graph, int32_t flag) { return change(graph, graph->stacked, flag); }
int32_t ZTAPI BGR_GetStacked(BgrGraph* graph) { return graph->stacked; }
int32_t ZTAPI BGR_SetXisString(BgrGraph* graph, int32_t flag) { return change(graph, graph->xIsString, flag); }
int32_t ZTAPI BGR_GetXisString(BgrGraph* graph) { return graph->xIsString; }
int32_t ZTAPI BGR_SetLegend(BgrGraph* graph, int32_t position) {
    return change(graph, graph->legend.position, position);
}
int32_t ZTAPI BGR_GetLegend(BgrGraph* graph) { return graph->legend.position; }
// Does nothing and answers 0, whatever is passed.
int32_t ZTAPI BGR_ForceNoCoprocessor(BgrGraph*, int32_t) { return 0; }

// The host deals in percent while the graph keeps fractions, so the getters for overlap, gap and
// depth convert back through percentOf.
int32_t ZTAPI BGR_SetOverlap(BgrGraph* graph, int16_t percent) { return bgrSetOverlap(*graph, percent); }
int32_t ZTAPI BGR_GetOverlap(BgrGraph* graph) { return percentOf(graph->overlap); }
int32_t ZTAPI BGR_SetGap(BgrGraph* graph, int16_t percent) { return bgrSetGap(*graph, percent); }
int32_t ZTAPI BGR_GetGap(BgrGraph* graph) { return percentOf(graph->gap); }
int32_t ZTAPI BGR_SetDepth(BgrGraph* graph, int32_t percent) { return bgrSetDepth(*graph, percent); }
int32_t ZTAPI BGR_GetDepth(BgrGraph* graph) { return percentOf(graph->depth); }

int32_t ZTAPI BGR_SetElevation(BgrGraph* graph, int32_t degrees) {
    return changeWithin(graph, graph->elevation, degrees, -90, 90);
}
int32_t ZTAPI BGR_GetElevation(BgrGraph* graph) { return graph->elevation; }

int32_t ZTAPI BGR_SetRotation(BgrGraph* graph, int32_t degrees) {
    return changeWithin(graph, graph->rotation, degrees, -90, 90);
}
int32_t ZTAPI BGR_GetRotation(BgrGraph* graph) { return graph->rotation; }

int32_t ZTAPI BGR_SetPerspective(BgrGraph* graph, int32_t perspective) {
    // The range starts at 1, so a perspective of 0 is stored as 1 and answers 1.
    return changeWithin(graph, graph->perspective, perspective, 1, 100);
}
int32_t ZTAPI BGR_GetPerspective(BgrGraph* graph) { return graph->perspective; }

int32_t ZTAPI BGR_SetSeriesSort(BgrGraph* graph, int32_t sort) {
    // An unchanged order returns early, which spares the rebuilding of built-in data and the
    // sorting.
    if (sort == graph->seriesSort) return 0;
    change(graph, graph->seriesSort, sort);
    // The new order is already stored, because neither function is passed it. The existing series
    // are sorted only when bgrReapplyTestData answers that it did not put built-in data back.
    if (!bgrReapplyTestData(*graph)) bgrSortSeriesByName(*graph);
    return 0;
}
int32_t ZTAPI BGR_GetSeriesSort(BgrGraph* graph, int32_t* sort) { return answer(sort, graph->seriesSort); }

int32_t ZTAPI BGR_SetCategorySort(BgrGraph* graph, int32_t sort) {
    graph->categories.setSort(sort);
    return 0;
}
int32_t ZTAPI BGR_GetCategorySort(BgrGraph* graph, int32_t* sort) { return answer(sort, graph->categories.sort()); }

int32_t ZTAPI BGR_SetSeriesDataType(BgrGraph* graph, int32_t type) { return changeDataType(graph->seriesAxis, type); }
int32_t ZTAPI BGR_GetSeriesDataType(BgrGraph* graph, int32_t* type) { return answer(type, graph->seriesAxis.dataType); }
int32_t ZTAPI BGR_SetCategoryDataType(BgrGraph* graph, int32_t type) {
    return changeDataType(graph->categoryAxis, type);
}
int32_t ZTAPI BGR_GetCategoryDataType(BgrGraph* graph, int32_t* type) {
    return answer(type, graph->categoryAxis.dataType);
}
int32_t ZTAPI BGR_SetValueDataType(BgrGraph* graph, int32_t type) { return changeDataType(graph->valuesAxis, type); }
int32_t ZTAPI BGR_GetValueDataType(BgrGraph* graph, int32_t* type) { return answer(type, graph->valuesAxis.dataType); }

// Steers the three data type setters above through changeDataType. Types already set stay as they
// are, and the picture needs no rebuilding.
int32_t ZTAPI BGR_SetAllowDataTypeChange(BgrGraph* graph, int32_t flag) {
    graph->allowDataTypeChange = flag;
    return 0;
}

int32_t ZTAPI BGR_ValidItemDataType(BgrGraph* graph, int32_t axis, int32_t type) {
    return graph ? bgrCheckAxisDataType(*graph, axis, type) : -1;
}

int32_t ZTAPI BGR_SetAllColors(BgrGraph* graph, uint32_t color) { return BGR_SetColor(graph, color); }
int32_t ZTAPI BGR_SetAllBkColors(BgrGraph* graph, uint32_t color) { return BGR_SetBkColor(graph, color); }
int32_t ZTAPI BGR_SetColor(BgrGraph* graph, uint32_t color) {
    return changeColor(graph, &BgrColorSet::foreground, color);
}
uint32_t ZTAPI BGR_GetColor(BgrGraph* graph) { return graph->colors().foreground.value(); }
int32_t ZTAPI BGR_SetBkColor(BgrGraph* graph, uint32_t color) {
    return changeColor(graph, &BgrColorSet::background, color);
}
uint32_t ZTAPI BGR_GetBkColor(BgrGraph* graph) { return graph->colors().background.value(); }
int32_t ZTAPI BGR_SetShadeColor(BgrGraph* graph, uint32_t color) {
    return changeColor(graph, &BgrColorSet::shade, color);
}
uint32_t ZTAPI BGR_GetShadeColor(BgrGraph* graph) { return graph->colors().shade.value(); }

int32_t ZTAPI BGR_SetFill(BgrGraph* graph, int32_t fill) {
    graph->dirty = true;
    return graph->ownColors().setFill(fill);
}
int32_t ZTAPI BGR_GetFill(BgrGraph* graph) { return graph->colors().fill; }

int32_t ZTAPI BGR_SetTitle(BgrGraph* graph, const char* text) {
    const std::string_view before = graph->title.GetString();
    const std::string_view after = orEmpty(text);
    // The layout holds when the title stays present or absent and keeps its number of lines.
    // Changing "Sales" to "Costs" passes, but clearing the title or going from one line to two
    // does not. This is worked out before Parse, since the old text is gone afterwards.
    const bool keepsLayout = before.empty() == after.empty() && bgrTextLineCount(before) == bgrTextLineCount(after);

    graph->title.Parse(after);
    // The expression report must get the title after parsing, or it would be handed the old value.
    graph->exprReport.store(ExprColumn::Title, &graph->title);
    // Without a complete picture there is nothing to repaint, so the title then waits for the
    // rebuild. The repaint leaves the dirty flag alone, and a rebuild that was already due still
    // happens.
    if (keepsLayout && graph->rendered) {
        bgrRepaintTitle(*graph);
    } else {
        graph->dirty = true;
    }
    return 0;
}
const char* ZTAPI BGR_GetTitle(BgrGraph* graph) { return graph->title.GetString(); }

int32_t ZTAPI BGR_SetDisplayAttributes(BgrGraph* graph, int32_t element, const BgrDisplayAttr* attributes) {
    const TextAttrRef attr = bgrTextElement(*graph, element);
    // Both checks come before the first change, so a refused call leaves attributes and picture as
    // they were.
    if (!attr || !attributes) return -1;
    bgrTextAttrSetDisplayAttr(*attr, *attributes);
    bgrFillDefaultExpressions(*graph);
    graph->dirty = true;
    return 0;
}

int32_t ZTAPI BGR_GetDisplayAttributes(BgrGraph* graph, int32_t element, BgrDisplayAttr* attributes) {
    const TextAttrRef attr = bgrTextElement(*graph, element);
    if (!attr || !attributes) return -1;
    bgrTextAttrGetDisplay(*attr, *attributes);
    return 0;
}

int32_t ZTAPI BGR_SetFontHeight(BgrGraph* graph, int32_t element, int16_t height) {
    const TextAttrRef attr = bgrTextElement(*graph, element);
    if (!attr) return -1;
    // The handle is a copy, but it leads to the graph's own attributes, so the height is changed
    // in place. Windows reads a positive lfHeight as cell height and a negative one as character
    // height, so the sign matters.
    attr->font.lfHeight = height;
    graph->dirty = true;
    return 0;
}

int32_t ZTAPI BGR_GetFontHeight(BgrGraph* graph, int32_t element) {
    const TextAttrRef attr = bgrTextElement(*graph, element);
    // The sign survives the cast, so negative heights come back as they were set. An unknown
    // element answers -1.
    return attr ? static_cast<int16_t>(attr->font.lfHeight) : -1;
}

int32_t ZTAPI BGR_SetExpressionAnchor(BgrGraph* graph, HWND parent, HWND* report) {
    // Refused before anchoring, so that no window is anchored whose handle the caller could not
    // receive. On a failed anchor the caller's handle is still written, as null.
    if (!report) return -1;
    *report = graph->exprReport.anchor(parent);
    return *report ? 0 : -1;
}

int32_t ZTAPI BGR_ReleaseExpressionAnchor(BgrGraph* graph) {
    graph->exprReport.releaseAnchor();
    return 0;
}

const char* ZTAPI BGR_GetClickedObjectTypeName(int32_t objectType) {
    // The names of the last two types follow on those of the first twelve.
    constexpr int32_t skipped = BGR_OBJECT_TEXT - BGR_OBJECT_VALUES_AXIS - 1;
    if (objectType < 0 || objectType > BGR_OBJECT_OWNER) return nullptr;

    // One buffer serves all calls: the next call overwrites the name, so a caller who wants to
    // keep it must copy it. It holds 18 characters and the terminator.
    static char name[19];
    // Types up to BGR_OBJECT_VALUES_AXIS use their own number as offset. From BGR_OBJECT_TEXT on,
    // the gap is taken out: if the values axis is 11, the text type gets offset 12, whatever its
    // own number.
    const UINT id = IDS_GRAPH_OBJECT_TYPES + objectType - (objectType >= BGR_OBJECT_TEXT ? skipped : 0);
    return support::copyText(name, support::loadString(id)) ? name : nullptr;
}
