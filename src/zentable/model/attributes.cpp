/*
 * Maps attribute keywords to the expression members of report objects. Constant tables pair a name
 * with a member pointer, the kind of expression it takes and the axis it measures along.
 * visitTables decides which tables fit an object and under which prefix, and both the search by
 * keyword and the full listing go through it, so they agree on what an object has. A new attribute
 * therefore needs one table row, and a new record type also needs a call in visitTables.
 */
#include "zentable/model/attributes.h"

#include "support/text/ascii.h"

namespace zentable {
namespace {

using Kind = ZtExprKind;

// Builds a row for an attribute that is no distance along an axis. The kind is Long unless the row
// names another.
template <class Record>
constexpr Attribute<Record> value(std::string_view name, ExprRef Record::*member, Kind kind = Kind::Long) {
    return {{name, kind, ZtExprAxis::None}, member};
}

// Builds a row for a horizontal measure, such as x or a width; the kind is fixed to Long.
template <class Record>
constexpr Attribute<Record> across(std::string_view name, ExprRef Record::*member) {
    return {{name, Kind::Long, ZtExprAxis::Horizontal}, member};
}

// The vertical counterpart, for y positions and heights.
template <class Record>
constexpr Attribute<Record> down(std::string_view name, ExprRef Record::*member) {
    return {{name, Kind::Long, ZtExprAxis::Vertical}, member};
}

// Common to the objects that visitTables visits, except crosstab definitions.
constexpr Attribute<ZtObject> headTable[] = {
    value("visible", &ZtObject::visible),
    value("tag", &ZtObject::tag, Kind::String),
    value("pointer", &ZtObject::pointer, Kind::Pointer),
};

constexpr Attribute<BoxObject> boxTable[] = {
    across("x", &BoxObject::x),
    down("y", &BoxObject::y),
    down("height", &BoxObject::height),
    across("width", &BoxObject::width),
};

// Apart from boxTable because shapes have a position and size but no border attribute.
constexpr Attribute<BoxObject> borderTable[] = {value("border", &BoxObject::border)};

constexpr Attribute<Background> backgroundTable[] = {
    value("mode", &Background::mode),
    value("color", &Background::color),
};

constexpr Attribute<BrushAttrs> brushTable[] = {
    value("hatch", &BrushAttrs::hatch),
    value("color", &BrushAttrs::color),
};

// The pen's width is a measure on the horizontal axis, whatever direction the line runs in.
constexpr Attribute<PenAttrs> penTable[] = {
    value("style", &PenAttrs::style),
    across("width", &PenAttrs::width),
    value("color", &PenAttrs::color),
};

// Width is marked as horizontal, but height carries no axis, unlike the height of a box. Code that
// goes by the axis will therefore pass over the font's height.
constexpr Attribute<ZtFontAttrs> fontTable[] = {
    value("charset", &ZtFontAttrs::charset),
    value("face", &ZtFontAttrs::face, Kind::String),
    value("family", &ZtFontAttrs::family),
    value("height", &ZtFontAttrs::height),
    value("italic", &ZtFontAttrs::italic),
    value("pitch", &ZtFontAttrs::pitch),
    value("strikethrough", &ZtFontAttrs::strikethrough),
    value("weight", &ZtFontAttrs::weight),
    across("width", &ZtFontAttrs::width),
    value("underline", &ZtFontAttrs::underline),
    value("orientation", &ZtFontAttrs::orientation),
    value("escapement", &ZtFontAttrs::escapement),
};

constexpr Attribute<RoundRectangleObject> roundRectangleTable[] = {
    down("ellipseheight", &RoundRectangleObject::ellipseHeight),
    across("ellipsewidth", &RoundRectangleObject::ellipseWidth),
};

// A line is given by its two end points, with an axis for each coordinate, instead of a corner and
// a size.
constexpr Attribute<LineObject> lineTable[] = {
    across("x1", &LineObject::x1),
    down("y1", &LineObject::y1),
    across("x2", &LineObject::x2),
    down("y2", &LineObject::y2),
};

constexpr Attribute<BitmapObject> bitmapTable[] = {
    value("filename", &BitmapObject::fileName, Kind::String),
    value("stretch", &BitmapObject::stretch),
    value("invert", &BitmapObject::invert),
    value("transparentcolor", &BitmapObject::transparentColor),
    value("rotation", &BitmapObject::rotation),
    value("page", &BitmapObject::page),
};

// Text colour and alignment; the font and background of the same objects are separate records and
// get their prefixes in visitTables.
constexpr Attribute<TextualObject> textualTable[] = {
    value("color", &TextualObject::color),
    value("alignment", &TextualObject::alignment),
};

constexpr Attribute<TextObject> textTable[] = {value("text", &TextObject::text, Kind::String)};
constexpr Attribute<FieldObject> fieldTable[] = {value("format", &FieldObject::format, Kind::Format)};
constexpr Attribute<ColumnObject> columnTable[] = {value("protect", &ColumnObject::protect)};
// Kind Any, since a computed field may yield a number, a text or a date.
constexpr Attribute<ComputeObject> computeTable[] = {value("expression", &ComputeObject::expression, Kind::Any)};

// These names contain their dots themselves, because the table is visited with an empty prefix.
// The whole keyword "edit.format" is compared with the name.
constexpr Attribute<ZtEditStyleInfo> editStyleTable[] = {
    value("edit.format", &ZtEditStyleInfo::format, Kind::Format),
    value("editmask.mask", &ZtEditStyleInfo::mask, Kind::String),
};

constexpr Attribute<TableBlobObject> tableBlobTable[] = {
    value("template", &TableBlobObject::templateFile, Kind::String),
    value("oleclass", &TableBlobObject::oleClass, Kind::String),
    value("clientname", &TableBlobObject::clientName, Kind::String),
};

// The dots in "series.sort" and "category.sort" are part of the names: both members belong to the
// graph itself. The axis tables, visited under "series." and "category.", have no "sort", so the
// keywords stay unambiguous.
constexpr Attribute<GraphObject> graphTable[] = {
    value("graphtype", &GraphObject::graphType),
    value("color", &GraphObject::color),
    value("backcolor", &GraphObject::backColor),
    value("shadecolor", &GraphObject::shadeColor),
    value("series", &GraphObject::series, Kind::List),
    value("series.sort", &GraphObject::seriesSort),
    value("category", &GraphObject::category, Kind::List),
    value("category.sort", &GraphObject::categorySort),
    value("values", &GraphObject::values, Kind::List),
    value("title", &GraphObject::title, Kind::String),
    value("perspective", &GraphObject::perspective),
    value("rotation", &GraphObject::rotation),
    value("elevation", &GraphObject::elevation),
    value("depth", &GraphObject::depth),
    value("spacing", &GraphObject::spacing),
    value("overlappercent", &GraphObject::overlapPercent),
    value("legend", &GraphObject::legend),
};

// One table for all three axes; the prefix tells them apart. "category.label" is the prefix
// "category." and the name "label". Limits exist twice, as Number and as DateTime, in members of
// their own.
constexpr Attribute<GraphAxis> axisTable[] = {
    value("autoscale", &GraphAxis::autoScale),
    value("displayeverynlabels", &GraphAxis::displayEveryNLabels),
    value("droplines", &GraphAxis::dropLines),
    value("frame", &GraphAxis::frame),
    value("label", &GraphAxis::label, Kind::String),
    value("majordivisions", &GraphAxis::majorDivisions),
    value("majorgridline", &GraphAxis::majorGridLine),
    value("majortic", &GraphAxis::majorTic),
    value("maximumvalue", &GraphAxis::maximumValue, Kind::Number),
    value("minimumvalue", &GraphAxis::minimumValue, Kind::Number),
    value("maxvaldatetime", &GraphAxis::maxValDateTime, Kind::DateTime),
    value("minvaldatetime", &GraphAxis::minValDateTime, Kind::DateTime),
    value("minordivisions", &GraphAxis::minorDivisions),
    value("minorgridline", &GraphAxis::minorGridLine),
    value("minortic", &GraphAxis::minorTic),
    value("originline", &GraphAxis::originLine),
    value("primaryline", &GraphAxis::primaryLine),
    value("roundto", &GraphAxis::roundTo, Kind::Number),
    value("roundtounit", &GraphAxis::roundToUnit),
    value("scaletype", &GraphAxis::scaleType),
    value("scalevalue", &GraphAxis::scaleValue),
    value("secondaryline", &GraphAxis::secondaryLine),
    value("shadebackedge", &GraphAxis::shadeBackEdge),
};

// The format is of kind String here, while that of a field object is of kind Format.
constexpr Attribute<GraphDisplay> displayTable[] = {
    value("backcolor", &GraphDisplay::backColor),
    value("textcolor", &GraphDisplay::textColor),
    value("alignment", &GraphDisplay::alignment),
    value("format", &GraphDisplay::format, Kind::String),
    value("autosize", &GraphDisplay::autoSize),
    value("displayexpression", &GraphDisplay::displayExpression, Kind::String),
};

// Each of the three takes a List, so one definition can name several expressions for columns, rows
// and values.
constexpr Attribute<ZtCrosstabDef> crosstabTable[] = {
    value("columns", &ZtCrosstabDef::columns, Kind::List),
    value("rows", &ZtCrosstabDef::rows, Kind::List),
    value("values", &ZtCrosstabDef::values, Kind::List),
};

constexpr Attribute<OleObject> oleTable[] = {
    value("groupby", &OleObject::groupBy, Kind::List),
    value("target", &OleObject::target, Kind::List),
};

// The functions below call visit(prefix, block, record, table) for each table that applies to an object.

template <class Visit>
void visitGraphTables(GraphObject& graph, Visit& visit) {
    visit("", AttributeBlock::Own, graph, graphTable);
    visit("category.", AttributeBlock::GraphAxis, graph.categoryAxis, axisTable);
    visit("series.", AttributeBlock::GraphAxis, graph.seriesAxis, axisTable);
    visit("values.", AttributeBlock::GraphAxis, graph.valuesAxis, axisTable);

    const auto display = [&](std::string_view fontPrefix, GraphDisplay& record) {
        // Cuts the trailing "font." off: "title.dispattr.font." becomes "title.dispattr.". Both
        // are views of a string literal, so a slot that keeps the prefix stays valid.
        const std::string_view prefix = fontPrefix.substr(0, fontPrefix.rfind("font."));
        visit(fontPrefix, AttributeBlock::GraphDisplay, record.font, fontTable);
        // The keyword "title.dispattr.font.face" also begins with this shorter prefix, but the
        // rest, "font.face", is no name in displayTable. Such overlapping prefixes do no harm as
        // long as no name there begins with "font.".
        visit(prefix, AttributeBlock::GraphDisplay, record, displayTable);
    };
    display("title.dispattr.font.", graph.titleDisplay);
    display("pie.dispattr.font.", graph.pieDisplay);
    display("legend.dispattr.font.", graph.legendDisplay);
    // An axis has two displays, one for its title line and one for its labels, and each has a font
    // of its own.
    display("category.dispattr.font.", graph.categoryAxis.display);
    display("category.labeldispattr.font.", graph.categoryAxis.labelDisplay);
    display("series.dispattr.font.", graph.seriesAxis.display);
    display("series.labeldispattr.font.", graph.seriesAxis.labelDisplay);
    display("values.dispattr.font.", graph.valuesAxis.display);
    display("values.labeldispattr.font.", graph.valuesAxis.labelDisplay);
}

// Calls visit for the tables that fit the object, in a fixed order on which findAttribute depends:
// the first match wins.
template <class Visit>
void visitTables(ZtObject& object, Visit visit) {
    // The table's record type is deduced and used for the test, so a table cannot be applied to an
    // object of the wrong type. Several tables can fit one object.
    const auto own = [&]<class Record, size_t N>(const Attribute<Record>(&table)[N]) {
        if (auto* record = object.as<Record>()) visit("", AttributeBlock::Own, *record, table);
    };
    // Crosstab definitions offer no visible, tag or pointer attribute.
    if (!object.as<ZtCrosstabDef>()) own(headTable);
    own(boxTable);
    // Shapes are drawn with a pen and get penTable below in place of a border.
    if (!object.as<ShapeObject>()) own(borderTable);
    own(roundRectangleTable);
    own(lineTable);
    own(bitmapTable);
    own(textualTable);
    own(textTable);
    own(fieldTable);
    own(columnTable);
    own(computeTable);
    own(tableBlobTable);
    own(crosstabTable);
    own(oleTable);

    // The record is the column's edit style and not the object, so this cannot go through own.
    if (auto* column = object.as<ColumnObject>()) visit("", AttributeBlock::EditStyle, column->edit, editStyleTable);
    // At most one of these branches runs. They add the records that an object contains, under the
    // prefix that keywords use for them.
    if (auto* textual = object.as<TextualObject>()) {
        // The font is reached through a pointer that is not tested: a textual object must have one
        // before its attributes are searched or listed.
        visit("font.", AttributeBlock::Font, *textual->font, fontTable);
        visit("background.", AttributeBlock::Background, textual->background, backgroundTable);
    } else if (auto* shape = object.as<ShapeObject>()) {
        visit("background.", AttributeBlock::Background, shape->background, backgroundTable);
        visit("brush.", AttributeBlock::Brush, shape->brush, brushTable);
        visit("pen.", AttributeBlock::Pen, shape->pen, penTable);
    } else if (auto* line = object.as<LineObject>()) {
        visit("background.", AttributeBlock::Background, line->background, backgroundTable);
        visit("pen.", AttributeBlock::Pen, line->pen, penTable);
    } else if (auto* graph = object.as<GraphObject>()) {
        visitGraphTables(*graph, visit);
    }
}

}  // namespace

// Finds an attribute by its full keyword, whatever the case. For "Font.Face" on a text object, the
// prefix "font." fits, the remaining "Face" equals "face", and the slot refers to the font's
// member. An unknown keyword, or one that belongs to another type of object, gives nullopt.
std::optional<AttributeSlot> findAttribute(ZtObject& object, std::string_view keyword) {
    // On textual objects "accent" is a second name for "border". The replacement comes before the
    // search, so the slot carries the name "border".
    if (object.as<TextualObject>() && support::equalsNoCase(keyword, "accent")) keyword = "border";
    std::optional<AttributeSlot> found;
    visitTables(object, [&](std::string_view prefix, AttributeBlock block, auto& record, const auto& table) {
        // visitTables cannot be stopped early, so after a hit the remaining tables are passed over
        // here. The empty prefix fits any keyword and leaves it whole.
        if (found || !support::startsWithNoCase(keyword, prefix)) return;
        for (const auto& attribute : table) {
            if (support::equalsNoCase(keyword.substr(prefix.size()), attribute.name)) {
                found.emplace(AttributeSlot{attribute, prefix, block, record.*attribute.member});
            }
        }
    });
    return found;
}

// Lists the attributes in the order of the search, whether or not an expression is set, so the
// visitor must expect empty ones. The attribute's name comes without its prefix; the full keyword
// is the slot's prefix followed by the name.
void forEachAttribute(ZtObject& object, const std::function<void(const AttributeSlot&)>& visit) {
    visitTables(object, [&](std::string_view prefix, AttributeBlock block, auto& record, const auto& table) {
        for (const auto& attribute : table) visit({attribute, prefix, block, record.*attribute.member});
    });
}

// These spans look at constant tables that last as long as the program, so callers may keep them.
// The names are bare, without prefixes such as "background." or "pen.".
std::span<const Attribute<Background>> backgroundAttributes() { return backgroundTable; }
std::span<const Attribute<BrushAttrs>> brushAttributes() { return brushTable; }
std::span<const Attribute<PenAttrs>> penAttributes() { return penTable; }
std::span<const Attribute<ZtFontAttrs>> fontAttributes() { return fontTable; }
std::span<const Attribute<GraphAxis>> axisAttributes() { return axisTable; }
std::span<const Attribute<GraphDisplay>> displayAttributes() { return displayTable; }

}  // namespace zentable
