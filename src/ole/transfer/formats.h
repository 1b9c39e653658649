// Clipboard formats, and the records that describe them.
#pragma once

#include <span>

#include "ole/com.h"

namespace ole {

struct ClipboardFormats {
    CLIPFORMAT embeddedObject;
    CLIPFORMAT embedSource;
    CLIPFORMAT objectDescriptor;
    CLIPFORMAT linkSource;
    CLIPFORMAT linkSourceDescriptor;
};

// Registered on first use.
const ClipboardFormats& clipboardFormats();

// An enumerator with one reference, or null. It keeps `outer`, the owner of the formats, alive.
IEnumFORMATETC* oleCreateFormatEnumerator(IUnknown* outer, std::span<const FORMATETC> formats);

// Copies live in task memory.
DVTARGETDEVICE* oleCopyTargetDevice(const DVTARGETDEVICE* device);
bool oleCopyFormatEtc(FORMATETC* destination, const FORMATETC* source);

// Fetches a format into a medium that the caller alone owns; answers its handle, or null.
HGLOBAL oleDuplicateGlobalData(IDataObject& data, CLIPFORMAT format, DVTARGETDEVICE* device, DWORD aspect,
                               STGMEDIUM& medium);

}  // namespace ole
