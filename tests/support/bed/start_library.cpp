// Starts the library in a test program that links its objects, as the loader does for the DLL.
#include <gtest/gtest.h>

#include "dll/entry.h"

namespace {

class Library : public testing::Environment {
    void SetUp() override { dll::ztDllAttach(GetModuleHandleA(nullptr)); }
    void TearDown() override { dll::ztDllDetach(); }
};

[[maybe_unused]] const testing::Environment* const library = testing::AddGlobalTestEnvironment(new Library);

}  // namespace
