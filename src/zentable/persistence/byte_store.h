// The bytes under a compound file that the library builds itself. They live in memory, so a write never half
// reaches a disk: the finished file goes out whole through the library's own file calls, and a failure there is an
// answer, not the end of the host.
#pragma once

#include <objidl.h>

#include <string>
#include <string_view>

#include "support/os/owners.h"

namespace zentable {

class ByteStore;

// Starts with the given bytes, those of a file that is being changed, or with none for a new one.
support::ComPtr<ILockBytes> ztNewByteStore(std::string bytes = {});
// What the store holds now; the store must be one of ztNewByteStore's.
std::string_view ztStoredBytes(ILockBytes& store);

}  // namespace zentable
