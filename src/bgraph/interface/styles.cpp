// The exports for the colours, fills, symbols and lines of series and items.
//
// A missing series answers -1 from some getters and -2 from others; hosts test for the very code.

#include "bgraph/graph.h"
#include "bgraph/interface/results.h"

using namespace bgraph;

namespace {

constexpr int32_t largestExplodePercent = 500;

// The setters below take a series or an item, and answer -1 when it is missing.
template <class Target, class Action>
int32_t change(BgrGraph* graph, Target* target, Action action) {
    if (!target) return -1;
    // Marked before the action runs, so a setter that then refuses its argument still leaves the
    // graph dirty. A missing target leaves the mark as it was.
    graph->dirty = true;
    return action(*target);
}

// The role is a pointer to a member of BgrColorSet, so one function serves foreground, background
// and shade. Writes go through ownColors() and reads through colors(), because an item can share
// the colours of its series, as BGR_ResetItemColors arranges.
int32_t setColor(BgrGraph* graph, Styled* target, ColorRole role, uint32_t color) {
    return change(graph, target, [&](Styled& styled) { return (styled.ownColors().*role).set(color); });
}

int32_t setFill(BgrGraph* graph, Styled* target, int32_t fill) {
    return change(graph, target, [&](Styled& styled) { return styled.ownColors().setFill(fill); });
}

int32_t setSymbol(BgrGraph* graph, Styled* target, int32_t code) {
    return change(graph, target, [&](Styled& styled) { return bgrSetSymbol(*graph, styled, code); });
}

int32_t setLineColor(BgrGraph* graph, Styled* target, uint32_t color) {
    return change(graph, target, [&](Styled& styled) {
        // The first line colour starts from a copy of the target's current colours, and only the
        // copy's foreground is then replaced. From here on the line no longer follows the target's
        // ordinary colour.
        if (!styled.lineColors) styled.lineColors = styled.colors();
        return styled.lineColors->foreground.set(color);
    });
}

int32_t setLineType(BgrGraph* graph, Styled* target, int32_t style, int16_t width = 0) {
    // These three codes stand alone and take no width, since adding one would turn them into
    // another number.
    const bool hasWidth = style != BGR_LINE_NONE && style != BGR_INHERITED && style != BGR_NO_CODE;
    // The style fills the low byte and the width is counted in steps of 256: style 1 with width 3
    // gives 1 + 768 = 769. The sum is made in 64 bits, so no int32_t style can overflow it.
    const int64_t lineType = int64_t{style} + (hasWidth ? width * 256 : 0);
    return change(graph, target, [&](Styled& styled) { return answer(&styled.lineType, lineType); });
}

int32_t getColor(const Styled* styled, ColorRole role, uint32_t* color) {
    return styled ? answer(color, (styled->colors().*role).value()) : -1;
}

int32_t getFill(const Styled* styled, int16_t* fill) { return styled ? answer(fill, styled->colors().fill) : -1; }

int32_t splitLineType(int32_t lineType, int32_t* style, int16_t* width) {
    // Takes apart what setLineType built: 769 gives width 769 >> 8 = 3 and style 769 & 0xFF = 1.
    // The cast to int16_t keeps the sign of a negative width, so -255 gives width -1 and style 1.
    // The result for the width is ignored because BGR_GetSeriesLineType and BGR_GetItemLineType
    // pass null there.
    answer(width, static_cast<int16_t>(lineType) >> 8);
    return answer(style, lineType & 0xFF);
}

// A slice shows the colour of its position until it is given one that is not its series'.
int32_t getItemColor(const BgrGraph* graph, int32_t series, int32_t position, ColorRole role, uint32_t* color) {
    const BgrDataItem* item = graph->itemAt(series, position);
    // The series is not tested again, as an item was found in it. Foregrounds are compared even
    // when the shade is asked for, and the shade is then derived from the slice's colour. An item
    // given exactly its series' foreground therefore still reads as the default colour of its
    // position.
    if (item && graph->isPie() &&
        item->colors().foreground.value() == graph->seriesAt(series)->colors().foreground.value()) {
        const COLORREF slice = bgrDefaultSeriesColor(position);
        return answer(color, role == &BgrColorSet::shade ? shadeOf(slice) : slice);
    }
    return getColor(item, role, color);
}

template <class Out, class Read>
int32_t getOfSeries(const BgrGraph* graph, int32_t series, Out* out, Read read) {
    // The null test comes first: with a null out and a missing series the answer is -1, and -2
    // goes only to a caller that could have received a value.
    if (!out) return -1;
    return graph->seriesAt(series) ? answer(out, read(*graph->seriesAt(series))) : -2;
}

}  // namespace

int32_t ZTAPI BGR_SetSeriesColor(BgrGraph* graph, int32_t series, uint32_t color) {
    return setColor(graph, graph->seriesAt(series), &BgrColorSet::foreground, color);
}

int32_t ZTAPI BGR_GetSeriesColor(BgrGraph* graph, int32_t series, uint32_t* color) {
    return getColor(graph->seriesAt(series), &BgrColorSet::foreground, color);
}

int32_t ZTAPI BGR_SetSeriesBkColor(BgrGraph* graph, int32_t series, uint32_t color) {
    return setColor(graph, graph->seriesAt(series), &BgrColorSet::background, color);
}

int32_t ZTAPI BGR_GetSeriesBkColor(BgrGraph* graph, int32_t series, uint32_t* color) {
    return getColor(graph->seriesAt(series), &BgrColorSet::background, color);
}

int32_t ZTAPI BGR_SetSeriesShadeColor(BgrGraph* graph, int32_t series, uint32_t color) {
    return setColor(graph, graph->seriesAt(series), &BgrColorSet::shade, color);
}

int32_t ZTAPI BGR_GetSeriesShadeColor(BgrGraph* graph, int32_t series, uint32_t* color) {
    return getColor(graph->seriesAt(series), &BgrColorSet::shade, color);
}

int32_t ZTAPI BGR_SetSeriesFill(BgrGraph* graph, int32_t series, int32_t fill) {
    return setFill(graph, graph->seriesAt(series), fill);
}

int32_t ZTAPI BGR_GetSeriesFill(BgrGraph* graph, int32_t series, int16_t* fill) {
    return getFill(graph->seriesAt(series), fill);
}

int32_t ZTAPI BGR_SetSeriesBitmapEnum(BgrGraph* graph, int32_t series, int32_t symbol) {
    return setSymbol(graph, graph->seriesAt(series), symbol);
}

int32_t ZTAPI BGR_GetSeriesBitmapEnum(BgrGraph* graph, int32_t series, int32_t* symbol) {
    return getOfSeries(graph, series, symbol, [](const BgrSeries& found) { return found.symbol.code; });
}

int32_t ZTAPI BGR_SetSeriesLineColor(BgrGraph* graph, int32_t series, uint32_t color) {
    return setLineColor(graph, graph->seriesAt(series), color);
}

int32_t ZTAPI BGR_GetSeriesLineColor(BgrGraph* graph, int32_t series, uint32_t* color) {
    return getOfSeries(graph, series, color, [](const BgrSeries& found) {
        // Reads the ordinary foreground as long as no line colour has been set, so the answer
        // follows BGR_SetSeriesColor until then.
        return found.lineColors.value_or(found.colors()).foreground.value();
    });
}

// Goes with width 0, so a width from an earlier BGR_SetSeriesLineTypeEx is cleared.
int32_t ZTAPI BGR_SetSeriesLineType(BgrGraph* graph, int32_t series, int32_t style) {
    return setLineType(graph, graph->seriesAt(series), style);
}

int32_t ZTAPI BGR_SetSeriesLineTypeEx(BgrGraph* graph, int32_t series, int32_t style, int16_t width) {
    return setLineType(graph, graph->seriesAt(series), style, width);
}

int32_t ZTAPI BGR_GetSeriesLineType(BgrGraph* graph, int32_t series, int32_t* style) {
    return BGR_GetSeriesLineTypeEx(graph, series, style, nullptr);
}

int32_t ZTAPI BGR_GetSeriesLineTypeEx(BgrGraph* graph, int32_t series, int32_t* style, int16_t* width) {
    const BgrSeries* found = graph->seriesAt(series);
    return found ? splitLineType(found->lineType, style, width) : -2;
}

int32_t ZTAPI BGR_SetSeriesOverlay(BgrGraph* graph, int32_t series, int32_t flag) {
    return change(graph, graph->seriesAt(series), [&](BgrSeries& found) {
        // Overlay is refused for line, pie and scatter graphs. A refusal also clears a flag set
        // earlier, answers 1 instead of a negative code, and still marks the graph dirty.
        const bool refused = graph->baseType == BGR_TYPE_LINE || graph->isPie() || graph->isScatter();
        found.overlay = refused ? 0 : flag;
        // Runs after the flag is stored, and not at all for flag 0: switching overlay off changes
        // nothing in the series but the flag.
        if (found.overlay) drawAsOverlay(found, series);
        return refused ? 1 : 0;
    });
}

int32_t ZTAPI BGR_GetSeriesOverlay(BgrGraph* graph, int32_t series, int32_t* flag) {
    return getOfSeries(graph, series, flag, [](const BgrSeries& found) { return found.overlay; });
}

int32_t ZTAPI BGR_SetItemColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color) {
    return setColor(graph, graph->itemAt(series, item), &BgrColorSet::foreground, color);
}

int32_t ZTAPI BGR_GetItemColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color) {
    return getItemColor(graph, series, item, &BgrColorSet::foreground, color);
}

int32_t ZTAPI BGR_SetItemBkColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color) {
    return setColor(graph, graph->itemAt(series, item), &BgrColorSet::background, color);
}

int32_t ZTAPI BGR_GetItemBkColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color) {
    return getColor(graph->itemAt(series, item), &BgrColorSet::background, color);
}

int32_t ZTAPI BGR_SetItemShadeColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color) {
    return setColor(graph, graph->itemAt(series, item), &BgrColorSet::shade, color);
}

int32_t ZTAPI BGR_GetItemShadeColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color) {
    return getItemColor(graph, series, item, &BgrColorSet::shade, color);
}

int32_t ZTAPI BGR_SetItemFill(BgrGraph* graph, int32_t series, int32_t item, int32_t fill) {
    return setFill(graph, graph->itemAt(series, item), fill);
}

int32_t ZTAPI BGR_GetItemFill(BgrGraph* graph, int32_t series, int32_t item, int16_t* fill) {
    return getFill(graph->itemAt(series, item), fill);
}

int32_t ZTAPI BGR_SetItemBitmapEnum(BgrGraph* graph, int32_t series, int32_t item, int32_t symbol) {
    return setSymbol(graph, graph->itemAt(series, item), symbol);
}

int32_t ZTAPI BGR_GetItemBitmapEnum(BgrGraph* graph, int32_t series, int32_t item, int32_t* symbol) {
    return getOfSeries(graph, series, symbol, [&](const BgrSeries& found) {
        // Where the item has no symbol the call still answers 0 and delivers BGR_NO_CODE, so a
        // caller must look at the symbol and not just at the result.
        return found.itemSymbol(item) ? found.itemSymbol(item)->code : BGR_NO_CODE;
    });
}

int32_t ZTAPI BGR_SetItemLineColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t color) {
    return setLineColor(graph, graph->itemAt(series, item), color);
}

int32_t ZTAPI BGR_GetItemLineColor(BgrGraph* graph, int32_t series, int32_t item, uint32_t* color) {
    return getOfSeries(graph, series, color, [&](const BgrSeries& found) {
        // The item is tested before its line colours are asked for. Where there is none, colour 0
        // is delivered with the result 0, which reads the same as black.
        return found.items.at(item) ? found.itemLineColors(item).foreground.value() : 0;
    });
}

int32_t ZTAPI BGR_SetItemLineType(BgrGraph* graph, int32_t series, int32_t item, int32_t style) {
    return setLineType(graph, graph->itemAt(series, item), style);
}

int32_t ZTAPI BGR_SetItemLineTypeEx(BgrGraph* graph, int32_t series, int32_t item, int32_t style, int16_t width) {
    return setLineType(graph, graph->itemAt(series, item), style, width);
}

int32_t ZTAPI BGR_GetItemLineType(BgrGraph* graph, int32_t series, int32_t item, int32_t* style) {
    return BGR_GetItemLineTypeEx(graph, series, item, style, nullptr);
}

int32_t ZTAPI BGR_GetItemLineTypeEx(BgrGraph* graph, int32_t series, int32_t item, int32_t* style, int16_t* width) {
    const BgrSeries* found = graph->seriesAt(series);
    // Only the series is tested here. The item's position goes to itemLineType as it is, so a
    // missing item gets no error code of its own.
    return found ? splitLineType(found->itemLineType(item), style, width) : -2;
}

int32_t ZTAPI BGR_SetItemPieExplodePercent(BgrGraph* graph, int32_t series, int32_t item, int32_t percent) {
    // Both ends count: 0 and 500 are accepted, -1 and 501 are not. Testing before change() keeps a
    // refused percentage from marking the graph dirty.
    if (percent < 0 || percent > largestExplodePercent) return -1;
    return change(graph, graph->itemAt(series, item),
                  [&](BgrDataItem& found) { return answer(&found.explodePercent, percent); });
}

int32_t ZTAPI BGR_GetItemPieExplodePercent(BgrGraph* graph, int32_t series, int32_t item, int32_t* percent) {
    // The failures have a fixed order: a null percent answers -1, then a missing series -2, then a
    // missing item -1.
    if (percent && !graph->seriesAt(series)) return -2;
    const BgrDataItem* found = graph->itemAt(series, item);
    return found ? answer(percent, found->explodePercent) : -1;
}

int32_t ZTAPI BGR_ResetItemColors(BgrGraph* graph, int32_t series, int32_t item) {
    return change(graph, graph->itemAt(series, item), [&](BgrDataItem& found) {
        found.shareColors(*graph->seriesAt(series));
        // Line colours are held apart from the ordinary ones, so they are dropped as well;
        // otherwise a line colour set earlier would go on overruling the series' colours.
        found.lineColors.reset();
        return 0;
    });
}
