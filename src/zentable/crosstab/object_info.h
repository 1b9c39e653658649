// A report's definition as flat description records: its bands in band order, and for an object the texts of its
// attributes as they were written, its font and colours and its flags. Every text points into the report and stays
// valid while the report lives and is not modified; a missing attribute gives null.
#pragma once

#include <zentable/object_info.h>

#include <vector>

#include "zentable/model/objects.h"

namespace zentable {

enum class BandInfoKind : uint16_t {
    Header = 1,
    Detail,
    Summary,
    Footer,
    GroupHeader,
    GroupTrailer,
    Background,
    Foreground
};

struct ZtBandInfo {
    const ZtBand* band = nullptr;
    const ZtObject* firstObject = nullptr;
    int32_t height = 0;
    BandInfoKind kind = BandInfoKind::Detail;
    uint16_t number = 0;  // header: its number; group header: 1..n in list order; group trailer: n down to 1
    std::vector<const char*> byTexts;
    const char* pointer = nullptr;
    const char* color = nullptr;
    std::vector<std::pair<const char*, char>> sort;  // 'a' or 'd'
    bool newPage = false;
    bool resetPageCount = false;
    bool autoHeight = false;
};

struct ZtTextInfo {
    const char* visible = nullptr;
    const char* name = nullptr;
    ZtGenFontText font{};
    const char* fontOrientation = nullptr;
    const char* fontEscapement = nullptr;
    ZtGenBackground background{};
    const char* color = nullptr;
    const char* alignment = nullptr;
    const char* x = nullptr;
    const char* y = nullptr;
    const char* width = nullptr;
    const char* height = nullptr;
    const char* text = nullptr;
    const char* border = nullptr;
    const char* tag = nullptr;
    const char* pointer = nullptr;
    ZtObjectFlags flags{};
};

// The walk of a report: for a dynamic crosstab that has a source design, the design is described.
struct ZtObjectInfoWalk {
    const ZtInstance* instance = nullptr;
    std::vector<ZtBandInfo> bands;

    // The cursors of the iterations.
    size_t nextBand = 0;
    const ZtBand* band = nullptr;
    const ZtObject* object = nullptr;
    int column = -1;
};

// The records of the other object kinds, of the report and its table follow in object_records.h.

// What all records take alike: an attribute's text, null without one; a font's texts; the flags, with or without the
// height's.
const char* infoText(const ExprRef& value);
ZtGenFontText infoFont(const ZtFontAttrs& font);
ZtObjectFlags infoFlags(const ZtObject& object, bool withAutoHeight);
// A band record with the band's own texts; a null band gives only the kind.
ZtBandInfo ztObjectInfoBand(const ZtBand* band, BandInfoKind kind);
ZtObjectInfoWalk ztObjectInfoBegin(const ZtInstance& instance);
void ztObjectInfoColumn(const ColumnObject& object, ZtColumnInfo& record);
void ztObjectInfoText(const TextObject& object, ZtTextInfo& record);
void ztObjectInfoCompute(const ComputeObject& object, ZtComputeInfo& record);

}  // namespace zentable
