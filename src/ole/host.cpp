/*
 * Puts a control's questions to its host through one callback. Each question travels in an
 * OleNotifyBlock whose data the host overwrites with its answer; the ask functions send the block,
 * turn any nonzero reply into the failure code of that question, and otherwise unpack the data.
 * SetNotify has to come first, since without a callback every question fails.
 */
#include "ole/host.h"

#include "ole/codes.h"

namespace ole {

void QXROICONTROL::SetNotify(OleAppNotify callback, void* context) {
    callback_ = callback;
    context_ = context;
}

int32_t QXROICONTROL::AppNotify(OleNotifyBlock& block) {
    // A null context counts as no callback, so a host has to register both.
    return callback_ && context_ ? callback_(&block, context_) : code::NoCallback;
}

// The block is local, so the caller gets the host's return value but nothing the host writes into
// the data.
int32_t QXROICONTROL::AppNotify(OleNotifyCode code, intptr_t first, intptr_t second) {
    OleNotifyBlock block = notifyBlock(code);
    block.data[0] = first;
    block.data[1] = second;
    return AppNotify(block);
}

int32_t QXROICONTROL::askWindow(OleNotifyCode question, int32_t failure, HWND& window) {
    OleNotifyBlock block = notifyBlock(question);
    // A positive reply is a failure too, and the caller's window then stays as it was.
    if (AppNotify(block) != 0) return failure;
    window = reinterpret_cast<HWND>(block.data[0]);
    return code::Ok;
}

int32_t QXROICONTROL::askFlag(OleNotifyCode question, int32_t failure, bool& flag) {
    OleNotifyBlock block = notifyBlock(question);
    if (AppNotify(block) != 0) return failure;
    flag = block.data[0] != 0;
    return code::Ok;
}

int32_t QXROICONTROL::askRect(OleNotifyCode question, int32_t failure, RECT& rect, const RECT& argument) {
    // The argument is copied into the block before rect is written, so both may be the same
    // object, as in the border checks. A host that replies 0 without touching the data hands the
    // argument back: widths of 2, 2, 2, 2 return unchanged, while a question without an argument
    // yields an empty rectangle at 0.
    OleNotifyBlock block{
        static_cast<uint32_t>(question), 0, {argument.left, argument.top, argument.right, argument.bottom}};
    if (AppNotify(block) != 0) return failure;
    const auto word = [&block](int index) { return static_cast<LONG>(block.data[index]); };
    rect = {word(0), word(1), word(2), word(3)};
    return code::Ok;
}

// Falls back to the parent of the control's own window when the host replies 0 but names no
// document window. The tests below 0 rely on the failure codes being negative. Success can still
// deliver null, if that window has no parent.
int32_t QXROICONTROL::GetDoc(HWND& window) {
    HWND answer = nullptr;
    if (askWindow(OLE_ASK_DOC_WINDOW, code::NoDocWindow, answer) < 0) return code::NoDocWindow;
    if (!answer) {
        if (Window(answer) < 0) return code::NoDocWindow;
        answer = GetParent(answer);
    }
    window = answer;
    return code::Ok;
}

int32_t QXROICONTROL::Window(HWND& window) { return askWindow(OLE_ASK_WINDOW, code::NoWindow, window); }

int32_t QXROICONTROL::FrameWindow(HWND& window) { return askWindow(OLE_ASK_FRAME_WINDOW, code::NoFrameWindow, window); }

int32_t QXROICONTROL::GetFont(HFONT& font) {
    HWND window = nullptr;
    if (const int32_t result = GetDoc(window); result < 0) return result;
    // Null here means that the window uses the system font.
    font = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
    return code::Ok;
}

int32_t QXROICONTROL::Rectangle(RECT& rect) { return askRect(OLE_ASK_RECTANGLE, code::NoRectangle, rect); }

int32_t QXROICONTROL::ScrolledRectangle(RECT& rect) {
    return askRect(OLE_ASK_SCROLLED_RECTANGLE, code::NoScrolledRectangle, rect);
}

int32_t QXROICONTROL::ClippingRectangle(RECT& rect) {
    return askRect(OLE_ASK_CLIPPING_RECTANGLE, code::NoClippingRectangle, rect);
}

int32_t QXROICONTROL::FrameRectangle(RECT& rect) {
    return askRect(OLE_ASK_FRAME_RECTANGLE, code::NoFrameRectangle, rect);
}

int32_t QXROICONTROL::WindowRectangle(RECT& rect) {
    return askRect(OLE_ASK_WINDOW_RECTANGLE, code::NoWindowRectangle, rect);
}

int32_t QXROICONTROL::IsMDI(bool& mdi) { return askFlag(OLE_ASK_MDI, code::NoMdiAnswer, mdi); }

int32_t QXROICONTROL::IsDesignMode(bool& design) {
    return askFlag(OLE_ASK_DESIGN_MODE, code::NoDesignModeAnswer, design);
}

int32_t QXROICONTROL::GetWindowContextFlag(bool& flag) {
    // Cleared before asking, so a failure leaves false rather than the caller's earlier value.
    flag = false;
    return askFlag(OLE_ASK_WINDOW_CONTEXT, code::NoWindowContext, flag);
}

int32_t QXROICONTROL::InPlaceAccelerators(HACCEL& table, int16_t& count) {
    OleNotifyBlock block = notifyBlock(OLE_ASK_ACCELERATORS);
    if (AppNotify(block) != 0) return code::NoAccelerators;
    table = reinterpret_cast<HACCEL>(block.data[0]);
    count = static_cast<int16_t>(block.data[1]);
    return code::Ok;
}

int32_t QXROICONTROL::CheckWindowBorder(RECT& widths) {
    return askRect(OLE_ASK_CHECK_WINDOW_BORDER, code::WindowBorderRefused, widths, widths);
}

int32_t QXROICONTROL::CheckFrameBorder(RECT& widths) {
    return askRect(OLE_ASK_CHECK_FRAME_BORDER, code::FrameBorderRefused, widths, widths);
}

int32_t QXROICONTROL::SetFrameBorder(const RECT& widths) {
    // Only receives the echoed widths, which are dropped; the reply code alone matters.
    RECT unused;
    return askRect(OLE_NOTIFY_SET_FRAME_BORDER, code::FrameBorderNotSet, unused, widths);
}

int32_t QXROICONTROL::SetWindowBorder() {
    // Sends no widths: both data values are 0.
    return AppNotify(OLE_NOTIFY_SET_WINDOW_BORDER) == 0 ? code::Ok : code::WindowBorderNotSet;
}

}  // namespace ole
