// What every host call on a report window does around its work.
#pragma once

#include <zentable/results.h>

#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"

namespace zentable {

// Keeps a nested child bound to one of its occurrences; nothing for any other report.
class OccurrenceScope {
public:
    enum class Which { FirstRow, Named };

    explicit OccurrenceScope(ZtInstance& instance, Which which = Which::FirstRow);
    OccurrenceScope(const OccurrenceScope&) = delete;
    ~OccurrenceScope();

    // False for a nested child that has no such occurrence.
    explicit operator bool() const { return bound || !instance.nestedChild; }
    // Stores what was changed in the occurrence and repaints the outermost report.
    void copyBack() const;

private:
    ZtInstance& instance;
    bool bound;
};

// Leaves query mode for a scope, so that the primary buffer holds the data rows.
class DataRowsScope {
public:
    explicit DataRowsScope(ZtInstance& instance);
    DataRowsScope(const DataRowsScope&) = delete;
    ~DataRowsScope();

    bool leftQueryMode() const { return left; }

private:
    ZtInstance& instance;
    bool left;
};

// The body of an export that takes a report window: `body(instance)` under the entry guard. A window without a
// report answers ZT_BAD_ARGUMENT and a report that the host destroys meanwhile ZT_INTERRUPTED; pointers answer null.
template <class Result = int16_t, class Body>
Result onReport(HWND window, Body&& body) {
    constexpr auto answer = [](int code) -> Result {
        if constexpr (std::is_pointer_v<Result>) {
            return nullptr;
        } else {
            return static_cast<Result>(code);
        }
    };
    ZtInstance* instance = instanceOf(window);
    if (!instance || !instance->table) return answer(ZT_BAD_ARGUMENT);
    return guarded(*instance, answer(ZT_INTERRUPTED), [&] { return body(*instance); });
}

// The same with a nested child bound to its occurrence; one that has none is a bad window.
template <class Result = int16_t, class Body>
Result onBoundReport(HWND window, Body&& body) {
    return onReport<Result>(window, [&](ZtInstance& instance) -> Result {
        const OccurrenceScope occurrence{instance};
        if (occurrence) return static_cast<Result>(body(instance));
        if constexpr (std::is_pointer_v<Result>) {
            return nullptr;
        } else {
            return ZT_BAD_ARGUMENT;
        }
    });
}

// The same for a call that writes rows: `body(owner, occurrence)` works in the report that owns them.
template <class Body>
int16_t onRowOwner(HWND window, Body&& body) {
    const ZtInstance* named = instanceOf(window);
    const ZtInstance* owner = named && named->table ? named->table->shareOwner : nullptr;
    return onReport(owner ? owner->window : window, [&](ZtInstance& instance) -> int16_t {
        const OccurrenceScope occurrence{instance};
        return occurrence ? static_cast<int16_t>(body(instance, occurrence)) : int16_t{ZT_BAD_ARGUMENT};
    });
}

// Fills a host's buffer: a shorter text is padded with zeros, a longer one is cut and gets no terminator.
void copyToHost(char* buffer, size_t size, std::string_view text);

// A length as the 16-bit results give it: at most 32767.
int16_t lengthForHost(std::string_view text);

}  // namespace zentable
