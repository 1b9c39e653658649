// The series of a graph and their items: what they hold, and how series are made, found, ordered and styled.
#pragma once

#include "bgraph/ptr_array.h"
#include "bgraph/symbols.h"
#include "bgraph/value.h"

namespace bgraph {

// What series and items have in common.
struct Styled : BgrClickable {
    BgrSymbol symbol;
    int32_t lineType = BGR_LINE_NONE;  // a BgrLineStyle in the low byte, the width in the next
    std::optional<BgrColorSet> lineColors;

protected:
    using BgrClickable::BgrClickable;
};

struct BgrSeries;

// Its symbol and line type are BGR_INHERITED, and its colours shared, until it is given its own.
struct BgrDataItem final : Styled {
    explicit BgrDataItem(const BgrSeries& series);
    BgrDataItem(const BgrDataItem& source, const BgrSeries& series);

    BgrObjectType objectType() const override { return BGR_OBJECT_ITEM; }
    bool isNull() const { return !category && !value; }

    std::optional<BgrValue> category;  // the x of a scatter graph; elsewhere the item's position is its category
    std::optional<BgrValue> value;
    int32_t explodePercent = 0;
};

struct BgrSeries final : Styled {
    BgrSeries(BgrGraph& graph, const char* name);
    BgrSeries(BgrGraph& graph, const BgrSeries& source, int position);

    BgrObjectType objectType() const override { return BGR_OBJECT_SERIES; }

    // What the item at a position is drawn with. Where there is none: no symbol, BGR_NO_CODE, the series' colours.
    const BgrSymbol* itemSymbol(int position) const;
    int32_t itemLineType(int position) const;
    const BgrColorSet& itemLineColors(int position) const;

    BgrGraph& graph;
    const uint32_t id;                // never reused, so that a picture can refer to a series that has since gone
    std::optional<std::string> name;  // what it is found by
    BgrValue label;                   // what is shown for it
    TextAttrRef valueTextAttr;
    TextAttrRef numberTextAttr;  // the same with a number format, so that numbers need no attribute each
    int32_t overlay = 0;         // drawn as a line over bars
    BgrPtrArray<BgrDataItem> items;
};

// The position of the series of that name, which is made when there is none; -1 for a negative position.
int bgrSeriesCreate(BgrGraph& graph, const char* name, int position);
int bgrSeriesDelete(BgrGraph& graph, int position);
// Its position, or -1. The overlay prefix is no part of a name.
int bgrSeriesFind(const BgrGraph& graph, std::string_view name);
void bgrSortSeriesByName(BgrGraph& graph);

// The line and symbol that the graph's type gives to the series at a position.
void bgrSeriesApplyTypeDefaults(BgrSeries& series, int position);
void drawAsOverlay(BgrSeries& series, int position);

// For a series or an item: 0, or -1 for BGR_SYMBOL_BITMAP, which only a bitmap's name can set.
int bgrSetSymbol(BgrGraph& graph, Styled& styled, int32_t code);
// A null name removes the symbol.
void bgrSeriesSetSymbolBitmap(BgrSeries& series, const char* resourceName);

}  // namespace bgraph
