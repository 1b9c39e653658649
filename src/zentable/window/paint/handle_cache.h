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

struct PaintCaches {
    HandleCache<std::string, ZtFontCacheEntry> fonts;  // by the bytes of the logical font
    HandleCache<uint64_t, support::Brush> brushes;
    HandleCache<uint64_t, support::Pen> pens;
};

}  // namespace zentable
