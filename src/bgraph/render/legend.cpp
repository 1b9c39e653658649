/*
 * Measures the legend's texts for the layout and later draws its box, keys and texts.
 * bgrLegendSize runs while the legend has no box yet; bgrDrawLegend relies on the box that the
 * layout made from that size. Both evaluate the entry texts by moving the graph's report from row
 * to row, so they may run only while the report and picture.reference are available.
 */
#include "bgraph/render/legend.h"

#include "bgraph/render/charts/series_parts.h"

namespace bgraph {
namespace {

// Positions count from 1. The report stays on the chosen row afterwards.
std::optional<BgrValue> entryText(BgrGraph& graph, int position) {
    if (graph.isPie()) {
        graph.exprReport.setCategoryRow(position);
    } else {
        graph.exprReport.setSeriesRow(position);
    }
    return graph.exprReport.display(BGR_TEXT_LEGEND);
}

bool hasOnlyLines(const BgrGraph& graph) { return graph.isScatter() || graph.graphType == BGR_TYPE_LINE; }

// The positions of the series or categories, in the order in which they are listed.
std::vector<int> entriesOf(const BgrGraph& graph) {
    if (!graph.isPie() && !hasOnlyLines(graph)) return overlaysFirst(graph);
    std::vector<int> positions;
    for (int position = 1; position <= legendEntryCount(graph); ++position) positions.push_back(position);
    return positions;
}

// One component of the pitch is zero: x for a legend at the side, whose entries stand in a column,
// and y for one above or below, whose entries form a row.
struct EntryGrid {
    POINT first;  // on the baseline
    POINT pitch;
    int32_t width;
    SIZE key;
};

EntryGrid gridOf(const BgrGraph& graph, const Box& area) {
    // Divides below, so it must not be 0; hasLegend has made sure of at least one entry before the
    // grid is made.
    const int count = legendEntryCount(graph);
    const int32_t padding = nearestPixel(area.height * 0.08);
    const int32_t gap = graph.marginX / 3;
    SIZE key{graph.width / 25, graph.height / 25};
    if (hasOnlyLines(graph)) key = {key.cx * 7 / 8, key.cy * 7 / 8};

    if (graph.legend.position == BGR_LEGEND_LEFT || graph.legend.position == BGR_LEGEND_RIGHT) {
        // Keeps room under the last baseline. A height of 200 has a padding of 16, so four entries
        // share 176 and the pitch is 44; the last baseline lies 24 above the bottom. Keys are at
        // most 38 high, so they do not touch.
        const LONG pitch = (area.height - padding / 2 * 3) / count;
        return {{area.x + gap, area.y + pitch}, {0, pitch}, area.width, {key.cx, std::min(key.cy, pitch * 7 / 8)}};
    }
    const int32_t pitch = (area.width - 3 * gap) / count;
    // A key wider than a quarter of its column would crowd the text, so it drops to a twelfth:
    // with a pitch of 92, a key of 24 becomes 7.
    if (pitch / 4 < key.cx) key.cx = pitch / 12;
    return {{area.x + gap, area.bottom() - 3 * padding}, {pitch, 0}, pitch, key};
}

void drawFrame(Picture& picture) {
    BgrColorSet colors = picture.graph.legend.textAttr->colors();
    // The box is to show the background colour of the legend's text, which therefore takes the
    // foreground's place. If it is transparent, the graph's background stands in.
    std::swap(colors.foreground, colors.background);
    if (isTransparent(colors.foreground.value())) colors.foreground = picture.graph.colors().background;
    picture.scene.addPolygon({.objectType = BGR_OBJECT_LEGEND, .layerKey = backKey}, outlineOf(picture.layout.legend),
                             {colors});
}

void drawSeriesKey(Picture& picture, const BgrSeries& series, const Box& key) {
    const BgrElement element = elementOf(series, 0).inLayer(frontKey);
    // An overlay counts as a line whatever the graph's type. It shows its symbol if it has one, or
    // else a piece of its line; with neither it falls through to the box, so no series is left
    // without a key.
    const bool isLine = series.overlay || hasOnlyLines(picture.graph);
    const int32_t middle = key.bottom() - key.height / 2;
    if (isLine && series.symbol.isShown()) {
        picture.scene.addSymbol(element, {key.x + key.width / 2, middle}, std::min(key.width, key.height),
                                series.symbol, series.colors().foreground);
    } else if (isLine && series.lineType != BGR_LINE_NONE) {
        picture.scene.addLine(elementOf(series).inLayer(frontKey).paintedBy(BGR_OBJECT_LEGEND),
                              {{key.x, middle}, {key.right(), middle}}, {series.lineColors.value_or(series.colors())},
                              series.lineType);
    } else {
        picture.scene.addPolygon(element.inLayer(noKey).paintedBy(BGR_OBJECT_LEGEND), outlineOf(key),
                                 {series.colors()});
    }
}

BgrColorSet sliceKeyColors(const BgrGraph& graph, int position) {
    // With several series a category has no single item to take a colour from, so the default
    // colour for the position is used, as it is for an item without colours of its own.
    const BgrDataItem* item = graph.seriesCount() == 1 ? graph.itemAt(1, position) : nullptr;
    BgrColorSet colors = graph.legend.textAttr->colors();
    colors.background = colors.foreground;
    colors.foreground =
        item && item->ownsColors() ? item->colors().foreground : BgrColor{bgrDefaultSeriesColor(position)};
    return colors;
}

}  // namespace

int legendEntryCount(const BgrGraph& graph) { return graph.isPie() ? graph.categories.count() : graph.seriesCount(); }

bool hasLegend(const BgrGraph& graph) {
    const int32_t position = graph.legend.position;
    // A pie gets a legend from one category on, other graphs from two series on.
    return position >= BGR_LEGEND_LEFT && position <= BGR_LEGEND_BOTTOM &&
           legendEntryCount(graph) >= (graph.isPie() ? 1 : 2);
}

SIZE bgrLegendSize(Picture& picture) {
    std::vector<BgrValue> texts;
    for (int position = 1; position <= legendEntryCount(picture.graph); ++position) {
        // A text that cannot be evaluated is left out of the measurement. If none can be, the size
        // is zero.
        if (auto text = entryText(picture.graph, position)) texts.push_back(std::move(*text));
    }
    return picture.largestExtent(texts, *picture.graph.legend.textAttr);
}

void bgrDrawLegend(Picture& picture) {
    BgrGraph& graph = picture.graph;
    if (!hasLegend(graph)) return;
    drawFrame(picture);

    const EntryGrid grid = gridOf(graph, picture.layout.legend);
    const int32_t indent = graph.marginX / 3 + grid.key.cx;
    POINT at = grid.first;
    for (const int position : entriesOf(graph)) {
        std::optional<BgrValue> text = entryText(graph, position);
        if (!text) return;
        // The key stands on the text's baseline, so its top lies one key height above it.
        const Box key{at.x, at.y - grid.key.cy, grid.key.cx, grid.key.cy};
        const Box textBox{at.x + indent, key.y, grid.width - indent, key.height};
        // The entry keeps the identity of its category or series, so a hit on it reports that
        // object, with the legend only as its painter type.
        const BgrElement entry = graph.isPie() ? BgrElement{.objectType = BGR_OBJECT_CATEGORY, .item = position}
                                               : elementOf(*graph.seriesAt(position), 0);
        const BgrElement element = entry.paintedBy(BGR_OBJECT_LEGEND);
        picture.scene.addText(element.inLayer(frontKey),
                              {std::move(*text), {textBox.x, at.y}, {BGR_ALIGN_LEFT, alignBaseline}, textBox},
                              picture.reference);
        if (graph.isPie()) {
            picture.scene.addPolygon(element, outlineOf(key), {sliceKeyColors(graph, position)});
        } else {
            drawSeriesKey(picture, *graph.seriesAt(position), key);
        }
        at = moved(at, grid.pitch.x, grid.pitch.y);
    }
}

}  // namespace bgraph
