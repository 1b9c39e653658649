/*
 * Resolves flagged colours to the desktop's at each read, and lets components share one colour set
 * through a shared pointer until ownColors() splits off a private copy.
 */
#include "bgraph/colors.h"

#include <utility>

namespace bgraph {

uint32_t bgrResolveColor(uint32_t color) {
    constexpr std::pair<int, int> systemColorOfBit[] = {
        {31, COLOR_BACKGROUND}, {25, COLOR_WINDOWTEXT}, {28, COLOR_APPWORKSPACE},
        {30, COLOR_WINDOW},     {26, COLOR_BTNFACE},
    };
    constexpr uint32_t byIndex = 1u << 27;

    const uint32_t flags = color & 0xFF000000;
    for (const auto& [bit, index] : systemColorOfBit) {
        // The first bit in table order wins when several are set. GetSysColor leaves the top byte
        // zero, so the flags can be put back with an or.
        if (flags & (1u << bit)) return GetSysColor(index) | flags;
    }
    return flags & byIndex ? GetSysColor(static_cast<int16_t>(color)) | flags : color;
}

COLORREF bgrDefaultSeriesColor(int position) {
    constexpr COLORREF colors[] = {
        RGB(128, 128, 128), RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255),   RGB(255, 255, 0),
        RGB(0, 255, 255),   RGB(255, 0, 255), RGB(128, 0, 0),   RGB(0, 128, 0),   RGB(0, 0, 128),
        RGB(128, 128, 0),   RGB(0, 128, 128), RGB(128, 0, 128), RGB(192, 0, 192),
    };
    // Position 15 gives 15 % 14 = 1, red again. Negatives are caught first, as the unsigned size
    // would turn them into huge numbers.
    return position < 0 ? 0 : colors[position % std::size(colors)];
}

int BgrColor::set(uint32_t color) {
    // Kept as given: resolving would overwrite the index of a system colour that is chosen by number.
    const bool unchanged = bgrResolveColor(color) == value();
    color_ = color;
    return unchanged;
}

int BgrColorSet::setFill(int32_t newFill) { return std::exchange(fill, newFill) == newFill; }

BgrClickable::BgrClickable(const BgrColorSet& own) : colors_{std::make_shared<BgrColorSet>(own)}, ownsColors_{true} {}

BgrClickable::BgrClickable(const BgrClickable& source) : colors_{source.colors_} {
    // ownsColors_ is still false here, so ownColors() really does copy the source's set.
    if (source.ownsColors_) ownColors();
}

BgrColorSet& BgrClickable::ownColors() {
    if (!ownsColors_) {
        colors_ = std::make_shared<BgrColorSet>(*colors_);
        ownsColors_ = true;
    }
    return *colors_;
}

void BgrClickable::shareColors(const BgrClickable& owner) {
    // Components that shared the former set keep that one and do not follow to the new owner.
    colors_ = owner.colors_;
    ownsColors_ = false;
}

}  // namespace bgraph
