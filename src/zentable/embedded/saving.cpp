// OLE objects and blob cells as report files save and load them.
#include "zentable/embedded/blob_cells.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/model/instance.h"
#include "zentable/model/report_files.h"
#include "zentable/persistence/hooks.h"

namespace zentable {

// False means that the object could not be asked or saved. True with bytes left untouched means
// that there is nothing to save; without a control, the data that was loaded is passed on as it
// is.
bool currentOleData(OleObject& object, Text& bytes) {
    OLECONTROL* control = controlOf(object);
    if (!control) {
        if (!object.data.empty()) bytes.emplace(object.data.begin(), object.data.end());
        return true;
    }
    uint32_t has = 0;
    if (QXROI_ControlHasObject(control, &has) != 0) return false;
    if (!has) return true;
    bytes = savedBytesOf(control);
    return bytes.has_value();
}

void loadOleControl(ZtInstance& instance, OleObject& object) {
    OleObjectState& state = stateOf(instance, object);
    if (!state.shown) state.shown.emplace();
    // An existing control is kept and loaded again, so pointers to it stay valid.
    if (!state.shown->control) state.shown->control = ztOleControlCreate(instance, object, instance.environment);
    if (!state.shown->control) return;
    // The block needs a name, because asDataBlock points into it and it must outlive the load.
    const std::string block = dataBlockOf({reinterpret_cast<const char*>(object.data.data()), object.data.size()});
    QXROI_ControlLoadFromMemory(state.shown->control, asDataBlock(block));
}

Text blobCellData(const BlobCell& cell) {
    const auto* blob = dynamic_cast<const OleBlob*>(&cell);
    return blob && blob->file ? ztReadWholeFile(blob->file->c_str()) : std::nullopt;
}

std::unique_ptr<BlobCell> makeLoadedBlob(ZtInstance& instance, int32_t row, int column, std::string_view bytes) {
    auto blob = std::make_unique<OleBlob>(instance, column);
    blob->row = row;
    // Without its file the blob has nowhere to put the bytes, so the caller gets null.
    if (!blob->file) return nullptr;
    ztOleBlobSetData(instance, *blob, bytes);
    return blob;
}

}  // namespace zentable
