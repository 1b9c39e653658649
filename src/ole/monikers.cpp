/*
 * Builds and names monikers and keeps objects listed in the running object table. Failures show as
 * an empty pointer or no name, so the lookups can be chained without checks between them; the
 * caller holds the registration number that ties registering to revoking.
 */
#include "ole/monikers.h"

#include <utility>

namespace ole {

ComPtr<IMoniker> itemMoniker(const std::wstring& file, const wchar_t* delimiter, const std::wstring& item) {
    ComPtr<IMoniker> filePart, itemPart, whole;
    if (SUCCEEDED(CreateFileMoniker(file.c_str(), filePart.put())) &&
        SUCCEEDED(CreateItemMoniker(delimiter, item.c_str(), itemPart.put()))) {
        // Reached only with both parts made; otherwise the result stays empty.
        CreateGenericComposite(filePart.get(), itemPart.get(), whole.put());
    }
    return whole;
}

std::optional<std::wstring> displayName(IMoniker* moniker) {
    ComPtr<IBindCtx> context;
    LPOLESTR name = nullptr;
    if (!moniker || FAILED(CreateBindCtx(0, context.put())) ||
        FAILED(moniker->GetDisplayName(context.get(), nullptr, &name))) {
        return std::nullopt;
    }
    return takeText(name);
}

ComPtr<IMoniker> oleLinkSourceMoniker(IOleObject& object) {
    ComPtr<IMoniker> moniker;
    // Supporting IOleLink is what makes an object a link here.
    if (const auto link = oleQueryInterface<IOleLink>(&object)) {
        link->GetSourceMoniker(moniker.put());
    } else {
        object.GetMoniker(OLEGETMONIKER_TEMPFORUSER, OLEWHICHMK_OBJFULL, moniker.put());
    }
    return moniker;
}

std::optional<std::wstring> oleLinkSourceDisplayName(IOleObject& object) {
    return displayName(oleLinkSourceMoniker(object).get());
}

void oleRegisterAsRunning(DWORD flags, IMoniker* moniker, IUnknown* object, DWORD& registration) {
    // Must come first: Register overwrites the number, and without it the earlier entry could no
    // longer be revoked.
    oleRevokeAsRunning(registration);
    if (ComPtr<IRunningObjectTable> table; SUCCEEDED(GetRunningObjectTable(0, table.put()))) {
        table->Register(flags, object, moniker, &registration);
    }
}

void oleRevokeAsRunning(DWORD& registration) {
    if (ComPtr<IRunningObjectTable> table; registration != 0 && SUCCEEDED(GetRunningObjectTable(0, table.put()))) {
        // The number is zeroed as it is used, so revoking again does nothing. If the table cannot
        // be had, it is kept.
        table->Revoke(std::exchange(registration, 0));
    }
}

}  // namespace ole
