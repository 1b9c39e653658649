// A graph's picture as pixels, as the records of a metafile, and as what clicks find in it.
#pragma once

#include "fixtures/canvas.h"
#include "fixtures/graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace drawing {

using fixtures::Canvas;
using fixtures::Graph;

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF green = RGB(0, 255, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF black = RGB(0, 0, 0);
constexpr COLORREF white = RGB(255, 255, 255);

// Without any text, so that its layout does not depend on the fonts. The plot starts at (22, 39) and is 239 high; it is
// 362 wide for flat columns and 352 for the other flat types.
struct BareGraph : Graph {
    explicit BareGraph(BgrGraphType type, std::initializer_list<std::vector<double>> series = {}) : Graph{type} {
        BGR_SetTitle(*this, "");
        BGR_SetLegend(*this, BGR_LEGEND_NONE);
        for (int axis = BGR_AXIS_SERIES; axis <= BGR_AXIS_VALUES; ++axis) {
            BGR_SetAxisLabel(*this, axis, "");
            BGR_SetAxisPrimaryLine(*this, axis, BGR_LINE_NONE);
        }
        for (std::string name = "P"; const auto& values : series) {
            for (std::string category = "a"; const double value : values) {
                add(name.c_str(), category.c_str(), value);
                ++category[0];
            }
            ++name[0];
        }
    }
};

struct Shown : Canvas {
    explicit Shown(BgrGraph* graph) : Canvas{400, 300} { BGR_ShowGraph(graph, dc(), 0, 0, 400, 300); }
};

using Edges = std::array<LONG, 4>;

// The shape that a colour fills, with its outline.
inline Edges outlined(const Canvas& canvas, COLORREF color) {
    const RECT inside = canvas.extent(color);
    return {inside.left - 1, inside.top - 1, inside.right, inside.bottom};
}

// Object type, series and item; the type is -1 when nothing is hit.
using Click = std::array<int32_t, 3>;

inline Click click(BgrGraph* graph, POINT point) {
    Click found{-1, -1, -1};
    BGR_GetClickedObject(graph, point, &found[0], &found[1], &found[2]);
    return found;
}

inline int32_t painterAt(BgrGraph* graph, POINT point) {
    int32_t type = -1;
    BGR_GetPainterObject(graph, point, &type);
    return type;
}

using Strings = std::vector<std::string>;

struct Recorded {
    explicit Recorded(BgrGraph* graph) {
        const support::WindowDc screen{nullptr};
        const HDC recorder = CreateEnhMetaFileA(screen, nullptr, nullptr, nullptr);
        BGR_ShowGraphDirect(graph, screen, recorder, 0, 0, 400, 300);
        const HENHMETAFILE metafile = CloseEnhMetaFile(recorder);
        EnumEnhMetaFile(nullptr, metafile, read, this, nullptr);
        DeleteEnhMetaFile(metafile);
    }

    POINT placeOf(const std::string& text) const { return places.at(std::ranges::find(texts, text) - texts.begin()); }
    bool has(const std::string& polyline) const { return std::ranges::count(polylines, polyline) > 0; }

    Strings texts;  // in paint order
    std::vector<POINT> places;
    Strings polylines;  // as "x,y x,y"

private:
    static int CALLBACK read(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM self) {
        auto& recorded = *reinterpret_cast<Recorded*>(self);
        if (record->iType == EMR_EXTTEXTOUTW) {
            const EMRTEXT& text = reinterpret_cast<const EMREXTTEXTOUTW*>(record)->emrtext;
            const auto* characters =
                reinterpret_cast<const WCHAR*>(reinterpret_cast<const char*>(record) + text.offString);
            if (text.nChars == 0) return 1;
            recorded.texts.emplace_back(characters, characters + text.nChars);
            recorded.places.push_back({text.ptlReference.x, text.ptlReference.y});
        } else if (record->iType == EMR_POLYLINE16) {
            const auto* line = reinterpret_cast<const EMRPOLYLINE16*>(record);
            std::string& text = recorded.polylines.emplace_back();
            for (const POINTS point : std::span{&line->apts[0], line->cpts}) {
                text += (text.empty() ? "" : " ") + std::to_string(point.x) + "," + std::to_string(point.y);
            }
        }
        return 1;
    }
};

inline void changeText(BgrGraph* graph, int element, auto change) {
    BgrDisplayAttr look{};
    BGR_GetDisplayAttributes(graph, element, &look);
    look.format = look.expression = nullptr;
    change(look);
    BGR_SetDisplayAttributes(graph, element, &look);
}

}  // namespace drawing
