// A column's code table: the pairs of a text that is shown and a text that is stored.
#pragma once

#include <vector>

#include "zentable/model/instance.h"

namespace zentable {

// The data text that stands for null, in any case.
constexpr std::string_view nullCode = "null!";

struct ZtCodeTable {
    static constexpr size_t maxEntries = 32767;

    // Both are absent in an entry that the host has skipped.
    struct Entry {
        Text display;
        Text data;
    };

    const std::vector<Entry>& entries() const { return all; }
    void set(size_t index, std::string display, std::string data);

    // The first entry with exactly this text, or null.
    const Entry* byDisplay(std::string_view display) const;
    const Entry* byData(std::string_view data) const;

private:
    using Index = std::unordered_map<std::string, size_t, NameHash, std::equal_to<>>;

    const Entry* find(const Index& index, std::string_view text) const;
    void enter(size_t index);

    std::vector<Entry> all;
    Index displays;
    Index values;
};

// Makes the column's code table anew from its VALUES text, or takes it away when the column has no use for one.
void ztCodeTableBuild(ZtInstance& instance, ZtColumnDesc& column);

// The data text of a display text: the text itself when the column has no such entry, none for the null code.
Text ztCodeTableToData(const ZtColumnDesc& column, std::string_view display);

}  // namespace zentable
