// An object rendered as a picture or into a storage.
#pragma once

#include <optional>

#include "ole/com.h"

namespace ole {

// In HIMETRIC; nothing by nothing when the object does not tell.
SIZEL extentOf(IUnknown* object, DWORD aspect, DVTARGETDEVICE* device);

// A METAFILEPICT block, or null.
HGLOBAL oleRenderMetafile(IUnknown& object, DWORD aspect, std::optional<SIZEL> extent, DVTARGETDEVICE* device);

// Saves a copy of the object. An empty medium gets a temporary storage.
HRESULT oleRenderStorage(IPersistStorage& object, const FORMATETC& format, STGMEDIUM& medium);

// The content of an object whose server is not running lies in its own storage, and a handler may save no more than
// its pictures. This copies the content to where the object is about to be saved; false when that fails.
bool carryDormantContent(IOleObject& object, IStorage& own, IStorage& target);

}  // namespace ole
