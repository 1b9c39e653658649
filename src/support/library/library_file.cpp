/*
 * Opens a library, checks its header and then reads, writes and cuts it by byte offset. The
 * library may fill the file or lie inside a .dll or .exe, whose last block is then a trailer that
 * gives the library's start. Opening such a module for update cuts the trailer off; restoreTrailer
 * writes it back and needs the handle, so it has to run before close. Failures leave as
 * LibraryError, and a failed read or write first asks the user whether to try again.
 */
#include "support/library/library_file.h"

#include <zentable/files.h>

#include "resources/formats_ids.h"
#include "support/os/module.h"
#include "support/text/ascii.h"

namespace support {
namespace {

using namespace std::literals;

// The sv suffix keeps the written \0 as part of the signature, so 13 bytes are compared.
constexpr std::string_view signature = "Tandemorplex\0"sv;
constexpr std::string_view versionsWithLargeNodes[] = {"0200", "0300", "0301", "0400", "0500"};
constexpr std::string_view trailerTag = "TRL*";
constexpr size_t commentField = 256;
constexpr DWORD heldFileWaitMs = 5000;

bool LMI_DiskErrorBox(UINT text) {
    MessageBeep(MB_OK);
    return MessageBoxA(GetActiveWindow(), loadString(text).c_str(), loadString(IDS_LIBRARY_TITLE).c_str(),
                       MB_RETRYCANCEL | MB_ICONSTOP) == IDRETRY;
}

KernelHandle LMI_OpenFile(const std::string& name, bool forUpdate) {
    // When the search finds nothing the name is used as given, so that CreateFileA itself reports
    // why the file cannot be opened.
    OsOpenInfo found{};
    // A file that another process holds fails the existence test too.
    const std::string path = osOpenFileEx(name.c_str(), &found, OF_EXIST) == -1 ? name : found.path;
    const auto open = [&] {
        return KernelHandle{CreateFileA(path.c_str(), GENERIC_READ | (forUpdate ? GENERIC_WRITE : 0), FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH | FILE_FLAG_RANDOM_ACCESS,
                                        nullptr)};
    };
    KernelHandle file = open();
    // Readers share the file for reading only, so opening it for update fails while one has it
    // open. That case alone is worth a wait, and gets one more attempt.
    if (file || !forUpdate || GetLastError() != ERROR_SHARING_VIOLATION) return file;
    Sleep(heldFileWaitMs);
    return open();
}

OVERLAPPED positionAt(uint32_t offset) {
    OVERLAPPED position{};
    position.Offset = offset;
    return position;
}

}  // namespace

LibraryFile::LibraryFile(const std::string& name, bool forUpdate) : file{LMI_OpenFile(name, forUpdate)} {
    if (!file) throw LibraryError{LMI_DISK_ERROR};
    // findTrailer sets start, so it has to run before readHeader. Without a trailer start stays 0.
    const bool inModule = (name.ends_with(".dll") || name.ends_with(".exe")) && findTrailer();
    readHeader();
    if (!inModule || !forUpdate) return;
    // The block cut off next must lie wholly behind the root node.
    requireSound(size() - libraryBlockSize >= endOfFixedArea());
    cutAt(size() - libraryBlockSize);
    // Set after the cut has succeeded, so that a trailer still in place is not written a second
    // time.
    owesTrailer = true;
}

LibraryFile::~LibraryFile() {
    // A destructor must not throw, so a failure is lost here. A caller who needs to hear of it
    // calls restoreTrailer first.
    try {
        restoreTrailer();
    } catch (...) {
    }
}

bool LibraryFile::findTrailer() {
    if (size() < libraryBlockSize) return false;
    ByteReader trailer{read(size() - libraryBlockSize, libraryBlockSize)};
    if (trailer.bytes(trailerTag.size()) != trailerTag) return false;
    start = trailer.u32();
    requireSound(start < size());
    return true;
}

void LibraryFile::readHeader() {
    ByteReader reader = readRecord(start, libraryBlockSize, "HDR*");
    requireSound(reader.bytes(signature.size()) == signature);
    reader.skip(1);
    // The node size moves the end of the fixed area: with start 0 it is 1024 + 3072 = 4096 or 1024
    // + 1024 = 2048. It must be set before endOfFixedArea is asked below.
    nodeBytes = std::ranges::count(versionsWithLargeNodes, reader.bytes(4)) ? 3072 : 1024;
    head.creationTime = reader.u32();
    reader.skip(2);
    head.comment = reader.text(commentField).substr(0, commentField - 1);
    head.checkOutFirst = reader.u32();
    head.checkOutLength = reader.u32();
    requireSound(size() >= endOfFixedArea());
}

uint32_t LibraryFile::size() {
    LARGE_INTEGER bytes{};
    if (!GetFileSizeEx(file, &bytes)) throw LibraryError{LMI_DISK_ERROR};
    // This bound also keeps the size within 32 bits, so LowPart holds all of it.
    requireSound(bytes.QuadPart <= INT32_MAX + int64_t{2 * libraryBlockSize});
    return bytes.LowPart;
}

// A partial block at the end does not count: 5300 bytes from start 0 make 10 blocks, with 180
// bytes left over.
uint32_t LibraryFile::blockCount() { return (size() - start) / libraryBlockSize; }

uint32_t LibraryFile::offsetOf(uint64_t block) const {
    const uint64_t offset = start + block * libraryBlockSize;
    if (offset >= INT32_MAX) throw LibraryError{LMI_DISK_FULL};
    return static_cast<uint32_t>(offset);
}

uint32_t LibraryFile::linkedBlock(uint32_t offset) const {
    // Blocks are aligned to start, not to the file. With start 0 and small nodes, offset 2560 is
    // block 5.
    requireSound(offset >= endOfFixedArea() && offset < INT32_MAX && (offset - start) % libraryBlockSize == 0);
    return (offset - start) / libraryBlockSize;
}

std::string_view LibraryFile::read(uint32_t offset, uint32_t count, uint32_t readAhead) {
    // The sum is taken in 64 bits, as it could wrap in 32. Reading 512 bytes with a readAhead of
    // 4096 lets the next seven blocks come from the window.
    if (offset < windowStart || uint64_t{offset} + count > windowStart + window.size()) {
        std::string bytes(std::max(count, readAhead), '\0');
        DWORD got = 0;
        for (OVERLAPPED position; position = positionAt(offset),
                                  !ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, &position);) {
            // Reading at or behind the end is no error here: the window becomes empty and the
            // caller gets fewer bytes.
            if (GetLastError() == ERROR_HANDLE_EOF) break;
            if (!LMI_DiskErrorBox(IDS_LIBRARY_DISK_ERROR)) throw LibraryError{LMI_DISK_ERROR};
        }
        bytes.resize(got);
        window = std::move(bytes);
        windowStart = offset;
    }
    return std::string_view{window}.substr(offset - windowStart, count);
}

ByteReader LibraryFile::readRecord(uint32_t offset, uint32_t size, std::string_view tag, uint32_t readAhead) {
    ByteReader reader{read(offset, size, readAhead)};
    requireSound(reader.size() == size && reader.bytes(tag.size()) == tag);
    return reader;
}

// A retry writes the same bytes to the same place, so what a short write left there does no harm.
void LibraryFile::write(uint32_t offset, std::string_view bytes) {
    // Dropped before writing, so that a later read cannot answer the old bytes, even if the write
    // fails halfway.
    window.clear();
    for (;;) {
        OVERLAPPED position = positionAt(offset);
        DWORD written = 0;
        const bool accepted = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, &position);
        if (accepted && written == bytes.size()) return;
        const bool full = accepted || GetLastError() == ERROR_DISK_FULL;
        if (!LMI_DiskErrorBox(full ? IDS_LIBRARY_DISK_FULL : IDS_LIBRARY_DISK_ERROR)) {
            throw LibraryError{full ? LMI_DISK_FULL : LMI_DISK_ERROR};
        }
    }
}

void LibraryFile::cutAt(uint32_t newSize) {
    if (newSize >= size()) return;
    window.clear();
    if (!SetFilePointerEx(file, {.QuadPart = newSize}, nullptr, FILE_BEGIN) || !SetEndOfFile(file)) {
        throw LibraryError{LMI_DISK_ERROR};
    }
}

void LibraryFile::restoreTrailer() {
    if (!owesTrailer) return;
    ByteWriter trailer;
    trailer.bytes(trailerTag);
    trailer.u32(start);
    trailer.padTo(libraryBlockSize);
    // Behind the last whole block, over whatever a failed write has left there.
    write(offsetOf(blockCount()), trailer.data());
    // Cleared after the write, so that the destructor tries again if it threw.
    owesTrailer = false;
}

void LibraryFile::close() {
    if (file && !CloseHandle(file)) throw LibraryError{LMI_DISK_ERROR};
    // Gives up the handle, so that its owner does not close it a second time.
    file.release();
}

}  // namespace support
