#include "db/dbi/column_list.h"

#include "db/dbi/blocks.h"

namespace db {

void freeColumns(QxstgHeap* heap, ShList* columns) {
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns})
        for (char* text : textsOf(*column)) freeBlocks(heap, text);
    freeList(heap, columns);
}

void freeCatalogColumns(QxstgHeap* heap, ShList* columns) {
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns}) freeBlocks(heap, column->catalogText);
    freeColumns(heap, columns);
}

std::set<DbiCatalogTable*> tablesOfColumns(ShList* columns) {
    std::set<DbiCatalogTable*> tables;
    for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{columns})
        if (DbiCatalogTable* table = column->table) tables.insert(table);
    return tables;
}

void freeColumnTable(QxstgHeap* heap, DbiCatalogTable* table) { freeBlocks(heap, table->comment, table->owner, table); }

}  // namespace db

void ZTAPI DBI_CleanUpColumnList(DbiTransaction* transaction) {
    for (DbiCatalogTable* table : db::tablesOfColumns(transaction->describeList))
        db::freeColumnTable(transaction->heap, table);
    db::freeColumns(transaction->heap, transaction->describeList);
    transaction->describeList = nullptr;
}
