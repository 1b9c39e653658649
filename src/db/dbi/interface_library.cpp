#include "db/dbi/interface_library.h"

#include "db/dbi/blocks.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace db {
namespace {

constexpr std::string_view libraryPrefix = "vq";
constexpr size_t codeLength = 3;

struct KnownLibrary {
    std::string_view file;
    const char* routine;
};

constexpr KnownLibrary knownLibraries[] = {
    {"vqtra050.dll", "TraceMainDispatcher"}, {"vqodb050.dll", "QX_ODBC_Rout"},   {"vqdra050.dll", "QX_DRAVELL_Rout"},
    {"vqdrt050.dll", "QX_DRAVELL_Rout"},     {"vqdrc050.dll", "QX_DRC_Rout"},    {"vqor7050.dll", "QX_ORACLE_Rout"},
    {"vqor6050.dll", "QX_ORACLE_Rout"},      {"vqo71050.dll", "QX_ORACLE_Rout"}, {"vqo72050.dll", "QX_ORACLE_Rout"},
    {"vqmdi050.dll", "QX_MDI_Rout"},         {"vqnet050.dll", "QX_MDI_Rout"},    {"vqin4050.dll", "QX_INF_Rout"},
    {"vqin5050.dll", "QX_INF_Rout"},
};

std::string routineName(std::string_view libraryName) {
    for (const KnownLibrary& library : knownLibraries)
        if (support::equalsNoCase(library.file, libraryName)) return library.routine;
    return "QX_" + support::upper(libraryName.substr(libraryPrefix.size(), codeLength)) + "_Rout";
}

}  // namespace

std::string interfaceLibraryName(std::string_view dbmsName) {
    return std::string{libraryPrefix}.append(dbmsName.substr(0, codeLength)).append("050.dll");
}

DbiEntryRoutine DBI_ResolveEntry(std::string_view libraryName, HMODULE module) {
    const FARPROC routine = GetProcAddress(module, routineName(libraryName).c_str());
    return reinterpret_cast<DbiEntryRoutine>(reinterpret_cast<void*>(routine));
}

bool loadInterface(DbiTransaction& transaction, std::string_view dbmsName) {
    // The name comes from the user and must not choose the folder that code is loaded from.
    const std::string_view code = dbmsName.substr(0, codeLength);
    if (code.find_first_of("\\/:.") != std::string_view::npos) return false;

    const std::string library = interfaceLibraryName(dbmsName);
    transaction.module = support::equalsNoCase(code, "ODB") ? support::moduleHandle() : LoadLibraryA(library.c_str());
    if (!transaction.module) return false;

    transaction.entryRoutine = DBI_ResolveEntry(library, transaction.module);
    if (!transaction.entryRoutine) unloadInterface(transaction);
    return transaction.entryRoutine != nullptr;
}

void unloadInterface(DbiTransaction& transaction) {
    if (transaction.module != support::moduleHandle()) FreeLibrary(transaction.module);
    transaction.module = nullptr;
    transaction.entryRoutine = nullptr;
}

}  // namespace db

void ZTAPI DBI_LibraryName(void*, char* buffer, const char* dbmsName) {
    const std::string name = db::interfaceLibraryName(db::orEmpty(dbmsName));
    buffer[name.copy(buffer, name.size())] = '\0';
}
