// What the SELECT scanners share: dotted identifiers, the interface's word lists, and reporting a place in the text.
#pragma once

#include "db/dbi/sql_cursor.h"

#include <zentable/dbi.h>

#include <string>
#include <vector>

namespace db {

enum class NameKind { Table, Column, ColumnOrStar };

// The owner is the user id unless one is written. A refused name has neither table nor column.
struct DottedName {
    std::string owner;
    std::string table;
    std::string column;
    bool refused = false;
};

// Moves behind the name and the blanks that follow. Every part that is read fits a name field.
DottedName readDottedName(DbiTransaction& transaction, SqlCursor& cursor, NameKind kind);

// The words that the interface answers to one of its word-list questions, asked once.
class InterfaceWords {
public:
    InterfaceWords(DbiTransaction& transaction, DbiOpCode question);

    // The length of the word that stands here, or 0. A match is reported in the record.
    size_t match(const SqlCursor& cursor) const;

private:
    DbiTransaction& transaction_;
    std::vector<std::string> words_;
};

// At a word that ends a FROM list or a list of conditions.
bool atClauseEnd(const SqlCursor& cursor, const InterfaceWords& endWords);

void reportPlace(DbiTransaction& transaction, size_t offset, size_t length);
// Reports the word at the cursor; after "not" and "is" the next word belongs to it.
void reportWord(DbiTransaction& transaction, SqlCursor cursor);

}  // namespace db
