// Setting the flags, numbers and plain texts of objects.
#include "zentable/definition/dependencies.h"
#include "zentable/definition/statements.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/ole_changes.h"
#include "zentable/model/settings.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/persistence/commands.h"
#include "zentable/properties/modify/context.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

template <class Record>
using Setter = ZtKeyword<void (*)(Context&, Record&)>;

// Answers false for an object of another kind as well as for an unknown name, without reading a
// token, so tables can be tried one after another. A value that does not fit makes the setter
// throw and ends the search.
template <class Record, size_t N>
bool setFrom(Context& context, ZtObject& object, std::string_view name, const Setter<Record> (&table)[N]) {
    const auto set = object.as<Record>() ? ztKeywordLookup(name, table) : std::nullopt;
    if (set) (*set)(context, *object.as<Record>());
    return set.has_value();
}

// Unregistering first keeps the object from standing twice in the lists of dependents.
void registerAgain(ZtInstance& instance, ZtObject& object) {
    ztUnregisterDependencies(instance, object);
    ztRegisterDependencies(instance, object);
    ztInvalidateObject(instance, object, allVisibleRows);
}

template <bool ZtObject::*flag>
void setDraggable(Context& context, ZtObject& object) {
    require(object.kind != ZtObjectKind::Report);
    object.*flag = parseInteger(context) != 0;
    // Only ever turned on here: that one object has lost its flag does not tell whether another
    // still needs the cursor checked point by point.
    context.target.cursorPerPoint |= object.*flag;
}

void setAutoHeight(Context& context, ZtObject& object) {
    // The settings of the object's kind decide whether it can size its height; for other kinds the
    // statement is a syntax error before the value is read.
    require(findSetting(object, "height.autosize").has_value());
    object.autoHeight = ztModifyParseBool(context);
    context.flags.relayout = true;
}

void ztModifySlideLeft(Context& context, ZtObject& object) {
    object.slideLeft = ztModifyParseBool(context);
    // A nested report needs a new layout when it starts or stops sliding; for other objects the
    // repaint below is enough.
    context.flags.relayout |= object.kind == ZtObjectKind::Report;
    ztInvalidate(context.target, nullptr);
}

void ztModifySlideUp(Context& context, ZtObject& object) {
    static constexpr ZtKeyword<SlideUp> words[] = {
        {"0", SlideUp::No},
        {"allabove", SlideUp::AllAbove},
        {"directlyabove", SlideUp::DirectlyAbove},
        {"false", SlideUp::No},
        {"no", SlideUp::No},
        {"off", SlideUp::No},
    };
    object.slideUp = parseChoice(context, words);
    // Only with a detail band of automatic height does sliding up lead to a new layout; otherwise
    // a repaint will do.
    context.flags.relayout |= context.target.detail.autoHeight;
    ztInvalidate(context.target, nullptr);
}

constexpr Setter<ZtObject> commonSetters[] = {
    {"height.autosize", setAutoHeight},
    {"moveable", setDraggable<&ZtObject::moveable>},
    {"resizeable", setDraggable<&ZtObject::resizeable>},
    {"slideleft", ztModifySlideLeft},
    {"slideup", ztModifySlideUp},
};

constexpr Setter<TableBlobObject> tableBlobSetters[] = {
    {"keyclause", [](Context& c, TableBlobObject& blob) { blob.keyClause = parseText(c); }},
    {"table", [](Context& c, TableBlobObject& blob) { blob.table = parseText(c); }},
};

void setGraphRange(Context& context, GraphObject& graph) {
    const auto range = static_cast<int16_t>(parseInteger(context));
    // The same range again changes nothing and keeps the graph as it is. A new one discards the
    // graph and registers the object again, since its dependencies rest on the range.
    if (std::exchange(graph.range, range) == range) return;
    ztGraphDestroy(graph);
    registerAgain(context.target, graph);
}

void setSizeToDisplay(Context& context, GraphObject& graph) {
    graph.sizeToDisplay = parseInteger(context) != 0;
    ztInvalidate(context.target, nullptr);
}

constexpr Setter<GraphObject> graphSetters[] = {{"range", setGraphRange}, {"sizetodisplay", setSizeToDisplay}};

void setCriteria(Context& context, ReportObject& report) {
    report.criteria = parseText(context);
    // A text that is empty or holds nothing but tabs and line ends counts as no criteria.
    if (report.criteria->find_first_not_of("\t\r\n") == std::string::npos) report.criteria.reset();
}

// The new design is loaded on trial before the old child is discarded, so a name that cannot be
// loaded leaves the nested report as it was. It is marked as refused and not thrown, which lets
// the statements behind it run.
void setDataObject(Context& context, ReportObject& report) {
    ZtInstance& target = context.target;
    std::string name = parseText(context);
    context.refused = !loadFromLibraries(target.libraries, name, target.environment);
    if (context.refused) return;
    ztNestedDiscard(target, report);
    report.dataObject = std::move(name);
    context.flags.relayout = true;
}

void setNestArguments(Context& context, ReportObject& report) {
    ZtCompileContext compiler{context.target, context.tokens};
    // Compiled into a list of their own: if one argument fails, require throws and the report
    // keeps its old arguments.
    std::optional<std::vector<ExprRef>> arguments = compileNestArguments(compiler);
    require(arguments.has_value());
    report.nestArguments = std::move(*arguments);
    // The new arguments may name other columns than the old ones, so the object's dependencies are
    // registered anew.
    registerAgain(context.target, report);
}

// Outside the detail band the statement ends at its "=".
template <bool ReportObject::*flag>
void setPaging(Context& context, ReportObject& report) {
    if (report.band->kind != BandKind::Detail) return;
    report.*flag = ztModifyParseBool(context);
    context.flags.relayout = true;
}

constexpr Setter<ReportObject> nestedSetters[] = {
    {"criteria", setCriteria},
    {"dataobject", setDataObject},
    {"nest_arguments", setNestArguments},
    {"newpage", setPaging<&ReportObject::newPage>},
    {"trail_footer", setPaging<&ReportObject::trailFooter>},
};

void setClientName(Context& context, OleObject& ole) {
    // The name is stored first, because the live controls are renamed from the object.
    ole.clientName = parseText(context);
    renameOleControls(context.target, ole);
}

constexpr Setter<OleObject> oleSetters[] = {
    {"clientname", setClientName},
    {"contentsallowed", [](Context& c, OleObject& ole) { ole.contentsAllowed = parseInteger(c, 0, 2); }},
    {"displaytype", [](Context& c, OleObject& ole) { ole.displayType = parseInteger(c, 0, 1); }},
    {"linkupdateoptions", [](Context& c, OleObject& ole) { ole.linkUpdateOptions = parseInteger(c, 0, 1); }},
    {"range", [](Context& c, OleObject& ole) { ole.range = static_cast<int16_t>(parseInteger(c)); }},
};

}  // namespace

bool modifyCommonOption(ZtModifyContext& context, ZtObject& object, std::string_view name) {
    return setFrom(context, object, name, commonSetters);
}

// A column has its own path, and a crosstab object takes no assignment. For the rest, the first
// table that knows the name ends the search: attributes, common options, then those of the
// object's kind. A name that none of them knows is a syntax error.
void modifyObject(ZtModifyContext& context, ZtObject& object, std::string_view name) {
    if (auto* column = object.as<ColumnObject>()) return ztModifyColumn(context, column, column->column, name);
    require(object.kind != ZtObjectKind::Crosstab);
    require(modifyAttribute(context, object, name) || modifyCommonOption(context, object, name) ||
            setFrom(context, object, name, tableBlobSetters) || setFrom(context, object, name, graphSetters) ||
            setFrom(context, object, name, nestedSetters) || setFrom(context, object, name, oleSetters));
}

}  // namespace zentable
