// Setting the attributes of a table column and of the object that shows it.
#include "support/os/scope.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/expression/aggregate_list.h"
#include "zentable/model/upcalls.h"
#include "zentable/properties/modify/context.h"
#include "zentable/rows/code_table.h"
#include "zentable/rows/current_row.h"
#include "zentable/rows/hooks.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {
namespace {

using Context = ZtModifyContext;

// Entry 0 is no real column, as numbers start at 1; its flag tells whether at least one column has
// the dialog. It is worked out from all of them, since clearing one column may leave others set:
// with 2 and 3 set, clearing 2 keeps it true, and clearing 3 as well makes it false.
void setCriteriaDialog(Context& context, ZtColumnDesc& column) {
    column.criteriaDialog = ztModifyParseBool(context);
    std::vector<ZtColumnDesc>& columns = context.table().columns;
    columns[0].criteriaDialog =
        std::any_of(columns.begin() + 1, columns.end(), std::mem_fn(&ZtColumnDesc::criteriaDialog));
}

// Builds the list anew in ascending column order. Computed and deleted columns stay out even with
// their key flag set: if 1, 3 and 4 are keys and 3 is computed, the list is 1, 4.
void ztModifyKeyColumns(ZtTable& table) {
    table.keyColumns.clear();
    for (uint16_t number = 1; number <= table.columnCount(); ++number) {
        const ZtColumnDesc& column = table.columns[number];
        if (column.key && !column.isComputed() && !column.deleted) table.keyColumns.push_back(number);
    }
}

void setKey(Context& context, ZtColumnDesc& column) {
    column.key = ztModifyParseBool(context);
    ztModifyKeyColumns(context.table());
}

// An empty text removes the rule. Any other must compile to a Boolean expression, and this is
// checked before the column changes, so a bad rule leaves the old one in force.
void setValidation(Context& context, ZtColumnDesc& column) {
    const std::string text = parseText(context);
    ExprRef rule = text.empty() ? nullptr : ztExprCompile(columnScopeOf(context.target), text, ZtExprKind::Any);
    require(text.empty() || (rule && rule->kind == ZtExprKind::Boolean));
    // Has to come before the move, after which the pointer would be null.
    ztExprRegisterAggregates(context.target, rule.get());
    column.validation = std::move(rule);
}

// A definition has the message as a plain expression, so one that is written so means the same here.
void setValidationMessage(Context& context, ZtColumnDesc& column) {
    require(context.tokens.at(SH_TOKEN_STRING));
    // The token is only peeked at, so that if its text does not compile as an expression by
    // itself, it is still there for the ordinary attribute parser. It is consumed here only on
    // success.
    ExprRef message = ztExprCompile(columnScopeOf(context.target), context.tokens.peek().text, ZtExprKind::String);
    if (message) context.tokens.next();
    column.validationMessage = message ? message : ztModifyParseAttr(context, ZtExprKind::String);
}

// The code table is built even when no object shows the column. With a column object, it must be
// ready before the choices of the editor are refreshed from it.
void setValues(Context& context, ZtColumnDesc& column) {
    ZtInstance& target = context.target;
    column.values = parseText(context);
    ztCodeTableBuild(target, column);

    auto* object = column.object ? column.object->as<ColumnObject>() : nullptr;
    if (!object) return;
    ztInvalidateObject(target, *object, allVisibleRows);
    refreshEditorChoices(target, *object);
}

// These change the table column itself, so they also work for a column that has no object.
constexpr ZtKeyword<void (*)(Context&, ZtColumnDesc&)> tableColumnSetters[] = {
    {"criteria.dialog", setCriteriaDialog},
    {"dbname", [](Context& c, ZtColumnDesc& column) { column.dbName = parseText(c); }},
    {"identity", [](Context& c, ZtColumnDesc& column) { column.identity = ztModifyParseBool(c); }},
    {"initial", [](Context& c, ZtColumnDesc& column) { column.initial = parseText(c); }},
    {"key", setKey},
    {"update", [](Context& c, ZtColumnDesc& column) { column.updatable = ztModifyParseBool(c); }},
    {"validation", setValidation},
    {"validationmsg", setValidationMessage},
    {"values", setValues},
};

// If this is the current column, the same cell is made current again so that the new protection
// takes effect. If no column is current but this one now has a tab stop and there are rows, the
// cell goes to row 0 at this column's place in the tab order.
void setProtect(Context& context, ColumnObject& column) {
    modifyAttribute(context, column, "protect");
    const ZtTable& table = context.table();
    if (const ColumnObject* current = currentColumnObject(table)) {
        if (current->column == column.column)
            ztSetCurrentCell(context.target, table.currentRow, table.currentTab, true);
    } else if (column.tabSequence != noTabStop && table.rowCount() > 0) {
        const auto tab = std::ranges::find(table.tabOrder, &column) - table.tabOrder.begin();
        ztSetCurrentCell(context.target, 0, static_cast<int>(tab), true);
    }
}

// Visibility can be an expression that differs by row, so the evaluation row is set to the current
// one for the test and put back on return.
bool isVisibleOnCurrentRow(ZtInstance& instance, const ColumnObject& column) {
    const support::Restore evalRow{instance.evalRow, instance.table->currentRow};
    return isVisible(instance, column);
}

void setVisible(Context& context, ColumnObject& column) {
    modifyAttribute(context, column, "visible");
    const ZtTable& table = context.table();
    const ColumnObject* current = currentColumnObject(table);
    if (!current || current->column != column.column || isVisibleOnCurrentRow(context.target, column)) return;
    // The current cell leaves a column that has just been hidden. It goes to the first in the tab
    // order, or to the second if the hidden one is first, or nowhere with -1 if there is no second
    // stop. With three stops, hiding the one at 1 gives 0, and hiding the one at 0 gives 1.
    const int tab = table.tabOrder.front()->column != column.column ? 0 : table.tabStops > 1 ? 1 : -1;
    ztSetCurrentCell(context.target, table.currentRow, tab, true);
}

void setTabSequence(Context& context, ColumnObject& column) {
    require(context.target.processing != Processing::Crosstab);
    // A statement that yields no number leaves the tab order alone.
    if (const auto value = ztModifyParseLong(context))
        ztSetColumnTabOrder(context.target, column.column, *value, &column);
}

// The flag is a plain member and does not pass through replaceAttribute, so the repaint is asked
// for here.
void setBitmapName(Context& context, ColumnObject& column) {
    column.bitmapName = ztModifyParseBool(context);
    ztInvalidateObject(context.target, column, allVisibleRows);
}

void setRightToLeft(Context& context, ColumnObject& column) {
    column.rightToLeft = parseInteger(context) != 0;
    ztInvalidateObject(context.target, column, allVisibleRows);
}

// Protect and visible are attributes too, but stand here so that the current cell is looked after
// once they are stored. An empty accelerator text stores the null character, and updatewhereclause
// is kept inverted, in the table column.
constexpr ZtKeyword<void (*)(Context&, ColumnObject&)> objectSetters[] = {
    {"accelerator", [](Context& c, ColumnObject& column) { column.accelerator = parseText(c)[0]; }},
    {"bitmapname", setBitmapName},
    {"criteria.override_edit",
     [](Context& c, ColumnObject& column) { column.criteriaOverrideEdit = ztModifyParseBool(c); }},
    {"criteria.required", [](Context& c, ColumnObject& column) { column.criteriaRequired = ztModifyParseBool(c); }},
    {"protect", setProtect},
    {"righttoleft", setRightToLeft},
    {"tabsequence", setTabSequence},
    {"updatewhereclause",
     [](Context& c, ColumnObject& column) { c.table().columns.at(column.column).notInWhere = !ztModifyParseBool(c); }},
    {"visible", setVisible},
};

}  // namespace

// The order of the lookups matters. Names of the table column come first and need only a valid
// number; from there on an object is required. The last three are tried in turn, which works
// because each reads nothing when the name is not its own, and a name that none accepts is a
// syntax error.
void ztModifyColumn(ZtModifyContext& context, ColumnObject* object, int number, std::string_view name) {
    if (const auto set = ztKeywordLookup(name, tableColumnSetters))
        return (*set)(context, context.table().columns.at(number));
    require(object != nullptr);
    if (const auto set = ztKeywordLookup(name, objectSetters)) return (*set)(context, *object);
    require(modifyEditStyle(context, *object, name) || modifyAttribute(context, *object, name) ||
            modifyCommonOption(context, *object, name));
}

}  // namespace zentable
