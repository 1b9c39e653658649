// A snapshot of an object, as the clipboard and a drag offer it.
#pragma once

#include "ole/com.h"

namespace ole {

// `storage` is the object's own; without an object it is what gets copied. Empty when no whole copy can be made.
ComPtr<IDataObject> oleTransferDataCreate(IOleObject* object, IStorage& storage, SIZEL extent, POINTL point);

}  // namespace ole
