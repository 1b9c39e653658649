// The host as a control sees it: its callback, the questions put to it, and the settings it has made.
#pragma once

#include <zentable/ole.h>

#include <string>

namespace ole {

// The questions answer 0 or a code of their own, and leave their results alone when they fail.
class QXROICONTROL {
public:
    struct Settings {
        std::string objectName;
        std::string applicationName;
        uint32_t displayType = OLE_DISPLAY_CONTENT;
        uint32_t contentsAllowed = OLE_CONTENTS_EMBEDDED;
        uint32_t linkUpdateOption = OLE_LINK_AUTOMATIC;
    };
    Settings settings;

    void SetNotify(OleAppNotify callback, void* context);
    // The callback's answer, or code::NoCallback.
    int32_t AppNotify(OleNotifyBlock& block);
    int32_t AppNotify(OleNotifyCode code, intptr_t first = 0, intptr_t second = 0);

    int32_t NotifyRepaint() { return AppNotify(OLE_NOTIFY_REPAINT); }
    int32_t NotifyInPlaceDeactivated() { return AppNotify(OLE_NOTIFY_INPLACE_ENDED); }
    void NotifyNewObject() { AppNotify(OLE_NOTIFY_NEW_OBJECT); }

    int32_t GetDoc(HWND& window);
    int32_t Window(HWND& window);
    int32_t FrameWindow(HWND& window);
    int32_t GetFont(HFONT& font);
    int32_t Rectangle(RECT& rect);
    int32_t ScrolledRectangle(RECT& rect);
    int32_t ClippingRectangle(RECT& rect);
    int32_t FrameRectangle(RECT& rect);
    int32_t WindowRectangle(RECT& rect);
    int32_t IsMDI(bool& mdi);
    int32_t IsDesignMode(bool& design);
    int32_t GetWindowContextFlag(bool& flag);
    int32_t InPlaceAccelerators(HACCEL& table, int16_t& count);
    int32_t CheckWindowBorder(RECT& widths);
    int32_t CheckFrameBorder(RECT& widths);
    int32_t SetFrameBorder(const RECT& widths);
    int32_t SetWindowBorder();

private:
    int32_t askWindow(OleNotifyCode question, int32_t failure, HWND& window);
    int32_t askFlag(OleNotifyCode question, int32_t failure, bool& flag);
    int32_t askRect(OleNotifyCode question, int32_t failure, RECT& rect, const RECT& argument = {});

    OleAppNotify callback_ = nullptr;
    void* context_ = nullptr;
};

inline OleNotifyBlock notifyBlock(OleNotifyCode code) { return {static_cast<uint32_t>(code), 0, {}}; }

}  // namespace ole
