#include "support/os/module.h"

namespace support {
namespace {

HINSTANCE ownModule = nullptr;

}  // namespace

HINSTANCE moduleHandle() { return ownModule; }

void setModuleHandle(HINSTANCE module) { ownModule = module; }

std::string loadString(UINT id) {
    // Without a buffer the wide form only points at the resource and tells its length.
    const wchar_t* resource = nullptr;
    const int length = LoadStringW(ownModule, id, reinterpret_cast<wchar_t*>(&resource), 0);
    if (length <= 0) return {};
    std::string text(2 * length, '\0');
    text.resize(LoadStringA(ownModule, id, text.data(), static_cast<int>(text.size()) + 1));
    return text;
}

}  // namespace support
