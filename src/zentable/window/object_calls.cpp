// The host moves objects between bands, and asks what lies under the mouse.
#include <zentable/columns.h>

#include <charconv>

#include "support/text/ascii.h"
#include "zentable/model/keywords.h"
#include "zentable/model/upcalls.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"
#include "zentable/window/hit_test.h"

using namespace zentable;

namespace {

constexpr size_t longestObjectName = 127;

ZtGroup* groupNumbered(const ZtInstance& instance, std::string_view digits) {
    size_t number = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number >= 1 && number <= instance.groups.size() ? instance.groups[number - 1].get() : nullptr;
}

ZtBand* bandNamed(ZtInstance& instance, const std::string& name) {
    if (name == "detail") return &instance.detail;
    if (name == "footer") return &instance.footer;
    if (name == "summary") return &instance.summary;
    if (name == "header") return instance.headers.front().get();
    if (name == "background") return &instance.backgroundBand();
    if (name == "foreground") return &instance.foregroundBand();
    if (name.starts_with("header["))
        return ztHeaderBandByIndex(instance.headers, ztParseBracketIndex(name).value_or(0));

    const size_t dot = name.find('.');
    ZtGroup* group =
        dot == std::string::npos ? nullptr : groupNumbered(instance, std::string_view{name}.substr(dot + 1));
    if (group && name.starts_with("header.")) return &group->header;
    return group && name.starts_with("trailer.") ? &group->trailer : nullptr;
}

std::string nameOf(const ZtBand* band) {
    switch (band ? band->kind : BandKind::Background) {
    case BandKind::Detail: return "detail";
    case BandKind::Header:
        return band->headerIndex ? "header[" + std::to_string(band->headerIndex + 1) + "]" : "header";
    case BandKind::Footer: return "footer";
    case BandKind::Summary: return "summary";
    case BandKind::Foreground: return "foreground";
    case BandKind::GroupHeader: return "header." + std::to_string(band->group->level + 1);
    case BandKind::GroupTrailer: return "trailer." + std::to_string(band->group->level + 1);
    default: return "background";
    }
}

void move(ZtInstance& instance, ZtObject& object, ZtBand& band, bool toFront) {
    const bool hadSummary = !instance.summary.objects.empty();
    ztInvalidateObject(instance, object, allVisibleRows);
    band.append(object.band->remove(object));
    if (!toFront) std::rotate(band.objects.begin(), band.objects.end() - 1, band.objects.end());

    // A layer that was made just now has no rectangle yet.
    ztPlaceBands(instance, instance.view.clientWidth, instance.view.clientHeight);
    ztInvalidateObject(instance, object, allVisibleRows);
    if (hadSummary == instance.summary.objects.empty()) relayout(instance);
}

// Writes the name that `nameOf(hit)` gives, if any, with the row.
template <class Name>
int16_t describeHit(HWND window, char* buffer, Name nameOf) {
    if (!buffer) return ZT_BAD_ARGUMENT;
    *buffer = '\0';
    return onBoundReport(window, [&](ZtInstance& instance) {
        POINT point{};
        GetCursorPos(&point);
        ScreenToClient(window, &point);
        const ZtHit hit = ztHitTest(instance, point);
        const std::string name = nameOf(hit);
        if (!name.empty()) std::strcpy(buffer, (name + '\t' + std::to_string(hit.row + 1)).c_str());
        return 1;
    });
}

}  // namespace

int16_t ZTAPI ztPosition(HWND window, const char* objectName, const char* bandName, uint32_t toFront) {
    if (!objectName) return ZT_BAD_ARGUMENT;
    return onReport(window, [&](ZtInstance& instance) {
        ZtObject* object = instance.objectNamed(lowerName(std::string{objectName}.substr(0, longestObjectName)));
        if (!object || instance.nestedChild) return ZT_BAD_ARGUMENT;
        ZtBand* band = bandName ? bandNamed(instance, support::lower(bandName)) : nullptr;
        move(instance, *object, band ? *band : *object->band, toFront != 0);
        return ZT_OK;
    });
}

int16_t ZTAPI ztGetBandUnderMouse(HWND window, char* buffer) {
    return describeHit(window, buffer, [](const ZtHit& hit) { return nameOf(hit.band); });
}

int16_t ZTAPI ztGetObjectUnderMouse(HWND window, char* buffer) {
    return describeHit(window, buffer, [](const ZtHit& hit) { return hit.object ? hit.object->name : ""; });
}
