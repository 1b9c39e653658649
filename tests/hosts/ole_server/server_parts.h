// What the files of the test server share.
#pragma once

#include "ole_server/ole_server.h"
#include "support/os/owners.h"

namespace fixtures::served {

using support::ComPtr;

inline constexpr wchar_t stateStream[] = L"State";
inline constexpr IID eventInterface{0x5a7e0002, 0x7e57, 0x4a11, {0x9c, 1, 2, 3, 4, 5, 6, 7}};

ComPtr<IUnknown> makeObject(OleServer& server);

// The control's class, with `eventInterface` as its default source; and its properties, those of an option button.
ComPtr<ITypeInfo> classType();
ComPtr<ITypeInfo> propertiesType();

std::string readAll(IStream& stream);
// Empty when there is no such stream.
std::string readStream(IStorage& storage, const wchar_t* name);
HRESULT writeStream(IStorage& storage, const wchar_t* name, const std::string& bytes);

}  // namespace fixtures::served
