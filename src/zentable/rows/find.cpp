/*
 * Searches the primary rows for one that meets a condition, or for the next row that opens a
 * group. Callers count rows from 1 and the loops from 0, so 0 is free to mean that nothing was
 * found. findRow keeps its last compiled condition in the table, while ztFindGroupChange relies on
 * the break marks that the group calculation left in the rows.
 */
#include "zentable/rows/find.h"

#include <zentable/rows.h>

#include "zentable/expression/compile.h"
#include "zentable/expression/evaluate.h"
#include "zentable/rows/scopes.h"

namespace zentable {

// Hosts call with one text again and again, each time from the row behind the last hit.
struct FindCache {
    std::string text;
    ExprRef condition;
};

namespace {

ExprRef compiledCondition(ZtInstance& instance, std::string_view text) {
    const FindCache* cached = instance.table->findCache.find();
    if (cached && cached->text == text) return cached->condition;
    ExprRef condition = ztExprCompileText(instance, text, ZtExprKind::Boolean);
    // A text that does not compile is not stored, and the earlier entry stays.
    if (condition) instance.table->findCache.get() = {std::string{text}, condition};
    return condition;
}

}  // namespace

int32_t findRow(ZtInstance& instance, std::string_view text, uint32_t start, uint32_t end) {
    const DataRowsScope dataRows{instance};
    if (instance.table->rowCount() == 0) return 0;
    const ExprRef condition = compiledCondition(instance, text);
    if (!condition) return ZT_BAD_ARGUMENT;

    // With 10 rows, 0 becomes index 0 and 99 becomes index 9.
    const auto indexOf = [&](uint32_t row) {
        return static_cast<int32_t>(std::clamp<uint32_t>(row, 1, std::max(instance.table->rowCount(), 1)) - 1);
    };
    const int32_t last = indexOf(end);
    // Runs in either direction and tests both ends: from 8 to 3 it goes through the indexes 7 down
    // to 2.
    for (int32_t row = indexOf(start);; row += row < last ? 1 : -1) {
        if (ztExprEvalBool(condition.get(), evalContext(instance, row))) return row + 1;
        if (row == last) return 0;
    }
}

}  // namespace zentable

using namespace zentable;

int32_t ZTAPI ztFind(HWND window, const char* condition, uint32_t start, uint32_t end) {
    if (!condition) return ZT_BAD_ARGUMENT;
    return onBoundReport<int32_t>(window,
                                  [&](ZtInstance& instance) { return findRow(instance, condition, start, end); });
}

int32_t ZTAPI ztFindGroupChange(HWND window, uint32_t row, int16_t level) {
    return onBoundReport<int32_t>(window, [&](ZtInstance& instance) -> int32_t {
        const ZtTable& table = *instance.table;
        for (uint32_t index = std::max(row, 1u) - 1; std::cmp_less(index, table.rowCount()); ++index) {
            // A break at an outer level also starts a new inner group, so level 2 accepts `opens`
            // 0 and 1. The starting row itself is tested too.
            const ZtGroupBreak* found = table.view(static_cast<int32_t>(index)).groupBreak();
            if (found && found->opens >= 0 && found->opens <= std::max(level - 1, 0)) return index + 1;
        }
        return 0;
    });
}
