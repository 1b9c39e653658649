// What is told of an object on offer: its type name and its object descriptor.
#pragma once

#include <optional>
#include <string>

#include "ole/com.h"

namespace ole {

std::optional<std::wstring> fullUserType(IOleObject* object);
// From the registry; "Unknown Type" when it has none.
std::wstring oleUserTypeOfClass(REFCLSID classId);

// An OBJECTDESCRIPTOR block, or null. Without a source, the type name stands for it.
HGLOBAL oleObjectDescriptor(REFCLSID classId, DWORD aspect, SIZEL extent, POINTL point, DWORD status,
                            const std::optional<std::wstring>& userType, std::optional<std::wstring> source);
// The object supplies the source and the extent that are not given; a link always names its own source.
HGLOBAL oleObjectDescriptorFromObject(IOleObject& object, std::optional<std::wstring> source, DWORD aspect,
                                      POINTL point, std::optional<SIZEL> extent);

}  // namespace ole
