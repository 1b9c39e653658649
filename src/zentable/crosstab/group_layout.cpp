#include "zentable/crosstab/group_layout.h"

#include <algorithm>

#include "zentable/expression/tree.h"
#include "zentable/model/units.h"
#include "zentable/window/placement_attributes.h"

namespace zentable {

// The level operand of the last crosstab function by header in a computed field; 0 when it has none.
int subtotalLevel(const ZtExpr* expression) {
    int level = 0;
    for (const ZtExprNode* node : ztExprListCrosstabFuncs(expression)) {
        if (node->opcode >= Op::CrosstabSumAt) level = node->as<CrosstabRef>().headerLevel;
    }
    return level;
}

GroupLayout::GroupLayout(const ZtInstance& instance, const ZtInstance& design, const CrosstabWork& work)
    : valueCount{work.valueCount()},
      groupCount{valueCount > 0 ? work.valueColumnCount() / valueCount : 0},
      instance{instance},
      design{design},
      work{work} {
    findSpan();
    findSingles();
    findSubtotals();
    planLayout();
}

// A computed field that reads a value template, and no crosstab function, belongs to each group as well; so does
// one whose crosstab values are those of the innermost header level, which each group has its own of.
bool GroupLayout::belongsToEachGroup(const ComputeObject& field) const {
    if (!ztExprListCrosstabFuncs(field.expression.get()).empty()) return subtotalLevel(field.expression.get()) == 1;
    return std::ranges::any_of(ztExprListColumnRefs(field.expression.get()),
                               [&](const ZtExprNode* node) { return isValueTemplate(node->as<ColumnRef>().column); });
}

void GroupLayout::findSpan() {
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
Single::Place GroupLayout::placeOf(const ComputeObject* field, int level) {
    if (level >= 2) return Single::Place::WhereALevelCloses;
    const bool ofCrosstab = field && !ztExprListCrosstabFuncs(field->expression.get()).empty();
    return ofCrosstab ? Single::Place::AfterTheGroups : Single::Place::BeforeTheGroups;
}

// The right edge of the subtotals that stand right of the repeated fields; the value span's own without them.
int32_t GroupLayout::subtotalsEnd() const {
    int32_t end = span.right;
    for (const ObjectPtr& object : design.detail.objects) {
        const auto* field = object->as<ComputeObject>();
        if (field && subtotalLevel(field->expression.get()) >= 2 && designedLength(field->x) >= span.right)
            end = std::max(end, designedLength(field->x) + designedLength(field->width));
    }
    return end;
}

// The fields of the design's detail band that are shown once, with their place by kind and their level.
std::vector<GroupLayout::Field> GroupLayout::fieldsShownOnce() const {
    std::vector<Field> fields;
    for (const ObjectPtr& object : design.detail.objects) {
        const auto* column = object->as<ColumnObject>();
        const auto* field = object->as<ComputeObject>();
        if (column ? column->column > work.rowColumnCount : !field || belongsToEachGroup(*field)) continue;
        const auto& box = static_cast<const BoxObject&>(*object);
        const int level = field ? subtotalLevel(field->expression.get()) : 0;
        fields.push_back({designedLength(box.x), designedLength(box.width), placeOf(field, level), level});
    }
    return fields;
}

// The fields shown once go by their kind: those of the row alone before the groups, those of crosstab functions
// over all of the row's values after them, subtotals where their level closes. So the stretch that they leave reaches
// left to the first field of crosstab functions or subtotal before the repeated fields, and right to the last field of
// the row after them and their subtotals; the groups close up over the room that each field in it leaves.
void GroupLayout::findStretch(const std::vector<Field>& fields) {
    stretchStart = span.left;
    stretchEnd = subtotalsEnd();
    stretchFinish = stretchEnd;
    const int32_t pixel = ztPixelsToUnitsX(instance, 1);
    for (const Field& field : fields) {
        if (field.x < span.left && field.place != Single::Place::BeforeTheGroups)
            stretchStart = std::min(stretchStart, field.x);
        if (field.level >= 2) continue;
        if (field.x >= stretchEnd && field.place == Single::Place::BeforeTheGroups)
            stretchFinish = std::max(stretchFinish, field.x + field.width + pixel);
    }
}

void GroupLayout::findSingles() {
    const std::vector<Field> fields = fieldsShownOnce();
    findStretch(fields);
    if (groupCount == 0) return;
    std::vector<int32_t> starts;
    for (const ObjectPtr& object : design.detail.objects) {
        if (object->as<ColumnObject>() || object->as<ComputeObject>())
            starts.push_back(designedLength(static_cast<const BoxObject&>(*object).x));
    }
    for (const auto& [x, width, place, level] : fields) {
        if (x < stretchStart || x >= stretchFinish) continue;
        // The subtotals right of the repeated fields are placed as they always were; one left of them leaves its
        // room, as a field of crosstab functions does, for the places where its level closes.
        if (level >= 2 && x >= span.right) continue;
        int32_t right = x < span.left    ? span.left
                        : x < span.right ? span.right
                        : x < stretchEnd ? stretchEnd
                                         : stretchFinish;
        for (const int32_t start : starts) {
            if (start > x) right = std::min(right, start);
        }
        singles.push_back({x, right, place, level});
    }
    std::ranges::sort(singles, {}, &Single::left);
    // Two fields at one place share its room.
    const auto [from, to] = std::ranges::unique(singles, {}, &Single::left);
    singles.erase(from, to);
    // Only the room among the repeated fields is part of each group's.
    for (const Single& single : singles) {
        if (single.left >= span.left && single.right <= span.right) span.step -= single.width();
    }
}

const Single* GroupLayout::singleAt(int32_t x) const {
    const auto found = std::ranges::find_if(singles, [&](const Single& single) { return single.holds(x); });
    return found == singles.end() ? nullptr : &*found;
}

int32_t GroupLayout::roomLeftOf(int32_t x, std::optional<Single::Place> place) const {
    int32_t room = 0;
    for (const Single& single : singles) {
        if (single.right <= x && (!place || single.place == *place)) room += single.width();
    }
    return room;
}

// Subtotal templates are computed fields of the detail band with a level; the design's objects over them, above
// them in a header for one, repeat with them.
void GroupLayout::findSubtotals() {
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
void GroupLayout::planLayout() {
    const int32_t pixel = ztPixelsToUnitsX(instance, 1);
    int32_t cursor = stretchStart + roomLeftOf(INT32_MAX, Single::Place::BeforeTheGroups);
    // The singles left of the repeated fields have left their room already.
    const int32_t leftRoom = roomLeftOf(span.left);
    int32_t designEnd = span.right;
    std::map<int, int> made;
    for (const auto& [level, segment] : subtotals) designEnd = std::max(designEnd, segment.right);
    designEnd = std::max(designEnd, stretchFinish);
    for (int group = 0; group < groupCount; ++group) {
        groupOffsets.push_back(cursor - span.left + leftRoom);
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
    endShift = groupCount > 0 ? cursor + roomLeftOf(INT32_MAX, Single::Place::AfterTheGroups) - firstAfter : 0;
}

}  // namespace zentable
