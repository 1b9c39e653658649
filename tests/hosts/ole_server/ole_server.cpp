/*
 * Registers a COM class inside the test process and converts between an object's state text and
 * the bytes of a compound file. The constructor writes the registry keys and then offers one
 * static factory, which makes objects for the server whose pointer was stored last. Building an
 * image and reading its state back both go through the stream helpers and global memory, with the
 * public mode choosing the layout that is written.
 */
#include "ole_server/ole_server.h"

#include <algorithm>

#include "ole_server/server_parts.h"

namespace fixtures {

using namespace served;

namespace {

constexpr DWORD openMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr wchar_t controlStream[] = L"\3QXOCXSTREAM";
// Must spell the same GUID as classId below: the registry gets this text, COM registration the
// binary form.
constexpr char classIdText[] = "{5A7E0001-7E57-4A11-9C01-020304050607}";

// A static object, so the reference counts are fixed numbers and QueryInterface adds no reference.
class Factory final : public IClassFactory {
public:
    OleServer* server = nullptr;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IClassFactory ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
        return makeObject(*server)->QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }
} factory;

// The keys stay: other test programs may be using them.
void setKey(const std::string& key, const char* value) {
    // RegSetValueA creates a missing key and sets its default value; for REG_SZ it ignores the
    // length, hence 0.
    RegSetValueA(HKEY_CLASSES_ROOT, key.c_str(), REG_SZ, value, 0);
}

}  // namespace

std::string served::readAll(IStream& stream) {
    std::string bytes;
    char chunk[4096];
    // Read may report the end as success with fewer bytes, so a count of zero also ends the loop.
    for (ULONG count = 0; SUCCEEDED(stream.Read(chunk, sizeof chunk, &count)) && count > 0;) bytes.append(chunk, count);
    return bytes;
}

std::string served::readStream(IStorage& storage, const wchar_t* name) {
    ComPtr<IStream> stream;
    // A missing stream reads as empty text, which stateIn relies on.
    return SUCCEEDED(storage.OpenStream(name, nullptr, STGM_SHARE_EXCLUSIVE, 0, stream.put())) ? readAll(*stream) : "";
}

HRESULT served::writeStream(IStorage& storage, const wchar_t* name, const std::string& bytes) {
    ComPtr<IStream> stream;
    const HRESULT created = storage.CreateStream(name, STGM_CREATE | openMode, 0, 0, stream.put());
    return FAILED(created) ? created : stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
}

const CLSID OleServer::classId{0x5a7e0001, 0x7e57, 0x4a11, {0x9c, 1, 2, 3, 4, 5, 6, 7}};

OleServer::OleServer() {
    OleInitialize(nullptr);
    setKey(std::string{progId} + "\\CLSID", classIdText);
    setKey(std::string{"CLSID\\"} + classIdText + "\\ProgID", progId);
    setKey(fileExtension, progId);
    // Set before registration, since CreateInstance dereferences it.
    factory.server = this;
    CoRegisterClassObject(classId, &factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &registration_);
}

OleServer::~OleServer() {
    uninstall();
    OleUninitialize();
}

void OleServer::uninstall() {
    // Zeroing the token makes a second call harmless, as when the destructor follows an explicit
    // uninstall.
    if (registration_) CoRevokeClassObject(std::exchange(registration_, 0));
}

std::string OleServer::image(const std::string& state) const {
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put());
    StgCreateDocfileOnILockBytes(bytes.get(), STGM_CREATE | openMode, 0, storage.put());
    ComPtr<IStorage> own = storage;
    // In control mode the class id goes into this inner storage, while the state stream stays in
    // the root.
    if (mode == Mode::Control) storage->CreateStorage(L"QXOCXSTORAGE", openMode, 0, 0, own.put());
    WriteClassStg(own.get(), classId);
    writeStream(*storage, mode == Mode::Control ? controlStream : stateStream, state);
    own.reset();
    // Both storages are released before the memory is read, so that the file is complete.
    storage.reset();

    HGLOBAL memory = nullptr;
    GetHGlobalFromILockBytes(bytes.get(), &memory);
    const support::Locked file{memory};
    // Copies the bytes out, because the memory is freed along with the ILockBytes.
    return {file.get(), file.size()};
}

std::string OleServer::stateIn(const std::string& image) {
    ComPtr<ILockBytes> bytes;
    ComPtr<IStorage> storage;
    CreateILockBytesOnHGlobal(nullptr, TRUE, bytes.put());
    bytes->WriteAt({}, image.data(), static_cast<ULONG>(image.size()), nullptr);
    if (FAILED(StgOpenStorageOnILockBytes(bytes.get(), nullptr, openMode, nullptr, 0, storage.put()))) {
        return "(no compound file)";
    }
    // An image holds one of the two streams, so joining them needs no mode: "new" from a control
    // gives "new" + "".
    return readStream(*storage, controlStream) + readStream(*storage, stateStream);
}

int OleServer::calls(const std::string& start) const {
    return static_cast<int>(
        std::ranges::count_if(log, [&](const std::string& call) { return call.starts_with(start); }));
}

}  // namespace fixtures
