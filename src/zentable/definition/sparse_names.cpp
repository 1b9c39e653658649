/*
 * Rebuilds the report's sparse objects from tab-separated text, finding each item by column number
 * if it starts with a digit and by lower-case object name otherwise.
 */
#include "zentable/definition/sparse_names.h"

#include <charconv>
#include <ranges>

#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"

namespace zentable {
namespace {

ZtObject* sparseObject(const ZtInstance& instance, std::string_view item) {
    if (item.empty()) return nullptr;
    if (!support::isDigit(item[0])) return instance.objectNamed(lowerName(item));
    int number = 0;
    // Reading stops at the first non-digit, so "12ab" means column 12; a number too large for int
    // leaves 0.
    std::from_chars(item.data(), item.data() + item.size(), number);
    return instance.table->hasColumn(number) ? instance.table->columns[number].object : nullptr;
}

}  // namespace

void ztParseSparseNames(ZtInstance& instance) {
    // Cleared before the test, so a report without names ends with an empty list.
    instance.sparseObjects.clear();
    if (!instance.sparseNames) return;
    for (const auto item : std::views::split(*instance.sparseNames, '\t')) {
        if (ZtObject* object = sparseObject(instance, {item.begin(), item.end()}))
            instance.sparseObjects.push_back(object);
    }
}

}  // namespace zentable
