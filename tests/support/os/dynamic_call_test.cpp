#include <zentable/dynamic_calls.h>

#include <gtest/gtest.h>

#include "fixtures/heap.h"

namespace {

double __stdcall weigh(int32_t a, double b, const char* c, double d, int32_t e) {
    return a + b * 10 + *c + d * 1000 + e;
}

TEST(DynamicCall, PassesMixedArgumentsAndStoresResultsBySize) {
    fixtures::Heap heap;
    OsVabuild builder;
    os_vabuild_start(heap, &builder, 0);
    const auto add = [&](auto value) { os_vabuild_add(heap, &builder, sizeof value, &value); };
    add(1);
    add(2.5);
    os_vabuild_ptrarg(heap, &builder, "d");
    add(4.0);
    add(50000);
    uint32_t size = 0;
    void* block = os_vabuild_end(heap, &builder, &size);

    double weight = 0;
    EXPECT_EQ(os_callc(reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(weigh)), block, size, &weight, 8), 1);
    EXPECT_EQ(weight, 54126);

    int32_t succeeded, loaded;
    const HMODULE library = os_openlib("kernel32.dll", &succeeded, &loaded);
    SetLastError(0x12345678);
    const FARPROC lastError = os_get_funcptr("GetLastError", library);
    uint32_t result = 0xAAAAAAAA;
    os_callc(lastError, nullptr, 0, &result, 2);
    EXPECT_EQ(result, 0xAAAA5678);
    os_closelib(library);
    EXPECT_EQ(os_openlib("missing.dll", &succeeded, &loaded), nullptr);
    EXPECT_FALSE(succeeded || loaded);
}

}  // namespace
