// The colours of a graph's components, which follow their owner's until they are given their own.
#pragma once

#include <zentable/graph_types.h>

#include <memory>

namespace bgraph {

// Replaces the low 24 bits by the system colour that the flag byte names, if any. The flag byte stays.
uint32_t bgrResolveColor(uint32_t color);

// The colour of the series or slice at a position; they repeat after fourteen.
COLORREF bgrDefaultSeriesColor(int position);

constexpr COLORREF rgbOf(uint32_t color) { return color & 0xFFFFFF; }
constexpr bool isTransparent(uint32_t color) { return (color & BGR_COLOR_TRANSPARENT) != 0; }
constexpr uint32_t shadeOf(uint32_t color) { return ((color & 0xFEFEFE) >> 1) | (color & 0xFF000000); }

// Resolved at every read, so that a graph follows the desktop's colours.
class BgrColor {
public:
    constexpr BgrColor(uint32_t color = 0) : color_{color} {}

    uint32_t value() const { return bgrResolveColor(color_); }
    // 1 when it already had that colour, else 0.
    int set(uint32_t color);

private:
    uint32_t color_;
};

struct BgrColorSet {
    BgrColor foreground = 0;
    BgrColor background = 0xFFFFFF;
    BgrColor shade = 0x7F7F7F;
    int32_t fill = 0;  // 0 solid, else a hatch style plus 1

    // 1 when it already had that fill, else 0.
    int setFill(int32_t newFill);
};

using ColorRole = BgrColor BgrColorSet::*;

// A component that has colours and can be clicked.
class BgrClickable {
public:
    virtual ~BgrClickable() = default;
    BgrClickable& operator=(const BgrClickable&) = delete;

    virtual BgrObjectType objectType() const = 0;

    const BgrColorSet& colors() const { return *colors_; }
    bool ownsColors() const { return ownsColors_; }

    // The colours to change: a shared set is copied first. Those who share this component's set see the change.
    BgrColorSet& ownColors();
    void shareColors(const BgrClickable& owner);

protected:
    struct SharedWith {
        const BgrClickable& owner;
    };

    explicit BgrClickable(const BgrColorSet& own);
    explicit BgrClickable(SharedWith shared) : colors_{shared.owner.colors_} {}
    // A private set is copied, a shared one stays shared.
    BgrClickable(const BgrClickable& source);

private:
    std::shared_ptr<BgrColorSet> colors_;
    bool ownsColors_ = false;
};

}  // namespace bgraph
