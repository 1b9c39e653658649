/*
 * Makes, reads, writes and deletes whole files, with failure told by the return value.
 */
#include "zentable/model/report_files.h"

#include "support/os/file.h"
#include "support/os/owners.h"
#include "support/os/replaced_file.h"

namespace zentable {

Text ztTempFileName() {
    char folder[MAX_PATH];
    char path[MAX_PATH];
    const DWORD length = GetTempPathA(sizeof folder, folder);
    // A length not below the buffer's size means that the path did not fit. The 0 makes
    // GetTempFileNameA choose the number and create the file, which reserves the name.
    if (length == 0 || length >= sizeof folder || !GetTempFileNameA(folder, "QXZT", 0, path)) return std::nullopt;
    return path;
}

int ztDeleteFileW(const wchar_t* path) { return path && DeleteFileW(path) ? 0 : -1; }

std::optional<std::string> ztReadWholeFile(const char* path) {
    std::optional<std::string> bytes = support::readWholeFile(path);
    if (bytes && bytes->empty()) bytes.reset();
    return bytes;
}

bool ztWriteWholeFile(const char* path, std::string_view bytes) { return support::replaceWholeFile(path, bytes); }

bool ztFillNewTempFile(const char* path, std::string_view bytes) {
    const auto emptied = [&] {
        return support::KernelHandle{
            CreateFileA(path, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    };
    if (!path || bytes.size() > MAXDWORD) return false;
    support::KernelHandle file = emptied();
    DWORD written = 0;
    // Closing is part of the test; release keeps the handle from being closed a second time.
    if (file && WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && CloseHandle(file.release())) {
        return true;
    }
    // The file was opened without sharing, so it must be closed before it can be opened again to
    // empty it.
    file.reset();
    emptied();
    return false;
}

}  // namespace zentable
