// Finding the routine of a DBMS interface from the DBMS's name.
#pragma once

#include <zentable/dbi.h>

#include <string>
#include <string_view>

namespace db {

std::string interfaceLibraryName(std::string_view dbmsName);

// The routine that a library of this name exports, or null.
DbiEntryRoutine DBI_ResolveEntry(std::string_view libraryName, HMODULE module);

// Sets the record's module and routine, loading the library unless the DBMS is ODBC. False leaves both null.
bool loadInterface(DbiTransaction& transaction, std::string_view dbmsName);
void unloadInterface(DbiTransaction& transaction);

}  // namespace db
