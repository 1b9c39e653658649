// The head that all report objects share, and how objects are made, owned and told apart.
#pragma once

#include <memory_resource>
#include <string_view>

#include "zentable/model/forward.h"
#include "zentable/model/held.h"

namespace zentable {

struct ObjectGeometry;  // window: sliding and auto-sizing of the row being laid out
struct CrosstabCopies;  // crosstab: the objects generated from this one

// Stored reports know these codes.
enum class ZtObjectKind : uint16_t {
    Bitmap,
    Column,
    Compute,
    Ellipse,
    Line,
    Rectangle,
    RoundRectangle,
    Text,
    TableBlob,
    Graph,
    Crosstab,
    Report,
    Ole,
};
constexpr int objectKindCount = 13;

// The word of the kind's statement, in lower case.
std::string_view kindName(ZtObjectKind kind);

enum class SlideUp : uint8_t { No, AllAbove, DirectlyAbove };

struct ZtObject {
    static constexpr bool covers(ZtObjectKind) { return true; }

    explicit ZtObject(ZtObjectKind ofKind) : kind(ofKind) {}
    ZtObject(const ZtObject&) = default;
    virtual ~ZtObject() = default;

    // This object as one of the records of objects.h, or null when it is of another kind.
    template <class T>
    T* as() {
        return T::covers(kind) ? static_cast<T*>(this) : nullptr;
    }
    template <class T>
    const T* as() const {
        return T::covers(kind) ? static_cast<const T*>(this) : nullptr;
    }

    // Stored.
    const ZtObjectKind kind;
    std::string name;  // lower case; empty: none
    ZtBand* band = nullptr;
    ExprRef visible;  // none: visible
    ExprRef tag;
    ExprRef pointer;
    SlideUp slideUp = SlideUp::No;
    bool slideLeft = false;
    bool moveable = false;
    bool resizeable = false;
    bool hideSnaked = false;     // shown in the first newspaper column only
    bool sizeToDisplay = false;  // fills the client area, and does not widen the report
    bool autoHeight = false;
    bool autoWidth = false;
    bool rightToLeft = false;
    bool labelCopy = false;  // made by the label layout for a further label of the line

    // Run time.
    bool suppressed = false;  // a sparse column's value repeats on the row being painted
    bool queryOnly = false;
    Held<ObjectGeometry> geometry;
    Held<CrosstabCopies> copies;
};

struct ObjectDelete {
    std::pmr::memory_resource* memory = nullptr;
    size_t size = 0;
    void operator()(ZtObject* object) const;
};
using ObjectPtr = std::unique_ptr<ZtObject, ObjectDelete>;

// A blank object in the report's heap, in no band yet.
ObjectPtr makeObject(ZtInstance& instance, ZtObjectKind kind);

// A copy in no band yet, without run-time state. It shares the original's attribute values and font, so to make it
// differ, or to give it to another report, replace them (see forEachAttribute).
ObjectPtr cloneObject(ZtInstance& instance, const ZtObject& original);

}  // namespace zentable
