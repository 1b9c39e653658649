/*
 * Opens and creates compound files, their storages and their streams, and moves whole streams to
 * and from strings. A failed open gives an empty pointer, which the openers and the whole-stream
 * helpers accept as a parent and answer with an empty result. That lets callers chain calls and
 * test once at the end. Stream contents pass through one reader and one writer, which treat a
 * failed call as failure of the whole transfer.
 */
#include "zentable/persistence/compound_file.h"

#include "ole/com.h"
#include "zentable/persistence/compound_file_check.h"

namespace zentable {
namespace {

// Characters are widened one by one without a code page, which suits ASCII element names.
std::wstring ztWidenName(std::string_view name) { return {name.begin(), name.end()}; }

// OLE demands exclusive sharing for elements inside a storage, even for reading; only the file
// itself can be opened with a looser mode.
DWORD elementMode(Access access) { return access == Access::Read ? STGM_SHARE_EXCLUSIVE | STGM_READ : ole::openMode; }

// What a failed call has left in its out-parameter is no reference.
template <class Element>
Element checked(HRESULT result, Element& element) {
    if (FAILED(result)) element.release();
    return std::move(element);
}

}  // namespace

Storage openCompoundFile(const wchar_t* path, Access access) {
    Storage file;
    // A null path must stop here, since StgCreateDocfile would take it as a request for a
    // temporary file.
    if (!path || !*path) return file;
    if (access == Access::Create) return checked(StgCreateDocfile(path, ole::createMode, 0, file.put()), file);
    if (!isSoundCompoundFile(path)) return file;
    const DWORD mode = access == Access::Read ? STGM_SHARE_DENY_WRITE | STGM_READ : ole::openMode;
    return checked(StgOpenStorage(path, nullptr, mode, nullptr, 0, file.put()), file);
}

Storage openStorage(IStorage* parent, std::string_view name, Access access) {
    Storage storage;
    if (!parent) return storage;
    const std::wstring wide = ztWidenName(name);
    return checked(access == Access::Create
                       ? parent->CreateStorage(wide.c_str(), ole::createMode, 0, 0, storage.put())
                       : parent->OpenStorage(wide.c_str(), nullptr, elementMode(access), nullptr, 0, storage.put()),
                   storage);
}

Stream openStream(IStorage* parent, std::string_view name, Access access) {
    Stream stream;
    if (!parent) return stream;
    const std::wstring wide = ztWidenName(name);
    return checked(access == Access::Create
                       ? parent->CreateStream(wide.c_str(), ole::createMode, 0, 0, stream.put())
                       : parent->OpenStream(wide.c_str(), nullptr, elementMode(access), 0, stream.put()),
                   stream);
}

bool writeBytes(IStream& stream, std::string_view bytes) {
    ULONG written = 0;
    // A short write counts as a failure even when the call itself succeeds.
    return bytes.empty() || (SUCCEEDED(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written)) &&
                             written == bytes.size());
}

// Piece by piece: the size that a damaged file claims for a stream is not trusted with memory.
std::optional<std::string> readRest(IStream& stream) {
    std::string bytes;
    // Pieces double from 64,000 to 8,192,000 bytes and then stay at 8,388,608.
    for (ULONG piece = 64'000;; piece = std::min<ULONG>(2 * piece, 8 << 20)) {
        const size_t before = bytes.size();
        bytes.resize(before + piece);
        ULONG count = 0;
        if (FAILED(stream.Read(bytes.data() + before, piece, &count))) return std::nullopt;
        bytes.resize(before + count);
        // Only a short piece marks the end, so a stream of exactly 64,000 bytes takes a second
        // read that returns nothing.
        if (count < piece) return bytes;
    }
}

Stream openStreamToRewrite(IStorage* parent, std::string_view name) {
    // An existing stream keeps its old bytes: 60 written over 100 leave 40 behind until
    // endStreamHere cuts them off.
    Stream stream = openStream(parent, name, Access::Update);
    return stream ? std::move(stream) : openStream(parent, name, Access::Create);
}

bool endStreamHere(IStream& stream) {
    // Seeking by zero from the current place only reports the position.
    ULARGE_INTEGER position{};
    return SUCCEEDED(stream.Seek({}, STREAM_SEEK_CUR, &position)) && SUCCEEDED(stream.SetSize(position));
}

bool writeStream(IStorage* parent, std::string_view name, std::string_view bytes) {
    const Stream stream = openStream(parent, name, Access::Create);
    return stream && writeBytes(*stream, bytes);
}

std::optional<std::string> readStream(IStorage* parent, std::string_view name) {
    const Stream stream = openStream(parent, name, Access::Read);
    return stream ? readRest(*stream) : std::nullopt;
}

std::wstring widePath(const std::string& path) {
    std::wstring wide(path.size(), L'\0');
    const int size = static_cast<int>(path.size());
    // A byte gives at most one wide character, so the buffer suffices, and double-byte characters
    // leave it shorter. A failed conversion returns 0 and so an empty path, which openCompoundFile
    // turns down.
    wide.resize(MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, path.data(), size, wide.data(), size));
    return wide;
}

}  // namespace zentable
