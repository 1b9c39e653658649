/*
 * Makes, copies and frees objects whose record type is chosen at run time from their kind. Making
 * and cloning share one switch that leads to a typed construction in the report's heap, and the
 * pointer returned carries what is needed to free the block. A copy shares its original's font
 * until ownFont separates them.
 */
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {
namespace {

// Calls `use` with the record type of the kind.
template <class Use>
ObjectPtr withRecordOf(ZtObjectKind kind, Use use) {
    using enum ZtObjectKind;
    switch (kind) {
    case Bitmap: return use(std::type_identity<BitmapObject>{});
    case Column: return use(std::type_identity<ColumnObject>{});
    case Compute: return use(std::type_identity<ComputeObject>{});
    case Ellipse:
    case Rectangle: return use(std::type_identity<ShapeObject>{});
    case Line: return use(std::type_identity<LineObject>{});
    case RoundRectangle: return use(std::type_identity<RoundRectangleObject>{});
    case Text: return use(std::type_identity<TextObject>{});
    case TableBlob: return use(std::type_identity<TableBlobObject>{});
    case Graph: return use(std::type_identity<GraphObject>{});
    case Crosstab: return use(std::type_identity<ZtCrosstabDef>{});
    case Report: return use(std::type_identity<ReportObject>{});
    case Ole: return use(std::type_identity<OleObject>{});
    }
    return nullptr;
}

template <class Record, class From>
ObjectPtr construct(ZtInstance& instance, const From& from) {
    // ObjectDelete gives the memory back with the base type's alignment, so no record may need a
    // stricter one.
    static_assert(alignof(Record) <= alignof(ZtObject));
    std::pmr::polymorphic_allocator<> allocator{instance.memory()};
    return ObjectPtr{allocator.new_object<Record>(from), ObjectDelete{instance.memory(), sizeof(Record)}};
}

std::shared_ptr<ZtFontAttrs> makeFont(ZtInstance& instance, const ZtFontAttrs& like) {
    return std::allocate_shared<ZtFontAttrs>(std::pmr::polymorphic_allocator<>{instance.memory()}, like);
}

}  // namespace

std::string_view kindName(ZtObjectKind kind) {
    // Indexed by the kind's code, so the order must be the enumeration's: code 3, Ellipse, gives
    // "ellipse". The kind must be a valid one.
    constexpr std::string_view names[objectKindCount] = {
        "bitmap", "column",    "compute", "ellipse",  "line",   "rectangle", "roundrectangle",
        "text",   "tableblob", "graph",   "crosstab", "report", "ole",
    };
    return names[static_cast<size_t>(kind)];
}

// The virtual destructor runs the record's own; the size was noted by construct, since the base
// type does not tell it.
void ObjectDelete::operator()(ZtObject* object) const {
    object->~ZtObject();
    memory->deallocate(object, size, alignof(ZtObject));
}

ObjectPtr makeObject(ZtInstance& instance, ZtObjectKind kind) {
    ObjectPtr object =
        withRecordOf(kind, [&]<class Record>(std::type_identity<Record>) { return construct<Record>(instance, kind); });
    if (auto* textual = object ? object->as<TextualObject>() : nullptr) textual->font = makeFont(instance, {});
    return object;
}

ObjectPtr cloneObject(ZtInstance& instance, const ZtObject& original) {
    ObjectPtr copy = withRecordOf(original.kind, [&]<class Record>(std::type_identity<Record>) {
        return construct<Record>(instance, static_cast<const Record&>(original));
    });
    copy->band = nullptr;
    copy->suppressed = false;
    // The block is the original's too, so the mark shows on both.
    if (auto* textual = copy->as<TextualObject>()) textual->font->shared = true;
    if (auto* column = copy->as<ColumnObject>()) column->editorSlot = -1;
    return copy;
}

// With two holders, the first to call gets a copy; the second then finds a use count of 1, keeps
// the old block and just clears its mark.
ZtFontAttrs& ownFont(ZtInstance& instance, TextualObject& object) {
    if (object.font.use_count() > 1) object.font = makeFont(instance, *object.font);
    object.font->shared = false;
    return *object.font;
}

}  // namespace zentable
