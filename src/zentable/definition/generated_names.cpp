/*
 * Builds an object name for a query column in a fixed order: a base from the column's own name or
 * its number, the label and copy suffixes, the cut to the longest length, and last the replacement
 * of characters that a name can't hold. The exported function wraps this for C callers and copies
 * the result into their heap.
 */
#include "zentable/definition/generated_names.h"

#include <zentable/definition.h>

#include <cstdio>
#include <cstring>

#include "zentable/model/keywords.h"

namespace zentable {
namespace {

// Pads to at least four digits: 7 gives "compute_0007", while 12345 keeps all five.
std::string numbered(const char* word, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s_%4.4d", word, number);
    return text;
}

std::string baseName(const DbiColumnDesc& column, const NameOptions& options) {
    if (column.mustDelimit) return numbered("compute", options.columnNumber);
    if (!column.name || !*column.name) return numbered("column", options.columnNumber);
    const std::string_view full = column.name;
    // Without a dot, rfind gives npos and npos + 1 is 0, so the whole name is kept;
    // "dbo.orders.id" gives "id".
    const std::string own{full.substr(full.rfind('.') + 1)};
    if (!options.qualified) return own;
    // The length is bounded because a table name that fills its array has no terminator.
    return std::string{column.tableName, strnlen(column.tableName, sizeof column.tableName)} + '_' + own;
}

}  // namespace

std::string generatedName(const DbiColumnDesc& column, const NameOptions& options) {
    constexpr size_t longestName = 40;
    std::string name = baseName(column, options);
    if (options.asLabel) name += "_t";
    // Widened before the addition, so the largest int cannot overflow.
    if (options.copy >= 0) name += '_' + std::to_string(int64_t{options.copy} + 1);
    if (name.empty()) return name;

    name.resize(std::min(name.size(), longestName));
    if (static_cast<unsigned char>(name[0]) < 0x80 && !support::isAlpha(name[0])) name[0] = 'c';
    // Comes after the cut, yet stays far below the limit, as the result is "column_c".
    if (support::equalsNoCase(name, "column")) name += "_c";
    std::ranges::replace_if(
        name, [](char c) { return !isNameCharacter(c); }, '_');
    return lowerName(name);
}

}  // namespace zentable

// Null answers a missing heap or column, an empty name and a standard exception alike, so none of
// those exceptions reaches a C caller.
char* ZTAPI ztGenTableName(QxstgHeap* heap, uint32_t pool, int32_t asLabel, int32_t index, int32_t count,
                           const DbiColumnDesc* column, int32_t tableCount, int32_t unqualified,
                           int32_t columnNumber) try {
    if (!heap || !column) return nullptr;
    const std::string name = zentable::generatedName(*column, {.columnNumber = columnNumber,
                                                               .qualified = tableCount > 1 && !unqualified,
                                                               .asLabel = asLabel != 0,
                                                               .copy = count != 1 ? index : -1});
    return name.empty() ? nullptr : qxstg_strdup(heap, name.c_str(), pool);
} catch (const std::exception&) {
    return nullptr;
}
