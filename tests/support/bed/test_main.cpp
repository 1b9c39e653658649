// The entry point of every test program: no test may hang, on a message box or otherwise.
#include <gmock/gmock.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

#include "fixtures/dialogs.h"

namespace {

// A minute a test, unless ZT_TEST_SECONDS asks for longer runs (of the mutation campaigns, say).
DWORD timeLimitMs() {
    const char* seconds = std::getenv("ZT_TEST_SECONDS");
    return seconds && *seconds ? static_cast<DWORD>(std::strtoul(seconds, nullptr, 10) * 1000) : 60'000;
}

const testing::TestInfo* runningTest = nullptr;

void nameRunningTest(const char* what) {
    if (runningTest) std::printf("%s.%s %s\n", runningTest->test_suite_name(), runningTest->name(), what);
    std::fflush(stdout);
}

LONG WINAPI onCrash(EXCEPTION_POINTERS*) {
    nameRunningTest("crashed");
    return EXCEPTION_CONTINUE_SEARCH;
}

class Watchdog : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo& test) override {
        runningTest = &test;
        CreateTimerQueueTimer(&timer, nullptr, expire, nullptr, timeLimitMs(), 0, WT_EXECUTEONLYONCE);
    }

    void OnTestEnd(const testing::TestInfo&) override { DeleteTimerQueueTimer(nullptr, timer, nullptr); }

    static void CALLBACK expire(void*, BOOLEAN) {
        nameRunningTest("ran out of time");
        TerminateProcess(GetCurrentProcess(), 1);
    }

    HANDLE timer = nullptr;
};

}  // namespace

int main(int count, char** arguments) {
    // Leaves crashes to the debugger, which prints a backtrace.
    GTEST_FLAG_SET(catch_exceptions, false);
    testing::InitGoogleMock(&count, arguments);
    SetUnhandledExceptionFilter(onCrash);
    testing::UnitTest::GetInstance()->listeners().Append(new Watchdog);
    fixtures::watchDialogs();
    return RUN_ALL_TESTS();
}
