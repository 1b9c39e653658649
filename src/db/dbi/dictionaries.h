// The display formats, validation rules and edit styles of the extended-attribute catalog, kept by name.
#pragma once

#include <zentable/dbi.h>

namespace db {

// Loads those that the record does not have yet. False on failure.
bool loadDictionaries(DbiTransaction& transaction);
// The dictionary may be null.
void freeDictionary(QxstgHeap* heap, ShHash* dictionary);

}  // namespace db
