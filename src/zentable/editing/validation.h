// Turning a text into a value of its column, and telling the host or the user when that cannot be done.
#pragma once

#include "zentable/model/item.h"
#include "zentable/model/objects.h"

namespace zentable {

// The item that a text is meant for, fixed before the host hears of it: in any event the host may change the rows, the
// current cell and the objects.
struct EditedItem {
    // `object` is the column object whose edit style is to be obeyed, or null for none.
    EditedItem(ZtInstance& instance, int32_t row, int column, ColumnObject* object);

    // False once the rows have changed: the row index may then name another row.
    bool stillStands(ZtInstance& instance) const;

    int32_t row;  // 0-based, in the primary buffer
    int column;
    std::string name;
    ZtEditStyle style;

private:
    uint32_t generation;
    bool queryMode;
};

constexpr bool isRequired(ZtEditStyle style) {
    return style.has(EditOption::Required) || style.has(ListOption::Required) || style.has(DropDownOption::Required) ||
           style.has(MaskOption::Required);
}

// The host's replies to the item error event.
enum class ItemErrorAnswer { Reported, RefuseSilently, TakeAnyway, Drop };

// Asks the host, and unless it objects shows the validation message. `text` is none for null.
ItemErrorAnswer ztItemError(ZtInstance& instance, const Text& text, const EditedItem& item, bool required);

struct CheckedValue {
    enum class Outcome {
        New,        // `value`, which may be null, differs from the item's
        Unchanged,  // the item has this value already
        Dropped,    // not to be stored, but the focus may move
        Refused,
    };

    Outcome outcome;
    ZtValue value{};
};

// Dates are compared by the parts that the type has.
bool isSameValue(const ValueView& a, const ValueView& b, ZtColumnType type);

// Converts and validates a text, none being null. Stores nothing.
CheckedValue ztTextToValue(ZtInstance& instance, const Text& text, const EditedItem& item);

}  // namespace zentable
