// Reports that hold OLE objects of the test server, loaded from report files as a host would have saved them.
#pragma once

#include <zentable/ole_objects.h>
#include <zentable/persistence.h>

#include <gmock/gmock.h>

#include <filesystem>

#include "fixtures/files.h"
#include "fixtures/report.h"
#include "ole_server/ole_server.h"
#include "support/os/owners.h"

namespace fixtures {

// Puts the length in front as four bytes in the machine's own order, the layout that saved objects
// have in a report file. Ten bytes become fourteen, starting with 0A 00 00 00 on Windows.
inline std::string withSize(const std::string& bytes) {
    const auto size = static_cast<uint32_t>(bytes.size());
    return std::string{reinterpret_cast<const char*>(&size), sizeof size} + bytes;
}

// The file must already exist as a compound file. ASSERT returns from this function only, so the
// calling test goes on after a failure.
inline void writeElement(const std::wstring& file, const std::wstring& storage, const std::wstring& stream,
                         const std::string& bytes) {
    constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
    support::ComPtr<IStorage> root, parent;
    ASSERT_HRESULT_SUCCEEDED(StgOpenStorage(file.c_str(), nullptr, mode, nullptr, 0, root.put()));
    // Opening is tried first because CreateStorage with STGM_CREATE would replace an existing
    // storage along with its other streams.
    if (FAILED(root->OpenStorage(storage.c_str(), nullptr, mode, nullptr, 0, parent.put())))
        root->CreateStorage(storage.c_str(), mode | STGM_CREATE, 0, 0, parent.put());
    support::ComPtr<IStream> out;
    parent->CreateStream(stream.c_str(), mode | STGM_CREATE, 0, 0, out.put());
    out->Write(bytes.data(), static_cast<ULONG>(bytes.size()), nullptr);
}

// Any step that fails gives "<missing>", which a comparison then shows as the actual value. At
// most 65536 bytes are read, and the result is cut to the size Read reports.
inline std::string readElement(const std::wstring& file, const std::wstring& storage, const std::wstring& stream) {
    constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READ;
    support::ComPtr<IStorage> root, parent;
    support::ComPtr<IStream> in;
    if (FAILED(StgOpenStorage(file.c_str(), nullptr, mode, nullptr, 0, root.put())) ||
        FAILED(root->OpenStorage(storage.c_str(), nullptr, mode, nullptr, 0, parent.put())) ||
        FAILED(parent->OpenStream(stream.c_str(), nullptr, mode, 0, in.put())))
        return "<missing>";
    std::string bytes(1 << 16, '\0');
    ULONG size = 0;
    in->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &size);
    return bytes.substr(0, size);
}

// Takes client coordinates and reads what is on the window now, so paint first.
inline COLORREF pixelAt(HWND window, int x, int y) {
    const HDC dc = GetDC(window);
    const COLORREF color = GetPixel(dc, x, y);
    ReleaseDC(window, dc);
    return color;
}

// What the server was sent, up to the terminating zero.
inline std::vector<std::string> texts(const OleServer& server) {
    std::vector<std::string> all;
    for (const auto& [format, bytes] : server.received) all.emplace_back(bytes.c_str());
    return all;
}

class OleReportTest : public testing::Test {
protected:
    OleReportTest() {
        // The old path is read before TMP changes. GetTempPath looks at TMP first, so temporary
        // files made during the test land in the fixture's own folder, where the destructor can
        // count them.
        GetTempPathA(MAX_PATH, oldTemp_);
        SetEnvironmentVariableA("TMP", temp_.path().c_str());
    }
    // Runs after the test body's own reports are gone, so an object or file found here was left
    // behind by one of them.
    ~OleReportTest() override {
        EXPECT_THAT(server.objects, testing::IsEmpty());
        EXPECT_TRUE(std::filesystem::is_empty(temp_.path())) << "a temporary file is left";
        SetEnvironmentVariableA("TMP", oldTemp_);
    }

    // The definition's OLE object number 1 holds an object of the server in this state.
    ZtInstance* loadWithObject(const std::string& definition, const std::string& state) {
        // Saving creates the compound file, which writeElement then opens to put the object's
        // stream in; loading has to come last. The caller owns the returned instance.
        ZtInstance* compiled = compileReport(definition);
        EXPECT_EQ(ztSaveFile(path.c_str(), definition.c_str(), compiled, nullptr, nullptr), 1);
        ztFree(compiled);
        writeElement(path, L"olestg", L"ole_1", withSize(server.image(state)));
        return ztLoadFile(path.c_str(), nullptr);
    }

    const std::string& temporaryFolder() const { return temp_.path(); }

    OleServer server;
    TempFolder folder;
    // The initializer uses folder, so folder has to stay declared above it.
    std::wstring path = [this] {
        const std::string name = folder / "report.vqr";
        return std::wstring{name.begin(), name.end()};
    }();

private:
    TempFolder temp_;
    char oldTemp_[MAX_PATH];
};

}  // namespace fixtures
