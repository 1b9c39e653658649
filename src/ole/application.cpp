/*
 * Starts and ends OLE for a thread, keeps the list of objects added to the application object, and
 * answers data requests for a site. The destructor undoes OLE's start only on the thread that
 * Start recorded, so both have to run on the same thread. The three format functions are static
 * and touch no counters or lists: one tells whether a format can be had, the other two fill a
 * medium and report by result code. Text is the user type name of the site's object, written by
 * one helper for both.
 */
#include "ole/application.h"

#include <algorithm>

#include "ole/codes.h"
#include "ole/global_block.h"
#include "ole/site/site.h"
#include "ole/transfer/descriptor.h"
#include "ole/transfer/formats.h"

namespace ole {
namespace {

constexpr size_t textBlockSize = 1024;

// In 16-bit characters, cut to the block.
void writeUserType(const QXOLEDATAOBJECT& site, HGLOBAL block) {
    // An object without a user type name still yields text, the fixed fallback.
    const std::wstring name = fullUserType(site.object().get()).value_or(L"OLE Data Object");
    if (const support::Locked<wchar_t> text{block}) {
        // lstrcpynW counts the terminating null in its limit, so a locked size of 1024 bytes gives
        // 512 and leaves room for 511 characters.
        lstrcpynW(text.get(), name.c_str(), static_cast<int>(text.size() / sizeof(wchar_t)));
    }
}

}  // namespace

OleApplication::~OleApplication() {
    if (oleThread_ != GetCurrentThreadId()) return;  // never initialised, or left behind by a thread that ended
    // Flushing has to come first: it renders the clipboard's data object while OLE is still
    // running, so that the data outlives the application.
    OleFlushClipboard();
    OleUninitialize();
}

int32_t OleApplication::Start() {
    if (HIWORD(CoBuildVersion()) < 2) return code::OleTooOld;
    // S_FALSE, for a thread that already has OLE initialised, passes as success and still needs
    // its own OleUninitialize.
    if (FAILED(OleInitialize(nullptr))) return code::OleInitFailed;
    // Recorded only after success, so a failed Start leaves the destructor with nothing to undo.
    oleThread_ = GetCurrentThreadId();
    return code::Ok;
}

int32_t OleApplication::RemoveObject(void* element) {
    // Searching from the back takes the latest entry when an element was added more than once, and
    // removes just that one.
    const auto last = std::find(objects_.rbegin(), objects_.rend(), element);
    if (last == objects_.rend()) return code::ObjectNotListed;
    // base() points one past the element found. With {a, b, a} and a to remove, it is end(), and
    // the step back gives index 2.
    objects_.erase(std::prev(last.base()));
    return code::Ok;
}

bool OleApplication::IsFormatSupported(IUnknown* object, FORMATETC& format) {
    const ClipboardFormats& ids = clipboardFormats();
    const CLIPFORMAT own[] = {ids.embedSource, ids.embeddedObject, ids.objectDescriptor, CF_METAFILEPICT, CF_TEXT};
    // These formats are accepted without asking the object, even when it is null.
    if (std::ranges::count(own, format.cfFormat) > 0) return true;
    const auto data = oleQueryInterface<IDataObject>(object);
    return data && SUCCEEDED(data->QueryGetData(&format));
}

int32_t OleApplication::GetData(QXOLEDATAOBJECT& site, const FORMATETC& format, STGMEDIUM& medium) {
    const ClipboardFormats& ids = clipboardFormats();
    // Cleared first, so that a refusal leaves no stale handle in the medium.
    medium = {};
    if (format.cfFormat == CF_TEXT) {
        if (!(format.tymed & TYMED_HGLOBAL)) return code::WrongMedium;
        // GHND zeroes the block, so it reads as empty text if it cannot be locked for writing.
        const HGLOBAL block = GlobalAlloc(GHND | GMEM_DDESHARE, textBlockSize);
        if (!block) return code::TextAllocFailed;
        writeUserType(site, block);
        medium = globalMedium(block);
        return code::Ok;
    }
    if (format.cfFormat == ids.objectDescriptor) return format.tymed ? code::DescriptorNotRendered : code::WrongMedium;
    if (format.cfFormat == ids.embeddedObject || format.cfFormat == ids.embedSource) {
        return format.tymed & TYMED_ISTORAGE ? code::ObjectNotRendered : code::WrongMedium;
    }
    return code::FormatNotRendered;
}

int32_t OleApplication::GetDataHere(QXOLEDATAOBJECT& site, const FORMATETC& format, STGMEDIUM& medium) {
    const ClipboardFormats& ids = clipboardFormats();
    if (format.cfFormat == CF_TEXT) {
        if (!(format.tymed & TYMED_HGLOBAL)) return code::WrongMediumHere;
        writeUserType(site, medium.hGlobal);
        return code::Ok;
    }
    if (format.cfFormat == ids.objectDescriptor) {
        return format.tymed ? code::DescriptorNotRenderedHere : code::WrongMediumHere;
    }
    // Narrower than GetData, which also recognises embedSource: here that format gets the answer
    // for unknown formats.
    if (format.cfFormat != ids.embeddedObject) return code::FormatNotRenderedHere;
    if (!(format.tymed & TYMED_ISTORAGE)) return code::WrongMediumHere;
    return site.CopyStorageTo(medium.pstg) ? code::Ok : code::CopyHereFailed;
}

}  // namespace ole
