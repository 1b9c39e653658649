/*
 * Tests the task that a thread starts before it uses the library, and the box that explains result
 * codes. COM is initialised per thread, so the first two tests run on a thread of their own; the
 * temporary jthread is joined at the end of its statement, before the test returns.
 */
#include <latch>
#include <thread>

#include "fixtures/dialogs.h"
#include "ole/container.h"

namespace {

using namespace fixtures;

bool oleIsUp() {
    // CoInitialize returns S_FALSE only when COM was already up on this thread. The call is
    // counted even then, so it has to be undone.
    const HRESULT result = CoInitialize(nullptr);
    CoUninitialize();
    return result == S_FALSE;
}

TEST(Task, CountsItsStartsAndOutlastsItsControls) {
    std::jthread{[] {
        EXPECT_EQ(QXROI_TaskStop(), 0);
        Container container;  // starts the task
        EXPECT_EQ(QXROI_TaskStart(), 0);
        // The container and the call above each started the task, so one start remains after this
        // stop. Stopping more often than starting is harmless and returns 0.
        EXPECT_EQ(QXROI_TaskStop(), folded(1, 99));
        EXPECT_EQ(QXROI_TaskStop(), 0);
        EXPECT_EQ(QXROI_TaskStop(), 0);
        // The task has been stopped, but the living control keeps OLE up until it is released.
        EXPECT_TRUE(oleIsUp());
        container.release();
        EXPECT_FALSE(oleIsUp());
    }};
}

TEST(Task, FailedStartLeavesTheThreadsComAlone) {
    std::jthread{[] {
        // OLE needs a single-threaded apartment, so the start must fail on this thread.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        EXPECT_EQ(QXROI_TaskStart(), folded(-6003, -99));
        // S_FALSE shows that the thread's own initialisation still counts; S_OK would mean that
        // the failed start had undone it.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        CoUninitialize();
        CoUninitialize();
    }};
}

TEST(Task, FiftyLivingThreadsFillTheTable) {
    // The second latch keeps all fifty threads alive while the main thread asks for a task. Both
    // are declared before the threads, so they outlast the joins.
    std::latch started{50}, done{1};
    std::vector<std::jthread> threads;
    for (int i = 0; i < 50; ++i) {
        threads.emplace_back([&] {
            EXPECT_EQ(QXROI_TaskStart(), 0);
            started.count_down();
            done.wait();
        });
    }
    started.wait();
    QXROISTORAGE* node = nullptr;
    EXPECT_EQ(QXROI_StorageCreate(0, &node), folded(-4003, -99));
    done.count_down();
    // Clearing joins the threads. Their ending must free their places, or the next start would
    // fail as well.
    threads.clear();  // none of them stopped its task

    EXPECT_EQ(QXROI_TaskStart(), 0);
    EXPECT_EQ(QXROI_TaskStop(), 0);
}

TEST(ErrorBox, ExplainsFoldedAndPlainResults) {
    MessageBoxes boxes;
    // Success shows no box, so five calls give four texts. A plain code is shown with user error
    // 0, a positive one as information.
    EXPECT_EQ(QXROI_ShowError(nullptr, 0), 0);
    EXPECT_EQ(QXROI_ShowError(nullptr, -4003), 1);
    EXPECT_EQ(QXROI_ShowError(nullptr, folded(-6031, -1)), 1);
    EXPECT_EQ(QXROI_ShowError(nullptr, folded(-6085)), 1);
    EXPECT_EQ(QXROI_ShowError(nullptr, folded(4001, 1)), 0);
    EXPECT_THAT(boxes.texts,
                testing::ElementsAre(
                    "Facility Error:\n 4003 - Maximum number of tasks exceeded!\n\nUser Error:\n0",
                    "Facility Error:\n 6031 - OLEDATAOBJECT Open Substorage failed!\n\nUser Error:\n-1",
                    "Facility Error:\n 6085 - !\n\nUser Error:\n-9",
                    "Facility Information:\n -4001 - QXROICONTROL::DoDragDrop Cancel!\n\nUser Information:\n1"));
    EXPECT_EQ(boxes.captions[0], "QX Remote Object");
}

}  // namespace
