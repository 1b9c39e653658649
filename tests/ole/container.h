// A host for OLE controls, and a test that checks that nothing of an object is left behind.
#pragma once

#include <zentable/ole.h>

#include <gmock/gmock.h>

#include <filesystem>
#include <functional>
#include <map>

#include "fixtures/files.h"
#include "ole_server/ole_server.h"
#include "support/os/owners.h"

namespace fixtures {

// Packs two codes into one result, code in the upper 16 bits and user in the lower. The mask keeps
// a negative user code from reaching into the upper half: folded(-4106, -5) is -4106 * 65536 +
// 65531 = -269025285.
constexpr int32_t folded(int code, int user = -9) { return code * 0x10000 + (user & 0xFFFF); }

// A frame window with a menu, one control in it, and a record of what the control told and asked.
class Container {
public:
    static constexpr RECT place{20, 30, 120, 80};

    // The windows come before the control, so that a question asked as early as its creation
    // already finds them. The control keeps this as its callback context, which is why a Container
    // can't be copied.
    Container() {
        AppendMenuA(ownMenu, MF_STRING, 1, "Own");
        frame = CreateWindowA("STATIC", "", WS_OVERLAPPEDWINDOW | SS_NOTIFY, 50, 60, 400, 300, nullptr, ownMenu,
                              nullptr, nullptr);
        window = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 200, 150, frame, nullptr, nullptr, nullptr);
        const OleCreateParams params{0, "thing", "app", notify, this};
        EXPECT_EQ(QXROI_ControlCreate(&params, &control), 0);
    }
    Container(const Container&) = delete;
    // The control goes first because its release still works on the frame, for example to give the
    // menu back. Destroying the frame then takes the child window and the attached menu with it.
    ~Container() {
        release();
        DestroyWindow(frame);
    }

    operator OLECONTROL*() const { return control; }
    // The member is null before the release begins, so callbacks during it see no control, and the
    // destructor can follow a test that has released already.
    void release() { QXROI_ControlRelease(std::exchange(control, nullptr)); }

    int32_t insert(const char* className = OleServer::progId) {
        OleInsertClassParams params{};
        lstrcpyA(params.className, className);
        return QXROI_ControlInsertClassName(control, &params);
    }
    int32_t load(const std::string& image) {
        const auto size = static_cast<uint32_t>(image.size());
        // The length counts the image but not the four bytes behind it: an image of 10 bytes makes
        // a block of 18 with 10 in front. A reader that ignores the length would pick up the
        // padding.
        const std::string block = std::string{reinterpret_cast<const char*>(&size), sizeof size} + image + "pad.";
        return QXROI_ControlLoadFromMemory(control, reinterpret_cast<const OleDataBlock*>(block.data()));
    }
    int32_t saveAs(const std::string& path) {
        // The parameter block is a null pointer followed directly by the path, whose terminating
        // zero comes from c_str().
        const std::string params = std::string(sizeof(void*), '\0') + path;
        return QXROI_ControlSaveAs(control, reinterpret_cast<const OleControlSaveAsParams*>(params.c_str()));
    }
    std::string image() const {
        OleMemBlock block;
        EXPECT_EQ(QXROI_ControlSaveToMemory(control, &block), 0);
        const std::string bytes = block.data ? std::string{static_cast<char*>(block.data), block.size} : "";
        QXROI_ControlFreeMemory(control, &block);
        return bytes;
    }
    std::string state() const { return image().empty() ? "(empty)" : OleServer::stateIn(image()); }
    int32_t activate(uint32_t kind = OLE_VERB_PRIMARY, int16_t verb = 0) {
        OleVerbRequest request{kind, verb, frame, {}, nullptr};
        return QXROI_ControlActivate(control, &request);
    }

    // The codes below the questions' that came since the last look.
    std::vector<uint32_t> notices() {
        std::erase_if(heard, [](uint32_t code) { return code >= OLE_ASK_DESIGN_MODE; });
        return std::exchange(heard, {});
    }

    OLECONTROL* control = nullptr;
    HMENU ownMenu = CreateMenu();
    HWND frame = nullptr;
    HWND window = nullptr;
    std::vector<uint32_t> heard;
    std::map<uint32_t, std::function<int32_t(intptr_t* data)>> on;  // in place of the usual answer

private:
    static int32_t ZTAPI notify(OleNotifyBlock* block, void* context) {
        auto& self = *static_cast<Container*>(context);
        // Recorded before any handler runs, so a replaced answer shows up in heard as well.
        self.heard.push_back(block->code);
        if (self.on.contains(block->code)) return self.on[block->code](block->data);
        const auto answer = [block](std::initializer_list<intptr_t> words) { std::ranges::copy(words, block->data); };
        // A code without a case returns 0 and leaves the data as the control prepared it.
        switch (block->code) {
        case OLE_ASK_WINDOW: answer({reinterpret_cast<intptr_t>(self.window)}); break;
        case OLE_ASK_FRAME_WINDOW: answer({reinterpret_cast<intptr_t>(self.frame)}); break;
        case OLE_ASK_SCROLLED_RECTANGLE: answer({place.left, place.top, place.right, place.bottom}); break;
        case OLE_ASK_CLIPPING_RECTANGLE: answer({-5, 0, 300, 200}); break;
        }
        return 0;
    }
};

class OleTest : public testing::Test {
protected:
    OleTest() {
        GetTempPathA(MAX_PATH, oldTemp_);
        // TMP is redirected before the task starts, so temporary files land in a folder that can
        // be checked for leftovers. GetTempPathA looks at TMP first, hence the old path is fetched
        // beforehand.
        SetEnvironmentVariableA("TMP", temp_.path().c_str());
        QXROI_TaskStart();
    }
    // Members of derived fixtures are destroyed before this runs, so their controls are released
    // by now. The clipboard lets go of its data object while OLE is still up, and only then is the
    // task stopped and everything counted.
    ~OleTest() override {
        OleSetClipboard(nullptr);
        EXPECT_EQ(QXROI_TaskStop(), 0);
        EXPECT_THAT(server.objects, testing::IsEmpty());
        EXPECT_TRUE(std::filesystem::is_empty(temp_.path())) << "a temporary file is left";
        SetEnvironmentVariableA("TMP", oldTemp_);
    }

    template <class Interface>
    support::ComPtr<Interface> siteAs() const {
        return support::ComPtr<IOleClientSite>{server.last().site}.as<Interface>();
    }

    OleServer server;
    TempFolder folder;

private:
    // Kept apart from folder, so files that a test writes on purpose don't count as leftovers.
    TempFolder temp_;
    char oldTemp_[MAX_PATH];
};

inline std::array<LONG, 4> edges(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

}  // namespace fixtures
