// Sending rows to the server of an OLE object: ten times the rows may take at most fourteen times as long, and
// eighteen times when they are sorted into groups first.

#include <zentable/ole_objects.h>
#include <zentable/persistence.h>

#include "fixtures/files.h"
#include "fixtures/report.h"
#include "measure.h"
#include "ole_server/ole_server.h"
#include "support/os/owners.h"

namespace {

// The definition's OLE object holds an object of the server, as a saved report file keeps it.
ZtInstance* loadWithObject(const fixtures::OleServer& server, const std::string& definition, const std::string& path) {
    const std::wstring wide{path.begin(), path.end()};
    ZtInstance* compiled = fixtures::compileReport(definition);
    ztSaveFile(wide.c_str(), definition.c_str(), compiled, nullptr, nullptr);
    ztFree(compiled);

    const std::string image = server.image("bench");
    const auto size = static_cast<uint32_t>(image.size());
    {
        constexpr DWORD mode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
        support::ComPtr<IStorage> root, objects;
        support::ComPtr<IStream> stream;
        StgOpenStorage(wide.c_str(), nullptr, mode, nullptr, 0, root.put());
        root->OpenStorage(L"olestg", nullptr, mode, nullptr, 0, objects.put());
        objects->CreateStream(L"ole_1", mode | STGM_CREATE, 0, 0, stream.put());
        stream->Write(&size, sizeof size, nullptr);
        stream->Write(image.data(), size, nullptr);
    }
    return ztLoadFile(wide.c_str(), nullptr);
}

double sendRows(fixtures::OleServer& server, int count, const std::string& settings) {
    const fixtures::TempFolder folder;
    std::string data = " data(";
    for (int row = 1; row <= count; ++row) {
        data += "'" + std::to_string(row * 7919 % 1000) + "', " + std::to_string(row) + ".5, ";
    }
    const std::string definition =
        "release 5; zentable(units=1) detail(height=20)"
        " table(column=(type=char(10) name=name dbname='name') column=(type=number name=qty dbname='qty'))" +
        data + ") ole(band=foreground x='40' y='60' width='120' height='50' binaryindex=1 displaytype=1 " + settings +
        ")";
    const fixtures::Report report{loadWithObject(server, definition, folder / "bench.vqr")};
    const auto sendAll = [&] {
        ztOleReset(report, 0);
        server.received.clear();
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
    };
    return bench::seconds(sendAll);
}

}  // namespace

int main() {
    fixtures::OleServer server;
    bench::Figures figures;
    const auto scale = [&](const char* name, const std::string& settings, double limit) {
        figures.ratio(name, sendRows(server, 100'000, settings), sendRows(server, 10'000, settings), limit);
    };
    scale("100,000 rows to 10,000, as text", "target='name, qty'", 14);
    scale("100,000 rows to 10,000, sorted into groups", "groupby='name' target='name, sum(qty for object)'", 18);
    return figures.exitCode();
}
