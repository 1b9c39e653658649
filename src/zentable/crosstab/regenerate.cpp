#include "zentable/crosstab/regenerate.h"

#include <algorithm>

#include "zentable/crosstab/calculate.h"
#include "zentable/crosstab/copies.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/holder.h"
#include "zentable/definition/placement.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/units.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/rows/row_store.h"
#include "zentable/window/runtime.h"

namespace zentable {
namespace {

constexpr size_t longestName = 40;

// Where the templates of the value columns lie in the design's detail band, in report units.
struct ValueSpan {
    int32_t left = INT32_MAX;
    int32_t right = INT32_MIN;
    int32_t step = 0;  // from one group to the next
};

int32_t constantOf(const ExprRef& attribute) { return attribute ? attribute->longConstant : 0; }

void setConstant(ZtInstance& instance, ExprRef& attribute, int32_t units) {
    if (!attribute) return;
    auto moved = std::make_shared<ZtExpr>(*attribute);
    moved->shared = false;
    moved->root = nullptr;
    moved->evaluate = false;
    moved->longConstant = units;
    moved->source = std::to_string(units);
    moved->cachedLong =
        moved->axis == ZtExprAxis::Vertical ? ztUnitsToPixelsY(instance, units) : ztUnitsToPixelsX(instance, units);
    attribute = std::move(moved);
}

class Regeneration {
public:
    Regeneration(ZtInstance& instance, ZtInstance& design, const CrosstabWork& work)
        : instance{instance},
          design{design},
          work{work},
          valueCount{work.valueCount()},
          groupCount{valueCount > 0 ? work.valueColumnCount() / valueCount : 0} {}

    bool run() {
        const ZtTable& templates = *design.table;
        if (templates.columnCount() < work.rowColumnCount + valueCount) return false;
        findSpan();
        destroyGenerated();
        if (ZtCrosstabHolder* holder = instance.crosstab.find(); holder && std::exchange(holder->redefined, false)) {
            copyStructure();
        }
        buildTable();
        ztColumnScopeBuild(instance);
        copyBands();
        ztPrepareRuntime(instance);
        populate();
        return true;
    }

private:
    bool isValueTemplate(int column) const {
        return column > work.rowColumnCount && column <= work.rowColumnCount + valueCount;
    }

    void findSpan() {
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* column = object->as<ColumnObject>();
            if (!column || !isValueTemplate(column->column)) continue;
            span.left = std::min(span.left, constantOf(column->x));
            span.right = std::max(span.right, constantOf(column->x) + constantOf(column->width));
        }
        if (span.left > span.right) span = {0, 0, 0};
        // One pixel apart, as the grid draws them.
        span.step = span.right - span.left + ztPixelsToUnitsX(instance, 1);
    }

    void destroyGenerated() {
        std::vector<ZtObject*> doomed;
        std::vector<ZtBand*> bands{&instance.detail, &instance.summary, &instance.footer, &instance.backgroundBand(),
                                   &instance.foregroundBand()};
        for (const auto& header : instance.headers) bands.push_back(header.get());
        for (const auto& group : instance.groups) bands.insert(bands.end(), {&group->header, &group->trailer});
        for (const ZtBand* band : bands) {
            for (const ObjectPtr& object : band->objects) {
                if (object->kind != ZtObjectKind::Crosstab) doomed.push_back(object.get());
            }
        }
        for (ZtObject* object : doomed) ztModifyDestroyObject(instance, *object);
        instance.table->tabOrder.clear();
    }

    ExprRef copied(const ExprRef& value) { return value ? ztExprCopy(value.get(), instance) : nullptr; }

    void copyBand(const ZtBand& from, ZtBand& into) {
        into.height = from.height;
        into.color = copied(from.color);
        into.pointer = copied(from.pointer);
        into.autoHeight = from.autoHeight;
    }

    // A new design brings its own groups, header bands and sparse columns; their objects follow with the copies.
    void copyStructure() {
        instance.headers.clear();
        for (const auto& header : design.headers) {
            ZtBand& made = *instance.headers.emplace_back(std::make_unique<ZtBand>(BandKind::Header));
            copyBand(*header, made);
            made.headerIndex = header->headerIndex;
        }
        instance.groups.clear();
        for (const auto& group : design.groups) {
            ZtGroup& made = *instance.groups.emplace_back(std::make_unique<ZtGroup>());
            made.level = group->level;
            for (const ExprRef& by : group->by) made.by.push_back(copied(by));
            for (const ZtSortKey& key : group->sort) made.sort.push_back({copied(key.expr), key.descending});
            made.newPage = group->newPage;
            made.resetPageCount = group->resetPageCount;
            copyBand(group->header, made.header);
            copyBand(group->trailer, made.trailer);
        }
        instance.sparseNames = design.sparseNames;
    }

    // Row columns and value templates as the design has them, then one copy of the templates for each further group.
    void buildTable() {
        ZtTable& table = *instance.table;
        const ZtTable& templates = *design.table;
        table.contents.primary.rows.clear();
        std::vector<ZtColumnDesc> columns(1, copyColumn(templates.columns[0]));
        std::vector<std::string> taken;
        for (size_t k = 0; k < work.columns.size(); ++k) {
            const CrosstabWorkColumn& generated = work.columns[k];
            const int number = static_cast<int>(k) + 1;
            const bool isRow = number <= work.rowColumnCount;
            const ZtColumnDesc& model = templates.columns[isRow ? number : generated.sourceNumber];
            ZtColumnDesc& column = columns.emplace_back(copyColumn(model));
            const int group = isRow ? 0 : (number - work.rowColumnCount - 1) / valueCount;
            std::string name = model.name;
            if (group > 0) {
                name = model.name + "_" + std::to_string(group);
                if (name.size() > longestName) name = "col_" + std::to_string(group);
            }
            column.name = uniqueCrosstabName(name, taken);
            taken.push_back(column.name);
            column.dbName = column.name;
            column.number = number;
            column.type = generated.type;
            CrosstabColumn& crosstab = column.crosstab.get();
            crosstab.sourceNumber =
                static_cast<uint16_t>(ztCrosstabValueIndex(number, work.rowColumnCount, valueCount));
            for (const CrosstabHeaderValue& header : generated.headers) crosstab.headers.push_back(header.text);
        }
        table.columns = std::move(columns);
        table.declaredSlots = static_cast<uint16_t>(table.columns.size());
        table.crosstabData.clear();
        table.sort.clear();
        for (const ZtSortKey& key : templates.sort)
            table.sort.push_back({ztExprCopy(key.expr.get(), instance), key.descending});
    }

    ZtColumnDesc copyColumn(const ZtColumnDesc& model) {
        ZtColumnDesc column;
        column.name = model.name;
        column.dbName = model.dbName;
        column.number = model.number;
        column.type = model.type;
        column.scale = model.scale;
        column.size = model.size;
        column.compute = ztExprCopy(model.compute.get(), instance);
        column.initial = model.initial;
        column.values = model.values;
        column.validation = ztExprCopy(model.validation.get(), instance);
        column.validationMessage = ztExprCopy(model.validationMessage.get(), instance);
        column.updatable = model.updatable;
        return column;
    }

    // Calls `visit` with each band of the design and the report's band at the same place.
    template <class Visit>
    void forEachBandPair(Visit visit) {
        for (size_t i = 0; i < design.headers.size() && i < instance.headers.size(); ++i) {
            visit(*design.headers[i], *instance.headers[i]);
        }
        for (size_t i = 0; i < design.groups.size() && i < instance.groups.size(); ++i) {
            visit(design.groups[i]->header, instance.groups[i]->header);
            visit(design.groups[i]->trailer, instance.groups[i]->trailer);
        }
        visit(design.detail, instance.detail);
        visit(design.summary, instance.summary);
        visit(design.footer, instance.footer);
        visit(design.backgroundBand(), instance.backgroundBand());
        visit(design.foregroundBand(), instance.foregroundBand());
    }

    void copyBands() {
        forEachBandPair([&](ZtBand& from, ZtBand&) {
            for (const ObjectPtr& object : from.objects) object->copies.reset();
        });
        forEachBandPair([&](ZtBand& from, ZtBand& into) {
            const int headerLevel = headerLevelOf(from);
            for (const ObjectPtr& object : from.objects) {
                if (object->kind == ZtObjectKind::Crosstab) continue;
                copyObject(*object, into, headerLevel);
            }
        });
    }

    // The COLUMNS level whose values a header band shows: header band L + 1 shows level L; -1 for other bands.
    int headerLevelOf(const ZtBand& band) const {
        for (size_t i = 1; i < design.headers.size(); ++i) {
            if (design.headers[i].get() == &band) {
                return static_cast<int>(i) - 1 < work.levelCount() ? static_cast<int>(i) - 1 : -1;
            }
        }
        return -1;
    }

    void copyObject(const ZtObject& model, ZtBand& into, int headerLevel) {
        const auto* box = model.as<BoxObject>();
        const int32_t x = box ? constantOf(box->x) : 0;
        const bool inSpan = box && groupCount > 0 && x >= span.left && x < span.right;
        if (!inSpan) {
            const int32_t shift = box && x >= span.right && groupCount > 1 ? (groupCount - 1) * span.step : 0;
            place(model, into, shift, 0, 0, std::nullopt);
            return;
        }
        const bool outerLevel = headerLevel >= 0 && headerLevel < work.levelCount() - 1;
        for (int group = 0; group < groupCount;) {
            int runLength = 1;
            if (outerLevel) {
                while (group + runLength < groupCount && sameHeaders(group, group + runLength, headerLevel))
                    ++runLength;
            }
            const CrosstabWorkColumn& first = work.columns[work.rowColumnCount + group * valueCount];
            const std::string& label = first.headers[outerLevel ? headerLevel : work.levelCount() - 1].text;
            place(model, into, group * span.step, group, (runLength - 1) * span.step, label);
            group += runLength;
        }
    }

    bool sameHeaders(int a, int b, int level) const {
        const auto& first = work.columns[work.rowColumnCount + a * valueCount].headers;
        const auto& second = work.columns[work.rowColumnCount + b * valueCount].headers;
        for (int l = 0; l <= level; ++l) {
            if (first[l].text != second[l].text) return false;
        }
        return true;
    }

    void place(const ZtObject& model, ZtBand& into, int32_t shift, int group, int32_t widen,
               const std::optional<std::string>& label) {
        ObjectPtr copy = cloneObject(instance, model);
        if (auto* textual = copy->as<TextualObject>()) ownFont(instance, *textual);
        const std::optional<std::string_view> name = label ? std::optional<std::string_view>{*label} : std::nullopt;
        forEachAttribute(*copy, [&](const AttributeSlot& slot) {
            if (slot.value) slot.value = ztExprCopySubst(slot.value.get(), instance, name);
        });
        if (auto* box = copy->as<BoxObject>()) {
            if (shift != 0) setConstant(instance, box->x, constantOf(box->x) + shift);
            if (widen != 0) setConstant(instance, box->width, constantOf(box->width) + widen);
        }
        if (auto* column = copy->as<ColumnObject>(); column && isValueTemplate(column->column)) {
            column->column = static_cast<uint16_t>(column->column + group * valueCount);
        }
        if (auto* field = copy->as<ComputeObject>()) recompile(*field, group);
        if (group > 0 && !copy->name.empty()) copy->name = suffixed(copy->name, group);
        ZtObject& placed = into.append(std::move(copy));
        const_cast<ZtObject&>(model).copies->objects.push_back(&placed);
        if (auto* column = placed.as<ColumnObject>(); column && instance.table->hasColumn(column->column)) {
            ZtColumnDesc& described = instance.table->columns[column->column];
            if (!described.object) described.object = column;
        }
        registerObject(instance, placed);
    }

    // Aggregates belong to one report, so a computed field is compiled again; in a further group its references to
    // the value templates read that group's columns.
    void recompile(ComputeObject& field, int group) {
        const ExprRef model = std::exchange(field.expression, nullptr);
        if (!model) return;
        field.expression = ztExprCompile(columnScopeOf(instance), model->source, ZtExprKind::Any);
        if (!field.expression || group == 0) return;
        for (const ZtExprNode* node : ztExprListColumnRefs(field.expression.get())) {
            auto& reference = const_cast<ZtExprNode*>(node)->as<ColumnRef>();
            if (isValueTemplate(reference.column))
                reference.column = static_cast<uint16_t>(reference.column + group * valueCount);
        }
    }

    std::string suffixed(const std::string& name, int group) {
        const bool header = name.ends_with("_t");
        std::string proposed = header ? name.substr(0, name.size() - 2) + "_" + std::to_string(group) + "_t"
                                      : name + "_" + std::to_string(group);
        while (instance.objectNames.contains(proposed) || design.objectNames.contains(proposed)) proposed += "_1";
        return proposed;
    }

    void populate() {
        for (int32_t row = 0; row < work.rowCount; ++row) {
            appendRow(instance);
            for (size_t k = 0; k < work.columns.size(); ++k) {
                const CrosstabWorkColumn& column = work.columns[k];
                const ZtValue& cell = column.cells[row];
                const bool isNull = ztCrosstabCellIsNull(column.type, cell);
                ztStoreValue(instance, row, static_cast<int>(k) + 1, isNull ? ValueView{} : viewOf(cell));
            }
        }
    }

    ZtInstance& instance;
    ZtInstance& design;
    const CrosstabWork& work;
    const int valueCount;
    const int groupCount;
    ValueSpan span;
};

}  // namespace

// TODO(crosstab): computed fields that depend on the values are not ordered by their crosstab function level nor placed
// where COLUMNS levels close.
bool ztCrosstabRegenerate(ZtInstance& instance, const CrosstabWork& work) {
    ZtInstance* design = ztCrosstabPrepareDesign(instance);
    return design && Regeneration{instance, *design, work}.run();
}

}  // namespace zentable
