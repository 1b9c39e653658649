/*
 * Keeps the control behind each OLE object in step with the rows it has to show.
 * ztOleControlUpdate picks a row range from the object's range, reuses or creates the control,
 * loads the object's stored bytes into a new one, and sends the rows through ztOleSendRows.
 * ztOleControlReset either marks the object for reloading or releases its control. Both work on
 * the OleObjectState that stateOf returns, while the object active in place is recorded once per
 * report in ZtOleState.
 */
#include "support/os/owners.h"
#include "support/os/scope.h"
#include "zentable/expression/expr.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/embedded/ole_transfer.h"
#include "zentable/model/instance.h"
#include "zentable/rows/hooks.h"

namespace zentable {
namespace {

// The object's range is cast to uint16_t before it is compared, so a stored -1 matches this value
// and -2 matches the next.
constexpr uint16_t rowSpanRange = 65535;
constexpr uint16_t givenRowRange = 65534;

struct RowRange {
    int32_t start = 0;
    int32_t count = 0;
};

size_t targetCount(const OleObject& object) { return object.target ? object.target->elements.size() : 0; }

// The rows [first, first + count) that exist.
RowRange clamped(const ZtInstance& instance, int32_t start, int64_t count) {
    const int32_t rows = instance.table->rowCount();
    if (start < 0 || start >= rows || count < 1) return {};
    // With 10 rows, start 8 and count 5 give {8, 2}. The 64-bit count lets a caller subtract any
    // two row numbers without overflow.
    return {start, static_cast<int32_t>(std::min<int64_t>(count, rows - start))};
}

// The rows around the working row up to the next rows where a group of that level or an outer one opens. Level -1
// takes all rows.
RowRange groupAround(const ZtInstance& instance, int level) {
    const ZtTable& table = *instance.table;
    const int32_t rows = table.rowCount();
    if (rows == 0) return {};
    // With level -1 no row passes this test, so both scans below run to the ends of the table.
    const auto opensGroup = [&](int32_t row) {
        const ZtGroupBreak* groupBreak = table.view(row).groupBreak();
        return groupBreak && groupBreak->opens >= 0 && groupBreak->opens <= level;
    };
    // A working row outside the table is moved to the nearest existing row. If outermost groups
    // open at rows 0, 4 and 8, working row 5 with level 0 gives start 4 and end 8, thus {4, 4}.
    const int32_t current = std::clamp(instance.evalRow, 0, rows - 1);
    int32_t start = current;
    while (start > 0 && !opensGroup(start)) --start;
    int32_t end = current + 1;
    while (end < rows && !opensGroup(end)) ++end;
    return {start, end - start};
}

// Range 0 of a nested report is the rows of one occurrence, unless one child serves every row of its parent.
bool isPerOccurrence(const ZtInstance& instance) {
    if (!instance.nestedChild) return false;
    // Climbs through the nested parents; only a composite report at the top makes range 0 mean all
    // rows.
    const ZtInstance* outermost = &instance;
    while (const ZtInstance* parent = outermost->nestedChild ? nestedParentOf(*outermost) : nullptr) outermost = parent;
    return !(outermost->processing == Processing::Composite && !outermost->nestedChild);
}

void copyPosition(OleObjectState& state, const RECT& rectangle) {
    if (state.shown) state.shown->position = rectangle;
}

OLECONTROL* shownControl(const OleObjectState& state) { return state.shown ? state.shown->control : nullptr; }

}  // namespace

// The notify callback is removed before the release, so that the control can't call back with an
// object that is going away.
OleObjectState::~OleObjectState() {
    if (OLECONTROL* control = shownControl(*this)) {
        QXROI_ControlSetNotify(control, nullptr, nullptr);
        QXROI_ControlRelease(control);
    }
}

OleObjectState& stateOf(ZtInstance& instance, OleObject& object) {
    OleObjectState& state = object.state.get();
    // Set on each access, so the state refers to the report that used the object last.
    state.instance = &instance;
    return state;
}

OLECONTROL* controlOf(const OleObject& object) {
    const OleObjectState* state = object.state.find();
    return state ? shownControl(*state) : nullptr;
}

ZtOleState& oleStateOf(ZtInstance& instance) { return instance.ole.get(); }

// Puts a 4-byte size in front of the bytes: "abc" becomes 03 00 00 00 61 62 63 on Windows.
std::string dataBlockOf(std::string_view bytes) {
    const auto size = static_cast<uint32_t>(bytes.size());
    std::string block(sizeof size, '\0');
    std::memcpy(block.data(), &size, sizeof size);
    return block.append(bytes);
}

// The result points into the string, so the string must outlive it unchanged.
const OleDataBlock* asDataBlock(const std::string& block) {
    return reinterpret_cast<const OleDataBlock*>(block.data());
}

Text savedBytesOf(OLECONTROL* control) {
    OleMemBlock memory{};
    if (QXROI_ControlSaveToMemory(control, &memory) != 0) return std::nullopt;
    Text bytes;
    // The bytes are copied before the control's memory is freed. A successful save of zero bytes
    // gives null, just as a failed one does.
    if (memory.data && memory.size > 0) bytes.emplace(static_cast<const char*>(memory.data), memory.size);
    QXROI_ControlFreeMemory(control, &memory);
    return bytes;
}

OLECONTROL* ztOleControlCreate(ZtInstance& instance, OleObject& object, ZtEnvironment* environment) {
    OleCreateParams params{};
    copyCut(params.objectName, object.clientName.value_or(""));
    copyCut(params.applicationName, instance.messageTitle.value_or("Zentable"));
    params.notify = ZT_ole_control_notify;
    params.context = &object;
    params.option = environment ? environment->option : 0;
    // Both are called for their effect: the state must know its report before the control exists,
    // because the control's notifications receive the object as their context.
    oleStateOf(instance);
    stateOf(instance, object);

    OLECONTROL* control = nullptr;
    QXROI_ControlCreate(&params, &control);
    if (!control) return nullptr;
    QXROI_ControlSetDisplayType(control, static_cast<uint32_t>(object.displayType));
    QXROI_ControlSetContentsAllowed(control, static_cast<uint32_t>(object.contentsAllowed));
    QXROI_ControlSetLinkUpdateOptions(control, static_cast<uint32_t>(object.linkUpdateOptions));
    return control;
}

// Returns the control to draw, or null when there is nothing to show. Range 65535 takes the
// visible rows, 65534 the given row, and others the group around the working row, which is
// restored on return. Range 0 takes all rows unless it is per occurrence.
OLECONTROL* ztOleControlUpdate(ZtInstance& instance, OleObject& object, int32_t row, const RECT& rectangle) {
    OleObjectState& state = stateOf(instance, object);
    const support::Restore workingRow{instance.evalRow};
    const bool bound = targetCount(object) > 0;
    const auto range = static_cast<uint16_t>(object.range);

    RowRange rows;
    if (bound && range == rowSpanRange) {
        const ZtTable& table = *instance.table;
        // First visible row 10 and last 14 give a count of 5.
        rows = clamped(instance, table.firstVisibleRow, int64_t{table.lastVisibleRow} - table.firstVisibleRow + 1);
    } else if (bound && range == givenRowRange) {
        rows = clamped(instance, row, 1);
    } else if (bound && (range != 0 || isPerOccurrence(instance))) {
        // Range 1 becomes level 0, the outermost group; range 0 becomes level -1, all rows.
        rows = groupAround(instance, range - 1);
    } else {
        // All rows look the same from every working row, so a shown object only moves to the new
        // rectangle until a reload is pending.
        if (state.shown && !state.reloadPending) {
            copyPosition(state, rectangle);
            return shownControl(state);
        }
        // A bound object that is not shown stays that way until reloadPending is set.
        if (!state.shown && !state.reloadPending && bound) return nullptr;
        rows = {0, instance.table->rowCount()};
    }
    state.reloadPending = false;

    // Without rows a bound object loses its control, while an unbound one keeps what it shows.
    if (rows.count < 1 || !bound) {
        if (state.shown && bound) {
            ztOleControlReset(instance, object, true);
            return nullptr;
        }
        if (state.shown) {
            copyPosition(state, rectangle);
            return shownControl(state);
        }
    }
    // The position is recorded even if no control follows, as when the object has no data.
    if (!state.shown) state.shown.emplace();
    copyPosition(state, rectangle);
    if (object.data.empty()) return nullptr;

    // The stored bytes are loaded only into a new control; an existing one just gets the rows
    // again.
    if (!state.shown->control) {
        OLECONTROL* control = ztOleControlCreate(instance, object, instance.environment);
        if (!control) return nullptr;
        state.shown->control = control;
        const std::string block = dataBlockOf({reinterpret_cast<const char*>(object.data.data()), object.data.size()});
        QXROI_ControlLoadFromMemory(control, asDataBlock(block));
        instance.hasOleObjects = true;
    }
    if (!bound || rows.count < 1) return state.shown->control;

    IDataObject* data = nullptr;
    QXROI_ControlGetDataObject(state.shown->control, &data);
    if (data) ztOleSendRows(instance, object, {rows.start, rows.start + rows.count}, data);
    // Read from the state again, so a control that was reset during the sending comes back as
    // null.
    return shownControl(state);
}

void ztOleControlReset(ZtInstance& instance, OleObject& object, bool release) {
    OleObjectState& state = stateOf(instance, object);
    if (!release) {
        state.reloadPending = true;
        return;
    }
    if (!state.shown) return;
    const support::Restore releasing{state.releasing, true};
    // The control is taken out of the state, and the record of the active object cleared, before
    // the release. Code that runs during the release finds no control, and a nested reset returns
    // early instead of releasing it twice.
    OLECONTROL* control = std::exchange(state.shown->control, nullptr);
    state.shown.reset();
    ZtOleState* shared = instance.ole.find();
    if (shared && shared->activeObject == &object) {
        shared->activeObject = nullptr;
        shared->activeControl = nullptr;
        instance.oleActiveInPlace = false;
    }
    if (control) QXROI_ControlRelease(control);
}

HWND ztOleFrameWindow(const ZtInstance& instance, HWND window) {
    const ZtOleState* shared = instance.ole.find();
    // Without MDI the direct parent is the frame; with it, the topmost window is.
    if (!shared || !shared->mdi) return GetParent(window);
    HWND top = window;
    while (HWND parent = GetParent(top)) top = parent;
    return top;
}

std::optional<std::wstring> ztOleTempStorage(ZtInstance&) {
    QXROI_TaskStart();
    const support::OnExit stop{[] { QXROI_TaskStop(); }};
    // Declared after the guard, so the storage is released before QXROI_TaskStop. Given no name,
    // StgCreateDocfile makes up a unique one for a temporary file, and that name is all that is
    // kept from it.
    support::ComPtr<IStorage> storage;
    if (FAILED(StgCreateDocfile(nullptr, STGM_CREATE | STGM_SHARE_EXCLUSIVE | STGM_READWRITE, 0, storage.put())))
        return std::nullopt;
    STATSTG stat{};
    if (FAILED(storage->Stat(&stat, STATFLAG_DEFAULT)) || !stat.pwcsName) return std::nullopt;
    std::wstring name{stat.pwcsName};
    CoTaskMemFree(stat.pwcsName);
    return name;
}

}  // namespace zentable
