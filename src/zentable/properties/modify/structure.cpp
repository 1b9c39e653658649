// The CREATE and DESTROY statements.
#include "zentable/definition/sparse_names.h"
#include "zentable/definition/statements.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/upcalls.h"
#include "zentable/nested/changes.h"
#include "zentable/nested/commands.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/print/label_copies.h"
#include "zentable/window/print/print_commands.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;
using Kind = ZtObjectKind;

// A group and a table column have words too, but cannot be created.
constexpr ZtKeyword<std::optional<Kind>> creatable[] = {
    {"bitmap", Kind::Bitmap},
    {"column", Kind::Column},
    {"compute", Kind::Compute},
    {"ellipse", Kind::Ellipse},
    {"graph", Kind::Graph},
    {"group", std::nullopt},
    {"line", Kind::Line},
    {"oval", Kind::Ellipse},
    {"rectangle", Kind::Rectangle},
    {"report", Kind::Report},
    {"roundrectangle", Kind::RoundRectangle},
    {"tableblob", Kind::TableBlob},
    {"tablecolumn", std::nullopt},
    {"text", Kind::Text},
};

// The bands that take room, or have a place, only while they exist or hold something.
struct BandsInUse {
    // The summary band counts as in use only when it holds an object, while the background and
    // foreground count as soon as they exist.
    explicit BandsInUse(const ZtInstance& instance)
        : background{instance.background != nullptr},
          foreground{instance.foreground != nullptr},
          summary{!instance.summary.objects.empty()} {}
    bool operator==(const BandsInUse&) const = default;

    bool background;
    bool foreground;
    bool summary;
};

// Compares a snapshot taken before a CREATE or DESTROY with the present state. Placing the bands
// is skipped when none of the three has changed, and only a change of the summary asks for a new
// layout. Labels ask for theirs after each such statement.
void followBands(Context& context, const BandsInUse& before) {
    ZtInstance& target = context.target;
    const BandsInUse now{target};
    if (now != before) ztPlaceBands(target, target.view.clientWidth, target.view.clientHeight);
    // The flags belong to the whole Modify call, so they are only ever added to here. A plain
    // assignment would drop what an earlier statement asked for.
    context.flags.relayout |= now.summary != before.summary;
    context.flags.labelRelayout |= target.processing == Processing::Label;
}

void adoptColumn(Context& context, ColumnObject& column) {
    if (column.editStyle.is(EditKind::CheckBox)) makeCheckBoxValues(context.target, column);
    // The flag has room for one instance. If another one is waiting there, its tab order has to be
    // settled before the pointer is overwritten, or it would be forgotten.
    if (context.flags.tabOrderStale != &context.target) ztModifySettleTabOrder(context.flags);
    context.flags.tabOrderStale = &context.target;
    ztModifyNoteColumn(context, column);
}

void adoptNestedReport(Context& context, ReportObject& report) {
    ZtInstance& target = context.target;
    // The position is the number of nested reports in bands of the same kind, counted afresh by
    // the walk below.
    report.position = 0;
    forEachObject<ReportObject>(
        target, [&](const ReportObject& other) { report.position += other.band->kind == report.band->kind; });
    // The first nested report finds no nested state yet. It has to be made before slots can be
    // added to it.
    if (!target.nested) makeOutermostNestedState(target);
    addNestedSlots(target, report);
    // The exchange turns print preview on and tells whether it was on already, so the page metrics
    // are set only at the change from off to on.
    if (!std::exchange(target.printPreview, true)) ztSetPageMetrics(target);
    context.flags.relayout = true;
}

// Brings a newly compiled object into the bookkeeping of the report: its name, the recalculation
// flag, and what a column or nested report needs besides.
void adopt(Context& context, ZtObject& object) {
    // With a duplicate name the object that had it first stays the one that is found.
    if (!object.name.empty()) context.target.objectNames.try_emplace(object.name, &object);
    forEachAttribute(
        object, [&](const AttributeSlot& slot) { context.flags.recalculate |= ztExprHasAggregate(slot.value.get()); });
    context.flags.widthChanged = true;
    if (auto* column = object.as<ColumnObject>()) adoptColumn(context, *column);
    if (auto* report = object.as<ReportObject>()) adoptNestedReport(context, *report);
}

// Takes the object out of the report. During a host event the owning pointer moves to the retired
// list and the object lives on. Otherwise it is freed when this function returns.
void destroyObject(Context& context, ZtObject& object) {
    // The kind has to be read before the object is handed over for removal.
    context.flags.relayout |= object.kind == Kind::Report;
    ObjectPtr removed = ztModifyDestroyObject(context.target, object);
    if (context.calledFromEvent()) context.target.modify->retired.objects.push_back(std::move(removed));
}

// 0 for none.
int parseColumn(Context& context) {
    // A name decides on its own: an unknown one gives 0 and no column number is tried after it.
    if (const Text name = takeName(context.tokens)) {
        const auto& columns = columnScopeOf(context.target).columnsByName;
        const auto column = columns.find(*name);
        return column != columns.end() ? column->second : 0;
    }
    const int number = takeCount(context.tokens, SH_TOKEN_COLUMN_NUMBER).value_or(0);
    // The slot of a destroyed column still exists, so its deleted mark has to be tested as well.
    return context.table().hasColumn(number) && !context.table().columns[number].deleted ? number : 0;
}

// Empties one column in the deleted, filtered and primary rows. The rows keep their width, so the
// other column numbers stay right.
void ztModifyFreeColumnValues(ZtTable& table, int number) {
    ++table.valueWrites;
    for (ZtRowBuffer* buffer : {&table.contents.deleted, &table.contents.filtered, &table.contents.primary}) {
        for (const RowPtr& row : buffer->rows) {
            // A row can have fewer slots than the table has columns. One with 3 slots is passed
            // over for column 4.
            if (number > row->columnCount()) continue;
            row->dropOriginal(number);
            row->slot(number) = {};
        }
    }
}

// The slot stays, and with it the numbers of the other columns. So does its number among the key columns, which makes
// updates fail until the host sets the key again.
void ztModifyDestroyColumn(Context& context) {
    ZtInstance& target = context.target;
    const int number = target.processing == Processing::Crosstab ? 0 : parseColumn(context);
    // With 0 there is nothing to remove, and the statement goes on without an error.
    if (number == 0) return;

    // Matches column and blob objects that show this column. The loop below searches again after
    // each removal, so it never walks on through lists that destroyObject has just changed.
    const auto showsIt = [&](const ZtObject& object) {
        if (const auto* blob = object.as<TableBlobObject>()) return blob->column == number;
        return object.as<ColumnObject>() && object.as<ColumnObject>()->column == number;
    };
    while (ZtObject* object = ztFindObject(target, showsIt)) destroyObject(context, *object);

    ZtTable& table = context.table();
    ztModifyFreeColumnValues(table, number);
    ZtColumnDesc& column = table.columns[number];
    // The dependents are stored in the description, so they must be used before it is reset in the
    // next step.
    ztInvalidateDependents(target, column.dependents, allVisibleRows);
    column = {};
    // The reset has wiped the number too. It is put back because slot and number have to agree.
    column.number = number;
    column.deleted = true;
    ++table.deletedColumns;
    table.findCache.reset();
    ztColumnScopeBuild(target);
    context.flags.recalculate = true;
}

}  // namespace

void ztModifyCreate(ZtModifyContext& context) {
    ZtInstance& target = context.target;
    // The lookup has two levels: an unknown word gives no entry, while "group" gives an entry
    // without a kind. Both are refused below.
    const auto word = ztKeywordLookup(takeName(context.tokens).value_or(""), creatable);
    require(word && context.tokens.accept(SH_TOKEN_LEFT_PAREN) && word->has_value());
    const Kind kind = **word;
    const bool needsRows = kind == Kind::Column || kind == Kind::Report || kind == Kind::TableBlob;
    if (kind == Kind::Report) ztModifySettleTabOrder(context.flags);  // its page set-up may reach the host
    require(!needsRows || target.processing != Processing::Crosstab);

    // Taken before compiling, because the new object may be the one that brings a band into use.
    const BandsInUse before{target};
    ZtCompileContext compiler{target, context.tokens};
    ZtObject* object = ztCompileObject(compiler, kind);
    if (object) adopt(context, *object);
    // Runs before the check for a failed compilation, so that the bands are followed in that case
    // too.
    followBands(context, before);
    require(object != nullptr);

    if (kind != Kind::Report) ztInvalidateObject(target, *object, allVisibleRows);
    context.flags.gridReset |= bool{target.grid};
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
}

void ztModifyDestroy(ZtModifyContext& context) {
    ZtInstance& target = context.target;
    const Text name = takeName(context.tokens);
    require(name.has_value());
    // The word "column" is reserved for removing a table column, so it is never looked up as an
    // object name.
    ZtObject* object = name == "column" ? nullptr : target.objectNamed(*name);
    require(object || name == "column");
    // A graph that is busy cannot be removed, and the statement fails before anything has changed.
    require(!object || !object->as<GraphObject>() || !isGraphBusy(*object->as<GraphObject>()));

    const BandsInUse before{target};
    // Both states are noted before the removal, which can end either of them.
    const bool hadGrid{target.grid};
    const bool wasEditing = currentColumnObject(context.table()) != nullptr;
    ztLabelFreeClones(target);
    if (object) {
        destroyObject(context, *object);
    } else {
        ztModifyDestroyColumn(context);
    }

    ztParseSparseNames(target);
    // The removal can take the grid with it. A report that had one gets a new one.
    if (hadGrid && !target.grid) ztGridInit(target);
    context.flags.gridReset |= hadGrid;
    followBands(context, before);
    const ZtTable& table = context.table();
    // If the object under the current cell is gone, the cell is set again in the same row,
    // provided that a tab stop is left.
    if (wasEditing && !currentColumnObject(table) && table.tabStops > 0)
        ztSetCurrentCell(target, table.currentRow, 0, true);
}

}  // namespace zentable
