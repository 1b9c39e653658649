// The files, directories and drives of a directory, in a list box or combo box.
#include <zentable/paths.h>

#include <cstring>

#include "support/os/path.h"
#include "support/ui/list_control.h"

using namespace support;

namespace {

constexpr const char* everything = "*.*";

// The list flags for these attributes have the attributes' own values.
constexpr DWORD shownOnRequest = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
constexpr DWORD selectable = shownOnRequest | FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_ARCHIVE;

template <class Visit>
void forEachShown(const char* pattern, uint32_t flags, Visit visit) {
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern, &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & shownOnRequest & ~flags)) visit(found.cFileName, found.dwFileAttributes);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void addFiles(const ListControl& list, const char* pattern, uint32_t flags) {
    forEachShown(pattern, flags, [&](const std::string& name, DWORD attributes) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY) return;
        if (!(flags & DDL_EXCLUSIVE) || attributes & selectable & flags) list.add(name);
    });
}

void addDirectories(const ListControl& list, uint32_t flags) {
    forEachShown(everything, flags, [&](const std::string& name, DWORD attributes) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY && name != ".") list.add('[' + name + ']');
    });
}

void addDrives(const ListControl& list) {
    const DWORD drives = GetLogicalDrives();
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        if (drives >> (letter - 'a') & 1) list.add({'[', '-', letter, '-', ']'});
    }
}

}  // namespace

int32_t ZTAPI osDirList(HWND dialog, char* pathAndPattern, int32_t listId, int32_t staticId, uint32_t flags,
                        int32_t isCombo) {
    const SplitPath parts =
        std::strpbrk(pathAndPattern, "?*") ? splitPath(pathAndPattern) : SplitPath{pathAndPattern, {}};
    if (!parts.directory.empty() && !SetCurrentDirectoryA(std::string{parts.directory}.c_str())) return 0;
    if (staticId) {
        char directory[MAX_PATH] = "";
        GetCurrentDirectoryA(sizeof directory, directory);
        SetDlgItemTextA(dialog, staticId, directory);
    }
    const std::string pattern{parts.file.empty() ? everything : parts.file};
    lstrcpynA(pathAndPattern, pattern.c_str(), MAX_PATH);
    if (!listId) return 1;

    const ListControl list{GetDlgItem(dialog, listId), isCombo != 0};
    list.clear();
    addFiles(list, pattern.c_str(), flags);
    if (flags & DDL_DIRECTORY) addDirectories(list, flags);
    if (flags & DDL_DRIVES) addDrives(list);
    return 1;
}

int32_t ZTAPI osDlgDirList(HWND dialog, char* pathAndPattern, int32_t listId, int32_t staticId, uint32_t flags) {
    return osDirList(dialog, pathAndPattern, listId, staticId, flags, false);
}

int32_t ZTAPI osDlgDirListComboBox(HWND dialog, char* pathAndPattern, int32_t comboId, int32_t staticId,
                                   uint32_t flags) {
    return osDirList(dialog, pathAndPattern, comboId, staticId, flags, true);
}
