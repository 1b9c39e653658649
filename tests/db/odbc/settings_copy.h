// A copy of the library in a folder of its own, beside a settings file that the test writes.
#pragma once

#include "fixtures/files.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <zentable/dbi.h>

namespace fixtures {

class SettingsCopy {
public:
    explicit SettingsCopy(std::string_view settings) {
        char original[MAX_PATH] = {};
        // The original library must already be loaded in the process, or there is no path to copy
        // from.
        GetModuleFileNameA(GetModuleHandleA("QXZTX050.dll"), original, MAX_PATH);
        // The settings file is named for the library, whose name ends in "050".
        const std::string copy = folder_ / "QXZTS050.dll";
        CopyFileA(original, copy.c_str(), FALSE);
        // Written before the load, so the settings are in place however early the library reads
        // them.
        writeFile(folder_ / "QXZTS050.ini", settings);
        module_ = LoadLibraryA(copy.c_str());
        EXPECT_TRUE(module_) << GetLastError();
    }
    // The heap is ended by the module that began it, while its code is still loaded. `folder_` is
    // destroyed after this body, when the copy is no longer in use and can be deleted.
    ~SettingsCopy() {
        if (heap_) function<decltype(&qxstg_end)>("qxstg_end")(heap_);
        FreeLibrary(module_);
    }
    SettingsCopy(const SettingsCopy&) = delete;

    // A direct call would reach the library that the tests link with; looking the name up in
    // `module_` reaches the copy.
    template <class Function>
    Function function(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_, name)));
    }

    QxstgHeap* heap() {
        if (!heap_) heap_ = function<decltype(&qxstg_begin)>("qxstg_begin")(0);
        return heap_;
    }

    // Returns the transaction even when a step failed; the caller checks `resultCode` and
    // disconnects before this object goes.
    DbiTransaction* logIn(const std::string& dbParm, const std::string& userId) {
        DbiTransaction* transaction =
            function<decltype(&DBI_LogIn)>("DBI_LogIn")(heap(), "ODBC", "", "", "", dbParm.c_str());
        function<decltype(&DBI_Connect)>("DBI_Connect")(transaction, nullptr, userId.c_str(), nullptr, nullptr);
        return transaction;
    }

    DbiSlot send(DbiTransaction* transaction, uint32_t operation) const {
        transaction->opCode = operation;
        function<decltype(&DBI_AttrInfo)>("DBI_AttrInfo")(transaction);
        return transaction->resultValue;
    }

private:
    TempFolder folder_;
    HMODULE module_ = nullptr;
    QxstgHeap* heap_ = nullptr;
};

}  // namespace fixtures
