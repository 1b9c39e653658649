/*
 * Creates, copies, finds, sorts and deletes the series of a graph, and gives them their default
 * look. Positions count from 1, while the vector behind them counts from 0. Default colours and
 * symbols follow from the position, so inserting before the end or deleting styles all series
 * anew. Items hold "inherited" codes or shared colours until they get their own, and the item
 * functions of BgrSeries resolve these when asked.
 */
#include "bgraph/series.h"

#include "bgraph/graph.h"
#include "support/containers/heap_sort.h"
#include "support/text/ascii.h"

namespace bgraph {
namespace {

// A name that starts with this, in upper or lower case, makes an overlay series. The prefix is cut
// off before the name is stored.
constexpr std::string_view overlayPrefix = "@OVERLAY\t";

// Shared by all graphs. Copied series also draw a new id from it, so an id does not survive
// copying.
uint32_t lastSeriesId = 0;

bool hasOverlayPrefix(std::string_view name) { return support::startsWithNoCase(name, overlayPrefix); }

std::string_view withoutPrefix(std::string_view name) {
    return hasOverlayPrefix(name) ? name.substr(overlayPrefix.size()) : name;
}

bool bgrGraphAllowsOverlay(const BgrGraph& graph) {
    return graph.graphType != BGR_TYPE_LINE && graph.graphType != BGR_TYPE_PIE && !graph.isScatter();
}

BgrValue makeLabel(const BgrGraph& graph, std::string_view text) {
    BgrValue label{graph.valueTextAttr, text};
    BgrTextAttr& attr = label.ownTextAttr();
    attr.hAlign = BGR_ALIGN_LEFT;
    attr.vAlign = alignBottom;
    attr.shareColors(graph);
    return label;
}

// Unlike a later re-sort, this tells upper from lower case.
int bgrSeriesSortedPosition(const BgrGraph& graph, std::string_view name) {
    const auto followsName = [&](int position) { return graph.seriesAt(position)->label.GetString() > name; };
    // Ascending "Apple", "Mac", "Unix" puts "Linux" at 2, before the first label that follows it.
    // An equal label stays ahead of the new one here; in the descending search below, the new one
    // goes first.
    if (graph.seriesSort == BGR_SORT_ASCENDING) {
        int position = 1;
        while (position <= graph.seriesCount() && !followsName(position)) ++position;
        return position;
    }
    int before = graph.seriesCount();
    while (before >= 1 && !followsName(before)) --before;
    return before + 1;
}

void styleByPosition(BgrGraph& graph, int position) {
    BgrSeries& series = *graph.seriesAt(position);
    BgrColorSet& colors = series.ownColors();
    colors.foreground = bgrDefaultSeriesColor(position);
    colors.shade = shadeOf(bgrDefaultSeriesColor(position));
    colors.background = graph.colors().foreground;
    bgrSeriesApplyTypeDefaults(series, position);
}

void bgrSeriesResetColors(BgrGraph& graph) {
    // Overwrites colours that were set by hand, as well as those that came from an earlier
    // position.
    for (int position = 1; position <= graph.seriesCount(); ++position) styleByPosition(graph, position);
    graph.dirty = true;
}

}  // namespace

BgrDataItem::BgrDataItem(const BgrSeries& series) : Styled{SharedWith{series}} {
    // Resolved by itemSymbol and itemLineType on each request, so a later change to the series
    // shows in its items.
    symbol.code = BGR_INHERITED;
    lineType = BGR_INHERITED;
}

BgrDataItem::BgrDataItem(const BgrDataItem& source, const BgrSeries& series)
    : Styled{source}, explodePercent{source.explodePercent} {
    // Shared colours must come from the new series, as the source item shares those of its own.
    if (!ownsColors()) shareColors(series);
    if (source.category) category = source.category->Clone();
    if (source.value) value = source.value->Clone();
}

// Members are initialised in the order of their declaration, so valueTextAttr has to be declared
// before numberTextAttr, which is built from it. Without a given name, name stays unset and
// bgrSeriesFind passes the series over.
BgrSeries::BgrSeries(BgrGraph& owner, const char* givenName)
    : Styled{owner.colors()},
      graph{owner},
      id{++lastSeriesId},
      label{makeLabel(owner, withoutPrefix(orEmpty(givenName)))},
      valueTextAttr{owner.valueTextAttr->copy()},
      numberTextAttr{BgrValue{valueTextAttr, 0.0}.textAttr()},
      overlay{hasOverlayPrefix(orEmpty(givenName))} {
    if (givenName) name = label.GetString();
}

// The overlay flag is dropped if the new owner's graph type does not allow overlays. The position
// is needed only to pick an overlay's symbol.
BgrSeries::BgrSeries(BgrGraph& owner, const BgrSeries& source, int position)
    : Styled{source},
      graph{owner},
      id{++lastSeriesId},
      name{source.name},
      label{makeLabel(owner, source.label.GetString())},
      valueTextAttr{source.valueTextAttr->copy()},
      numberTextAttr{source.numberTextAttr->copy()},
      overlay{bgrGraphAllowsOverlay(owner) ? source.overlay : 0} {
    for (const auto& item : source.items.elements()) {
        // Adds a slot even for a missing item, so that the items after it keep their positions.
        items.extendTo(items.count() + 1);
        if (item) items.set(items.count(), std::make_unique<BgrDataItem>(*item, *this));
    }
    if (overlay) drawAsOverlay(*this, position);
}

const BgrSymbol* BgrSeries::itemSymbol(int position) const {
    const BgrDataItem* item = items.at(position);
    if (!item) return nullptr;
    return item->symbol.code == BGR_INHERITED ? &symbol : &item->symbol;
}

int32_t BgrSeries::itemLineType(int position) const {
    const BgrDataItem* item = items.at(position);
    if (!item) return BGR_NO_CODE;
    return item->lineType == BGR_INHERITED ? lineType : item->lineType;
}

const BgrColorSet& BgrSeries::itemLineColors(int position) const {
    const BgrDataItem* item = items.at(position);
    // The first that exists wins: the item's line colours, the item's own colours, the series'
    // line colours, the series' colours. A position without an item falls through to the series,
    // whereas itemSymbol and itemLineType report that nothing is there.
    if (item && item->lineColors) return *item->lineColors;
    if (item && item->ownsColors()) return item->colors();
    return lineColors ? *lineColors : colors();
}

int bgrSeriesCreate(BgrGraph& graph, const char* name, int position) {
    if (position < 0) return -1;
    // Creating a name twice returns the first series, whatever position is asked for. A null name
    // always makes a new one.
    if (const int existing = name ? bgrSeriesFind(graph, name) : -1; existing > 0) return existing;

    const int end = graph.seriesCount() + 1;
    if (isSorted(graph.seriesSort)) {
        // Sorting overrides the requested position. Otherwise 0 and anything past the end append:
        // with 3 series, position 9 becomes 4.
        position = bgrSeriesSortedPosition(graph, orEmpty(name));
    } else if (position == 0 || position > end) {
        position = end;
    }
    graph.series.insert(graph.series.begin() + (position - 1), std::make_unique<BgrSeries>(graph, name));
    if (position == end) {
        // Appending moves no other series, so only the new one needs a style.
        styleByPosition(graph, position);
    } else {
        bgrSeriesResetColors(graph);
    }
    graph.dirty = true;
    return position;
}

int bgrSeriesDelete(BgrGraph& graph, int position) {
    if (!graph.seriesAt(position)) return -1;
    graph.series.erase(graph.series.begin() + (position - 1));
    // The series behind the gap have moved up by one, and their default styles with them.
    bgrSeriesResetColors(graph);
    return 0;
}

int bgrSeriesFind(const BgrGraph& graph, std::string_view name) {
    const std::string_view wanted = withoutPrefix(name);
    for (int position = 1; position <= graph.seriesCount(); ++position) {
        const auto& candidate = graph.seriesAt(position)->name;
        // Tells upper from lower case, except in the prefix.
        if (candidate && withoutPrefix(*candidate) == wanted) return position;
    }
    return -1;
}

void bgrSortSeriesByName(BgrGraph& graph) {
    if (!isSorted(graph.seriesSort)) return;
    // Unnamed series sort as the empty text.
    const auto key = [](const BgrSeries& series) { return series.name ? withoutPrefix(*series.name) : ""; };
    support::heapSort(graph.series, [&](const auto& a, const auto& b) {
        return sortDirection(graph.seriesSort) * support::compareNoCase(key(*a), key(*b));
    });
}

void bgrSeriesApplyTypeDefaults(BgrSeries& series, int position) {
    BgrGraph& graph = series.graph;
    const bool isLine = graph.graphType == BGR_TYPE_LINE;
    series.lineType = isLine ? BGR_LINE_SOLID : BGR_LINE_NONE;
    // A bitmap symbol was set explicitly and survives the defaults.
    if (series.symbol.code != BGR_SYMBOL_BITMAP) {
        bgrSetSymbol(graph, series, isLine || graph.isScatter() ? bgrSymbolFromIndex(position) : BGR_SYMBOL_NONE);
    }
    if (!bgrGraphAllowsOverlay(graph)) series.overlay = 0;
    // Must come last, since it replaces the line type and symbol chosen above. The flag has
    // already been cleared for graph types without overlays.
    if (series.overlay) drawAsOverlay(series, position);
}

void drawAsOverlay(BgrSeries& series, int position) {
    series.lineType = BGR_LINE_SOLID;
    bgrSetSymbol(series.graph, series, bgrSymbolFromIndex(position));
}

int bgrSetSymbol(BgrGraph& graph, Styled& styled, int32_t code) {
    // The code alone names no bitmap; bgrSeriesSetSymbolBitmap sets one by its resource name.
    if (code == BGR_SYMBOL_BITMAP) return -1;
    // An unchanged code succeeds without marking the graph dirty, which spares a redraw.
    if (code == styled.symbol.code) return 0;
    styled.symbol = graph.symbols.symbol(code);
    graph.dirty = true;
    return 0;
}

void bgrSeriesSetSymbolBitmap(BgrSeries& series, const char* resourceName) {
    // A null name puts the default symbol back.
    series.symbol = resourceName ? BgrSymbol{BGR_SYMBOL_BITMAP, series.graph.symbols.find(resourceName)} : BgrSymbol{};
    series.graph.dirty = true;
}

}  // namespace bgraph
