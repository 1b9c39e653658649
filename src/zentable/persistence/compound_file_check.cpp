/*
 * Reads the file with plain file calls and proves that a walk over its structures ends.
 * `isSoundCompoundFile` opens it and hands it to a `Check`, whose `run` goes through fixed steps,
 * each of which relies on what the earlier ones stored: the header gives the sector size and where
 * the tables begin, the allocation table lets chains be followed, the directory gives the entries,
 * and the root entry bounds the mini stream before the tree is walked. Sectors are marked as taken
 * in tables that outlast the single step, so a second use fails whichever step meets it. The first
 * failure ends the run.
 */
#include "zentable/persistence/compound_file_check.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "support/os/owners.h"
#include "support/storage/bytes.h"

namespace zentable {
namespace {

constexpr std::string_view signature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr size_t headerSize = 512;
constexpr size_t headerFatSlots = 109;
constexpr size_t entrySize = 128;
constexpr uint32_t endOfChain = 0xFFFFFFFE;
constexpr uint32_t noEntry = 0xFFFFFFFF;
constexpr uint32_t miniSectorSize = 64;
constexpr uint32_t miniStreamCutoff = 4096;

enum class EntryType : uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

struct Entry {
    EntryType type = EntryType::Unused;
    uint16_t nameBytes = 0;
    uint32_t left = noEntry;
    uint32_t right = noEntry;
    uint32_t child = noEntry;
    uint32_t start = endOfChain;
    uint64_t size = 0;
};

// A sector table and which of its sectors a chain has already taken.
struct Table {
    // Slot n holds the number of the sector after n. It is filled by whole table sectors, so its
    // length can differ from `sectors` either way, and `chain` has to test both bounds.
    std::vector<uint32_t> next;
    std::vector<bool> taken;
    uint32_t sectors = 0;  // that exist
};

class Check {
public:
    // The handle is borrowed and must stay open during `run`. A `Check` serves one run, because
    // `fat.next`, `mini.next` and `entries` are only appended to.
    explicit Check(HANDLE file) : file{file} {}

    bool run() {
        LARGE_INTEGER size{};
        if (!GetFileSizeEx(file, &size)) return false;
        fileSize = static_cast<uint64_t>(size.QuadPart);
        const std::optional<std::string> header = read(0, headerSize);
        return header && readHeader(*header) && readFat(*header) && readDirectory() && readMiniFat() && walkTree();
    }

private:
    std::optional<std::string> read(uint64_t offset, size_t count) const {
        // The sum cannot wrap: the largest offset comes from a 32-bit sector number shifted by 12,
        // which is far below 64 bits.
        if (offset + count > fileSize) return std::nullopt;
        LARGE_INTEGER at{};
        at.QuadPart = static_cast<LONGLONG>(offset);
        std::string bytes(count, '\0');
        DWORD got = 0;
        const bool done = SetFilePointerEx(file, at, nullptr, FILE_BEGIN) &&
                          ReadFile(file, bytes.data(), static_cast<DWORD>(count), &got, nullptr) && got == count;
        return done ? std::optional{std::move(bytes)} : std::nullopt;
    }
    std::optional<std::string> sector(uint32_t number) const {
        // The header fills a sector's worth of space, so sector 0 begins at 512 for a shift of 9
        // and at 4096 for a shift of 12. Widening before the addition keeps number 0xFFFFFFFF from
        // wrapping round to the header.
        return read((uint64_t{number} + 1) << shift, sectorSize);
    }

    bool readHeader(const std::string& header) {
        support::ByteReader reader{header};
        if (reader.bytes(signature.size()) != signature) return false;
        reader.seek(26);
        const uint16_t major = reader.u16();
        const uint16_t byteOrder = reader.u16();
        shift = reader.u16();
        const uint16_t miniShift = reader.u16();
        // From here on `shift` is 9 or 12, so the shifts and divisions below have sensible
        // operands. A mini shift of 6 is the 64 bytes of `miniSectorSize`, which is not read from
        // the file.
        if (byteOrder != 0xFFFE || miniShift != 6 || !((major == 3 && shift == 9) || (major == 4 && shift == 12))) {
            return false;
        }
        sectorSize = uint32_t{1} << shift;
        reader.seek(44);
        fatSectors = reader.u32();
        firstDirectorySector = reader.u32();
        reader.skip(4);
        const uint32_t cutoff = reader.u32();
        firstMiniFatSector = reader.u32();
        reader.skip(4);
        firstDifatSector = reader.u32();
        difatSectors = reader.u32();
        // Counts the sectors behind the header, a partial last one included: with 512-byte
        // sectors, 2048 bytes give 2047 / 512 = 3, and 2049 bytes give 4. Reading a partial sector
        // still fails in `read`.
        fat.sectors = fileSize > sectorSize ? static_cast<uint32_t>((fileSize - 1) / sectorSize) : 0;
        fat.taken.assign(fat.sectors, false);
        // Both counts come from the file. Holding them to the number of sectors bounds the loops
        // and the memory reserved in `readFat`.
        return reader.ok() && cutoff == miniStreamCutoff && fatSectors <= fat.sectors && difatSectors <= fat.sectors;
    }

    // The sectors of a chain, each taken once in the whole file: none when the chain leaves the table or the file, or
    // meets a sector that a chain has taken before.
    static std::optional<std::vector<uint32_t>> chain(Table& table, uint32_t start) {
        std::vector<uint32_t> sectors;
        // The marks make this end after at most `sectors` steps: a chain 5, 6, 5 fails when it
        // meets 5 again. Special marks other than `endOfChain` fail as numbers out of range. A
        // start of `endOfChain` gives an empty list, which is no failure; a caller that needs
        // sectors tests for that itself.
        for (uint32_t at = start; at != endOfChain; at = table.next[at]) {
            if (at >= table.sectors || at >= table.next.size() || table.taken[at]) return std::nullopt;
            table.taken[at] = true;
            sectors.push_back(at);
        }
        return sectors;
    }

    // For the sectors that hold the allocation table and its lists, which no chain leads through.
    // They share the marks with the chains, so a stream that runs into the table is refused later.
    bool take(uint32_t number) {
        if (number >= fat.sectors || fat.taken[number]) return false;
        fat.taken[number] = true;
        return true;
    }

    // The allocation table lies in the sectors that the header lists, and then in a chain of further lists.
    bool readFat(const std::string& header) {
        std::vector<uint32_t> fatList;
        support::ByteReader slots{std::string_view{header}.substr(76, 4 * headerFatSlots)};
        for (size_t slot = 0; slot < headerFatSlots && fatList.size() < fatSectors; ++slot)
            fatList.push_back(slots.u32());
        // The last slot of a list sector is the number of the next list. A 512-byte sector so
        // holds 127 table sectors, and the link lies at byte 508.
        const uint32_t perList = sectorSize / 4 - 1;
        uint32_t list = firstDifatSector;
        for (uint32_t count = 0; count < difatSectors && fatList.size() < fatSectors; ++count) {
            // Taking the sector before reading it stops lists that link back to one another.
            const std::optional<std::string> bytes = take(list) ? sector(list) : std::nullopt;
            if (!bytes) return false;
            support::ByteReader entries{*bytes};
            for (uint32_t index = 0; index < perList && fatList.size() < fatSectors; ++index) {
                fatList.push_back(entries.u32());
            }
            entries.seek(4 * perList);
            list = entries.u32();
        }
        if (fatList.size() < fatSectors) return false;
        fat.next.reserve(size_t{fatSectors} * (sectorSize / 4));
        for (const uint32_t number : fatList) {
            const std::optional<std::string> bytes = take(number) ? sector(number) : std::nullopt;
            if (!bytes) return false;
            support::ByteReader entries{*bytes};
            for (uint32_t index = 0; index < sectorSize / 4; ++index) fat.next.push_back(entries.u32());
        }
        return true;
    }

    bool readDirectory() {
        const std::optional<std::vector<uint32_t>> sectors = chain(fat, firstDirectorySector);
        // An empty chain must fail here, since `entries.front()` is used from now on. One sector
        // is enough, as even 512 bytes hold four entries.
        if (!sectors || sectors->empty()) return false;
        for (const uint32_t number : *sectors) {
            const std::optional<std::string> bytes = sector(number);
            if (!bytes) return false;
            for (size_t at = 0; at + entrySize <= bytes->size(); at += entrySize) {
                support::ByteReader reader{std::string_view{*bytes}.substr(at, entrySize)};
                Entry& entry = entries.emplace_back();
                reader.seek(64);
                entry.nameBytes = reader.u16();
                // An unknown number is kept as it is; `walkTree` refuses it if the tree reaches
                // the entry. Entries out of reach are not judged.
                entry.type = static_cast<EntryType>(reader.u8());
                reader.skip(1);
                entry.left = reader.u32();
                entry.right = reader.u32();
                entry.child = reader.u32();
                reader.seek(116);
                entry.start = reader.u32();
                entry.size = reader.read<uint64_t>();
                // Writers of the first version leave the high half of a size as they find it.
                if (shift == 9) entry.size &= 0xFFFFFFFF;
            }
        }
        return entries.front().type == EntryType::Root;
    }

    // The mini table chains the small sectors of the mini stream, which the root entry holds.
    bool readMiniFat() {
        // A file without small streams has an empty chain here, and that is accepted.
        const std::optional<std::vector<uint32_t>> tableSectors = chain(fat, firstMiniFatSector);
        if (!tableSectors) return false;
        for (const uint32_t number : *tableSectors) {
            const std::optional<std::string> bytes = sector(number);
            if (!bytes) return false;
            support::ByteReader reader{*bytes};
            for (uint32_t index = 0; index < sectorSize / 4; ++index) mini.next.push_back(reader.u32());
        }
        const Entry& root = entries.front();
        const std::optional<std::vector<uint32_t>> stream =
            root.size ? chain(fat, root.start) : std::vector<uint32_t>{};
        if (!stream) return false;
        // The smaller of what the chain can hold and what the root claims counts: two sectors of
        // 512 and a root size of 1000 give 1000 / 64 = 15 whole small sectors.
        mini.sectors = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{stream->size()} * sectorSize, root.size) /
                                             miniSectorSize);
        mini.taken.assign(mini.sectors, false);
        return true;
    }

    // Every entry that the tree reaches is reached once, and each stream's chain is sound.
    bool walkTree() {
        std::vector<bool> reached(entries.size(), false);
        // Marked beforehand, so that a link back to the root fails like any other repeated entry.
        reached[0] = true;
        // A list of waiting entries instead of recursion keeps a very deep tree from using up the
        // call stack.
        std::vector<uint32_t> waiting{entries.front().child};
        while (!waiting.empty()) {
            const uint32_t index = waiting.back();
            waiting.pop_back();
            if (index == noEntry) continue;
            if (index >= entries.size() || reached[index]) return false;
            reached[index] = true;
            const Entry& entry = entries[index];
            if (entry.nameBytes > 64 || entry.nameBytes % 2 != 0) return false;
            // Only a storage's child is followed. A stream of 4095 bytes is looked up in the mini
            // table, one of 4096 in the main table, and the start of an empty stream is ignored.
            if (entry.type == EntryType::Storage) {
                waiting.push_back(entry.child);
            } else if (entry.type != EntryType::Stream ||
                       (entry.size > 0 && !chain(entry.size < miniStreamCutoff ? mini : fat, entry.start))) {
                return false;
            }
            waiting.push_back(entry.left);
            waiting.push_back(entry.right);
        }
        return true;
    }

    HANDLE file;
    uint64_t fileSize = 0;
    uint16_t shift = 9;
    uint32_t sectorSize = 512;
    uint32_t fatSectors = 0;
    uint32_t firstDirectorySector = endOfChain;
    uint32_t firstMiniFatSector = endOfChain;
    uint32_t firstDifatSector = endOfChain;
    uint32_t difatSectors = 0;
    Table fat;
    Table mini;
    std::vector<Entry> entries;
};

}  // namespace

bool isSoundCompoundFile(const wchar_t* path) {
    // Sharing for writing lets the check open a file that is already open elsewhere for update.
    const support::KernelHandle file{CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    return file && Check{file}.run();
}

}  // namespace zentable
