/*
 * Carries one open library through reading, writing and closing its single open entry. Opening
 * sets up either a chain reader or a chain writer, and that object being there is what marks the
 * entry as open. A written entry passes through three stages: an empty record, then the data, then
 * the final record at the close. Failures are thrown as LibraryError, and settle must run before
 * the file is closed, since it puts the trailer back.
 */
#include "support/library/handle.h"

#include <ctime>

#include "support/os/scope.h"
#include "support/text/ascii.h"

using namespace support;

namespace {

constexpr uint16_t longestComment = 255;

}  // namespace

LmiHandle::LmiHandle(const std::string& fileName, int32_t mode, uint32_t bufferSize)
    : file{fileName, mode != LMI_READ}, mode{mode}, bufferSize{bufferSize} {}

void LmiHandle::requireIdle() const {
    if (listing || isEntryOpen()) throw LibraryError{LMI_BUSY};
}

void LmiHandle::openEntry(const std::string& name, int32_t entryMode, std::string_view comment) {
    if (entryMode != LMI_READ && entryMode != LMI_WRITE) throw LibraryError{LMI_BAD_MODE};
    // A library opened for reading only or writing only accepts entries of just that mode.
    if (mode != LMI_READ_WRITE && mode != entryMode) {
        throw LibraryError{entryMode == LMI_READ ? LMI_CANNOT_READ : LMI_CANNOT_WRITE};
    }
    if (entryMode == LMI_READ) return beginReading(name);
    beginWriting(name, comment);
}

void LmiHandle::beginReading(const std::string& name) {
    describe(name);
    ChainReader chain{file, entry.firstBlock, entry.length, bufferSize};
    // Skips the comment at the start of the data, so that the caller's first read begins with the
    // content.
    chain.read(entry.commentLength);
    reader.emplace(std::move(chain));
}

// The record is emptied before its blocks are freed, and stays empty unless the whole entry gets written.
void LmiHandle::beginWriting(const std::string& name, std::string_view comment) {
    const std::optional<LmiEntryRecord> old = directory.find(name);
    // A given comment is cut to 255 bytes and loses its trailing blanks; an empty one keeps the
    // old comment. A comment of blanks alone therefore removes the old one.
    const std::string kept = !comment.empty() ? std::string{trimRight(comment.substr(0, longestComment), " ")}
                             : old            ? commentOf(*old)
                                              : "";
    std::vector<uint32_t> oldBlocks;
    // Collected while the old record still leads to them.
    if (old) oldBlocks = ChainReader{file, old->firstBlock, old->length, bufferSize}.blocks();

    space.beginEntry();
    entry = {.name = name, .time = static_cast<uint32_t>(std::time(nullptr))};
    if (old) entry.version = old->version;
    directory.store(entry);
    space.release(oldBlocks);
    space.flush();

    writeFailure = LMI_OK;
    writer.emplace(file, space, bufferSize / libraryBlockSize);
    // Set after the empty record was stored, which must not claim a comment. The comment then goes
    // out as the first data and counts in the length.
    entry.commentLength = static_cast<uint16_t>(kept.size());
    write(kept);
}

uint32_t LmiHandle::read(void* buffer, uint32_t count) {
    if (!reader) throw LibraryError{LMI_CANNOT_READ};
    return reader->read(static_cast<char*>(buffer), std::min<uint32_t>(count, INT32_MAX));
}

void LmiHandle::write(std::string_view bytes) {
    if (!writer) throw LibraryError{LMI_CANNOT_WRITE};
    if (writeFailure != LMI_OK) throw LibraryError{writeFailure};
    try {
        writer->append(bytes);
    } catch (const LibraryError& error) {
        // Remembered, so that later writes fail with the same code and commit does not store a
        // record for a chain with a gap.
        writeFailure = error.code;
        throw;
    }
    entry.length = writer->length();
}

void LmiHandle::closeEntry() {
    if (listing) throw LibraryError{LMI_BUSY};
    if (!isEntryOpen()) throw LibraryError{LMI_NO_ENTRY_OPEN};
    // Runs even when commit throws: the entry is closed either way, and a failed one stays in the
    // directory as the empty record.
    const OnExit closed{[&] {
        reader.reset();
        writer.reset();
    }};
    if (writer) commit(*writer);
}

// The record is written last: that is what makes the data reachable.
void LmiHandle::commit(ChainWriter& chain) {
    try {
        if (writeFailure != LMI_OK) throw LibraryError{writeFailure};
        // Data first, then the bitmaps, and the record only after both.
        chain.flush();
        space.flush();
    } catch (const LibraryError&) {
        chain.abandon();
        throw;
    }
    entry.firstBlock = chain.firstBlock();
    directory.store(entry);
    space.trim();
}

void LmiHandle::settle() {
    if (listing) throw LibraryError{LMI_BUSY};
    try {
        if (isEntryOpen()) closeEntry();
        // Trims what is left when an earlier commit failed after its old blocks had been released.
        space.trim();
    } catch (const LibraryError&) {
        // A commit that threw did not get to its trim. Were the request kept, a later trim could
        // cut off the trailer restored below.
        space.forgetTrim();
        file.restoreTrailer();
        throw;
    }
    file.restoreTrailer();
}

const LmiEntryRecord& LmiHandle::describe(const std::string& name) {
    // While an entry is open its own record answers, since the directory holds only the empty one
    // during a write.
    if (listing || (isEntryOpen() && !equalsNoCase(name, entry.name))) throw LibraryError{LMI_BUSY};
    if (isEntryOpen()) return entry;
    std::optional<LmiEntryRecord> found = directory.find(name);
    if (!found) throw LibraryError{LMI_NOT_FOUND};
    return entry = std::move(*found);
}

std::string LmiHandle::commentOf(const LmiEntryRecord& record) try {
    // A chain of its own, so the position of an open reader does not move.
    return ChainReader{file, record.firstBlock, record.length}.read(std::min(record.commentLength, longestComment));
} catch (const LibraryError&) {
    return "";
}

std::map<std::string, char> LmiHandle::checkOutStates() try {
    const LmiHeader& header = file.header();
    const std::string list = ChainReader{file, header.checkOutFirst, header.checkOutLength}.read(header.checkOutLength);
    std::map<std::string, char> states;
    for (ByteReader records{list}; records.remaining() > 0;) {
        records.text();
        const std::string name{records.text()};
        records.text();
        const auto status = static_cast<char>(records.u8());
        // If a name is listed twice, its first status stays.
        if (records.ok()) states.try_emplace(name, status);
    }
    return states;
} catch (const LibraryError&) {
    return {};
}
