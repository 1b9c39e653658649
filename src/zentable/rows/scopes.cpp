#include "zentable/rows/scopes.h"

#include "zentable/rows/hooks.h"

namespace zentable {

OccurrenceScope::OccurrenceScope(ZtInstance& instance, Which which)
    : instance{instance},
      bound{instance.nestedChild &&
            (which == Which::FirstRow ? ztNestedBindCurrent(instance) : ztNestedBindSelf(instance))} {}

OccurrenceScope::~OccurrenceScope() {
    if (bound && !instance.gone) ztNestedUnbind(instance);
}

void OccurrenceScope::copyBack() const {
    if (bound) ztNestedCopyBack(instance);
}

DataRowsScope::DataRowsScope(ZtInstance& instance)
    : instance{instance}, left{instance.queryMode && ztQueryModeToggle(instance, false)} {}

// The host may have switched the mode itself, or ended the report, in an event.
DataRowsScope::~DataRowsScope() {
    if (!left || instance.gone || instance.queryMode) return;
    guarded(instance, false, [&] { return ztQueryModeToggle(instance, false); });
}

void copyToHost(char* buffer, size_t size, std::string_view text) {
    const size_t length = text.copy(buffer, size);
    std::memset(buffer + length, 0, size - length);
}

int16_t lengthForHost(std::string_view text) { return static_cast<int16_t>(std::min<size_t>(text.size(), INT16_MAX)); }

}  // namespace zentable
