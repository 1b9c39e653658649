#include "support/library/data_chain.h"

namespace support {
namespace {

constexpr std::string_view tag = "DAT*";
constexpr uint32_t payloadSize = 502;

void writeBlock(ByteWriter& out, uint32_t next, std::string_view payload) {
    out.bytes(tag);
    out.u32(next);
    out.u16(static_cast<uint16_t>(payload.size()));
    out.text(payload, payloadSize);
}

}  // namespace

ChainReader::ChainReader(LibraryFile& file, uint32_t first, uint32_t length, uint32_t readAhead)
    : file{file}, next{first}, unloaded{length}, readAhead{readAhead} {}

void ChainReader::nextBlock() {
    file.linkedBlock(next);
    ByteReader block = file.readRecord(next, libraryBlockSize, tag, readAhead);
    const uint32_t following = block.u32();
    const uint16_t used = block.u16();
    requireSound(used <= payloadSize && used <= unloaded && (used < unloaded || following == 0));
    requireSound(visited.insert(next).second);
    payload = block.bytes(used);
    consumed = 0;
    unloaded -= used;
    next = following;
}

uint32_t ChainReader::read(char* buffer, uint32_t count) {
    uint32_t delivered = 0;
    while (delivered < count && (consumed < payload.size() || unloaded > 0)) {
        if (consumed == payload.size()) nextBlock();
        const size_t copied = payload.copy(buffer + delivered, count - delivered, consumed);
        consumed += copied;
        delivered += static_cast<uint32_t>(copied);
    }
    return delivered;
}

// Piece by piece: a count from the file is not trusted with memory.
std::string ChainReader::read(uint32_t count) {
    std::string bytes;
    char piece[8 * payloadSize];
    while (const uint32_t got = read(piece, std::min<uint32_t>(sizeof piece, count - bytes.size())))
        bytes.append(piece, got);
    return bytes;
}

std::vector<uint32_t> ChainReader::blocks() {
    while (unloaded > 0) nextBlock();
    return {visited.begin(), visited.end()};
}

ChainWriter::ChainWriter(LibraryFile& file, FreeSpace& space, uint32_t batchBlocks)
    : file{file}, space{space}, batchBytes{batchBlocks * payloadSize} {}

void ChainWriter::append(std::string_view bytes) {
    if (bytes.size() > INT32_MAX - total) throw LibraryError{LMI_DISK_FULL};
    while (!bytes.empty()) {
        if (waiting.size() == batchBytes) flush();
        const std::string_view piece = bytes.substr(0, batchBytes - waiting.size());
        waiting += piece;
        total += static_cast<uint32_t>(piece.size());
        bytes.remove_prefix(piece.size());
    }
}

void ChainWriter::flush() {
    if (waiting.empty()) return;
    const auto count = static_cast<uint32_t>((waiting.size() + payloadSize - 1) / payloadSize);
    const std::vector<uint32_t> offsets = space.take(count, FreeSpace::Placement::Anywhere);
    const uint32_t previous = written.empty() ? 0 : written.back();
    written.insert(written.end(), offsets.begin(), offsets.end());

    // Blocks that follow each other in the file go in one write.
    ByteWriter run;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t following = i + 1 < count ? offsets[i + 1] : 0;
        writeBlock(run, following, std::string_view{waiting}.substr(i * payloadSize, payloadSize));
        if (following == offsets[i] + libraryBlockSize) continue;
        file.write(offsets[i] + libraryBlockSize - static_cast<uint32_t>(run.size()), run.data());
        run.clear();
    }
    if (previous != 0) {
        writeBlock(run, offsets.front(), lastPayload);
        file.write(previous, run.data());
    }
    lastPayload = waiting.substr((count - 1) * payloadSize);
    waiting.clear();
}

}  // namespace support
