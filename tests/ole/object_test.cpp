/*
 * Tests a control and the object in it through the exported functions: result codes, inserting,
 * loading, saving to files, drawing, display types and lifetime. A Container owns the control and
 * collects the notices it sends, while the test server stands behind the object, logs the calls
 * made to it and can be told to fail. A typical test loads or inserts an object, changes it
 * through server.last() or provokes a failure, and then compares the state, the notices or the
 * file. A recurring rule is that a failed step leaves the control with the object it had.
 */
#include "fixtures/canvas.h"
#include "ole/container.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;
using Object = OleTest;

// A null control gives -4008 and a control without an object gives -4105, but the shape differs by
// function: Cut folds the code alone, Save folds it with -1, and LoadFromMemory returns it plain.
// AttributeChanged and StorageSave take null as nothing to do and return 0.
TEST_F(Object, ResultsAreFoldedByEachFunctionsRule) {
    Container empty;
    // The odd start value shows that the flag is set to 0 even when the call fails.
    uint32_t flag = 5;
    IUnknown* object;
    QXROISTORAGE* node = nullptr;
    QXROI_StorageCreate(0, &node);

    EXPECT_EQ(QXROI_ControlCut(nullptr), folded(-4008));
    EXPECT_EQ(QXROI_ControlCut(empty), folded(-4105, -1));
    EXPECT_EQ(QXROI_ControlSave(nullptr, 1), folded(-4008, -1));
    EXPECT_EQ(empty.saveAs("x"), folded(-6061));
    EXPECT_EQ(QXROI_ControlDeactivate(empty), folded(-4105));
    EXPECT_EQ(QXROI_ControlLoadFromMemory(nullptr, nullptr), -4008);
    EXPECT_EQ(QXROI_ControlLoadFromMemory(empty, nullptr), -4074);
    EXPECT_EQ(QXROI_ControlGetObject(nullptr, &object), -4008);
    EXPECT_EQ(QXROI_ControlSetName(empty, "x"), -4105);
    EXPECT_EQ(QXROI_ControlAttributeChanged(nullptr, 16), 0);
    EXPECT_EQ(QXROI_ControlAttributeChanged(empty, 16), -4105);
    EXPECT_EQ(QXROI_ControlHitTest(empty, 0, 0), 0);
    EXPECT_EQ(QXROI_ControlIsInvisibleAtRuntime(nullptr, &flag), folded(-4008));
    EXPECT_EQ(flag, 0u);
    EXPECT_EQ(QXROI_StorageSave(nullptr), 0);
    EXPECT_EQ(QXROI_StorageClose(nullptr), folded(-4010));
    // The node was created but never opened, so there is nothing to save or close; it can still be
    // released.
    EXPECT_EQ(QXROI_StorageSaveClose(node), folded(-4059, -1));
    EXPECT_EQ(QXROI_StorageRelease(node), 0);
}

TEST_F(Object, IsInsertedSavedAndLoadedElsewhere) {
    Container first, second;
    ASSERT_EQ(first.insert(), 0);
    EXPECT_THAT(server.log, ElementsAre("SetHostNames app/thing"));
    EXPECT_THAT(first.notices(), ElementsAre(0, 24));

    server.last().edit("edited");
    server.last().saveAndClose();
    // notices() hands over only what came since its last call, so the 0 and 24 of the insertion
    // are not repeated here.
    EXPECT_THAT(first.notices(), ElementsAre(6, 7, 0, 8, 10));
    ASSERT_EQ(second.load(first.image()), 0);
    // The load made a new object, so last() now means the one in the second container.
    EXPECT_EQ(server.last().state, "edited");
}

TEST_F(Object, IsKeptWhenItsSuccessorCannotBeHad) {
    Container container;
    container.load(server.image("old"));
    OleInsertClassParams endless{};
    // The name fills its array to the end with no terminating zero. It must be refused like an
    // unknown class, with the same code as the line below.
    std::ranges::fill(endless.className, 'x');

    EXPECT_EQ(container.insert("No.Such.Class"), folded(-4101, -1));
    EXPECT_EQ(QXROI_ControlInsertClassName(container, &endless), folded(-4101, -1));
    EXPECT_EQ(QXROI_ControlInsertFile(container, (folder / "missing.ztobject").c_str()), folded(-4094, -1));
    EXPECT_EQ(container.load("neither kind of object"), -4058);
    // GHND clears the block, so these are 512 zero bytes and no object image.
    EXPECT_EQ(QXROI_ControlLoadFromGlobal(container, GlobalAlloc(GHND, 512)), folded(-6130));
    EXPECT_EQ(container.state(), "old");

    container.load(server.image("next"));
    // The successful load let go of the old object; only the new one is left in the server.
    EXPECT_EQ(server.objects.size(), 1u);
    EXPECT_EQ(container.load(""), 0);
    EXPECT_EQ(container.state(), "(empty)");
}

TEST_F(Object, IsMadeFromAFile) {
    Container container;
    writeFile(folder / "a.ztobject", "template");
    ASSERT_EQ(QXROI_ControlInsertFile(container, (folder / "a.ztobject").c_str()), 0);
    EXPECT_EQ(container.state(), "template");
    // An object made from a file must also be given its site, or it could not reach its container.
    EXPECT_NE(server.last().site, nullptr);
}

TEST_F(Object, MovesToAFileOnlyWhenTheSaveSucceeds) {
    Container container;
    container.load(server.image("one"));
    server.saveResult = E_FAIL;
    EXPECT_EQ(container.saveAs(folder / "failed"), folded(-6028));
    // A failed save may not leave a partly made file behind.
    EXPECT_FALSE(fileExists(folder / "failed"));
    // A server that answers E_NOTIMPL to a save does not make the control's save fail, whereas
    // E_FAIL above does.
    server.saveResult = E_NOTIMPL;
    EXPECT_EQ(QXROI_ControlSave(container, 1), 0);

    server.saveResult = S_OK;
    EXPECT_EQ(container.saveAs(folder / "no\\such\\folder"), folded(-6069));
    EXPECT_EQ(container.saveAs(folder / "home"), 0);
    // The same file under another spelling: the object may save over the file it holds itself.
    EXPECT_EQ(container.saveAs(folder / "HOME"), 0);
    server.last().edit("two");
    EXPECT_EQ(QXROI_ControlSave(container, 1), 0);
    container.release();
    EXPECT_EQ(OleServer::stateIn(readFile(folder / "home")), "two");
}

// On a full disk the file that was there keeps every byte, no file is left beside it, and the object stays where it
// lived.
TEST_F(Object, AFailedSaveToAFileKeepsTheFileThatWasThere) {
    // The state of 262,144 characters cannot fit in a file limited to 65,536 bytes. Without the
    // limit there is nothing to test.
    if (!underFileSizeLimit(64 << 10)) return;
    Container container;
    container.load(server.image("small"));
    server.last().edit(std::string(256 << 10, 'x'));
    const std::string old = "the user's old file";
    writeFile(folder / "home", old);

    EXPECT_EQ(container.saveAs(folder / "home"), folded(-6071));
    EXPECT_TRUE(readFile(folder / "home") == old) << "the old file has changed";
    // Only "home" may be in the folder; this fixture opens no storage there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{folder.path()}, {}), 1) << "a file is left";
    server.last().edit("small again");
    EXPECT_EQ(container.saveAs(folder / "home"), 0);
    container.release();
    EXPECT_EQ(OleServer::stateIn(readFile(folder / "home")), "small again");
}

TEST_F(Object, KeepsItsContentWithoutItsServer) {
    // Both images have to be made while the server is still installed, one in each mode.
    const std::string embedding = server.image("precious");
    server.mode = OleServer::Mode::Control;
    const std::string control = server.image("precious");
    server.uninstall();
    for (const std::string& image : {embedding, control}) {
        Container container;
        EXPECT_EQ(container.load(image), 0);
        // The state must come from the loaded image alone, as no server can run.
        EXPECT_EQ(container.state(), "precious");
    }
}

TEST_F(Object, IsDrawnInItsRectangleAndAspect) {
    Container container;
    container.insert();
    // Both canvases have the same size, so the direct drawing and the replayed one can be compared
    // whole.
    Canvas screen{200, 100}, replayed{200, 100};
    OleDrawRequest request{screen.dc(), Container::place};
    EXPECT_EQ(QXROI_ControlDraw(container, &request), 0);
    // The painted area must match the requested rectangle on every edge.
    EXPECT_EQ(edges(screen.extent(OleServer::color)), edges(Container::place));

    request.dc = CreateMetaFileA(nullptr);
    EXPECT_EQ(QXROI_ControlDraw(container, &request), 0);
    // Closing the metafile ends its device context, so the request needs another one before it is
    // used again.
    const HMETAFILE picture = CloseMetaFile(request.dc);
    PlayMetaFile(replayed.dc(), picture);
    DeleteMetaFile(picture);
    EXPECT_TRUE(replayed == screen);

    QXROI_ControlSetDisplayType(container, OLE_DISPLAY_ICON);
    // The type is set before the second insertion, which makes the new object an icon.
    container.insert();
    request.dc = screen.dc();
    QXROI_ControlDraw(container, &request);
    // 4 is the value of DVASPECT_ICON.
    EXPECT_EQ(server.log.back(), "Draw 4");
    EXPECT_EQ(siteAs<IOleInPlaceSite>()->CanInPlaceActivate(), S_FALSE);
}

TEST_F(Object, NewDisplayTypeRepaintsOnlyAControlWithAnObject) {
    Container container;
    uint32_t type = 9;
    QXROI_ControlSetDisplayType(container, OLE_DISPLAY_ICON);
    QXROI_ControlGetDisplayType(container, &type);
    EXPECT_EQ(type, uint32_t{OLE_DISPLAY_ICON});
    container.insert();
    // Drops the notices of the insertion, so that the checks below see only what each change of
    // type causes: none for the same type, one for a different one.
    container.notices();

    QXROI_ControlSetDisplayType(container, OLE_DISPLAY_ICON);
    EXPECT_THAT(container.notices(), ElementsAre());
    QXROI_ControlSetDisplayType(container, OLE_DISPLAY_CONTENT);
    EXPECT_THAT(container.notices(), ElementsAre(0));
}

TEST_F(Object, SiteThatOutlivesItsControlIsSilent) {
    Container container;
    container.insert();
    // These two references keep the site alive after the control has been released.
    const auto sink = siteAs<IAdviseSink>();
    const auto site = siteAs<IOleClientSite>();
    container.release();
    // The release may itself be heard; only the calls that follow must be silent.
    container.heard.clear();

    sink->OnClose();
    sink->OnViewChange(DVASPECT_CONTENT, -1);
    // The site answers with a failure instead of reaching for the control that is gone.
    EXPECT_EQ(site->SaveObject(), E_FAIL);
    EXPECT_THAT(container.heard, ElementsAre());
}

TEST_F(Object, HostMayReleaseTheControlInsideAnyCallback) {
    for (const uint32_t code : {0, 1, 6, 7, 8, 15, 16, 18, 19, 24, 30, 49, 50, 51, 53, 54, 55, 56, 73, 87}) {
        SCOPED_TRACE(code);
        Container container;
        // The host's release during a callback leaves container.control null while the library is
        // still inside the call that sent the notice.
        container.on[code] = [&](intptr_t*) {
            container.release();
            return 0;
        };
        container.insert();
        // The release may already have happened: an insertion alone sends 0 and 24. Then the
        // server has no last object to edit.
        if (container.control) server.last().edit("x");
        if (container.control) server.last().saveAndClose();
        container.activate();
        QXROI_ControlDeactivate(container);
        EXPECT_EQ(container.control, nullptr);
        EXPECT_THAT(server.objects, ElementsAre());
        // The frame must have its own menu back even if the control went away in the middle of an
        // activation.
        EXPECT_EQ(GetMenu(container.frame), container.ownMenu);
    }
}

}  // namespace
