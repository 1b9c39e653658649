/*
 * Saves a table list as a row of binary records and reads it back as long as it is young enough. A
 * write leaves the time and the kind of list in the transaction, and a read relies on both before
 * it opens the file. The file holds one list at a time, so a write first clears the flags of both
 * kinds and then sets its own. When a read returns null, the old list still belongs to the caller,
 * who has to get the tables another way.
 */
#include "db/dbi/table_cache.h"

#include "db/dbi/blocks.h"
#include "support/os/file.h"
#include "support/os/replaced_file.h"
#include "support/storage/bytes.h"

#include <zentable/files.h>

namespace db {
namespace {

// A record is nine 32-bit numbers (its length first, the sizes of its texts last), three texts and a pad byte.
constexpr size_t recordOverhead = 9 * sizeof(uint32_t) + 1;
// Writer and reader share this limit: a longer record is not written, and one that claims to be
// longer is taken as damaged.
constexpr size_t longestRecord = 2746;
// The other flags are masked out both on writing and on reading, so they do not survive the file.
constexpr uint32_t storedFlags = DbiTableView | DbiTableSystem | DbiTableHasPrimaryKey | DbiTableCallerFlag;

// Milliseconds are rounded to the nearest second: 1499 gives 1 and 1500 gives 2. The sum is made
// in 64 bits so that adding 500 cannot wrap. The tick count itself starts again at zero after
// about 49.7 days.
uint32_t upTimeInSeconds() { return static_cast<uint32_t>((uint64_t{GetTickCount()} + 500) / 1000); }

void forgetCachedList(DbiTransaction& transaction) {
    transaction.describeFlags &= ~(DbiDescribeUserTablesCached | DbiDescribeSystemTablesCached);
}

// An empty text takes no room at all.
std::string storedText(const char* text) { return text && *text ? std::string{text} + '\0' : ""; }

void writeTable(support::ByteWriter& out, const DbiCatalogTable& table) {
    // The name keeps its terminator even when it is empty, so its stored size is at least 1. The
    // reader counts on that.
    const std::string texts[] = {storedText(table.owner), storedText(table.cachedText), std::string{table.name} + '\0'};
    // Owner "dbo", no cached text and name "orders" make 37 + 4 + 0 + 7 = 48 bytes.
    const size_t length = recordOverhead + texts[0].size() + texts[1].size() + texts[2].size();
    // The length is tested before the first byte goes out, so a table that is left out leaves no
    // partial record behind.
    if (length > longestRecord) return;

    out.u32(static_cast<uint32_t>(length));
    out.u32(table.callerValue1);
    out.u32(table.callerValue2);
    out.u32(table.columnCount);
    out.u32(table.indexCount);
    out.u32(table.flags & storedFlags);
    for (const std::string& text : texts) out.u32(static_cast<uint32_t>(text.size()));
    for (const std::string& text : texts) out.bytes(text);
    out.u8(0);
}

// The size counts the terminator, so "dbo" must come with size 4. Size 0 means that no text was
// stored, and nothing is consumed.
std::string_view readText(support::ByteReader& in, uint32_t size) {
    if (size == 0) return {};
    const std::string_view text = in.text();
    if (text.size() + 1 != size) in.fail();
    return text;
}

// A record that does not hold together fails the reader.
DbiCatalogTable* readTable(support::ByteReader& in, QxstgHeap* heap) {
    const size_t start = in.position();
    const uint32_t length = in.u32();
    auto* table = newRecord<DbiCatalogTable>(heap);
    table->callerValue1 = in.u32();
    table->callerValue2 = in.u32();
    table->columnCount = in.u32();
    table->indexCount = in.u32();
    table->flags = in.u32() & storedFlags;
    const uint32_t ownerSize = in.u32();
    const uint32_t textSize = in.u32();
    const uint32_t nameSize = in.u32();
    table->owner = newText(heap, readText(in, ownerSize));
    if (textSize != 0) table->cachedText = newText(heap, readText(in, textSize));
    copyText(table->name, readText(in, nameSize));
    in.skip(1);
    // The length covers the whole record, including itself and the pad byte, so it must equal the
    // distance read. The table is returned even after a failure, so that the list holds it and
    // readTables() can free it.
    if (nameSize == 0 || length > longestRecord || in.position() - start != length) in.fail();
    return table;
}

ShList* readTables(support::ByteReader in, QxstgHeap* heap) {
    ShList* tables = shlist_new(heap, 0);
    // The loop runs at least once, so an empty file is treated as a damaged record and not as an
    // empty list.
    do shlist_insert(tables, readTable(in, heap));
    while (in.remaining() > 0);
    if (in.ok()) return tables;

    // One bad record discards the whole list, along with the tables that were read correctly
    // before it.
    for (DbiCatalogTable* table : ListItems<DbiCatalogTable>{tables}) freeBlocks(heap, table->cachedText);
    DBI_DeleteDir(heap, tables);
    return nullptr;
}

}  // namespace

ShList* DBI_TableCacheRead(DbiTransaction& transaction, TableList kind, ShList* oldList) {
    const uint32_t now = upTimeInSeconds();
    // A time before that of the write means that the tick count has started again, and the age of
    // the file can no longer be told. The last test refuses a file that holds the other kind of
    // list.
    if (transaction.tableCacheLife == 0 || orEmpty(transaction.tableCacheFile).empty() ||
        now < transaction.tableCacheTime || !(transaction.describeFlags & static_cast<uint8_t>(kind)))
        return nullptr;
    // With a life of 60 and a write at second 100, the list is still read at 159 and has expired
    // at 160.
    if (now - transaction.tableCacheTime >= transaction.tableCacheLife) {
        forgetCachedList(transaction);
        return nullptr;
    }

    const std::optional<std::string> bytes = support::readWholeFile(transaction.tableCacheFile);
    ShList* tables = bytes ? readTables(support::ByteReader{*bytes}, transaction.heap) : nullptr;
    // The old list is freed only after the new one has been read in full, so a failure leaves it
    // untouched.
    if (tables) DBI_DeleteDir(transaction.heap, oldList);
    return tables;
}

void DBI_TableCacheWrite(DbiTransaction& transaction, TableList kind, ShList* tables) {
    if (orEmpty(transaction.tableCacheFile).empty()) return;
    support::ByteWriter out;
    // The records are collected in memory first, so the file is written in one call.
    for (const DbiCatalogTable* table : ListItems<DbiCatalogTable>{tables}) writeTable(out, *table);

    // The list is written beside the old one and takes its place whole, so that a connection sharing the file reads
    // one list or the other, never a list cut short by a full disk.
    support::ReplacedFile<char> replaced{transaction.tableCacheFile};
    OsFile file{};
    // Returning here leaves the time and flags as they were, and they still describe the earlier
    // file.
    if (!replaced || !osFileOpenNew(transaction.heap, 0, &file, replaced.temporary(), 0)) return;
    transaction.tableCacheTime = upTimeInSeconds();
    forgetCachedList(transaction);

    const auto size = static_cast<uint32_t>(out.size());
    const bool written = size == 0 || osFileWrite(&file, out.data().data(), size) == size;
    // The file is closed after a failed write too, and only a successful close lets the new file
    // take the old one's place.
    const bool closed = osFileClose(&file, written) != 0;
    if (closed && replaced.replace()) {
        // An empty list sets no flag, so the next read returns null and the tables are asked for
        // again.
        if (size != 0) transaction.describeFlags |= static_cast<uint8_t>(kind);
    } else if (size != 0) {
        // A life of 0 makes DBI_TableCacheRead() return null from now on.
        transaction.tableCacheLife = 0;
    }
}

// Removes the file and then forgets its path. Without a path, reads and writes do nothing, and a
// second call returns at once.
void DBI_TableCacheDelete(DbiTransaction& transaction) {
    if (!transaction.tableCacheFile) return;
    DeleteFileA(transaction.tableCacheFile);
    freeBlocks(transaction.heap, transaction.tableCacheFile);
    transaction.tableCacheFile = nullptr;
}

}  // namespace db
