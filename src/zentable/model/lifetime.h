// How an instance is made, found and ended, and how code survives a host that ends it in the middle of a call.
#pragma once

#include <zentable/environment.h>

#include <new>

#include "zentable/model/forward.h"

namespace zentable {

// Ends the report: from now on it is not live, and it is freed at once or when its outermost guard leaves.
// Ending it again while a guard holds it does nothing.
void endInstance(ZtInstance& instance);

struct InstanceEnd {
    void operator()(ZtInstance* instance) const { endInstance(*instance); }
};
using InstancePtr = std::unique_ptr<ZtInstance, InstanceEnd>;

// A blank report in a heap of its own: the default settings, the four permanent bands, the screen's metrics and no
// table. The environment may be null; its quiet word makes the report quiet.
InstancePtr makeInstance(ZtEnvironment* environment);

// The instance at that address if it has not ended, else null. Any pointer may be asked about.
ZtInstance* liveInstance(const void* pointer);

// The live instance that a window of one of our classes holds; null for any other handle.
ZtInstance* instanceOf(HWND window);
void setInstanceOf(HWND window, ZtInstance* instance);

// Unwinds to the nearest guard after the host has ended the report.
struct ReportGone {};

// Call this after every event, sent message, message box or message pump.
void throwIfGone(const ZtInstance& instance);

// Keeps the record in memory, though not live, while it exists.
class EntryGuard {
public:
    explicit EntryGuard(ZtInstance& instance);
    EntryGuard(const EntryGuard&) = delete;
    ~EntryGuard();

private:
    ZtInstance& instance_;
};

// The body of an export, window procedure or dialog procedure: no exception gets out, and `failure` is the answer
// when the report was ended, or memory ran out, on the way.
template <class Result, class Body>
Result guarded(ZtInstance& instance, Result failure, Body&& body) noexcept {
    const EntryGuard guard{instance};
    try {
        return static_cast<Result>(body());
    } catch (const ReportGone&) {
    } catch (const std::exception&) {
    }
    return failure;
}

}  // namespace zentable
