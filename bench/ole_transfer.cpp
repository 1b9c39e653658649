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

// A shown report of `count` rows whose OLE object gets them, `x` pixels from the screen's left.
class Sending {
public:
    Sending(fixtures::OleServer& server, int count, const std::string& settings, int x)
        : server{server}, report{loadWithObject(server, definitionOf(count, settings), folder / "bench.vqr")} {
        SetWindowPos(report.frame(), nullptr, x, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void sendAll() const {
        ztOleReset(report, 0);
        server.received.clear();
        InvalidateRect(report, nullptr, TRUE);
        UpdateWindow(report);
    }

private:
    static std::string definitionOf(int count, const std::string& settings) {
        std::string data = " data(";
        for (int row = 1; row <= count; ++row) {
            data += "'" + std::to_string(row * 7919 % 1000) + "', " + std::to_string(row) + ".5, ";
        }
        return "release 5; zentable(units=1) detail(height=20)"
               " table(column=(type=char(10) name=name dbname='name') column=(type=number name=qty dbname='qty'))" +
               data + ") ole(band=foreground x='40' y='60' width='120' height='50' binaryindex=1 displaytype=1 " +
               settings + ")";
    }

    fixtures::OleServer& server;
    const fixtures::TempFolder folder;
    const fixtures::Report report;
};

}  // namespace

int main() {
    fixtures::OleServer server;
    bench::Figures figures;
    // The two reports lie side by side, so that neither covers the other, and take turns.
    const auto scale = [&](const char* name, const std::string& settings, double limit) {
        const Sending many{server, 100'000, settings, 20}, few{server, 10'000, settings, 440};
        const auto [ofMany, ofFew] = bench::inTurns(
            7, [&] { many.sendAll(); }, [&] { few.sendAll(); });
        figures.ratio(name, ofMany, ofFew, limit);
    };
    scale("100,000 rows to 10,000, as text", "target='name, qty'", 14);
    scale("100,000 rows to 10,000, sorted into groups", "groupby='name' target='name, sum(qty for object)'", 18);
    return figures.exitCode();
}
