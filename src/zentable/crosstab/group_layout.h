// Where a regenerated dynamic crosstab puts the copies of its design's fields: the stretch of value templates that
// repeats for each group, the subtotals where a COLUMNS level closes, the fields shown once that stand among them, and
// how far everything right of them moves.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "zentable/crosstab/work.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"

namespace zentable {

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
int subtotalLevel(const ZtExpr* expression);

// Value columns and the fields that read them repeat for each group; subtotals where their level closes, innermost
// level first; what lies right of them follows the last copy. A field shown once goes by its kind: one of the row
// alone before the first group, one of crosstab functions over the whole row after the last, wherever it stands.
class GroupLayout {
public:
    GroupLayout(const ZtInstance& instance, const ZtInstance& design, const CrosstabWork& work);

    // Whether a design column is one of the value templates, which repeat in every group.
    bool isValueTemplate(int column) const {
        return column > work.rowColumnCount && column <= work.rowColumnCount + valueCount;
    }
    const Single* singleAt(int32_t x) const;
    // The room that the singles of one place take left of a position.
    int32_t roomLeftOf(int32_t x, std::optional<Single::Place> place = std::nullopt) const;

    const int valueCount;
    const int groupCount;
    ValueSpan span;
    std::map<int, Segment> subtotals;  // by level operand
    std::vector<int32_t> groupOffsets;
    std::vector<Closing> closings;
    int32_t stretchStart = 0;  // where the fields that go before the groups start: the value span's left edge, or
                               // that of a field of crosstab functions left of it
    int32_t groupsEnd = 0;     // where the last group and its subtotals end
    int32_t endShift = 0;      // for what lies right of the value templates and subtotals

private:
    struct Field {
        int32_t x;
        int32_t width;
        Single::Place place;
        int level;
    };

    bool belongsToEachGroup(const ComputeObject& field) const;
    void findSpan();
    static Single::Place placeOf(const ComputeObject* field, int level);
    int32_t subtotalsEnd() const;
    std::vector<Field> fieldsShownOnce() const;
    void findStretch(const std::vector<Field>& fields);
    void findSingles();
    void findSubtotals();
    void planLayout();

    const ZtInstance& instance;
    const ZtInstance& design;
    const CrosstabWork& work;
    std::vector<Single> singles;  // left to right
    int32_t stretchEnd = 0;       // the value span's right edge, or its subtotals'
    int32_t stretchFinish = 0;    // where the singles end: the stretch end, or past a field of the row right of it
};

}  // namespace zentable
