/*
 * Steps through the bands, objects and columns of a walk and fills the records of the remaining
 * object kinds, the report and its table. The walk holds all cursors: fetching a band selects the
 * one whose objects the object functions then return, so a band must be fetched before its
 * objects. The column cursor is independent of the band and object cursors. Most records borrow
 * their texts from the report, but some, such as the SELECT text and the document name, are
 * strings of their own. At the end, separate helpers measure a report, keep data with an instance
 * and list the files that a library entry refers to.
 */
#include "zentable/crosstab/object_records.h"

#include <zentable/persistence.h>

#include <algorithm>

#include "zentable/crosstab/holder.h"
#include "zentable/definition/source_names.h"
#include "zentable/expression/tree.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/units.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/properties/writer/table_texts.h"

namespace zentable {
namespace {

// The two overloads let the record functions treat expressions and optional plain texts alike,
// with null for a missing value of either kind.
const char* textOf(const ExprRef& value) { return infoText(value); }
const char* textOf(const Text& value) { return value ? value->c_str() : nullptr; }

ZtBoxInfo boxOf(const BoxObject& object) {
    // The values are assigned by position and share one type, so their order must follow the
    // fields of ZtBoxInfo.
    return {textOf(object.visible), object.name.empty() ? nullptr : object.name.c_str(),
            textOf(object.x),       textOf(object.y),
            textOf(object.width),   textOf(object.height),
            textOf(object.tag),     textOf(object.pointer)};
}

ZtPenInfo penOf(const PenAttrs& pen) { return {textOf(pen.style), textOf(pen.width), textOf(pen.color)}; }

ZtGraphTextInfo graphTextOf(const GraphDisplay& display) {
    return {infoFont(display.font),           textOf(display.backColor), textOf(display.textColor),
            textOf(display.alignment),        textOf(display.format),    textOf(display.autoSize),
            textOf(display.displayExpression)};
}

// The copies that the label layout makes for the further labels of a line are not the definition's.
const ZtObject* definitionObjectFrom(const ZtBand& band, size_t index) {
    for (; index < band.objects.size(); ++index) {
        if (!band.objects[index]->labelCopy) return band.objects[index].get();
    }
    return nullptr;
}

size_t indexOf(const ZtBand& band, const ZtObject* object) {
    const auto found =
        std::ranges::find_if(band.objects, [&](const ObjectPtr& candidate) { return candidate.get() == object; });
    // An object that is not in the band yields the number of objects. The caller's next position
    // then lies past the end, and the iteration stops.
    return static_cast<size_t>(found - band.objects.begin());
}

// Argument type codes of the generators: 1 number, 3 string, 5 datetime, 7 date, 9 time; one more for a list.
int argumentTypeCode(const ZtArgumentDef& argument) {
    int code = 3;
    switch (argument.type) {
    case ZtColumnType::Number: code = 1; break;
    case ZtColumnType::DateTime: code = 5; break;
    case ZtColumnType::Date: code = 7; break;
    case ZtColumnType::Time: code = 9; break;
    default: break;
    }
    // A list of numbers gives 2 and a list of strings 4. Column types without a case of their own
    // count as strings.
    return code + (argument.isList ? 1 : 0);
}

void addExternal(std::vector<std::string>& files, const ExprRef& expression) {
    // Names are appended as they come, without removing duplicates, so a function used in two
    // expressions can appear twice.
    for (std::string& name : ztExprListExternalFuncs(expression.get())) files.push_back(std::move(name));
}

}  // namespace

// Clears the band records and all cursors. The instance is only pointed to and is not freed here.
void ztObjectInfoEnd(ZtObjectInfoWalk& walk) { walk = {}; }

bool ztObjectInfoFirstBand(ZtObjectInfoWalk& walk, ZtBandInfo& record) {
    // Only the band cursor is rewound; the column cursor keeps its place.
    walk.nextBand = 0;
    return ztObjectInfoNextBand(walk, record);
}

bool ztObjectInfoNextBand(ZtObjectInfoWalk& walk, ZtBandInfo& record) {
    // At the end the record and the selected band stay as they were, so callers must go by the
    // return value and not by the record's content.
    if (walk.nextBand >= walk.bands.size()) return false;
    record = walk.bands[walk.nextBand++];
    // The selected band and its object cursor move together; otherwise the next object would be
    // searched for in the wrong band.
    walk.band = record.band;
    walk.object = record.firstObject;
    return true;
}

const ZtObject* ztObjectInfoFirstObject(ZtObjectInfoWalk& walk) {
    // Label copies are passed over, so the result is null for a band that holds nothing else, just
    // as for an empty band.
    walk.object = walk.band ? definitionObjectFrom(*walk.band, 0) : nullptr;
    return walk.object;
}

const ZtObject* ztObjectInfoNextObject(ZtObjectInfoWalk& walk) {
    // Once the end is reached the cursor is null and further calls keep returning null; they do
    // not start over.
    if (!walk.band || !walk.object) return nullptr;
    // The position is looked up again from the object pointer in each call, so the walk stores no
    // index. The cost is a search through the band for every step.
    walk.object = definitionObjectFrom(*walk.band, indexOf(*walk.band, walk.object) + 1);
    return walk.object;
}

void ztObjectInfoTableBlob(const ZtObjectInfoWalk& walk, const TableBlobObject& object, ZtTableBlobInfo& record) {
    record = {};
    record.box = boxOf(object);
    record.table = textOf(object.table);
    record.keyClause = textOf(object.keyClause);
    const ZtTable* table = walk.instance ? walk.instance->table.get() : nullptr;
    // The name comes from the table of the walk, not from the object. Without a table, or with a
    // column number that the table lacks, it stays null.
    if (table && table->hasColumn(object.column)) record.columnDbName = textOf(table->columns[object.column].dbName);
    record.templateFile = textOf(object.templateFile);
    record.oleClass = textOf(object.oleClass);
    record.clientName = textOf(object.clientName);
    record.border = textOf(object.border);
    // Blobs, lines and shapes pass false, so their record never reports an automatic height.
    record.flags = infoFlags(object, false);
}

void ztObjectInfoCrosstab(const ZtObjectInfoWalk& walk, const ZtCrosstabDef& object, ZtCrosstabInfo& record) {
    record = {};
    record.columns = textOf(object.columns);
    record.rows = textOf(object.rows);
    record.values = textOf(object.values);
    // The names are worked out from the whole instance, and only when the definition has source
    // names at all. Otherwise the field keeps its default.
    if (object.sourceNames && walk.instance) record.sourceNames = ztCrosstabSourceNames(*walk.instance);
    record.crosstabOnly = object.crosstabOnly;
    record.dynamic = object.dynamic;
}

void ztObjectInfoLine(const LineObject& object, ZtLineInfo& record) {
    record = {};
    record.visible = textOf(object.visible);
    record.name = object.name.empty() ? nullptr : object.name.c_str();
    record.pen = penOf(object.pen);
    record.background = {textOf(object.background.mode), textOf(object.background.color)};
    // A line is described by its two end points instead of a position and a size, which is why
    // boxOf is not used here.
    record.x1 = textOf(object.x1);
    record.y1 = textOf(object.y1);
    record.x2 = textOf(object.x2);
    record.y2 = textOf(object.y2);
    record.tag = textOf(object.tag);
    record.pointer = textOf(object.pointer);
    record.flags = infoFlags(object, false);
}

void ztObjectInfoShape(const ShapeObject& object, ZtShapeInfo& record) {
    record = {};
    record.box = boxOf(object);
    record.pen = penOf(object.pen);
    record.brushColor = textOf(object.brush.color);
    record.brushHatch = textOf(object.brush.hatch);
    record.background = {textOf(object.background.mode), textOf(object.background.color)};
    record.flags = infoFlags(object, false);
}

void ztObjectInfoRoundRect(const RoundRectangleObject& object, ZtRoundRectInfo& record) {
    record = {};
    // The rounded rectangle is described as an ordinary shape first, including its flags, and only
    // the two ellipse sizes are added.
    ztObjectInfoShape(object, record.shape);
    record.ellipseHeight = textOf(object.ellipseHeight);
    record.ellipseWidth = textOf(object.ellipseWidth);
}

void ztObjectInfoNested(const ReportObject& object, ZtNestedInfo& record) {
    record = {};
    record.box = boxOf(object);
    record.criteria = textOf(object.criteria);
    record.dataObject = textOf(object.dataObject);
    record.border = textOf(object.border);
    // A missing argument is added as null and not left out, so the positions still match the
    // nested report's arguments.
    for (const ExprRef& argument : object.nestArguments) record.nestArguments.push_back(textOf(argument));
    record.flags = infoFlags(object, true);
    record.newPage = object.newPage;
    record.trailFooter = object.trailFooter;
}

void ztObjectInfoGraphGroup(const GraphAxis& axis, ZtGraphGroupInfo& record) {
    record = {};
    // The position in this array is the index in record.texts: autoScale is 0 and shadeBackEdge is
    // 22. Readers depend on the order, so a new entry has to be placed with care.
    const ExprRef* texts[] = {
        &axis.autoScale,      &axis.displayEveryNLabels, &axis.dropLines,      &axis.frame,         &axis.label,
        &axis.majorDivisions, &axis.majorGridLine,       &axis.majorTic,       &axis.maximumValue,  &axis.minimumValue,
        &axis.maxValDateTime, &axis.minValDateTime,      &axis.minorDivisions, &axis.minorGridLine, &axis.minorTic,
        &axis.originLine,     &axis.primaryLine,         &axis.roundTo,        &axis.roundToUnit,   &axis.scaleType,
        &axis.scaleValue,     &axis.secondaryLine,       &axis.shadeBackEdge};
    // This catches a differing number of entries at compile time, but not a changed order.
    static_assert(std::size(texts) == std::tuple_size_v<decltype(record.texts)>);
    std::ranges::transform(texts, record.texts.begin(), [](const ExprRef* text) { return textOf(*text); });
    record.display = graphTextOf(axis.display);
    record.labelDisplay = graphTextOf(axis.labelDisplay);
}

void ztObjectInfoGraph(const GraphObject& object, ZtGraphInfo& record) {
    record = {};
    record.box = boxOf(object);
    record.border = textOf(object.border);
    // Here too the position is the index: graphType is 0, title is 9 and legend is 16. Title and
    // legend appear again below, where their fonts, colours and formats are described.
    const ExprRef* texts[] = {&object.graphType, &object.color,      &object.backColor,   &object.shadeColor,
                              &object.series,    &object.seriesSort, &object.category,    &object.categorySort,
                              &object.values,    &object.title,      &object.perspective, &object.rotation,
                              &object.elevation, &object.depth,      &object.spacing,     &object.overlapPercent,
                              &object.legend};
    static_assert(std::size(texts) == std::tuple_size_v<decltype(record.texts)>);
    std::ranges::transform(texts, record.texts.begin(), [](const ExprRef* text) { return textOf(*text); });
    record.title = graphTextOf(object.titleDisplay);
    record.pie = graphTextOf(object.pieDisplay);
    record.legend = graphTextOf(object.legendDisplay);
    // The three axes share one record type, and each call resets only the part of the graph record
    // that it is given.
    ztObjectInfoGraphGroup(object.categoryAxis, record.category);
    ztObjectInfoGraphGroup(object.seriesAxis, record.series);
    ztObjectInfoGraphGroup(object.valuesAxis, record.values);
    record.flags = infoFlags(object, true);
}

void ztObjectInfoReport(const ZtObjectInfoWalk& walk, ZtReportInfo& record) {
    record = {};
    // A walk without an instance, such as one already ended, leaves the record at its defaults.
    if (!walk.instance) return;
    const ZtInstance& report = *walk.instance;
    record.timerInterval = report.timerInterval;
    record.color = report.color;
    record.units = report.units;
    record.processing = report.processing;
    record.rowsPerDetail = report.rowsPerDetail;
    record.rowResize = report.rowResize;
    record.gridColumnMove = report.gridColumnMove;
    record.selectedMouse = report.selectedMouse;
    record.pointer = textOf(report.pointer);
    // At most 31 characters of the document name are kept; a missing name gives an empty string.
    record.documentName = report.print.documentName.value_or("").substr(0, 31);
    record.marginLeft = report.print.marginLeft;
    record.marginRight = report.print.marginRight;
    record.marginTop = report.print.marginTop;
    record.marginBottom = report.print.marginBottom;
    record.orientation = report.print.orientation;
    record.paperSize = report.print.paperSize;
    record.paperSource = report.print.paperSource;
    record.prompt = report.print.prompt;
    record.printColumnWidth = report.print.columnWidth;
    record.printColumns = report.print.columns;
    if (report.processing == Processing::Label) {
        // For labels this replaces the value copied above, so it has to come after that copy.
        record.rowsPerDetail = 1;
        record.label = report.label;
        // A shape other than oval or rectangle is reported as a rounded rectangle. Only the
        // record's copy changes, the report keeps its value.
        if (record.label.shape != LabelShape::Oval && record.label.shape != LabelShape::Rectangle)
            record.label.shape = LabelShape::RoundRectangle;
    }
    record.oleClientClass = textOf(report.table->oleClientClass);
    record.oleClientName = textOf(report.table->oleClientName);
    record.gridLines = report.gridLines;
}

// Columns are numbered from 1, so 0 stands before the first one.
void ztObjectInfoFirstColumn(ZtObjectInfoWalk& walk) { walk.column = 0; }

bool ztObjectInfoNextColumn(ZtObjectInfoWalk& walk, ZtTableColumnInfo& record) {
    record = {};
    const ZtTable* table = walk.instance ? walk.instance->table.get() : nullptr;
    // A new walk starts at -1 and is raised to 0 here, so the iteration also begins at column 1 if
    // ztObjectInfoFirstColumn was not called.
    int next = std::max(walk.column, 0) + 1;
    while (table && table->hasColumn(next) && table->columns[next].deleted) ++next;
    // Deleted columns are skipped, but a blob column ends the iteration. With column 2 deleted and
    // column 4 a blob, the calls return 1 and 3 and then false. The cursor does not move on
    // failure, so a repeated call fails again.
    if (!table || !table->hasColumn(next) || isBlob(table->columns[next].type)) return false;
    walk.column = next;
    const ZtColumnDesc& column = table->columns[next];
    record.number = next;
    record.type = column.type;
    record.scale = column.scale;
    record.key = column.key;
    record.updatable = column.updatable;
    record.identity = column.identity;
    record.notInWhere = column.notInWhere;
    // Character columns report one less than their stored size, 20 for a size of 21. A size of 0
    // stays 0 and does not turn negative.
    record.width = column.type == ZtColumnType::Char && column.size > 0 ? column.size - 1 : column.size;
    record.name = column.name.empty() ? nullptr : column.name.c_str();
    record.dbName = textOf(column.dbName);
    record.compute = textOf(column.compute);
    record.validation = textOf(column.validation);
    record.validationMessage = textOf(column.validationMessage);
    return true;
}

void ztObjectInfoTable(const ZtObjectInfoWalk& walk, ZtTableInfo& record) {
    record = {};
    if (!walk.instance) return;
    // The writers read the report but leave it as it is.
    ZtInstance& report = const_cast<ZtInstance&>(*walk.instance);
    const ZtTable& table = *report.table;
    record.source = table.source;
    record.columnCount = table.columnCount();
    for (const ZtSortKey& key : table.sort) record.sort.emplace_back(textOf(key.expr), key.descending ? 'd' : 'a');
    for (const ZtArgumentDef& argument : table.arguments.value_or(std::vector<ZtArgumentDef>{})) {
        // Argument names are cut to 40 characters, and the type is given as a generator code with
        // the list form included.
        record.arguments.emplace_back(argument.name.substr(0, 40), argumentTypeCode(argument));
    }
    // If no SELECT text can be produced, the record holds an empty string and the other fields are
    // still filled.
    record.sql = ztTableSelectText(report, false).value_or("");
    record.filter = textOf(table.contents.filter);
    record.updateTable = textOf(table.updateTable);
    record.updateWhere = table.updateWhere;
    record.updateKeyInPlace = table.updateKeyInPlace;
    record.retrieveAsNeeded = table.retrieveAsNeeded;
    record.diskStorage = table.storage == RowStorage::Disk;
    record.data = ztWriteDataStatement(report);
}

const char* ztSparseNamesText(const ZtObjectInfoWalk& walk) {
    // Null stands both for a walk without an instance and for a report without sparse names.
    return walk.instance ? textOf(walk.instance->sparseNames) : nullptr;
}

int32_t ztReportPixelWidth(const ZtInstance& report) {
    // One column is converted before the multiplication, so the result is an exact multiple of a
    // single column's pixel width. With 0 or 1 print columns the report width counts instead.
    if (report.print.columns >= 2) return ztUnitsToPixelsX(report, report.print.columnWidth) * report.print.columns;
    return ztUnitsToPixelsX(report, report.reportWidth);
}

void ztKeepInstanceData(ZtInstance& instance, const void* data, size_t length) {
    ZtCrosstabHolder& holder = instance.crosstab.get();
    // The first data kept wins, and later calls change nothing. The length is passed along, so
    // zero bytes inside the data are preserved. Null data keeps nothing, but a non-null pointer
    // with length 0 counts as kept.
    if (!holder.keptData && data) holder.keptData.emplace(static_cast<const char*>(data), length);
}

const std::string* keptInstanceData(const ZtInstance& instance) {
    const ZtCrosstabHolder* holder = instance.crosstab.find();
    // The pointer leads into the holder and is not a copy. Null means that nothing was kept,
    // whereas kept data of length 0 gives a pointer to an empty string.
    return holder && holder->keptData ? &*holder->keptData : nullptr;
}

std::vector<std::string> ztListEntryFiles(const char* const* libraries, int32_t count, const char* entry) {
    std::vector<std::string> files;
    ZtInstance* loaded = ztLoadLibrary(libraries, count, entry, nullptr);
    // An entry that cannot be loaded gives an empty list, which looks the same to the caller as an
    // entry without references.
    if (!loaded) return files;
    forEachObject<ZtObject>(*loaded, [&](ZtObject& object) {
        if (const auto* bitmap = object.as<BitmapObject>(); bitmap && bitmap->fileName) {
            const std::string& text = bitmap->fileName->source;
            // Only the part before the first tab is the file name. Without a tab, find returns
            // npos and the whole text is taken.
            files.push_back(text.substr(0, text.find('\t')));
        }
        if (const auto* column = object.as<ColumnObject>();
            column && column->editStyle.is(EditKind::DropDownReport) && column->edit.reportName) {
            // Report names are stored without an ending, so "d_state" is listed as "d_state.zto".
            files.push_back(*column->edit.reportName + ".zto");
        }
        if (const auto* nested = object.as<ReportObject>(); nested && nested->dataObject)
            files.push_back(*nested->dataObject + ".zto");
        if (const auto* field = object.as<ComputeObject>()) addExternal(files, field->expression);
    });
    // Besides the objects, the group keys, column validations, filter and table sort can call
    // external functions, so these expressions are searched as well.
    for (const auto& group : loaded->groups) {
        for (const ExprRef& by : group->by) addExternal(files, by);
        for (const ZtSortKey& key : group->sort) addExternal(files, key.expr);
    }
    const ZtTable& table = *loaded->table;
    // Columns are numbered from 1, so the last one has the number columnCount() and the loop
    // includes it.
    for (int c = 1; c <= table.columnCount(); ++c) {
        addExternal(files, table.columns[c].validation);
        addExternal(files, table.columns[c].validationMessage);
    }
    addExternal(files, table.contents.filter);
    for (const ZtSortKey& key : table.sort) addExternal(files, key.expr);
    // The loaded instance belongs to this function. It is freed after the last read through table
    // and the group references; the list holds its own strings and outlives it. A return added
    // above this line would have to free it too.
    ztFree(loaded);
    return files;
}

}  // namespace zentable
