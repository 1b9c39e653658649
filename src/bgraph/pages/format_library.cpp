#include "bgraph/pages/format_library.h"

#include "bgraph/pages/page.h"
#include "support/storage/pool_resource.h"

namespace bgraph {
namespace {

constexpr const char* libraryName = "vqztp050.dll";
constexpr const char* category = "Graph";

using FormatLoad = void(ZTAPI*)(HWND page, void* profile, QxstgHeap*, uint32_t pool, const char* category, HWND combo,
                                char kind);
using FormatDialog = char*(ZTAPI*)(HWND owner, void* profile, QxstgHeap*, uint32_t pool, const char* category,
                                   const char* current, char kind);

char kindOf(int dataType) {
    switch (dataType) {
    case BGR_DATA_NUMBER: return 'Q';
    case BGR_DATA_DATE: return 'R';
    case BGR_DATA_TIME: return 'S';
    case BGR_DATA_DATETIME: return 'T';
    default: return 'P';
    }
}

}  // namespace

void loadDisplayFormats(const BgrPropertyPages& request, HWND page, HWND combo, int dataType) {
    const support::LoadedLibrary library{LoadLibraryA(libraryName)};
    const auto load = library ? support::exportOf<FormatLoad>(library, "shFormatLoad") : nullptr;
    const GraphStorage storage = request.copy->storage;
    if (load) load(page, request.hostValue, storage.heap, storage.pool, category, combo, kindOf(dataType));
}

std::optional<std::string> chooseDisplayFormat(const BgrPropertyPages& request, HWND frame, const std::string& current,
                                               int dataType) {
    const support::LoadedLibrary library{LoadLibraryA(libraryName)};
    if (!library) reportMissingLibrary(std::string{"Error loading Library"}.append(libraryName).c_str());
    const auto choose = library ? support::exportOf<FormatDialog>(library, "shFormatDlg") : nullptr;
    if (!choose) return std::nullopt;

    const GraphStorage storage = request.copy->storage;
    const support::HeapPtr<char> chosen{
        choose(frame, request.hostValue, storage.heap, storage.pool, category, current.c_str(), kindOf(dataType)),
        {storage.heap}};
    return chosen ? std::optional<std::string>{chosen.get()} : std::nullopt;
}

}  // namespace bgraph
