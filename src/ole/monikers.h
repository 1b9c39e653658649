// Monikers: making them, naming them, and entering objects under them in the running object table.
#pragma once

#include <optional>
#include <string>

#include "ole/com.h"

namespace ole {

// An item inside a file; empty on failure.
ComPtr<IMoniker> itemMoniker(const std::wstring& file, const wchar_t* delimiter, const std::wstring& item);

std::optional<std::wstring> displayName(IMoniker* moniker);

// A link's source, or the full moniker of any other object; empty when there is none.
ComPtr<IMoniker> oleLinkSourceMoniker(IOleObject& object);
std::optional<std::wstring> oleLinkSourceDisplayName(IOleObject& object);

// A registration of 0 is none. Registering revokes the earlier one.
void oleRegisterAsRunning(DWORD flags, IMoniker* moniker, IUnknown* object, DWORD& registration);
void oleRevokeAsRunning(DWORD& registration);

}  // namespace ole
