#include "zentable/crosstab/calculate.h"

#include <algorithm>
#include <map>
#include <set>

#include "resources/crosstab_ids.h"
#include "zentable/crosstab/copies.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/regenerate.h"
#include "zentable/definition/placement.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/tree.h"
#include "zentable/model/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"
#include "zentable/model/units.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/progress_text.h"
#include "zentable/rows/row_store.h"
#include "zentable/window/placement_attributes.h"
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

// Where the subtotals of one COLUMNS level lie in the design: right of the value templates, in report units.
struct Segment {
    int32_t left = INT32_MAX;
    int32_t right = INT32_MIN;
    bool holds(int32_t x) const { return x >= left && x < right; }
};

// A field of the design's detail band that stands among the repeated ones (or between them and their subtotals) but is
// shown once, with the room up to the next field: what lies over it, in any band, goes with it.
struct Single {
    enum class Place { BeforeTheGroups, AfterTheGroups, WhereALevelCloses };
    int32_t left;
    int32_t right;
    Place place;
    int level;  // the level operand of a subtotal
    int32_t width() const { return right - left; }
    bool holds(int32_t x) const { return x >= left && x < right; }
};

// One place where a COLUMNS level closes and its subtotals are repeated.
struct Closing {
    int level;       // the level operand of the subtotals' crosstab functions
    int32_t offset;  // from the templates' place
    std::string label;
    int copy;  // how many copies of these subtotals came before
};

// The level operand of the last crosstab function by header in a computed field; 0 when it has none.
int subtotalLevel(const ZtExpr* expression) {
    int level = 0;
    for (const ZtExprNode* node : ztExprListCrosstabFuncs(expression)) {
        if (node->opcode >= Op::CrosstabSumAt) level = node->as<CrosstabRef>().headerLevel;
    }
    return level;
}

// Every quoted text that begins with "@" becomes the escaped label.
std::string replaceQuotedAt(std::string_view text, const std::string& escaped) {
    std::string result;
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted && c == '~' && i + 1 < text.size()) {
            result.append(text.substr(i, 2));
            ++i;
            continue;
        }
        result += c;
        if (c != '"') continue;
        quoted = !quoted;
        if (!quoted || i + 1 >= text.size() || text[i + 1] != '@') continue;
        size_t end = i + 1;
        while (end < text.size() && text[end] != '"') end += text[end] == '~' ? 2 : 1;
        result += escaped;
        i = std::min(end, text.size()) - 1;
    }
    return result;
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
        findSingles();
        findSubtotals();
        planLayout();
        destroyGenerated();
        if (ZtCrosstabHolder* holder = instance.crosstab.find(); holder && std::exchange(holder->redefined, false)) {
            copyStructure();
        }
        buildTable();
        ztColumnScopeBuild(instance);
        copyBands();
        ztPrepareRuntime(instance);
        // The computed fields may name each other, so they are compiled once every copy has its name.
        ztColumnScopeBuild(instance);
        finishCopies();
        ztNotifyMessageText(instance, IDS_CROSSTAB_POPULATING);
        populate();
        ztNotifyMessageText(instance, IDS_CROSSTAB_BUILDING);
        writeHeaderData();
        // The retrieve leaves the drop-down reports of a crosstab alone: only now do their columns stand.
        ztDdztShareTrans(instance);
        return true;
    }

private:
    bool isValueTemplate(int column) const {
        return column > work.rowColumnCount && column <= work.rowColumnCount + valueCount;
    }

    // A computed field that reads a value template, and no crosstab function, belongs to each group as well; so does
    // one whose crosstab values are those of the innermost header level, which each group has its own of.
    bool belongsToEachGroup(const ComputeObject& field) const {
        if (!ztExprListCrosstabFuncs(field.expression.get()).empty()) return subtotalLevel(field.expression.get()) == 1;
        return std::ranges::any_of(ztExprListColumnRefs(field.expression.get()), [&](const ZtExprNode* node) {
            return isValueTemplate(node->as<ColumnRef>().column);
        });
    }

    void findSpan() {
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* column = object->as<ColumnObject>();
            const auto* field = object->as<ComputeObject>();
            const bool repeated = column ? isValueTemplate(column->column) : field && belongsToEachGroup(*field);
            if (!repeated) continue;
            const auto& box = static_cast<const BoxObject&>(*object);
            span.left = std::min(span.left, designedLength(box.x));
            span.right = std::max(span.right, designedLength(box.x) + designedLength(box.width));
        }
        if (span.left > span.right) span = {0, 0, 0};
        // One pixel apart, as the grid draws them.
        span.step = span.right - span.left + ztPixelsToUnitsX(instance, 1);
    }

    // A row column or a field of the row alone goes before the groups, one of crosstab functions over all the row's
    // values after them, a subtotal where its level closes.
    static Single::Place placeOf(const ComputeObject* field, int level) {
        if (level >= 2) return Single::Place::WhereALevelCloses;
        const bool ofCrosstab = field && !ztExprListCrosstabFuncs(field->expression.get()).empty();
        return ofCrosstab ? Single::Place::AfterTheGroups : Single::Place::BeforeTheGroups;
    }

    // The right edge of the subtotals that stand right of the repeated fields; the value span's own without them.
    int32_t subtotalsEnd() const {
        int32_t end = span.right;
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* field = object->as<ComputeObject>();
            if (field && subtotalLevel(field->expression.get()) >= 2 && designedLength(field->x) >= span.right)
                end = std::max(end, designedLength(field->x) + designedLength(field->width));
        }
        return end;
    }

    // The fields shown once that stand among the repeated fields, or between them and the subtotals right of them:
    // each goes by its kind, and the groups close up over the room it leaves.
    void findSingles() {
        if (groupCount == 0) return;
        stretchEnd = subtotalsEnd();
        std::vector<int32_t> starts;
        for (const ObjectPtr& object : design.detail.objects) {
            if (object->as<ColumnObject>() || object->as<ComputeObject>())
                starts.push_back(designedLength(static_cast<const BoxObject&>(*object).x));
        }
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* column = object->as<ColumnObject>();
            const auto* field = object->as<ComputeObject>();
            if (column ? column->column > work.rowColumnCount : !field || belongsToEachGroup(*field)) continue;
            const int32_t x = designedLength(static_cast<const BoxObject&>(*object).x);
            const int level = field ? subtotalLevel(field->expression.get()) : 0;
            // The subtotals right of the repeated fields are placed as they always were.
            if (x < span.left || x >= stretchEnd || (x >= span.right && level >= 2)) continue;
            int32_t right = x < span.right ? span.right : stretchEnd;
            for (const int32_t start : starts) {
                if (start > x) right = std::min(right, start);
            }
            singles.push_back({x, right, placeOf(field, level), level});
        }
        std::ranges::sort(singles, {}, &Single::left);
        // Two fields at one place share its room.
        const auto [from, to] = std::ranges::unique(singles, {}, &Single::left);
        singles.erase(from, to);
        // Only the room among the repeated fields is part of each group's.
        for (const Single& single : singles) {
            if (single.right <= span.right) span.step -= single.width();
        }
    }

    const Single* singleAt(int32_t x) const {
        const auto found = std::ranges::find_if(singles, [&](const Single& single) { return single.holds(x); });
        return found == singles.end() ? nullptr : &*found;
    }

    // The room that the singles of one place take left of a position.
    int32_t roomLeftOf(int32_t x, std::optional<Single::Place> place = std::nullopt) const {
        int32_t room = 0;
        for (const Single& single : singles) {
            if (single.right <= x && (!place || single.place == *place)) room += single.width();
        }
        return room;
    }

    // Subtotal templates are computed fields of the detail band with a level; the design's objects over them, above
    // them in a header for one, repeat with them.
    void findSubtotals() {
        for (const Single& single : singles) {
            if (single.place != Single::Place::WhereALevelCloses) continue;
            Segment& segment = subtotals[single.level];
            segment.left = std::min(segment.left, single.left);
            segment.right = std::max(segment.right, single.right);
        }
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* field = object->as<ComputeObject>();
            const int level = field ? subtotalLevel(field->expression.get()) : 0;
            const int32_t x = field ? designedLength(field->x) : 0;
            if (level < 2 || x < span.right) continue;
            Segment& segment = subtotals[level];
            segment.left = std::min(segment.left, x);
            segment.right = std::max(segment.right, x + designedLength(field->width));
        }
    }

    // After each group, the levels that close there get their subtotals, innermost first, and the groups after them
    // move right by that much.
    void planLayout() {
        const int32_t pixel = ztPixelsToUnitsX(instance, 1);
        int32_t cursor = span.left + roomLeftOf(stretchEnd, Single::Place::BeforeTheGroups);
        int32_t designEnd = span.right;
        std::map<int, int> made;
        for (const auto& [level, segment] : subtotals) designEnd = std::max(designEnd, segment.right);
        for (int group = 0; group < groupCount; ++group) {
            groupOffsets.push_back(cursor - span.left);
            cursor += span.step;
            const CrosstabWorkColumn& last = work.columns[work.rowColumnCount + (group + 1) * valueCount - 1];
            for (int closed = 1; closed <= last.levelCount; ++closed) {
                const auto found = subtotals.find(closed + 1);
                if (found == subtotals.end()) continue;
                const CrosstabHeaderValue& header = last.headers[work.levelCount() - closed - 1];
                closings.push_back({closed + 1, cursor - found->second.left,
                                    header.joined.empty() ? header.text : header.joined, made[closed + 1]++});
                cursor += found->second.right - found->second.left + pixel;
            }
        }
        // The first field after them follows the last copy at one pixel, as the grid places its columns.
        int32_t firstAfter = INT32_MAX;
        for (const ObjectPtr& object : design.detail.objects) {
            const auto* box = object->as<BoxObject>();
            const bool field = object->as<ColumnObject>() || object->as<ComputeObject>();
            if (box && field && designedLength(box->x) >= designEnd)
                firstAfter = std::min(firstAfter, designedLength(box->x));
        }
        if (firstAfter == INT32_MAX) firstAfter = designEnd + pixel;
        groupsEnd = cursor;
        endShift = groupCount > 0 ? cursor + roomLeftOf(stretchEnd, Single::Place::AfterTheGroups) - firstAfter : 0;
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
        // Nothing of the old columns' rows stays, neither deleted nor filtered ones.
        table.contents.primary.rows.clear();
        table.contents.deleted.rows.clear();
        table.contents.filtered.rows.clear();
        std::vector<ZtColumnDesc> columns(1, copyColumn(templates.columns[0]));
        std::set<std::string> taken;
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
            const auto isTaken = [&](const std::string& candidate) { return taken.contains(candidate); };
            column.name = freeCrosstabName(name, isTaken);
            if (column.name.empty()) column.name = freeCrosstabName("col_" + std::to_string(group), isTaken);
            taken.insert(column.name);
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
        const int32_t x = box ? designedLength(box->x) : 0;
        const Single* single = box ? singleAt(x) : nullptr;
        // The subtotals of one level, among the repeated fields and right of them, make one stretch; what else is
        // shown once in it stays once.
        if (single && single->place != Single::Place::WhereALevelCloses) {
            const bool before = single->place == Single::Place::BeforeTheGroups;
            const int32_t to = (before ? span.left : groupsEnd) + roomLeftOf(single->left, single->place);
            place(model, into, {.shift = to - single->left});
            return;
        }
        const bool inSpan = box && groupCount > 0 && x >= span.left && x < span.right && !single;
        if (box && !inSpan && groupCount > 0) {
            for (const auto& [level, segment] : subtotals) {
                if (segment.holds(x)) return copySubtotal(model, into, level);
            }
        }
        if (!inSpan) {
            const int32_t shift = box && x >= span.right ? endShift : 0;
            place(model, into, {.shift = shift});
            return;
        }
        copyIntoEachGroup(model, *box, into, headerLevel);
    }

    // One copy for each group, or in an outer header level one for each run of groups under the same header value.
    void copyIntoEachGroup(const ZtObject& model, const BoxObject& box, ZtBand& into, int headerLevel) {
        const int32_t x = designedLength(box.x);
        const bool outerLevel = headerLevel >= 0 && headerLevel < work.levelCount() - 1;
        // An object over the fields of a group is as much narrower as the room of the singles that it spans.
        const int32_t spanned = box.width ? roomLeftOf(x + designedLength(box.width)) - roomLeftOf(x) : 0;
        for (int group = 0; group < groupCount;) {
            int runLength = 1;
            if (outerLevel) {
                while (group + runLength < groupCount && sameHeaders(group, group + runLength, headerLevel))
                    ++runLength;
            }
            const CrosstabWorkColumn& first = work.columns[work.rowColumnCount + group * valueCount];
            const CrosstabHeaderValue& header = first.headers[outerLevel ? headerLevel : work.levelCount() - 1];
            const int32_t offset = groupOffsets[group];
            place(model, into,
                  {.shift = offset - roomLeftOf(x),
                   .group = group,
                   .copy = group,
                   .widen = groupOffsets[group + runLength - 1] - offset - spanned,
                   .label = header.text,
                   .crosstabLabel = header.joined.empty() ? header.text : header.joined});
            group += runLength;
        }
    }

    void copySubtotal(const ZtObject& model, ZtBand& into, int level) {
        for (size_t index = 0; index < closings.size(); ++index) {
            const Closing& closing = closings[index];
            if (closing.level != level) continue;
            place(model, into,
                  {.shift = closing.offset,
                   .copy = closing.copy,
                   .closing = closing.copy > 0 ? static_cast<int>(index) : -1,
                   .label = closing.label,
                   .crosstabLabel = closing.label});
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

    // Where and as what one copy goes: `group` is the value group whose columns it reads, `copy` the number of copies
    // of the template before it.
    struct Placement {
        int32_t shift = 0;
        int group = 0;
        int copy = 0;
        int closing = -1;  // a further place where a level closes, for a subtotal
        int32_t widen = 0;
        std::optional<std::string> label;
        std::optional<std::string> crosstabLabel;  // the header value that its crosstab functions take for "@"
    };

    void place(const ZtObject& model, ZtBand& into, const Placement& placement) {
        ObjectPtr copy = cloneObject(instance, model);
        if (auto* textual = copy->as<TextualObject>()) ownFont(instance, *textual);
        const std::optional<std::string_view> name =
            placement.label ? std::optional<std::string_view>{*placement.label} : std::nullopt;
        const bool computed = copy->as<ComputeObject>() != nullptr;
        forEachAttribute(*copy, [&](const AttributeSlot& slot) {
            if (!slot.value) return;
            slot.value = ztExprCopySubst(slot.value.get(), instance, name);
            // The copy's text is its own: "Sales @yr" reads "Sales 1995" wherever it is shown or written.
            if (name && !computed) slot.value->source = ztCrosstabReplaceAt(*name, slot.value->source);
        });
        if (auto* box = copy->as<BoxObject>()) {
            if (placement.shift != 0 && box->x) {
                setLength(instance, box->x, ZtExprAxis::Horizontal, designedLength(box->x) + placement.shift);
            }
            if (placement.widen != 0 && box->width) {
                setLength(instance, box->width, ZtExprAxis::Horizontal, designedLength(box->width) + placement.widen);
            }
        }
        const int slot = slotOf(placement);
        nameCopy(*copy, placement, slot);
        ZtObject& placed = into.append(std::move(copy));
        const_cast<ZtObject&>(model).copies->objects.push_back(&placed);
        if (auto* field = placed.as<ComputeObject>()) {
            const auto* original = model.as<ComputeObject>();
            field->expression = nullptr;
            pending.push_back({field, &model, original && original->expression ? original->expression->source : "",
                               slot, placement.crosstabLabel});
            return;
        }
        if (auto* column = placed.as<ColumnObject>(); column && instance.table->hasColumn(column->column)) {
            ZtColumnDesc& described = instance.table->columns[column->column];
            if (!described.object) described.object = column;
        }
        // A copy that is to read another group is entered once it does.
        if (slot >= 0) {
            retargeted.push_back({&placed, &model, slot});
            return;
        }
        registerObject(instance, placed);
    }

    // A value column's copy goes by the name of its table column; other copies after the first take a number.
    void nameCopy(ZtObject& copy, const Placement& placement, int slot) {
        auto* column = copy.as<ColumnObject>();
        const bool valueColumn = column && isValueTemplate(column->column);
        const std::string templateName = lowerName(copy.name);
        if (valueColumn) {
            const std::string designName = lowerName(design.table->columns[column->column].name);
            column->column = static_cast<uint16_t>(column->column + placement.group * valueCount);
            if (placement.group == 0 || copy.name.empty()) return;
            copy.name = templateName == designName ? takeName(instance.table->columns[column->column].name)
                                                   : suffixed(copy.name, placement.group);
        } else {
            if (placement.copy == 0 || copy.name.empty()) return;
            copy.name = suffixed(copy.name, placement.copy);
        }
        if (slot >= 0) targets[slot].names[templateName] = lowerName(copy.name);
    }

    // Copies into a further value group, or into a further place where a level closes, read their own columns and
    // computed fields; the others read what their templates read.
    int slotOf(const Placement& placement) {
        if (placement.closing >= 0) {
            const int slot = groupCount + placement.closing;
            targets.try_emplace(slot);
            return slot;
        }
        if (placement.group <= 0) return -1;
        CopyTarget& target = targets[placement.group];
        if (target.shift == 0) {
            target.firstValue = work.rowColumnCount + 1;
            target.lastValue = work.rowColumnCount + valueCount;
            target.shift = placement.group * valueCount;
            for (int c = target.firstValue; c <= target.lastValue; ++c) {
                target.names[lowerName(design.table->columns[c].name)] =
                    lowerName(instance.table->columns[c + target.shift].name);
            }
        }
        return placement.group;
    }

    // Every copy has its name now: computed fields get their expressions, and the other copies in a further group
    // or place read their own columns and fields.
    void finishCopies() {
        // A field can name one that is copied after it, and a name reads only a field that has its expression; so
        // what does not compile is tried again while each round gives some field its expression.
        std::vector<const PendingField*> open;
        for (const PendingField& entry : pending) {
            if (!giveExpression(entry)) open.push_back(&entry);
        }
        for (size_t before = 0; !open.empty() && open.size() != before;) {
            before = open.size();
            std::erase_if(open, [&](const PendingField* entry) { return giveExpression(*entry); });
        }
        for (const PendingField* entry : open) registerObject(instance, *entry->field);
        for (const RetargetedCopy& entry : retargeted) {
            const CopyTarget& target = targets[entry.slot];
            forEachAttribute(*entry.copy, [&](const AttributeSlot& slot) {
                if (slot.value) retarget(*slot.value, target);
            });
            remember(*entry.model, *entry.copy, target);
            registerObject(instance, *entry.copy);
        }
    }

    // A later change of the template reaches the copy the same way.
    static void remember(const ZtObject& model, const ZtObject& copy, const CopyTarget& target) {
        const_cast<ZtObject&>(model).copies->targets[&copy] = target;
    }

    // The header data that a static crosstab keeps is kept here too: the header values of the columns come from it,
    // and a switch to static mode finds it.
    void writeHeaderData() {
        ZtTable& table = *instance.table;
        table.crosstabData = ztCrosstabWriteData(work);
        ztCrosstabReadData(table, work.rowColumnCount);
    }

    // The header value goes into the tree as it stands; the source text shows it quoted.
    void closeOn(ComputeObject& field, const std::string& label) {
        if (!field.expression) return;
        editNodes(field.expression.get(), [&](ZtExprNode& node) {
            if (node.opcode < Op::CrosstabSumAt || !std::holds_alternative<CrosstabRef>(node.detail)) return true;
            auto& reference = node.as<CrosstabRef>();
            if (reference.headerText.starts_with('@')) reference.headerText = label;
            return true;
        });
        field.expression->source = replaceQuotedAt(field.expression->source, ztCrosstabEscape(label));
    }

    std::string suffixed(const std::string& name, int group) {
        const bool header = name.ends_with("_t");
        return takeName(header ? name.substr(0, name.size() - 2) + "_" + std::to_string(group) + "_t"
                               : name + "_" + std::to_string(group));
    }

    // The proposed name when no object of the report or its design has it, else with a further "_1", "_2" and so
    // on; past 40 characters the first free "obj_" and number.
    std::string takeName(const std::string& proposed) {
        const auto isTaken = [&](const std::string& candidate) {
            const std::string lower = lowerName(candidate);
            return given.contains(lower) || design.objectNames.contains(lower);
        };
        std::string name = freeCrosstabName(proposed, isTaken);
        for (unsigned long n = 1; name.empty(); ++n) {
            if (const std::string numbered = "obj_" + std::to_string(n); !isTaken(numbered)) name = numbered;
        }
        given.insert(lowerName(name));
        return name;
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
    std::map<int, Segment> subtotals;  // by level operand
    std::vector<int32_t> groupOffsets;
    std::vector<Closing> closings;
    std::vector<Single> singles;  // left to right
    int32_t stretchEnd = 0;       // where the singles end: the value span's right edge, or its subtotals'
    int32_t groupsEnd = 0;        // where the last group and its subtotals end
    int32_t endShift = 0;         // for what lies right of the value templates and subtotals

    struct PendingField {
        ComputeObject* field;
        const ZtObject* model;
        std::string source;  // the template's expression
        int slot;
        std::optional<std::string> crosstabLabel;
    };
    struct RetargetedCopy {
        ZtObject* copy;
        const ZtObject* model;
        int slot;
    };
    std::vector<PendingField> pending;
    std::vector<RetargetedCopy> retargeted;
    std::map<int, CopyTarget> targets;  // by value group, then by closing after the groups
    std::set<std::string> given;        // the names given to copies so far

    // Compiles a recorded field, and enters it once it has its expression; false while it has none to show.
    bool giveExpression(const PendingField& entry) {
        const CopyTarget same;
        const CopyTarget& target = entry.slot >= 0 ? targets[entry.slot] : same;
        ComputeObject& field = *entry.field;
        field.expression =
            ztExprCompile(columnScopeOf(instance), renameReferences(entry.source, target), ZtExprKind::Any);
        if (entry.slot >= 0) remember(*entry.model, field, target);
        if (!field.expression && !entry.source.empty()) return false;
        if (field.expression && entry.crosstabLabel) closeOn(field, *entry.crosstabLabel);
        registerObject(instance, field);
        return true;
    }
};

}  // namespace

// Value columns and the fields that read them repeat for each group; subtotals where their level closes, innermost
// level first; what lies right of them follows the last copy. A field shown once that stands among the repeated ones,
// or between them and the subtotals right of them, goes before the first group or after the last.
bool ztCrosstabRegenerate(ZtInstance& instance, const CrosstabWork& work) {
    ZtInstance* design = ztCrosstabPrepareDesign(instance);
    return design && Regeneration{instance, *design, work}.run();
}

}  // namespace zentable
