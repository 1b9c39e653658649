#include "zentable/model/disk_store.h"

#include "zentable/model/value_codec.h"

namespace zentable {
namespace {

constexpr std::string_view magic = "ZTTM";
constexpr size_t appendBatch = 32 * 1024;
constexpr uint32_t readAhead = 4096;
constexpr size_t textIndex = ValueView{std::string_view{}}.index();

support::KernelHandle createValueFile() {
    char folder[MAX_PATH + 1], path[MAX_PATH];
    if (!GetTempPathA(sizeof folder, folder) || !GetTempFileNameA(folder, "QXZT", 0, path)) return {};
    support::KernelHandle file{
        CreateFileA(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_RANDOM_ACCESS, nullptr)};
    if (!file) DeleteFileA(path);
    return file;
}

OVERLAPPED positionAt(uint32_t offset) {
    OVERLAPPED position{};
    position.Offset = offset;
    return position;
}

}  // namespace

ZtDiskStore::ZtDiskStore(const InstanceStorage& storage) : storage{storage}, file{createValueFile()} {
    if (file) truncate();
}

std::optional<ZtItem> ZtDiskStore::write(const ValueView& value) {
    if (appended.size() >= appendBatch && !flush()) return std::nullopt;
    const auto* text = std::get_if<std::string_view>(&value);
    const uint64_t offset = uint64_t{fileSize} + appended.size();
    if (offset + sizeof(SHDEC) + (text ? text->size() : 0) > UINT32_MAX) return std::nullopt;

    if (text) {
        appended.u32(static_cast<uint32_t>(text->size()));
        appended.bytes(*text);
    } else {
        writeFixedValue(appended, value);
    }
    return ZtItem::onDisk(static_cast<uint32_t>(offset), value.index());
}

ZtItem ZtDiskStore::read(const ZtItem& onDisk) {
    const uint32_t offset = onDisk.diskOffset();
    support::ByteReader record{bytesAt(offset, sizeof(SHDEC))};
    ValueView value;
    if (onDisk.diskValueIndex() == textIndex) {
        const uint32_t length = record.u32();
        if (record.ok()) record = support::ByteReader{bytesAt(offset + sizeof length, length)};
        value = record.bytes(length);
    } else {
        value = readFixedValue(record, onDisk.diskValueIndex());
    }
    return record.ok() ? ZtItem{storage, value} : ZtItem{ZtItem::Kind::Unreadable};
}

void ZtDiskStore::truncate() {
    SetFilePointer(file, 0, nullptr, FILE_BEGIN);
    SetEndOfFile(file);
    fileSize = 0;
    window.clear();
    appended.clear();
    appended.bytes(magic);
    flush();
}

bool ZtDiskStore::flush() {
    OVERLAPPED position = positionAt(fileSize);
    const auto size = static_cast<DWORD>(appended.size());
    DWORD written = 0;
    if (!WriteFile(file, appended.data().data(), size, &written, &position) || written != size) return false;
    fileSize += size;
    appended.clear();
    return true;
}

// At least `count` bytes, unless the values end before that or the file fails. No record is split by a flush.
std::string_view ZtDiskStore::bytesAt(uint32_t offset, uint32_t count) {
    if (offset >= fileSize) {
        return std::string_view{appended.data()}.substr(std::min<size_t>(offset - fileSize, appended.size()));
    }
    count = std::min(count, fileSize - offset);
    if (offset < windowStart || offset - windowStart + count > window.size()) {
        window.resize(std::min(std::max(count, readAhead), fileSize - offset));
        OVERLAPPED position = positionAt(windowStart = offset);
        DWORD got = 0;
        if (!ReadFile(file, window.data(), static_cast<DWORD>(window.size()), &got, &position)) got = 0;
        window.resize(got);
    }
    return std::string_view{window}.substr(offset - windowStart);
}

}  // namespace zentable
