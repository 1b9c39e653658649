// The system's open and save dialogs, with one form for a multiple selection.
#include <zentable/paths.h>

#include <cstring>

#include "support/os/path.h"

namespace {

// The old dialog puts blanks between the names. A blank before a name's period is taken to be part of that name.
void terminateEachName(char* selection, size_t namesOffset) {
    selection[std::strlen(selection) + 1] = '\0';
    char* blank = std::strchr(selection + namesOffset, ' ');
    if (blank && namesOffset != 0) selection[namesOffset - 1] = '\0';
    while (blank) {
        *blank = '\0';
        char* period = std::strchr(blank + 1, '.');
        blank = period ? std::strchr(period, ' ') : nullptr;
    }
}

}  // namespace

BOOL ZTAPI osFileDialogOpen(OPENFILENAMEA* request) {
    const bool separatesByBlanks = (request->Flags & (OFN_ALLOWMULTISELECT | OFN_EXPLORER)) == OFN_ALLOWMULTISELECT;
    if (!separatesByBlanks || !request->lpstrFile || request->nMaxFile == 0) return GetOpenFileNameA(request);

    --request->nMaxFile;  // room for the second terminator
    const BOOL chosen = GetOpenFileNameA(request);
    ++request->nMaxFile;
    if (chosen) terminateEachName(request->lpstrFile, request->nFileOffset);
    return chosen;
}

BOOL ZTAPI osFileDialogSave(OPENFILENAMEA* request) { return GetSaveFileNameA(request); }

ShList* ZTAPI osFileDialogResultList(QxstgHeap* heap, uint32_t pool, const char* selection) {
    ShList* paths = shlist_new(heap, pool);
    const char* name = selection + std::strlen(selection) + 1;
    if (!*name) shlist_insert(paths, qxstg_strdup(heap, selection, pool));
    for (; *name; name += std::strlen(name) + 1) {
        shlist_insert(paths, qxstg_strdup(heap, support::joinPath(selection, name).c_str(), pool));
    }
    return paths;
}
