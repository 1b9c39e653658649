#include "ole/task.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <utility>

#include "ole/codes.h"

namespace ole {
namespace {

struct ThreadEntry {
    DWORD threadId = 0;
    HANDLE thread = nullptr;  // shows when the thread has ended, and until then keeps its id from being reused
    int32_t starts = 0;
    TaskRef task;

    // Answers the task, for the caller to end outside the table's lock.
    TaskRef clear() {
        if (thread) CloseHandle(thread);
        return std::exchange(*this, {}).task;
    }
    bool hasEnded() const { return thread && WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }
};

// An entry's count and task are changed only by its own thread, or once that thread has ended.
class ThreadTable {
public:
    ThreadEntry* own() {
        const std::scoped_lock lock{mutex_};
        const auto entry = std::ranges::find(entries_, GetCurrentThreadId(), &ThreadEntry::threadId);
        return entry == entries_.end() ? nullptr : &*entry;
    }

    // An entry for the calling thread, or null when 50 living threads have one.
    ThreadEntry* claim() {
        TaskRef abandoned;
        const std::scoped_lock lock{mutex_};
        const auto entry = std::ranges::find_if(entries_, [](auto& e) { return e.threadId == 0 || e.hasEnded(); });
        if (entry == entries_.end()) return nullptr;
        abandoned = entry->clear();
        entry->threadId = GetCurrentThreadId();
        entry->thread = OpenThread(SYNCHRONIZE, FALSE, entry->threadId);
        return &*entry;
    }

    TaskRef giveUp(ThreadEntry& entry) {
        const std::scoped_lock lock{mutex_};
        return entry.clear();
    }

private:
    std::mutex mutex_;
    std::array<ThreadEntry, 50> entries_;
};

// Never destroyed: ending a task calls OLE, which must not happen while the process detaches.
ThreadTable& threads() {
    static ThreadTable& table = *new ThreadTable;
    return table;
}

int32_t foldTaskCode(int32_t result) { return fold(result, result < 0 ? -99 : 99); }

int32_t makeTask(TaskRef& task) try {
    auto fresh = std::make_shared<QXROIAPPLICATION>();
    const int32_t result = fresh->Start();
    if (result == code::Ok) task = std::move(fresh);
    return result;
} catch (const std::bad_alloc&) {
    return code::NoTaskRecord;
}

}  // namespace

QXROIAPPLICATION::~QXROIAPPLICATION() {
    application_.reset();
    if (heap_) qxstg_end(heap_);
}

int32_t QXROIAPPLICATION::Start() {
    heap_ = qxstg_begin_allocflags(0, GMEM_MOVEABLE | GMEM_DDESHARE);
    if (!heap_) return code::NoTaskHeap;
    pool_ = qxstg_new_pool(heap_);
    if (pool_ == 0) return code::NoTaskPool;
    application_.reset(new (std::nothrow) OleApplication);
    return application_ ? application_->Start() : code::NoApplication;
}

void* QXROIAPPLICATION::Alloc(uint32_t size) {
    void* block = qxstg_alloc(heap_, size, pool_);
    return block ? std::memset(block, 0, size) : nullptr;
}

void QXROIAPPLICATION::Free(void* block) {
    if (block) qxstg_free(heap_, block);
}

int32_t QXROIAPPLICATION::AddDocWindow(HWND window) {
    if (const int32_t position = FindDocWindow(window); position > 0) return position;
    docWindows_.push_back(std::make_unique<QXROIDOCWINDOW>(window));
    return static_cast<int32_t>(docWindows_.size());
}

int32_t QXROIAPPLICATION::FindDocWindow(HWND window) const {
    const auto found = std::ranges::find(docWindows_, window, &QXROIDOCWINDOW::window);
    if (found == docWindows_.end()) return code::DocWindowNotListed;
    return static_cast<int32_t>(found - docWindows_.begin()) + 1;
}

QXROIDOCWINDOW* QXROIAPPLICATION::GetDocWindow(int32_t position) const {
    return position >= 1 && position <= std::ssize(docWindows_) ? docWindows_[position - 1].get() : nullptr;
}

int32_t QXROIAPPLICATION::RemoveDocWindow(HWND window) {
    const int32_t position = FindDocWindow(window);
    if (position < 0) return position;
    docWindows_.erase(docWindows_.begin() + (position - 1));
    return code::Ok;
}

TaskRef QXROI_TaskCurrent() {
    const ThreadEntry* entry = threads().own();
    return entry ? entry->task : nullptr;
}

int32_t ensureTask() { return QXROI_TaskCurrent() ? 0 : QXROI_TaskStart(); }

}  // namespace ole

int32_t ZTAPI QXROI_TaskStart() {
    using namespace ole;
    ThreadEntry* entry = threads().own();
    if (!entry) {
        entry = threads().claim();
        if (!entry) return foldTaskCode(code::TooManyTasks);
        if (const int32_t result = makeTask(entry->task); result != code::Ok) {
            threads().giveUp(*entry);
            return foldTaskCode(result);
        }
    }
    ++entry->starts;
    return 0;
}

int32_t ZTAPI QXROI_TaskStop() {
    using namespace ole;
    ThreadEntry* entry = threads().own();
    if (!entry) return 0;
    const int32_t left = --entry->starts;
    if (left == 0) threads().giveUp(*entry);
    return foldTaskCode(left);
}

int32_t ZTAPI QXROI_MemFree(void* block) {
    if (const ole::TaskRef task = ole::QXROI_TaskCurrent()) task->Free(block);
    return 0;
}
