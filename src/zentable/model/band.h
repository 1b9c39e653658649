// Bands, which own the report's objects, and groups, which own two bands each.
#pragma once

#include <windows.h>

#include <vector>

#include "zentable/model/object.h"
#include "zentable/model/sort_list.h"

namespace zentable {

struct BandRegions;     // window: clip regions
struct BandPaintState;  // window: the geometry pass

enum class BandKind : uint8_t { Header, Footer, Detail, GroupHeader, GroupTrailer, Summary, Background, Foreground };
constexpr int bandKindCount = 8;

struct ZtBand {
    explicit ZtBand(BandKind ofKind, ZtGroup* ofGroup = nullptr);
    ZtBand(const ZtBand&) = delete;

    // Makes the object the band's last and topmost. Names, dependencies and the report's width are the caller's.
    ZtObject& append(ObjectPtr object);
    // Takes the object out; null when it is not in this band.
    ObjectPtr remove(const ZtObject& object);

    // Stored.
    const BandKind kind;
    ZtGroup* const group;  // of a group header or trailer
    int32_t height = 0;    // report units
    ExprRef color;
    ExprRef pointer;
    std::vector<ObjectPtr> objects;  // in painting order
    uint16_t headerIndex = 0;        // header[n] has n - 1
    bool scrollsVertically;          // detail and summary
    bool scrollsHorizontally;        // all but the bands of groups
    bool autoHeight = false;

    // Run time.
    RECT rect{};  // client pixels
    Held<BandRegions> regions;
    Held<BandPaintState> paint;
};

using BandChain = std::vector<std::unique_ptr<ZtBand>>;

// The band written as header[number], or null.
ZtBand* ztHeaderBandByIndex(const BandChain& chain, int number);

inline bool ztIsHeaderBand(const ZtBand* band) { return band && band->kind == BandKind::Header; }

struct ZtGroup {
    // Stored.
    ZtBand header{BandKind::GroupHeader, this};
    ZtBand trailer{BandKind::GroupTrailer, this};
    uint16_t level = 0;  // its position, from 0; LEVEL as written until the compile has finished
    std::vector<ExprRef> by;
    ZtSortList sort;
    Held<ZtAggregateList> aggregates;
    bool newPage = false;
    bool resetPageCount = false;

    // Run time.
    int32_t startRow = 0;  // of the run being calculated
};

}  // namespace zentable
