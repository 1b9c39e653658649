// Who owns what in a list of column descriptors, and freeing it.
#pragma once

#include <zentable/dbi.h>

#include <array>
#include <set>

namespace db {

// The texts that a descriptor owns.
inline auto textsOf(const DbiColumnDesc& column) {
    return std::array<char*, 10>{column.name,         column.comment,  column.typeName,   column.label,
                                 column.heading,      column.format,   column.validation, column.initialValue,
                                 column.defaultValue, column.editStyle};
}

// Frees a list that may be null, with its descriptors and their texts but not the tables they point to.
void freeColumns(QxstgHeap* heap, ShList* columns);
// The same for the columns of a catalog table, which own one text more.
void freeCatalogColumns(QxstgHeap* heap, ShList* columns);

// The distinct table records that a describe list points to, and so owns.
std::set<DbiCatalogTable*> tablesOfColumns(ShList* columns);
void freeColumnTable(QxstgHeap* heap, DbiCatalogTable* table);

}  // namespace db
