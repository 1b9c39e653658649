/*
 * Turns an object in OLE 1 format into a compound file, in place on disk or from a block of
 * memory. The OLE 1 bytes pass through an OLESTREAM callback into a temporary storage, which is
 * copied to a new file beside the original and then moved over it. A block is first written to a
 * temporary file, goes the same way, and is read back into a global handle.
 */
#include "ole/site/ole1_file.h"

#include <cstdio>

#include "ole/codes.h"
#include "ole/com.h"
#include "ole/global_block.h"
#include "support/os/scope.h"

namespace ole {
namespace {

ZT_CLOSER(CloseFile, std::fclose);
using File = support::Owned<std::FILE*, CloseFile>;

// OLE hands the callback the same OLESTREAM pointer it was given, so the file travels along in the
// derived part and is reached by a downcast.
struct Ole1FileStream : OLESTREAM {
    File file;
};

DWORD CALLBACK QXROI_Ole1StreamGet(OLESTREAM* stream, void* buffer, DWORD count) {
    return static_cast<DWORD>(std::fread(buffer, 1, count, static_cast<Ole1FileStream*>(stream)->file.get()));
}

// Makes an empty file; the empty text when it cannot.
std::wstring newFileIn(const std::wstring& folder) {
    wchar_t name[MAX_PATH];
    return GetTempFileNameW(folder.c_str(), L"QXO", 0, name) ? name : L"";
}

int32_t readOle1File(const std::wstring& path, ComPtr<IStorage>& storage) {
    OLESTREAMVTBL methods{QXROI_Ole1StreamGet, nullptr};
    Ole1FileStream stream{{&methods}, File{_wfopen(path.c_str(), L"rb")}};
    if (!stream.file) return code::Ole1FileNotFound;
    if (FAILED(StgCreateDocfile(nullptr, temporaryMode, 0, storage.put()))) return code::Ole1TemporaryFailed;
    return FAILED(OleConvertOLESTREAMToIStorage(&stream, storage.get(), nullptr)) ? code::Ole1ConversionFailed
                                                                                  : code::Ok;
}

int32_t writeCompoundFile(IStorage& content, const std::wstring& path) {
    ComPtr<IStorage> file;
    if (FAILED(StgCreateDocfile(path.c_str(), createMode, 0, file.put()))) return code::Ole1CreateFailed;
    return FAILED(copyStorage(content, file.get())) || FAILED(file->Commit(STGC_DEFAULT)) ? code::Ole1CopyFailed
                                                                                          : code::Ok;
}

bool writeFile(const std::wstring& path, const OleDataBlock& block) {
    const File file{_wfopen(path.c_str(), L"wb")};
    // Flushing here brings out a late write error, which closing the file in a destructor could
    // not report.
    return file && std::fwrite(block.bytes, 1, block.size, file.get()) == block.size && std::fflush(file.get()) == 0;
}

int32_t readFile(const std::wstring& path, HGLOBAL& content) {
    const File file{_wfopen(path.c_str(), L"rb")};
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return code::Ole1FileNotFound;
    const auto size = static_cast<size_t>(std::ftell(file.get()));
    std::rewind(file.get());
    content = GlobalAlloc(GMEM_MOVEABLE | GMEM_SHARE, size);
    if (!content) return code::LoadAllocFailed;
    // The lock ends with this statement, so the block is unlocked again before GlobalFree.
    if (const support::Locked bytes{content}; bytes && std::fread(bytes.get(), 1, size, file.get()) == size)
        return code::Ok;
    GlobalFree(content);
    return code::LoadLockFailed;
}

}  // namespace

int32_t QXROI_ConvertOle1File(const std::wstring& path) {
    ComPtr<IStorage> converted;
    if (const int32_t result = readOle1File(path, converted); result < 0) return result;

    // The new file goes into the same folder because MoveFileExW, without leave to copy, cannot
    // cross volumes. For C:\data\a.ole the folder is "C:\data\."; for a bare a.ole, where npos + 1
    // is 0, it is just the dot.
    const std::wstring replacement = newFileIn(path.substr(0, path.find_last_of(L"\\/:") + 1) + L'.');
    if (replacement.empty()) return code::Ole1CreateFailed;
    // After a successful move nothing of that name is left, and the deletion has no effect.
    const support::OnExit discard{[&] { DeleteFileW(replacement.c_str()); }};
    if (const int32_t result = writeCompoundFile(*converted, replacement); result < 0) return result;
    return MoveFileExW(replacement.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING) ? code::Ok
                                                                                     : code::Ole1CreateFailed;
}

// No value means that the temporary file could not be made or written; once the conversion has
// begun, a code is returned.
std::optional<int32_t> convertOle1Block(const OleDataBlock& block, HGLOBAL& compoundFile) {
    wchar_t folder[MAX_PATH + 1] = L"";
    GetTempPathW(MAX_PATH + 1, folder);
    const std::wstring path = newFileIn(folder);
    if (path.empty()) return std::nullopt;
    const support::OnExit discard{[&] { DeleteFileW(path.c_str()); }};
    if (!writeFile(path, block)) return std::nullopt;
    const int32_t result = QXROI_ConvertOle1File(path);
    return result < 0 ? result : readFile(path, compoundFile);
}

}  // namespace ole
