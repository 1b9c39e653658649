// The mouse pointers that attributes name, each loaded once for a report.
#include <zentable/images.h>

#include "support/text/ascii.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"

namespace zentable {

// Owns its handle unless stock is set: the destructor destroys a loaded cursor but leaves the
// system's shared ones alone. Copying is deleted because two copies would destroy the same handle
// twice.
struct ZtCursorEntry {
    ZtCursorEntry(HCURSOR cursor, bool isStock) : handle{cursor}, stock{isStock} {}
    ZtCursorEntry(const ZtCursorEntry&) = delete;
    ~ZtCursorEntry() {
        if (!stock) DestroyCursor(handle);
    }

    const HCURSOR handle;
    const bool stock;
};

struct CursorCache {
    std::unordered_map<std::string, std::shared_ptr<ZtCursorEntry>> byName;
};

namespace {

HCURSOR stockCursor(std::string_view name) {
    const std::pair<std::string_view, LPCTSTR> stock[] = {
        {"arrow!", IDC_ARROW},   {"beam!", IDC_IBEAM},        {"cross!", IDC_CROSS},   {"hourglass!", IDC_WAIT},
        {"ibeam!", IDC_IBEAM},   {"icon!", IDC_ICON},         {"size!", IDC_SIZE},     {"sizenesw!", IDC_SIZENESW},
        {"sizens!", IDC_SIZENS}, {"sizenwse!", IDC_SIZENWSE}, {"sizewe!", IDC_SIZEWE}, {"uparrow!", IDC_UPARROW},
    };
    // Case is ignored, so "Arrow!" also gives IDC_ARROW. A name outside the list gives null, which
    // sends cursorNamed on to cursorFile.
    for (const auto& [stockName, id] : stock) {
        if (support::equalsNoCase(name, stockName)) return LoadCursorA(nullptr, id);
    }
    return nullptr;
}

HCURSOR cursorFile(const ZtInstance& instance, const std::string& name) {
    // The pointers borrow the strings of instance.libraries and serve only for this call; the null
    // at the end closes the list.
    std::vector<const char*> libraries;
    for (const std::string& library : instance.libraries) libraries.push_back(library.c_str());
    libraries.push_back(nullptr);
    return osLoadCursor(instance.heap, instance.pool, instance.window, name.c_str(), false, libraries.data());
}

std::shared_ptr<ZtCursorEntry> cursorNamed(ZtInstance& instance, const std::string& name) {
    auto& cache = instance.cursorCache->byName;
    // The key is the exact spelling: "Arrow!" and "arrow!" become two entries with the same stock
    // handle.
    if (const auto found = cache.find(name); found != cache.end()) return found->second;

    const HCURSOR stock = stockCursor(name);
    const HCURSOR cursor = stock ? stock : cursorFile(instance, name);
    // A failed load is not cached, so the next request for the name tries again.
    if (!cursor) return nullptr;
    return cache[name] = std::make_shared<ZtCursorEntry>(cursor, stock != nullptr);
}

}  // namespace

HCURSOR ztEvalAttrPointer(ZtInstance& instance, ZtExpr* attribute) {
    // A constant attribute keeps its entry after the first success. One marked evaluate is
    // computed on each call, since its name may differ by row.
    if (attribute && (attribute->evaluate || !attribute->cursor)) {
        const char* name = ztEvalAttrString(instance, attribute);
        attribute->cursor = name && *name ? cursorNamed(instance, name) : nullptr;
    }
    if (attribute && attribute->cursor) return attribute->cursor->handle;
    // Reached for a null attribute, an empty name or a cursor that did not load: the window
    // class's own cursor serves instead.
    return reinterpret_cast<HCURSOR>(GetClassLongPtrA(instance.window, GCLP_HCURSOR));
}

}  // namespace zentable
