/*
 * Tests the ways an object passes between controls: cut, copy, paste and drag and drop. The
 * fixture loads "cargo" into the source and "old" into the target, so the two states tell whether
 * an object moved, was copied or stayed. Most of the drop tests call the window's registered drop
 * target directly, as OLE would during a drag; the last one runs a real drag with a pretended
 * mouse button.
 */
#include "ole/container.h"

namespace {

using namespace fixtures;
using support::ComPtr;
using testing::ElementsAre;

class Transfer : public OleTest {
protected:
    Transfer() {
        source.load(server.image("cargo"));
        target.load(server.image("old"));
    }

    static ComPtr<IDataObject> clipboard() {
        ComPtr<IDataObject> data;
        OleGetClipboard(data.put());
        return data;
    }

    // Where the system keeps a window's target.
    ComPtr<IDropTarget> dropTarget() const {
        return ComPtr<IDropTarget>{static_cast<IDropTarget*>(GetPropA(target.window, "OleDropTargetInterface"))};
    }

    // The type name and the source in the clipboard's object descriptor.
    static std::wstring described() {
        // The descriptor is one block of memory: a fixed structure followed by its texts, which it
        // finds by offsets counted in bytes.
        FORMATETC format{static_cast<CLIPFORMAT>(RegisterClipboardFormatA("Object Descriptor")), nullptr,
                         DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
        STGMEDIUM medium{};
        if (FAILED(clipboard()->GetData(&format, &medium))) return L"";
        const support::GlobalMemory owner{medium.hGlobal};
        const support::Locked<OBJECTDESCRIPTOR> descriptor{owner};
        const auto* text = reinterpret_cast<const wchar_t*>(descriptor.get());
        // 52 bytes is the size of the structure itself, so the type name follows at once, at wide
        // character 26. The source's offset is halved for the same reason.
        EXPECT_EQ(descriptor->dwFullUserTypeName, 52u);
        return std::wstring{text + 26} + L'|' + (text + descriptor->dwSrcOfCopy / 2);
    }

    Container source, target;
};

TEST_F(Transfer, CutAndPasteMoveAnObject) {
    // Starts at 1, so that the 0 below is known to have been written.
    uint32_t can = 1;
    OleSetClipboard(nullptr);
    QXROI_ControlCanPaste(target, &can);
    EXPECT_EQ(can, 0u);
    EXPECT_EQ(QXROI_ControlPaste(target), folded(-4033, -1));
    EXPECT_EQ(target.state(), "old");

    ASSERT_EQ(QXROI_ControlCut(source), 0);
    // The source is already empty, yet the paste below succeeds: the clipboard does not depend on
    // the control that was cut.
    EXPECT_EQ(source.state(), "(empty)");
    EXPECT_EQ(described(), L"Zentable Test Object|Tandemorplex");
    QXROI_ControlCanPaste(target, &can);
    EXPECT_EQ(can, 1u);
    // The cut object is no link, so a target that allows only links cannot take it.
    QXROI_ControlSetContentsAllowed(target, OLE_CONTENTS_LINKED);
    QXROI_ControlCanPaste(target, &can);
    EXPECT_EQ(can, 0u);
    QXROI_ControlSetContentsAllowed(target, OLE_CONTENTS_ANY);
    EXPECT_EQ(QXROI_ControlPasteLink(target), folded(-4033, -1));
    EXPECT_EQ(QXROI_ControlPaste(target), 0);
    EXPECT_EQ(target.state(), "cargo");
}

TEST_F(Transfer, CopyOffersAPictureAndNamesALinksSource) {
    server.mode = OleServer::Mode::Link;
    // 300 characters show that a long type name reaches the descriptor whole, behind the word
    // "Linked".
    server.userType = std::wstring(300, L'x');
    ASSERT_EQ(QXROI_ControlCopy(source), 0);
    EXPECT_EQ(described(), L"Linked " + server.userType + L"|c:\\source");

    FORMATETC format{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    STGMEDIUM medium{};
    ASSERT_EQ(clipboard()->GetData(&format, &medium), S_OK);
    EXPECT_EQ(
        support::Locked<METAFILEPICT> { medium.hGlobal } -> xExt, OleServer::extent.cx);
    // Frees the metafile inside the block as well as the block.
    ReleaseStgMedium(&medium);
}

TEST_F(Transfer, FailedSnapshotLosesNothing) {
    server.saveResult = E_FAIL;
    // The snapshot comes before the removal, so when it fails the source keeps its object.
    EXPECT_EQ(QXROI_ControlCut(source), folded(-6085, -2));
    EXPECT_EQ(QXROI_ControlDoDragDrop(source), folded(-6085));
    server.saveResult = S_OK;
    EXPECT_EQ(source.state(), "cargo");
}

TEST_F(Transfer, DropTakesTheObjectUnlessTheHostRefuses) {
    ASSERT_EQ(QXROI_ControlSetDropTarget(target, 1), 0);
    QXROI_ControlCopy(source);
    const auto data = clipboard();
    DWORD effect = 0;
    // Empties the list, so the check at the end sees only this drag.
    target.notices();

    // A drop without a DragEnter before it is refused.
    EXPECT_EQ(dropTarget()->Drop(data.get(), 0, {}, &effect), E_FAIL);
    dropTarget()->DragEnter(data.get(), MK_CONTROL | MK_SHIFT, {}, &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_LINK});
    // The host refuses one point only, x = -7. The drop at 0 is then accepted, so an earlier
    // refusal does not stick.
    target.on[OLE_NOTIFY_DRAG_OVER] = [](intptr_t* point) { return point[0] == -7 ? -1 : 0; };
    dropTarget()->DragOver(0, {-7, 0}, &effect);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_NONE});
    EXPECT_EQ(dropTarget()->Drop(data.get(), MK_CONTROL, {}, &effect), S_OK);
    EXPECT_EQ(effect, DWORD{DROPEFFECT_COPY});
    EXPECT_THAT(target.notices(), ElementsAre(2, 3, 5, 0, 24));
    EXPECT_EQ(target.state(), "cargo");
}

TEST_F(Transfer, RefusedTargetDoesNotRevokeAnother) {
    QXROI_ControlSetDropTarget(target, 1);
    // Now both controls use one window, and a window can have only one drop target.
    source.window = target.window;
    EXPECT_EQ(QXROI_ControlSetDropTarget(source, 1), folded(-6081));
    EXPECT_EQ(QXROI_ControlSetDropTarget(source, 1), folded(-6081));
    // The refused control has registered nothing, so its release must leave the target's
    // registration alone.
    source.release();
    EXPECT_TRUE(dropTarget());
    target.release();
    EXPECT_FALSE(dropTarget());
}

TEST_F(Transfer, DragMovesTheObjectToTheWindowUnderThePointer) {
    // The frame must lie on top, or the pointer would be over some other window and the drop would
    // go there.
    SetWindowPos(target.frame, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    // The window is changed before the drop target is set, because the registration belongs to the
    // window.
    target.window = target.frame;
    QXROI_ControlSetDropTarget(target, 1);
    SetCursorPos(350, 300);
    const auto holdButton = [](bool down) {
        BYTE keys[256] = {};
        // The high bit of a key's byte marks it as down.
        keys[VK_LBUTTON] = down ? 0x80 : 0;
        SetKeyboardState(keys);
        return 0;
    };
    holdButton(true);
    // The first feedback lets go of the button, which turns the drag into a drop. Without it the
    // drag would find the button held and go on.
    source.on[OLE_NOTIFY_FEEDBACK_MOVE] =
        source.on[OLE_NOTIFY_FEEDBACK_NONE] = [&](intptr_t*) { return holdButton(false); };

    EXPECT_EQ(QXROI_ControlDoDragDrop(source), folded(4002, 2));
    EXPECT_EQ(source.state(), "(empty)");
    EXPECT_EQ(target.state(), "cargo");
}

}  // namespace
