// The application object of a task: it keeps OLE initialised for the thread and counts what the thread holds.
#pragma once

#include <cstdint>
#include <vector>

#include "ole/com.h"
#include "ole/transfer/clipboard_data.h"

namespace ole {

class QXOLEDATAOBJECT;

class OleApplication {
public:
    OleApplication() = default;
    ~OleApplication();

    int32_t Start();
    OleClipboardData& clipboardData() { return clipboardData_; }

    bool CanUnload() const { return objectCount_ == 0 && lockCount_ == 0; }
    void ObjectCount(bool raise) { step(objectCount_, raise); }
    void LockCount(bool raise) { step(lockCount_, raise); }

    void AddObject(void* element) { objects_.push_back(element); }
    int32_t RemoveObject(void* element);

    void StorageOpened() { ++openStorages_; }
    void StorageClosed() { --openStorages_; }
    int32_t OpenStorageCount() const { return openStorages_; }

    static bool IsFormatSupported(IUnknown* object, FORMATETC& format);
    static int32_t GetData(QXOLEDATAOBJECT& site, const FORMATETC& format, STGMEDIUM& medium);
    static int32_t GetDataHere(QXOLEDATAOBJECT& site, const FORMATETC& format, STGMEDIUM& medium);

private:
    static void step(uint32_t& counter, bool raise) {
        if (raise || counter > 0) counter += raise ? 1 : -1;
    }

    DWORD oleThread_ = 0;  // the thread for which OLE was initialised
    uint32_t objectCount_ = 0;
    uint32_t lockCount_ = 0;
    int32_t openStorages_ = 0;
    std::vector<void*> objects_;
    OleClipboardData clipboardData_;
};

}  // namespace ole
