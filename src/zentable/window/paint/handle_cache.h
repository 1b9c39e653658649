// Where a report keeps the fonts, brushes and pens that it has made.
#pragma once

#include <string>
#include <unordered_map>

#include "zentable/model/instance.h"
#include "zentable/window/paint/gdi_caches.h"

namespace zentable {

// Handles by their description. An attribute expression can ask for a new one on every row, so those that nobody holds
// are let go when there are many.
template <class Key, class Entry, class Hash = std::hash<Key>>
struct HandleCache {
    static constexpr size_t comfortableSize = 128;

    template <class Make>
    const std::shared_ptr<Entry>& get(const Key& key, Make&& make) {
        if (const auto found = entries.find(key); found != entries.end()) return found->second;
        if (entries.size() >= comfortableSize) {
            std::erase_if(entries, [](const auto& entry) { return entry.second.use_count() == 1; });
        }
        return entries.emplace(key, make()).first->second;
    }

    std::unordered_map<Key, std::shared_ptr<Entry>, Hash> entries;
};

// The memory bitmap that the window is painted into, kept selected from one paint to the next: making and zeroing a
// bitmap of the client size each time costs more than the rows of a page.
struct BackBuffer {
    BackBuffer() = default;
    BackBuffer(const BackBuffer&) = delete;
    ~BackBuffer() { release(); }

    support::CreatedDc dc;
    support::Bitmap bitmap;
    HGDIOBJ firstBitmap = nullptr;  // selected back before the bitmap is deleted
    SIZE size{};
    bool inUse = false;  // a paint inside a paint makes its own

    void release();
};

struct PaintCaches {
    HandleCache<std::string, ZtFontCacheEntry> fonts;  // by the bytes of the logical font
    HandleCache<uint64_t, support::Brush> brushes;
    HandleCache<uint64_t, support::Pen> pens;
    BackBuffer backBuffer;
};

}  // namespace zentable
