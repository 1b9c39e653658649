// The one table of each object kind's attributes: the values that are compiled texts and may vary from row to row.
// The compiler, the dependency walk, Describe, Modify and the writers all find them here, by name or by visiting.
// Plain numbers, flags and texts are in settings.h.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "zentable/expression/expr.h"
#include "zentable/model/objects.h"

namespace zentable {

struct AttributeInfo {
    std::string_view name;  // lower case, without the prefix of its block
    ZtExprKind kind = ZtExprKind::Long;
    ZtExprAxis axis = ZtExprAxis::None;
};

template <class Record>
struct Attribute : AttributeInfo {
    ExprRef Record::*member;
};

// Where in an object an attribute lives.
enum class AttributeBlock { Own, Background, Brush, Pen, Font, EditStyle, GraphAxis, GraphDisplay };

// One attribute of one object.
struct AttributeSlot {
    const AttributeInfo& info;
    std::string_view prefix;  // prefix + info.name is its keyword: "pen.", "series.dispattr.font.", ""
    AttributeBlock block;
    ExprRef& value;  // in a Font block this is shared with other objects, unless ownFont was called first
};

// The attribute of that keyword (any case; "accent" stands for "border" in columns, computed fields and texts).
std::optional<AttributeSlot> findAttribute(ZtObject& object, std::string_view keyword);

// Visits every attribute that the object's kind has, set or not. Nest arguments are a list and are not among them.
void forEachAttribute(ZtObject& object, const std::function<void(const AttributeSlot&)>& visit);

// The tables of the blocks that several owners share, in the order of their records.
std::span<const Attribute<Background>> backgroundAttributes();
std::span<const Attribute<BrushAttrs>> brushAttributes();
std::span<const Attribute<PenAttrs>> penAttributes();
std::span<const Attribute<ZtFontAttrs>> fontAttributes();
std::span<const Attribute<GraphAxis>> axisAttributes();
std::span<const Attribute<GraphDisplay>> displayAttributes();  // besides its font

}  // namespace zentable
