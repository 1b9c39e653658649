// What a report keeps for its OLE objects while it runs: the shared state of in-place activation, and for each object
// its control and where it was last shown.
#pragma once

#include <zentable/ole_objects.h>

#include <optional>
#include <string_view>

#include "zentable/model/objects.h"

namespace zentable {

// While it lives, OLE is started for the thread, so that the report can make controls without the host's help.
struct ZtOleState : ::ZtOleState {
    ZtOleState() : ::ZtOleState{} { QXROI_TaskStart(); }
    ZtOleState(const ZtOleState&) = delete;
    ~ZtOleState() { QXROI_TaskStop(); }
};

struct OleObjectState {
    OleObjectState() = default;
    OleObjectState(const OleObjectState&) = delete;
    ~OleObjectState();  // releases the control without a word to the report

    // The one copy of the object that the report shows.
    struct Shown {
        OLECONTROL* control = nullptr;
        RECT position{};  // client pixels of the report window, from the last update
    };

    ZtInstance* instance = nullptr;  // the notification callback's way back to the report
    std::optional<Shown> shown;
    bool releasing = false;
    bool reloadPending = false;  // the next update loads the object again and sends its rows
    bool beingPainted = false;   // its notices do not repaint meanwhile
};

// The object's state, made on first use.
OleObjectState& stateOf(ZtInstance& instance, OleObject& object);
// Null when it has none.
OLECONTROL* controlOf(const OleObject& object);

// The report's shared state, made on first use.
ZtOleState& oleStateOf(ZtInstance& instance);

// An OleDataBlock of the bytes, for as long as the text lives.
std::string dataBlockOf(std::string_view bytes);
const OleDataBlock* asDataBlock(const std::string& block);

// The bytes of the object in the control; none when it holds no object or cannot save it.
Text savedBytesOf(OLECONTROL* control);

// The notices after which an object looks different: repaints, drag feedback, changes, saving, renaming and closing.
constexpr bool isRepaintNotice(uint32_t code) {
    switch (code) {
    case OLE_NOTIFY_REPAINT:
    case OLE_NOTIFY_DRAG_ENTER:
    case OLE_NOTIFY_DRAG_OVER:
    case OLE_NOTIFY_DRAG_LEAVE:
    case OLE_NOTIFY_DATA_CHANGE:
    case OLE_NOTIFY_VIEW_CHANGE:
    case OLE_NOTIFY_SAVE:
    case OLE_NOTIFY_RENAME:
    case OLE_NOTIFY_CLOSE: return true;
    default: return false;
    }
}

// Copies as much of the text as fits, with its terminator.
template <size_t size>
void copyCut(char (&buffer)[size], std::string_view text) {
    const size_t length = text.copy(buffer, size - 1);
    buffer[length] = '\0';
}

// The report's pieces that the report side of OLE makes and answers.
OLECONTROL* ztOleControlCreate(ZtInstance& instance, OleObject& object, ZtEnvironment* environment);
OLECONTROL* ztOleControlUpdate(ZtInstance& instance, OleObject& object, int32_t row, const RECT& rectangle);
// Releases the object's controls (releasing) or has it loaded again at its next update (not releasing).
void ztOleControlReset(ZtInstance& instance, OleObject& object, bool release);
HWND ztOleFrameWindow(const ZtInstance& instance, HWND window);
// A new, empty compound file in the temporary folder; its name, or none.
std::optional<std::wstring> ztOleTempStorage(ZtInstance& instance);

}  // namespace zentable
