// Buffered sequential reading and writing: one algorithm for files and for streams.
#include <zentable/files.h>

#include <objidl.h>

#include <algorithm>
#include <cstring>

#include "support/os/file.h"

using namespace support;

namespace {

constexpr uint32_t defaultBufferSize = 16284;

// A negative answer becomes 0, which readBuffered takes for the end of the file.
uint32_t fetch(const OsFile& file) { return std::max(readFrom(file.handle, file.buffer, file.size), 0); }

uint32_t fetch(const OsStgFile& file) {
    ULONG done = 0;
    file.stream->Read(file.buffer, file.size, &done);
    return done;
}

// When writing, position is the number of bytes that wait at the front of the buffer.
bool store(const OsFile& file) { return writeAll(file.handle, file.buffer, file.position); }

bool store(const OsStgFile& file) {
    ULONG done = 0;
    file.stream->Write(file.buffer, file.position, &done);
    return done == file.position;
}

// When reading, position is the next byte to hand out and count is how many are left. With a
// buffer of 100, a request for 250 takes 100, 100 and 50, and keeps 50 for the next call. An
// answer below count means that no more bytes came.
template <class Buffered>
uint32_t readBuffered(Buffered& file, char* destination, uint32_t count) {
    uint32_t delivered = 0;
    while (delivered < count) {
        if (file.count == 0) {
            file.position = 0;
            file.count = fetch(file);
            if (file.count == 0) break;
        }
        const uint32_t piece = std::min(count - delivered, file.count);
        std::memcpy(destination + delivered, file.buffer + file.position, piece);
        file.position += piece;
        file.count -= piece;
        delivered += piece;
    }
    return delivered;
}

template <class Buffered>
bool flushBuffered(Buffered& file) {
    // Leaves count alone too, so a closed file, with both at 0, gains no room.
    if (file.position == 0) return true;
    if (!store(file)) return false;
    // Reached after a successful store; until then the bytes still count as waiting.
    file.position = 0;
    file.count = file.size;
    return true;
}

// When writing, count is the free room. Null data means flush, answered with 1 or 0. Otherwise the
// answer is count, or 0 on failure even if some bytes were already taken.
template <class Buffered>
uint32_t writeBuffered(Buffered& file, const char* data, uint32_t count) {
    if (!data) return flushBuffered(file);
    for (uint32_t taken = 0; taken < count;) {
        // A closed file has no room even after a flush.
        if (file.count == 0 && (!flushBuffered(file) || file.count == 0)) return 0;
        // With 10 bytes of room in a buffer of 100, a write of 30 copies 10, flushes, then copies
        // 20. A buffer that is just full waits for the next write or flush.
        const uint32_t piece = std::min(count - taken, file.count);
        std::memcpy(file.buffer + file.position, data + taken, piece);
        file.position += piece;
        file.count -= piece;
        taken += piece;
    }
    return count;
}

bool openBuffered(QxstgHeap* heap, uint32_t pool, OsFile& file, const char* path, uint32_t bufferSize, bool reading) {
    // Cleared first, so that after a failed open osFileClose finds neither handle nor buffer.
    file = {};
    const OsFileHandle handle = osOpenFileEx(path, &file.info, reading ? OF_READ : OF_CREATE);
    if (handle == noFile) return false;
    file.heap = heap;
    file.pool = pool;
    file.handle = handle;
    file.size = bufferSize ? bufferSize : defaultBufferSize;
    file.buffer = static_cast<char*>(qxstg_alloc(heap, file.size, pool));
    // No bytes to hand out makes the first read fetch; a new file starts with the whole buffer as
    // room.
    file.count = reading ? 0 : file.size;
    file.reading = reading;
    return true;
}

}  // namespace

int32_t ZTAPI osFileOpenRead(QxstgHeap* heap, uint32_t pool, OsFile* file, const char* path, uint32_t bufferSize) {
    return openBuffered(heap, pool, *file, path, bufferSize, true);
}

int32_t ZTAPI osFileOpenNew(QxstgHeap* heap, uint32_t pool, OsFile* file, const char* path, uint32_t bufferSize) {
    return openBuffered(heap, pool, *file, path, bufferSize, false);
}

uint32_t ZTAPI osFileRead(OsFile* file, void* destination, uint32_t count) {
    return file->reading ? readBuffered(*file, static_cast<char*>(destination), count) : 0;
}

uint32_t ZTAPI osFileWrite(OsFile* file, const void* data, uint32_t count) {
    return file->reading ? 0 : writeBuffered(*file, static_cast<const char*>(data), count);
}

uint32_t ZTAPI osFileSize(OsFile* file) { return file->reading ? sizeOfFile(file->handle) : 0; }

// Without flush, waiting bytes are dropped. The answer is the flush argument, or 0 when flushing
// failed, so 0 also comes back when none was asked for.
int32_t ZTAPI osFileClose(OsFile* file, int32_t flush) {
    if (flush && !file->reading && !flushBuffered(*file)) flush = 0;
    if (file->handle) _lclose(file->handle);
    if (file->buffer) qxstg_free(file->heap, file->buffer);
    file->handle = 0;
    file->buffer = nullptr;
    file->count = file->position = 0;
    return flush;
}

// No direction is checked for streams. position and count mean different things to reading and
// writing, so the two must not be mixed on one buffer.
uint32_t ZTAPI osStgFileRead(OsStgFile* file, void* destination, uint32_t count) {
    return readBuffered(*file, static_cast<char*>(destination), count);
}

uint32_t ZTAPI osStgFileWrite(OsStgFile* file, const void* data, uint32_t count) {
    return writeBuffered(*file, static_cast<const char*>(data), count);
}
