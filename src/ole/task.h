// A thread's use of OLE, from its first QXROI_TaskStart to its last QXROI_TaskStop.
#pragma once

#include <zentable/storage.h>

#include <memory>
#include <vector>

#include "ole/application.h"
#include "ole/doc_window.h"

namespace ole {

// Controls and storage nodes share in owning their task, so OLE stays up until the last of them is gone.
class QXROIAPPLICATION {
public:
    QXROIAPPLICATION() = default;
    QXROIAPPLICATION(const QXROIAPPLICATION&) = delete;
    QXROIAPPLICATION& operator=(const QXROIAPPLICATION&) = delete;
    ~QXROIAPPLICATION();

    int32_t Start();
    OleApplication& application() { return *application_; }

    // Zero-filled blocks of the task's heap, for hosts to return through QXROI_MemFree.
    void* Alloc(uint32_t size);
    void Free(void* block);

    // Positions count from 1.
    int32_t AddDocWindow(HWND window);
    int32_t FindDocWindow(HWND window) const;
    QXROIDOCWINDOW* GetDocWindow(int32_t position) const;
    int32_t RemoveDocWindow(HWND window);

private:
    QxstgHeap* heap_ = nullptr;
    uint32_t pool_ = 0;
    std::unique_ptr<OleApplication> application_;
    std::vector<std::unique_ptr<QXROIDOCWINDOW>> docWindows_;
};

using TaskRef = std::shared_ptr<QXROIAPPLICATION>;

// The calling thread's task, or null.
TaskRef QXROI_TaskCurrent();

// Starts a task only when the thread has none; answers as QXROI_TaskStart does.
int32_t ensureTask();

}  // namespace ole
