// Sizes that depend on a row's texts or nested reports, and the height that they give the detail band.
#include <zentable/drawing.h>

#include <algorithm>

#include "support/gdi/device.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/saturate.h"
#include "zentable/model/units.h"
#include "zentable/nested/placement.h"
#include "zentable/window/item_texts.h"
#include "zentable/window/paint/gdi_caches.h"
#include "zentable/window/paint/geometry.h"
#include "zentable/window/paint/layout.h"
#include "zentable/window/paint/object_painters.h"
#include "zentable/window/paint/sliding.h"
#include "zentable/window/scroll/scroll_state.h"

namespace zentable {

namespace {

// Of a computed field or a text.
std::string labelText(ZtInstance& instance, TextualObject& object) {
    if (const auto* label = object.as<TextObject>()) {
        const char* text = ztEvalAttrString(instance, label->text.get());
        return text ? text : "";
    }
    COLORREF color = 0;
    return ztExprEvalComputeText(instance, object, color);
}

int32_t usedTextWidth(ZtInstance& instance, TextualObject& object, ZtPaintContext& context, int32_t row) {
    if (alignmentFlags(instance, object) != DT_LEFT) return objectRawWidth(instance, object);
    std::string text;
    if (auto* column = object.as<ColumnObject>()) {
        row += column->rowOffset;
        const ZtEditStyle style = column->editStyle;
        if (!instance.table->primary().has(row)) return objectRawWidth(instance, object);
        if (style.is(EditKind::CheckBox) || style.is(EditKind::RadioButtons)) {
            return ztObjectDesignWidth(instance, object);
        }
        const auto translated = translatedItemText(instance, row, *column, style);
        text = translated ? translated->text : ztItemText(instance, row, *column);
    } else {
        text = labelText(instance, object);
    }
    ztSelectFont(instance, *object.font, context);
    return ztTextExtent(context.measuringDc(instance), text).cx;
}

int32_t usedWidth(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    if (auto* textual = object.as<TextualObject>()) return usedTextWidth(instance, *textual, context, row);
    auto* nested = object.slideLeft ? object.as<ReportObject>() : nullptr;
    if (!nested || !hasGridChild(instance, *nested)) return objectRawWidth(instance, object);
    const ForRow forRow{instance, row};
    return ztNestedAutoWidth(instance, *nested, objectRawWidth(instance, object));
}

int32_t wrappedHeight(ZtInstance& instance, TextualObject& object, ZtPaintContext& context, int32_t row) {
    const auto* column = object.as<ColumnObject>();
    const std::string text = column ? ztItemText(instance, row, *column) : labelText(instance, object);
    if (text.find_first_not_of(' ') == text.npos) return 0;

    const RECT box{0, 0, objectRawWidth(instance, object), objectRawHeight(instance, object)};
    const UINT flags = DT_WORDBREAK | DT_NOCLIP | DT_CALCRECT | DT_NOPREFIX | alignmentFlags(instance, object);
    ztSelectFont(instance, *object.font, context);
    return shWinDrawText(context.measuringDc(instance), text.c_str(), -1, &box, flags, nullptr);
}

// The lowest bottom that `bottomOf` gives a visible object of the detail band; none when all are hidden.
template <class BottomOf>
std::optional<int64_t> lowestBottom(ZtInstance& instance, int32_t row, BottomOf bottomOf) {
    const GeometryPass pass{instance};
    std::optional<int64_t> lowest;
    for (const ObjectPtr& object : instance.detail.objects) {
        const ForRow scope{instance, row + rowOffsetOf(*object)};
        if (isVisible(instance, *object)) lowest = std::max<int64_t>(lowest.value_or(0), bottomOf(*object));
    }
    return lowest;
}

int32_t measureDetailBand(ZtInstance& instance, int32_t row, ZtPaintContext& context) {
    const int32_t designed = bandHeight(instance, instance.detail);
    const bool remeasureNested = instance.remeasureNestedHeights;
    const support::Restore keepNested{instance.remeasureNestedHeights, false};

    std::optional<int32_t>& space = instance.layout->spaceBelowDetail;
    if (!space) {
        // The band's own space, the same for every row: a child that grows with its rows counts at its designed
        // height, not at the height of the child of the row that happens to be measured first.
        const auto bottom = lowestBottom(instance, row, [&](ZtObject& object) {
            const bool grows = object.kind == ZtObjectKind::Report && object.autoHeight;
            const int64_t height =
                grows ? objectRawHeight(instance, object) : ztObjectHeight(instance, object, context, row, false);
            return int64_t{ztObjectRawY(instance, object)} + height;
        });
        space = saturate<int32_t>(std::max<int64_t>(designed - bottom.value_or(designed), 0));
    }
    const auto bottom = lowestBottom(instance, row, [&](ZtObject& object) -> int64_t {
        if (object.kind == ZtObjectKind::Report) {
            const support::Restore measureNested{instance.remeasureNestedHeights, remeasureNested};
            // A child that grows with its rows hangs from the object's y, so the row must reach its end. A child of
            // fixed size is cut to its object's box; its row keeps the height measured from the band's top, which
            // the page breaks of existing reports follow.
            const int64_t top = object.autoHeight ? ztObjectRawY(instance, object) : 0;
            return top + ztObjectAutoHeight(instance, object, context, row);
        }
        const int endPixel = object.kind == ZtObjectKind::Line;
        return int64_t{ztSlideUpY(instance, object, context, row)} +
               ztObjectHeight(instance, object, context, row, true) - endPixel;
    });
    return std::max(designed, saturate<int32_t>(bottom.value_or(0) + space.value_or(0)));
}

std::string withoutAcceleratorMarks(std::string_view text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&' || ++i < text.size()) plain += text[i];
    }
    return plain;
}

}  // namespace

int32_t ztObjectX(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    return ztSlideLeftX(instance, object, context, row);
}

int32_t ztObjectY(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    auto* nested = object.sizeToDisplay ? nullptr : object.as<ReportObject>();
    return nested ? nestedReportY(instance, *nested, context.dc, row) : ztSlideUpY(instance, object, context, row);
}

int32_t ztObjectWidth(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    if (object.sizeToDisplay) return instance.view.clientWidth;
    const GeometryPass pass{instance};
    if (const auto known = pass.of(object, row).width) return *known;
    const int32_t width = usedWidth(instance, object, context, row);
    pass.of(object, row).width = width;
    return width;
}

int32_t ztObjectHeight(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row, bool autoSize,
                       bool keepChildHeight) {
    if (object.sizeToDisplay) return instance.view.clientHeight;
    if (auto* nested = object.as<ReportObject>()) {
        return nestedReportHeight(instance, *nested, context.dc, row, keepChildHeight);
    }
    if (!autoSize || !object.autoHeight) return objectRawHeight(instance, object);
    row += rowOffsetOf(object);
    return instance.table->primary().has(row) ? ztObjectAutoHeight(instance, object, context, row) : 0;
}

int32_t ztObjectAutoHeight(ZtInstance& instance, ZtObject& object, ZtPaintContext& context, int32_t row) {
    if (!object.autoHeight) return ztObjectHeight(instance, object, context, row, false);
    const GeometryPass pass{instance};
    const int32_t line = row - rowOffsetOf(object);
    if (const auto known = pass.of(object, line).height) return *known;

    int32_t height = 0;
    if (auto* textual = object.as<TextualObject>()) height = wrappedHeight(instance, *textual, context, row);
    if (auto* nested = object.as<ReportObject>()) {
        height = nestedReportHeight(instance, *nested, context.dc, row, false);
    }
    pass.of(object, line).height = height;
    return height;
}

int32_t ztDetailAutoHeight(ZtInstance& instance, int32_t row, ZtPaintContext& context) {
    if (!instance.detail.autoHeight) {
        const bool own = instance.rowHeightsSet && instance.table->primary().has(row);
        const auto units = own ? instance.table->view(row).ownHeight() : std::nullopt;
        return ztUnitsToPixelsY(instance, units.value_or(instance.detail.height));
    }
    const int32_t height = measureDetailBand(instance, row, context);
    if (instance.printing) return height;

    instance.layout->autoDetailHeight = height;
    // Whoever lays all rows out sets the bars afterwards.
    const ScrollState& scroll = instance.scroll.get();
    if (height > scroll.tallestRow && !scroll.beingSet && !instance.layout->running) ztSetScrollBars(instance);
    return height;
}

SIZE ztTextExtent(HDC dc, std::string_view text) {
    constexpr size_t longestMarkedText = 255;
    if (text.size() <= 1) return support::textExtent(dc, text);
    if (text.find('\r') == text.npos) {
        const bool marked = text.size() <= longestMarkedText && text.find('&') != text.npos;
        return marked ? support::textExtent(dc, withoutAcceleratorMarks(text)) : support::textExtent(dc, text);
    }
    SIZE largest{};
    int lines = 0;
    for (size_t start = 0; start <= text.size(); ++lines) {
        const size_t end = std::min(text.find('\r', start), text.size());
        const SIZE line = support::textExtent(dc, text.substr(start, end - start));
        largest = {std::max(largest.cx, line.cx), std::max(largest.cy, line.cy)};
        start = end + 1;
    }
    return {largest.cx, saturate<LONG>(int64_t{largest.cy} * lines)};
}

int ztLineHeight(HDC dc) {
    const TEXTMETRICA metrics = support::textMetrics(dc);
    return metrics.tmHeight + metrics.tmExternalLeading;
}

}  // namespace zentable
