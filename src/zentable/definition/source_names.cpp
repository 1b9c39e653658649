/*
 * Splits a crosstab's comma-separated source names, checks them, and writes them over the column
 * names of the table. One bad name empties the whole list, so the names are applied together or
 * not at all. A separate exported call frees a list of such names.
 */
#include "zentable/definition/source_names.h"

#include <zentable/definition.h>

#include <unordered_set>

#include "support/containers/list.h"
#include "zentable/model/keywords.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"

namespace zentable {
namespace {

bool isWellFormed(std::string_view name) {
    constexpr size_t longestName = 40;
    return !name.empty() && name.size() <= longestName && support::isAlpha(name[0]) &&
           std::ranges::all_of(name, isNameCharacter);
}

}  // namespace

std::vector<std::string> ztCrosstabSourceNames(const ZtInstance& instance) {
    const ZtCrosstabDef* definition = firstCrosstabDef(instance);
    if (!definition || !definition->sourceNames) return {};

    std::vector<std::string> names;
    // Starting with the reserved words lets one failed insert catch both reserved and repeated
    // names, whatever their case.
    std::unordered_set<std::string> taken{"column", "zentable", "data"};
    const std::string& text = *definition->sourceNames;
    for (size_t start = 0; start < text.size();) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string& name = names.emplace_back(text, start, end - start);
        if (!isWellFormed(name) || !taken.insert(lowerName(name)).second) return {};
        // Blanks are skipped only after a comma. Behind the last name the search finds nothing and
        // ends the loop, so "a," gives just one name.
        start = text.find_first_not_of(' ', end + 1);
    }
    return names;
}

void ztCrosstabApplySourceNames(ZtInstance& instance) {
    std::vector<std::string> names = ztCrosstabSourceNames(instance);
    std::vector<ZtColumnDesc>& columns = instance.table->columns;
    // Entry 0 is no source column: three names need four entries.
    if (names.size() + 1 != columns.size()) return;
    for (size_t i = 0; i < names.size(); ++i) columns[i + 1].name = std::move(names[i]);
}

}  // namespace zentable

void ZTAPI ztDeleteCrosstabSourceList(ZtInstance* instance, ShList* list) {
    if (!list || !zentable::liveInstance(instance)) return;
    // The strings are freed before the list that leads to them.
    for (char* name : support::ListItems<char>{list}) qxstg_free(instance->heap, name);
    shlist_delete(list);
}
