#include "ole/transfer/descriptor.h"

#include "ole/global_block.h"
#include "ole/monikers.h"
#include "ole/transfer/rendering.h"

namespace ole {

std::optional<std::wstring> fullUserType(IOleObject* object) {
    LPOLESTR name = nullptr;
    if (!object || FAILED(object->GetUserType(USERCLASSTYPE_FULL, &name)) || !name) return std::nullopt;
    return takeText(name);
}

std::wstring oleUserTypeOfClass(REFCLSID classId) {
    wchar_t id[40];
    StringFromGUID2(classId, id, std::size(id));
    const std::wstring key = std::wstring{L"CLSID\\"} + id;
    LONG bytes = 0;
    RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, &bytes);
    std::wstring name(bytes / sizeof(wchar_t), L'\0');
    const bool found = RegQueryValueW(HKEY_CLASSES_ROOT, key.c_str(), name.data(), &bytes) == ERROR_SUCCESS;
    return found && name[0] ? name.c_str() : L"Unknown Type";
}

HGLOBAL oleObjectDescriptor(REFCLSID classId, DWORD aspect, SIZEL extent, POINTL point, DWORD status,
                            const std::optional<std::wstring>& userType, std::optional<std::wstring> source) {
    std::string bytes(sizeof(OBJECTDESCRIPTOR), '\0');
    const auto append = [&bytes](const std::optional<std::wstring>& text) -> DWORD {
        if (!text) return 0;
        const size_t offset = bytes.size();
        bytes.append(reinterpret_cast<const char*>(text->c_str()), (text->size() + 1) * sizeof(wchar_t));
        return static_cast<DWORD>(offset);
    };
    OBJECTDESCRIPTOR head{0,     classId, aspect,           extent,
                          point, status,  append(userType), append(source ? source : userType)};
    head.cbSize = static_cast<ULONG>(bytes.size());
    std::memcpy(bytes.data(), &head, sizeof head);
    return globalCopy(bytes.data(), bytes.size());
}

HGLOBAL oleObjectDescriptorFromObject(IOleObject& object, std::optional<std::wstring> source, DWORD aspect,
                                      POINTL point, std::optional<SIZEL> extent) {
    CLSID classId;
    if (FAILED(object.GetUserClassID(&classId))) classId = CLSID_NULL;
    std::optional<std::wstring> userType = fullUserType(&object);
    if (const auto link = oleQueryInterface<IOleLink>(&object)) {
        if (userType) userType = L"Linked " + *userType;
        LPOLESTR name = nullptr;
        source = SUCCEEDED(link->GetSourceDisplayName(&name)) && name ? std::optional{takeText(name)} : std::nullopt;
    } else if (!source) {
        source = oleLinkSourceDisplayName(object);
    }
    if (!extent) extent = extentOf(&object, aspect, nullptr);
    DWORD status = 0;
    if (FAILED(object.GetMiscStatus(aspect, &status))) status = 0;
    return oleObjectDescriptor(classId, aspect, *extent, point, status, userType, source);
}

}  // namespace ole
