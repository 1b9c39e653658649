/*
 * Runs a control object inside the host and checks both directions of the talk between them. The
 * fixture loads an object with the state "stored", so each test starts with a live control. Calls
 * on the control are verified through the server's log, and ambient properties are read back
 * through the site's IDispatch, whose values come from the answers set in container.on. Saved
 * states are compared by loading them into a second container.
 */
#include "ole/container.h"

#include <olectl.h>

namespace {

using namespace fixtures;
using testing::ElementsAre;

class CustomControl : public OleTest {
protected:
    CustomControl() {
        // Mode and status bits are set before the load, because the load is what creates the
        // object.
        server.mode = OleServer::Mode::Control;
        server.miscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_ACTSLIKEBUTTON;
        EXPECT_EQ(container.load(server.image("stored")), 0);
    }

    std::optional<LONG> ambient(DISPID id) {
        VARIANT value{};
        // A nonzero result, success codes included, counts as no value. Types other than VT_I4 are
        // read as 16 bits.
        if (siteAs<IDispatch>()->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, nullptr, &value, nullptr, nullptr))
            return {};
        return value.vt == VT_I4 ? value.lVal : value.iVal;
    }
    uint32_t ask(int32_t(ZTAPI* question)(OLECONTROL*, uint32_t*)) {
        // Starts at 99, so that a question that writes nothing can't pass for a 0 or a 1.
        uint32_t answer = 99;
        question(container, &answer);
        return answer;
    }

    Container container;
};

TEST_F(CustomControl, IsConnectedAndActiveOnceLoaded) {
    EXPECT_EQ(server.last().state, "stored");
    EXPECT_NE(server.last().eventSink, nullptr);
    EXPECT_NE(server.last().propertySink, nullptr);
    EXPECT_EQ(GetParent(server.last().window), container.window);
    EXPECT_EQ(ask(QXROI_ControlIsOleControl), 1u);
    EXPECT_EQ(ask(QXROI_ControlIsOptionButton), 1u);
    EXPECT_EQ(ask(QXROI_ControlEatsReturn), 1u);
    // The answer is the status bit itself, OLEMISC_ACTSLIKEBUTTON, and not 1.
    EXPECT_EQ(ask(QXROI_ControlActsLikeButton), 0x1000u);

    server.log.clear();
    MSG key{nullptr, WM_KEYDOWN, VK_F6};
    EXPECT_EQ(QXROI_ControlTranslateMnemonic(container, &key), 1);
    QXROI_ControlAttributeChanged(container, 32);
    QXROI_ControlAttributeChanged(container, 35);
    QXROI_ControlReportAttributeChanged(container, 22);
    QXROI_ControlFreezeEvents(container, 1);
    QXROI_ControlDeactivate(container);
    container.activate();  // it has no property pages
    container.release();
    // Attribute 32 arrives as the font ambient, -703, and 35 as the background colour, -701.
    // Neither the reported attribute 22 nor the deactivation adds a line, and the primary verb
    // reaches this control as -7, OLEIVERB_PROPERTIES.
    EXPECT_THAT(server.log, ElementsAre("OnMnemonic", "Ambient -703", "Ambient -701", "FreezeEvents 1", "DoVerb -7",
                                        "InPlaceDeactivate", "Close"));
}

TEST_F(CustomControl, EverySaveReplacesTheStateAndAFailedOneKeepsIt) {
    Container other;
    server.last().edit("first");
    ASSERT_EQ(container.saveAs(folder / "home"), 0);
    server.last().edit("2nd");
    EXPECT_EQ(QXROI_ControlSave(container, 1), 0);
    const std::string copy = container.image();
    server.last().edit("lost");
    server.saveResult = E_NOTIMPL;
    EXPECT_EQ(QXROI_ControlSave(container, 1), folded(-6213));
    // Releasing the first control ends its hold on the file before the file is loaded elsewhere.
    // Both the copy and the file must then hold "2nd": "first" was replaced, and "lost" met the
    // failing save.
    container.release();

    for (const std::string& image : {copy, readFile(folder / "home")}) {
        ASSERT_EQ(other.load(image), 0);
        EXPECT_EQ(server.last().state, "2nd");
    }
}

TEST_F(CustomControl, AmbientsComeFromTheHost) {
    const LOGFONTA font{.lfHeight = -17};
    // The low part is a system colour index, and the ambient must deliver the colour behind it.
    // The comma expression stores the answer and then returns 0 for success.
    container.on[OLE_ASK_BACK_COLOR] = [](intptr_t* data) { return data[0] = 0x08000000 | COLOR_HIGHLIGHT, 0; };
    container.on[OLE_ASK_FORE_COLOR] = [](intptr_t*) { return 1; };
    container.on[OLE_ASK_TEXT_ALIGN] = [](intptr_t* data) { return data[0] = 2, 0; };
    container.on[OLE_ASK_FONT] = [&](intptr_t* data) { return data[0] = reinterpret_cast<intptr_t>(&font), 0; };

    EXPECT_EQ(ambient(DISPID_AMBIENT_USERMODE), 1);
    EXPECT_EQ(ambient(DISPID_AMBIENT_UIDEAD), 0);
    EXPECT_EQ(ambient(DISPID_AMBIENT_BACKCOLOR), static_cast<LONG>(GetSysColor(COLOR_HIGHLIGHT)));
    EXPECT_EQ(ambient(DISPID_AMBIENT_FORECOLOR), std::nullopt);
    // The host's 2 comes out as 3, so the alignment is translated and not passed through.
    EXPECT_EQ(ambient(DISPID_AMBIENT_TEXTALIGN), 3);
    EXPECT_EQ(ambient(DISPID_AMBIENT_LOCALEID), 0x400);
    EXPECT_EQ(ambient(DISPID_AMBIENT_AUTOCLIP), std::nullopt);

    const HANDLE handle = LongToHandle(ambient(DISPID_AMBIENT_FONT).value());
    LOGFONTA made{};
    GetObjectA(handle, sizeof made, &made);
    EXPECT_EQ(made.lfHeight, -17);
    container.release();
    // GetObjectType gives 0 for a handle that is no longer valid: the font belongs to the control
    // and dies with it.
    EXPECT_EQ(GetObjectType(handle), 0u);
}

}  // namespace
