/*
 * Keeps a locked set of the addresses of live reports and decides when a record is freed.
 * makeInstance enters a report, endInstance takes it out and marks it gone, and the record is
 * deleted by whichever comes last: that call or the departure of the outermost EntryGuard. Lookups
 * by pointer or window go through the set, so an ended report is no longer found even while a
 * guard keeps its memory.
 */
#include "zentable/model/lifetime.h"

#include <unordered_set>

#include "zentable/model/instance.h"

namespace zentable {
namespace {

// Each report stays on one thread, but a host may run reports on several.
class LiveInstances {
public:
    void add(const void* instance) {
        const Lock lock{lock_};
        instances_.insert(instance);
    }
    void remove(const void* instance) {
        const Lock lock{lock_};
        instances_.erase(instance);
    }
    // Compares addresses only, so the pointer is never followed.
    bool contains(const void* instance) {
        const Lock lock{lock_};
        return instances_.contains(instance);
    }

private:
    struct Lock {
        explicit Lock(SRWLOCK& toHold) : held(toHold) { AcquireSRWLockExclusive(&held); }
        ~Lock() { ReleaseSRWLockExclusive(&held); }
        SRWLOCK& held;
    };

    SRWLOCK lock_ = SRWLOCK_INIT;
    std::unordered_set<const void*> instances_;
};

LiveInstances live;

void freeIfUnguarded(ZtInstance& instance) {
    // With two guards held, ending the report frees nothing; the count falls from 2 to 1 to 0, and
    // only then is the record deleted.
    if (!instance.gone || instance.entries > 0) return;
    ++instance.entries;  // a guard taken by the destructor of a room's state must not free it a second time
    delete &instance;
}

}  // namespace

InstancePtr makeInstance(ZtEnvironment* environment) {
    InstancePtr instance{new ZtInstance};
    // If a later step throws, InstancePtr ends the report, which also takes it out of the set.
    live.add(instance.get());
    instance->environment = environment;
    instance->quiet = environment && environment->quiet != 0;
    instance->metrics = readScreenMetrics();
    instance->headers.push_back(std::make_unique<ZtBand>(BandKind::Header));
    return instance;
}

void endInstance(ZtInstance& instance) {
    live.remove(&instance);
    instance.gone = true;
    instance.tag[0] = 'x';
    freeIfUnguarded(instance);
}

ZtInstance* liveInstance(const void* pointer) {
    return live.contains(pointer) ? static_cast<ZtInstance*>(const_cast<void*>(pointer)) : nullptr;
}

ZtInstance* instanceOf(HWND window) { return liveInstance(reinterpret_cast<void*>(GetWindowLongPtrA(window, 0))); }

void setInstanceOf(HWND window, ZtInstance* instance) {
    SetWindowLongPtrA(window, 0, reinterpret_cast<LONG_PTR>(instance));
}

void throwIfGone(const ZtInstance& instance) {
    if (instance.gone) throw ReportGone{};
}

EntryGuard::EntryGuard(ZtInstance& instance) : instance_(instance) { ++instance_.entries; }

EntryGuard::~EntryGuard() {
    --instance_.entries;
    freeIfUnguarded(instance_);
}

}  // namespace zentable
