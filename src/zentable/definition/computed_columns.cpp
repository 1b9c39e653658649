/*
 * Compiles the COMPUTE expressions of table columns and, when asked, moves such columns out of the
 * table. The first part runs at most once per compile, guarded by a flag in the context. The
 * second works in a fixed order: column objects become computed fields while the old column
 * numbers still hold, then the table is closed up and the remaining numbers are translated. The
 * column scope is rebuilt last, because the numbering has changed.
 */
#include "zentable/definition/computed_columns.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/placement.h"
#include "zentable/definition/report_statements.h"
#include "zentable/expression/tree.h"
#include "zentable/model/object_walk.h"

namespace zentable {
namespace {

// Everything of a column object that a computed field has too, but for the options of crosstabs and rich text.
void takeAppearance(ComputeObject& field, const ColumnObject& column) {
    field.name = column.name;
    field.band = column.band;
    field.visible = column.visible;
    field.tag = column.tag;
    field.pointer = column.pointer;
    field.slideUp = column.slideUp;
    for (const auto flag : {&ZtObject::slideLeft, &ZtObject::moveable, &ZtObject::resizeable, &ZtObject::hideSnaked,
                            &ZtObject::autoHeight, &ZtObject::autoWidth, &ZtObject::rightToLeft}) {
        field.*flag = column.*flag;
    }
    field.x = column.x;
    field.y = column.y;
    field.width = column.width;
    field.height = column.height;
    field.border = column.border;
    field.font = column.font;
    field.background = column.background;
    field.color = column.color;
    field.alignment = column.alignment;
    field.format = column.format;
}

void replaceWithField(ZtCompileContext& context, ObjectPtr& place, const ZtExpr& expression) {
    ZtInstance& instance = context.instance;
    ObjectPtr made = makeObject(instance, ZtObjectKind::Compute);
    ComputeObject& field = *made->as<ComputeObject>();
    takeAppearance(field, *place->as<ColumnObject>());
    // An expression still marked as default has not compiled, so the field defers the same source
    // anew and its format waits for the type. A compiled one is copied, as the original goes away
    // with its column.
    if (expression.isDefault) {
        field.expression = deferExpr(context, expression.source, ZtExprKind::Any);
        context.untypedComputes.push_back(&field);
    } else {
        field.expression = ztExprCopy(&expression, instance);
    }
    // The name may lead to some other object, which then keeps it. The comparison needs the old
    // object's address, so it comes before the move that destroys that object.
    if (instance.objectNamed(field.name) == place.get()) instance.objectNames[field.name] = &field;
    place = std::move(made);
}

// Replaces the column objects of computed columns. The fields are numbered in the order of their columns.
void replaceColumnObjects(ZtCompileContext& context) {
    ZtInstance& instance = context.instance;
    // Sorted by column number, with room for several objects that show the same column. If a band
    // holds objects of columns 4 and 2 in that order, the field for column 2 gets its id first.
    std::multimap<int, ObjectPtr*> places;
    forEachBand(instance, [&](ZtBand& band) {
        for (ObjectPtr& place : band.objects) {
            const auto* object = place->as<ColumnObject>();
            if (object && instance.table->columns[object->column].compute) places.emplace(object->column, &place);
        }
    });
    for (const auto& [number, place] : places) {
        replaceWithField(context, *place, *instance.table->columns[number].compute);
        (*place)->as<ComputeObject>()->id = nextComputeId(instance);
    }
}

// Closes the gaps, and lets everything that holds a column number follow.
void dropComputedColumns(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    // Maps old numbers to new ones. Slot 0 is no column, so counting starts at 1. If column 2 of 4
    // is computed, 1 stays 1, 3 becomes 2, 4 becomes 3, and `kept` ends at 4, the new size of the
    // vector.
    std::vector<uint16_t> newNumbers(table.columns.size());
    uint16_t kept = 1;
    for (size_t number = 1; number < table.columns.size(); ++number) {
        if (table.columns[number].compute) continue;
        // A column that is already in place is skipped, since moving it onto itself could empty
        // it.
        if (kept != number) {
            table.columns[kept] = std::move(table.columns[number]);
            table.columns[kept].number = kept;
            for (InlineRow& row : table.inlineRows) row[kept] = std::move(row[number]);
        }
        newNumbers[number] = kept++;
    }
    table.columns.resize(kept);
    table.computedColumns = 0;
    for (InlineRow& row : table.inlineRows) row.resize(kept);
    for (uint16_t& key : table.keyColumns) key = newNumbers[key];
    // The objects of computed columns must have been replaced by now, or they would be given
    // number 0 here.
    forEachObject<ColumnObject>(instance, [&](ColumnObject& object) { object.column = newNumbers[object.column]; });
    forEachObject<TableBlobObject>(instance, [&](TableBlobObject& blob) { blob.column = newNumbers[blob.column]; });
}

}  // namespace

void compileComputedColumns(ZtCompileContext& context) {
    for (ZtColumnDesc& column : context.instance.table->columns) {
        // The text is taken out of the column, so another call finds nothing left to compile.
        const Text text = std::exchange(column.pendingCompute, {});
        if (!text) continue;
        column.compute = compileOrDefer(context, *text, ZtExprKind::Any, ExprForm::Plain);
        // The scope describes the latest compile only, so type and width are fetched before the
        // next column is read.
        column.type = context.scope().resultType;
        column.size = context.scope().width;
    }
}

void ztPrepareColumnExprs(ZtCompileContext& context) {
    // The flag is cleared before the work starts, so a call made meanwhile or later returns at
    // once.
    if (!std::exchange(context.columnsPending, false)) return;
    compilePendingTexts(context);
    compileComputedColumns(context);
}

void ztComputedColumnsToFields(ZtCompileContext& context) {
    if (context.instance.table->computedColumns == 0) return;
    replaceColumnObjects(context);
    dropComputedColumns(context.instance);
    ztColumnScopeBuild(context.instance);
}

}  // namespace zentable
