// How a custom control is stored: its state in a stream, its class and image in a substorage.
#pragma once

#include <cstdint>

#include "ole/com.h"

namespace ole {

// This alone makes a stored object a custom control.
bool holdsControlState(IStorage& storage);

// The stream keeps its old content unless the control wrote the new one whole.
int32_t SaveControlState(IUnknown& control, IStorage& storage);
int32_t LoadControlState(IUnknown& control, IStorage& storage);

// Empty on failure.
ComPtr<IStorage> OpenControlStorage(IStorage& storage);
ComPtr<IStorage> CreateControlStorage(IStorage& storage);

}  // namespace ole
