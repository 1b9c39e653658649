/*
 * Activates an object in place and checks what that does to the host's menus, rectangles, keys and
 * borders. The fixture offers six menu items and inserts an object that is not yet active, and a
 * test then drives it through the control or through the interfaces of its site. Effects are read
 * from three places: the frame window, the server's record of calls and positions, and the notices
 * the container heard. Those notices are emptied after the insertion, so a test sees just its own.
 */
#include "ole/container.h"

namespace {

using namespace fixtures;
using testing::ElementsAre;

// Joins the captions in order, each closed by a semicolon, so an item without text still shows as
// an empty entry. A null menu has a count of -1 and gives an empty string.
std::string captions(HMENU menu) {
    std::string all;
    for (int position = 0; position < GetMenuItemCount(menu); ++position) {
        char text[200] = "";
        GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
        all += std::string{text} + ';';
    }
    return all;
}

class InPlace : public OleTest {
protected:
    InPlace() {
        container.on[OLE_ASK_MENU_COUNT] = [this](intptr_t* data) { return data[0] = std::size(items), 0; };
        container.on[OLE_ASK_MENU_ITEMS] = [this](intptr_t* data) {
            // data[0] is the address of the array to fill, which needs room for as many items as
            // the count question announced.
            std::ranges::copy(items, reinterpret_cast<OleSharedMenuItem*>(data[0]));
            return 0;
        };
        container.insert();
        container.notices();
    }

    Container container;
    OleSharedMenuItem items[6] = {
        {CreatePopupMenu(), 0, "Window", 2}, {CreatePopupMenu(), 0, "View", 4},   {nullptr, 0, "Empty", 0},
        {CreatePopupMenu(), 0, "File", 0},   {CreatePopupMenu(), 0, "Second", 0}, {CreatePopupMenu(), 0, "Tools", 4},
    };
};

TEST_F(InPlace, MergesMenusAndGivesTheFramesOwnBack) {
    ASSERT_EQ(container.activate(), 0);
    EXPECT_THAT(container.notices(), ElementsAre(15, 18));
    // Of the six items four survive: "Empty" has no popup, and "Second" repeats the group number 0
    // of "File". The digits of the widths add up to those four, and the server's own menu makes
    // the fifth caption.
    EXPECT_EQ(captions(GetMenu(container.frame)), "File;Server;View;Tools;Window;");
    EXPECT_EQ(server.calls("Widths 130"), 1);
    // The frame already shows the merged menu here. If this call took that menu for the frame's
    // own, the comparison with ownMenu after deactivation would fail.
    siteAs<IOleInPlaceFrame>()->SetMenu(GetMenu(container.frame), nullptr, server.last().window);  // a second time

    server.refusesDeactivation = true;
    EXPECT_EQ(QXROI_ControlDeactivate(container), folded(-4149));
    server.refusesDeactivation = false;
    EXPECT_EQ(container.activate(OLE_VERB_DEACTIVATE), 0);
    EXPECT_THAT(container.notices(), ElementsAre(19, 16, 1, 0));
    EXPECT_EQ(GetMenu(container.frame), container.ownMenu);
    // DestroyMenu also destroys submenus, so the host's popups have to be detached from the merged
    // menu before it goes.
    EXPECT_TRUE(IsMenu(items[0].menu));
}

TEST_F(InPlace, FrameWithoutAMenuHasNoneAfterRelease) {
    SetMenu(container.frame, nullptr);
    container.activate();
    ASSERT_NE(GetMenu(container.frame), nullptr);
    container.release();
    // Null is a menu state to restore like another one; taking it for "nothing saved" would leave
    // the merged menu on the frame.
    EXPECT_EQ(GetMenu(container.frame), nullptr);
}

TEST_F(InPlace, MdiFrameGetsItsMenuThroughTheClient) {
    container.on[OLE_ASK_MDI] = [](intptr_t* data) { return data[0] = 1, 0; };
    // An MDI frame's menu is set through its client window, and none exists yet.
    EXPECT_EQ(siteAs<IOleInPlaceFrame>()->SetMenu(items[0].menu, nullptr, nullptr), E_FAIL);
    CLIENTCREATESTRUCT client{nullptr, 100};
    CreateWindowA("MDICLIENT", "", WS_CHILD, 0, 0, 10, 10, container.frame, nullptr, nullptr, &client);

    container.activate();
    EXPECT_EQ(server.calls("Widths 121"), 1);
    EXPECT_EQ(GetMenuItemCount(GetMenu(container.frame)), 5);
    QXROI_ControlDeactivate(container);
    EXPECT_EQ(GetMenu(container.frame), container.ownMenu);
}

TEST_F(InPlace, VerbsAndTheirRefusals) {
    // OLEOBJ_S_CANNOT_DOVERB_NOW is a success code, so a plain test for failure would miss it.
    // E_FAIL has no entry of its own and ends in the general -4110 with the default user code.
    const std::pair<HRESULT, int32_t> refusals[] = {{OLEOBJ_S_CANNOT_DOVERB_NOW, folded(-4106, -5)},
                                                    {E_NOTIMPL, folded(-4109, -3)},
                                                    {DV_E_LINDEX, folded(-4107, -2)},
                                                    {OLEOBJ_E_NOVERBS, folded(-4108, -4)},
                                                    {E_FAIL, folded(-4110)}};
    for (const auto& [answer, result] : refusals) {
        server.verbResult = answer;
        EXPECT_EQ(container.activate(), result);
    }
    EXPECT_EQ(container.activate(9), folded(-6055));

    server.log.clear();
    // The last refusal, E_FAIL, is still in force, yet each verb gets as far as the log. Verb
    // number 3 is used by kind 6 alone; the other kinds ignore it.
    for (uint32_t kind = 0; kind < 8; ++kind) container.activate(kind, 3);
    EXPECT_THAT(server.log, ElementsAre("DoVerb -2", "DoVerb -1", "DoVerb -3", "DoVerb -4", "DoVerb 0", "DoVerb -6",
                                        "DoVerb 3", "DoVerb 0"));
}

TEST_F(InPlace, RectanglesReachTheObjectInPixels) {
    // Positions come in tenths of a millimetre with the y axis pointing up: 254 is one inch, 96
    // pixels at 96 dpi, and -254 is one inch down. The pixels are also written back into the
    // request.
    OleVerbRequest request{OLE_VERB_PRIMARY, 0, container.frame, {0, 0, 254, -254}, nullptr};
    QXROI_ControlActivate(container, &request);
    EXPECT_NEAR(server.last().position.right, 96, 1);
    EXPECT_NEAR(server.last().position.bottom, 96, 1);
    EXPECT_EQ(edges(RECT{request.position}), edges(server.last().position));

    EXPECT_EQ(server.last().site->RequestNewObjectLayout(), S_OK);
    // Only the upper left corner of the host's rectangle is used, and the size is the object's: 20
    // + 96 = 116 and 30 + 48 = 78.
    EXPECT_THAT(edges(server.last().position), ElementsAre(20, 30, 116, 78));
    QXROI_ControlResizeBorder(container, &Container::place, 0);
    EXPECT_EQ(edges(server.last().position), edges(Container::place));
}

TEST_F(InPlace, ActiveObjectGetsClicksKeysAndActivations) {
    EXPECT_EQ(QXROI_ControlHitTest(container, 150, 50), 1);
    container.activate();
    EXPECT_EQ(QXROI_ControlHitTest(container, 20, 30), 1);
    // Zero marks a point outside the object's rectangle but within the clipping rectangle, whose
    // edges count as inside: (-5, 200) is its corner. Beyond it, at 301, the answer is 1 again, as
    // for an inactive object.
    EXPECT_EQ(QXROI_ControlHitTest(container, 150, 50), 0);
    EXPECT_EQ(QXROI_ControlHitTest(container, -5, 200), 0);
    EXPECT_EQ(QXROI_ControlHitTest(container, 301, 50), 1);

    MSG taken{nullptr, WM_KEYDOWN, VK_F5}, passed{nullptr, WM_KEYDOWN, VK_F4};
    EXPECT_EQ(QXROI_ControlTranslateAccelerator(container, &taken), 1);
    EXPECT_EQ(QXROI_ControlTranslateAccelerator(container, &passed), 0);
    QXROI_ControlWindowActivate(container, 0, 1);
    EXPECT_EQ(server.log.back(), "OnDocWindowActivate 1");
}

TEST_F(InPlace, BordersAreNegotiatedWithTheHost) {
    const RECT widths{1, 2, 3, 4};
    // Success depends on the first and last width, so S_OK proves that all four arrived in order.
    container.on[OLE_NOTIFY_SET_FRAME_BORDER] = [](intptr_t* data) { return data[0] == 1 && data[3] == 4 ? 0 : 1; };
    EXPECT_EQ(siteAs<IOleInPlaceFrame>()->SetBorderSpace(&widths), S_OK);
    EXPECT_EQ(siteAs<IOleInPlaceUIWindow>()->SetBorderSpace(&widths), S_OK);
    EXPECT_THAT(container.heard, ElementsAre(59, 71, 70, 72));

    container.on[OLE_ASK_CHECK_WINDOW_BORDER] = [](intptr_t*) { return 1; };
    EXPECT_EQ(siteAs<IOleInPlaceFrame>()->SetBorderSpace(&widths), INPLACE_E_NOTOOLSPACE);
    // Null widths ask for no space, so they succeed although the host would still refuse.
    EXPECT_EQ(siteAs<IOleInPlaceFrame>()->SetBorderSpace(nullptr), S_OK);
}

}  // namespace
