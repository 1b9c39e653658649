// The empty compound file that the report makes for whoever needs to keep rows in one, such as a crosstab.
#include <gtest/gtest.h>

#include "fixtures/report.h"
#include "support/os/owners.h"
#include "zentable/embedded/ole_state.h"

namespace {

TEST(TemporaryStorage, IsAnEmptyCompoundFileThatOthersCanOpen) {
    ZtInstance* report = fixtures::compileReport("release 5; table(column=(type=long name=id dbname='id'))");
    ASSERT_NE(report, nullptr);
    const std::optional<std::wstring> name = zentable::ztOleTempStorage(*report);
    ztFree(report);
    ASSERT_TRUE(name.has_value());

    EXPECT_EQ(StgIsStorageFile(name->c_str()), S_OK);
    {
        support::ComPtr<IStorage> storage;
        ASSERT_HRESULT_SUCCEEDED(
            StgOpenStorage(name->c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, storage.put()));
        support::ComPtr<IEnumSTATSTG> elements;
        ASSERT_HRESULT_SUCCEEDED(storage->EnumElements(0, nullptr, 0, elements.put()));
        STATSTG element{};
        EXPECT_EQ(elements->Next(1, &element, nullptr), S_FALSE);
    }
    EXPECT_TRUE(DeleteFileW(name->c_str()));
}

}  // namespace
