/*
 * Turns one object statement into a placed object: make it blank, read its attributes, check
 * geometry and content, fill in defaults, then hand it to its band. The checks come before the
 * step that updates the report and the table, and that step relies on them, for instance when it
 * indexes the columns by the object's ID. Work that needs the final type of an expression is
 * queued in the context for the finishing pass.
 */
#include "zentable/definition/object_statement.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/computed_columns.h"
#include "zentable/definition/object_reader.h"
#include "zentable/definition/placement.h"
#include "zentable/model/attributes.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;

// Asks whether the values were given, not what they are: a width of constant 0 passes. Fields of a
// rich text report need no position, and objects that are neither lines nor boxes have nothing to
// check.
bool hasGeometry(const ZtInstance& instance, const ZtObject& object) {
    if (const auto* line = object.as<LineObject>()) return line->x1 && line->y1 && line->x2 && line->y2;
    if (instance.processing == Processing::RichText && object.as<FieldObject>()) return true;
    const auto* box = object.as<BoxObject>();
    return !box || (box->x && box->y && box->width && box->height);
}

bool hasContent(const ZtTable& table, const ZtObject& object) {
    if (const auto* text = object.as<TextObject>()) return text->text != nullptr;
    if (const auto* field = object.as<ComputeObject>()) return field->expression != nullptr;
    if (const auto* column = object.as<ColumnObject>()) return table.hasColumn(column->column);
    if (const auto* blob = object.as<TableBlobObject>()) {
        // Besides its texts, a table blob needs either a template file or an OLE class, and a blob
        // column that the table itself holds rather than computes. hasColumn must stand before the
        // two lookups, which index by that ID.
        return blob->table && blob->keyClause && (blob->templateFile || blob->oleClass) && blob->clientName &&
               table.hasColumn(blob->column) && isBlob(table.columns[blob->column].type) &&
               !table.columns[blob->column].isComputed();
    }
    return true;
}

// Equal attribute values are already one node, so equal fonts hold the same twelve pointers.
void ztMakeFontAttrs(Context& context, TextualObject& object) {
    if (!context.compiling) return;
    decltype(context.fonts)::key_type values;
    // The key compares pointers, so it works only on font values that have been interned.
    std::ranges::transform(fontAttributes(), values.begin(),
                           [&](const auto& attribute) { return ((*object.font).*attribute.member).get(); });
    // The first object with these values lends its font to the map. Later ones drop their own and
    // take that one, which is marked as shared from the second use on.
    const auto [entry, isNew] = context.fonts.try_emplace(values, object.font);
    if (isNew) return;
    object.font = entry->second;
    object.font->shared = true;
}

void completeColumn(Context& context, ColumnObject& object) {
    ZtColumnDesc& column = context.instance.table->columns[object.column];
    if (object.name.empty()) object.name = column.name;
    // The first object placed for a column stays its object; a later one for the same column does
    // not replace it.
    if (!column.object) column.object = &object;
    if (!object.format) object.format = ztDefaultFormatAttr(context, column.type);
    // A computed column never gets a tab stop, whatever the statement says.
    if (object.tabSequence == 0 || column.compute) object.tabSequence = noTabStop;
    if (column.compute && column.compute->kind == ZtExprKind::Bitmap) object.bitmapName = true;
    if (object.editStyle.is(EditKind::CheckBox)) {
        const ZtEditStyleInfo& box = object.edit;
        // Text, on and off are dereferenced and so must be present by now; other is passed as it
        // is.
        column.values = ztCheckboxValues(*box.text, *box.on, *box.off, box.other);
    }
}

void completeCompute(Context& context, ComputeObject& field) {
    const ZtColumnType type = formatTypeOf(*field.expression);
    if (field.format) {
        field.format->formatType = static_cast<uint32_t>(type);
        field.format = ztInternAttr(context, std::move(field.format));
    } else {
        field.format = ztDefaultFormatAttr(context, type);
    }
    // A default expression may still change its type, so the finishing pass compares the format's
    // type again and replaces the format if it differs.
    if (context.compiling && field.expression->isDefault) context.untypedComputes.push_back(&field);
    field.id = nextComputeId(context.instance);
}

void completeNestedReport(Context& context, ReportObject& report, const ZtBand& band) {
    report.moveable = report.resizeable = false;
    // Outside a composite report the footer trails in any case; inside one, the value that was
    // read stands.
    report.trailFooter |= context.instance.processing != Processing::Composite;
    // Counted separately for each kind of band, with this report included.
    report.position = ++context.nestedReports[static_cast<size_t>(band.kind)];
    context.instance.hasNestedReports = true;
}

void completeOle(Context& context, OleObject& ole) {
    // These three settings are kept for linked objects alone.
    if (ole.type != OleObject::linkType) ole.smiRetrieve = ole.smiThematicDomain = ole.smiGeoDomain = std::nullopt;
    context.instance.hasOleObjects = true;
}

// Gives the object its defaults, and tells the report and the table about it.
void complete(Context& context, ZtObject& object, const ZtBand& band) {
    ZtInstance& instance = context.instance;
    if (auto* textual = object.as<TextualObject>()) ztMakeFontAttrs(context, *textual);
    if (auto* column = object.as<ColumnObject>()) completeColumn(context, *column);
    if (auto* field = object.as<ComputeObject>()) completeCompute(context, *field);
    if (auto* report = object.as<ReportObject>()) completeNestedReport(context, *report, band);
    if (auto* ole = object.as<OleObject>()) completeOle(context, *ole);
    // Unlike a column object, a blob replaces whatever object its column had.
    if (auto* blob = object.as<TableBlobObject>()) instance.table->columns[blob->column].object = blob;
    if (auto* crosstab = object.as<ZtCrosstabDef>()) crosstab->dynamic = context.crosstabDynamic;
    if (object.kind == ZtObjectKind::Graph) instance.hasGraphs = true;
    if (object.pointer || object.moveable || object.resizeable) instance.cursorPerPoint = true;
}

}  // namespace

ZtObject& compileObject(ZtCompileContext& context, ZtObjectKind kind) {
    ZtInstance& instance = context.instance;
    if (kind == ZtObjectKind::Column) ztPrepareColumnExprs(context);

    ObjectPtr object = makeObject(instance, kind);
    ZtBand* band = readObject(context, *object);
    // Only a crosstab may leave out its band; any other object without one is refused by the next
    // check.
    if (!band && kind == ZtObjectKind::Crosstab) band = &instance.foregroundBand();
    require(band && hasGeometry(instance, *object) && hasContent(*instance.table, *object));

    // Stores pointers to the object in the table and the context before it is placed. They stay
    // good, because the move below hands over the owning pointer and not the object itself.
    complete(context, *object, *band);
    return ztBandAddObject(context, *band, std::move(object));
}

}  // namespace zentable
