#include "zentable/embedded/blob_cells.h"

#include <zentable/messages.h>

#include "ole/pixel_activation.h"
#include "support/gdi/owners.h"
#include "support/os/scope.h"
#include "zentable/embedded/ole_display.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/report_files.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/sharing.h"
#include "zentable/window/cell_rects.h"
#include "zentable/model/upcalls.h"
#include "zentable/window/paint/object_painters.h"

namespace zentable {
namespace {

constexpr size_t longestClassName = 128;

std::string clientNameOf(ZtInstance& instance, TableBlobObject* object, int32_t row) {
    if (!object || !object->clientName) return "No Name";
    const support::Restore workingRow{instance.evalRow, row};
    const char* name = ztEvalAttrString(instance, object->clientName.get());
    return name && *name ? name : object->clientName->source;
}

int32_t ZTAPI ztOleBlobNotify(OleNotifyBlock* block, void* context) {
    auto* blob = static_cast<OleBlob*>(context);
    if (!blob || !block || !liveInstance(blob->instance)) return 0;
    // A cell loaded before its report had a window learns it here, so that the closing is not posted to nowhere.
    if (blob->instance->window) blob->window = blob->instance->window;
    intptr_t* data = block->data;
    if (block->code != OLE_NOTIFY_CLOSE && isRepaintNotice(block->code)) {
        if (!blob->busy) InvalidateRect(blob->window, nullptr, TRUE);
        return 0;
    }
    switch (block->code) {
    case OLE_NOTIFY_CLOSE: PostMessageA(blob->window, ZTM_OLEBLOBSAVE, 0, reinterpret_cast<LPARAM>(blob)); break;
    case OLE_ASK_DOC_WINDOW:
    case OLE_ASK_WINDOW: data[0] = reinterpret_cast<intptr_t>(blob->window); break;
    case OLE_ASK_RECTANGLE:
    case OLE_ASK_SCROLLED_RECTANGLE:
        data[0] = blob->cell.left;
        data[1] = blob->cell.top;
        data[2] = blob->cell.right;
        data[3] = blob->cell.bottom;
        break;
    case OLE_ASK_WINDOW_CONTEXT: data[0] = 1; break;
    default: break;
    }
    return 0;
}

void ztOleBlobNewControl(ZtInstance& instance, OleBlob& blob, const std::string& clientName) {
    OleCreateParams params{};
    copyCut(params.objectName, clientName);
    copyCut(params.applicationName, "Zentable");
    params.notify = ztOleBlobNotify;
    params.context = &blob;
    if (blob.control) QXROI_ControlRelease(std::exchange(blob.control, nullptr));
    oleStateOf(instance);
    QXROI_ControlCreate(&params, &blob.control);
    if (!blob.control) return;
    QXROI_ControlSetDropTarget(blob.control, 0);
    QXROI_ControlSetDisplayType(blob.control, OLE_DISPLAY_CONTENT);
    QXROI_ControlSetContentsAllowed(blob.control, OLE_CONTENTS_ANY);
    QXROI_ControlSetLinkUpdateOptions(blob.control, OLE_LINK_AUTOMATIC);
}

bool holdsObject(OLECONTROL* control) {
    uint32_t has = 0;
    return control && QXROI_ControlHasObject(control, &has) == 0 && has;
}

// Brings the object back from the file into an empty control.
void loadFromFile(OleBlob& blob) {
    if (holdsObject(blob.control) || !blob.file) return;
    const std::optional<std::string> bytes = ztReadWholeFile(blob.file->c_str());
    if (!bytes) return;
    const support::Restore loading{blob.busy, true};
    QXROI_ControlLoadFromMemory(blob.control, asDataBlock(dataBlockOf(*bytes)));
}

// Where the record sits now, which a sort or filter may have changed since it was made.
struct Place {
    ZtBufferId buffer;
    int32_t row;
};

std::optional<Place> placeOf(ZtInstance& instance, const void* record) {
    const ZtTable& table = *instance.table;
    if (table.blobColumns == 0) return std::nullopt;
    for (const ZtBufferId id : {ZtBufferId::Primary, ZtBufferId::Delete, ZtBufferId::Filter}) {
        const ZtRowBuffer& buffer = table.buffer(id);
        for (int32_t row = 0; row < buffer.count(); ++row) {
            for (const ZtItem& item : buffer[row].slots()) {
                if (item.blob() && item.blob() == record) return Place{id, row};
            }
        }
    }
    return std::nullopt;
}

template <class Visit>
void forEachBlob(ZtInstance& instance, Visit&& visit) {
    const ZtTable& table = *instance.table;
    if (table.blobColumns == 0) return;
    for (const ZtBufferId id : {ZtBufferId::Primary, ZtBufferId::Delete, ZtBufferId::Filter}) {
        const ZtRowBuffer& buffer = table.buffer(id);
        for (int32_t row = 0; row < buffer.count(); ++row) {
            for (const ZtItem& item : buffer[row].slots()) {
                if (OleBlob* blob = blobOf(item)) visit(*blob);
            }
        }
    }
}

OleBlob& newBlobIn(ZtInstance& instance, int32_t row, int column) {
    auto cell = std::make_unique<OleBlob>(instance, column);
    cell->row = row;
    OleBlob& blob = *cell;
    instance.table->primary()[row].slot(column) = ZtItem{std::unique_ptr<BlobCell>{std::move(cell)}};
    return blob;
}

void ztOleBlobCreate(ZtInstance& instance, TableBlobObject& object, int32_t row, int column) {
    if (!ztAcceptText(instance)) return;
    UpdateWindow(instance.window);
    throwIfGone(instance);
    const support::WaitCursor wait;
    OleBlob* blob = blobAt(instance, ZtBufferId::Primary, row, column);
    if (!blob) blob = &newBlobIn(instance, row, column);

    const support::Restore workingRow{instance.evalRow, row};
    const char* templateFile = object.templateFile ? ztEvalAttrString(instance, object.templateFile.get()) : nullptr;
    const std::string file = templateFile ? templateFile : "";
    const char* className = object.oleClass ? ztEvalAttrString(instance, object.oleClass.get()) : nullptr;
    const std::string oleClass = className ? className : "";
    ztOleBlobNewControl(instance, *blob, clientNameOf(instance, &object, row));
    if (!blob->control) return;
    if (!file.empty()) {
        QXROI_ControlInsertFile(blob->control, file.c_str());
    } else if (oleClass.size() <= longestClassName) {
        OleInsertClassParams params{};
        copyCut(params.className, oleClass);
        QXROI_ControlInsertClassName(blob->control, &params);
    }
    throwIfGone(instance);
}

}  // namespace

OleBlob::OleBlob(ZtInstance& instance, int column)
    : instance{&instance}, file{ztTempFileName()}, column{column}, window{instance.window} {}

OleBlob::~OleBlob() { ztOleBlobFree(*this); }

OleBlob* blobOf(const ZtItem& item) { return dynamic_cast<OleBlob*>(item.blob()); }

OleBlob* blobAt(ZtInstance& instance, ZtBufferId buffer, int32_t row, int column) {
    const ZtRow* found = instance.table->buffer(buffer).at(row);
    return found && column >= 1 && column <= found->columnCount() ? blobOf(found->slot(column)) : nullptr;
}

TableBlobObject* blobObjectOf(ZtInstance& instance, int column) {
    return ztFindObject<TableBlobObject>(instance, [&](TableBlobObject& object) { return object.column == column; });
}

void ztOleBlobSetData(ZtInstance& instance, OleBlob& blob, std::string_view bytes) {
    blob.window = instance.window;
    blob.saved = blob.file && ztFillNewTempFile(blob.file->c_str(), bytes);
    ztOleBlobNewControl(instance, blob, clientNameOf(instance, blobObjectOf(instance, blob.column), blob.row));
    if (!blob.control) return;
    const support::Restore loading{blob.busy, true};
    QXROI_ControlLoadFromMemory(blob.control, asDataBlock(dataBlockOf(bytes)));
}

bool ztOleBlobSave(ZtInstance& instance, OleBlob& blob, bool modified) {
    const Text bytes = blob.control ? savedBytesOf(blob.control) : std::nullopt;
    if (!bytes || !blob.file || !ztWriteWholeFile(blob.file->c_str(), *bytes)) return false;
    blob.saved = true;
    if (!modified) return true;

    blob.changed = true;
    const std::optional<Place> place = placeOf(instance, &blob);
    if (!place) return true;
    instance.table->buffer(place->buffer)[place->row].modified = true;
    if (place->buffer != ZtBufferId::Primary) return true;
    TableBlobObject* object = blobObjectOf(instance, blob.column);
    for (const bool rightPane : {false, true}) {
        if (const std::optional<RECT> cell =
                object ? ztItemRect(instance, place->row, object, rightPane) : std::nullopt)
            ztInvalidate(instance, &*cell);
    }
    const ZtTable& table = *instance.table;
    if (table.shareOwner || !table.sharers.empty()) ztRefreshSharedItem(instance, place->row, blob.column);
    return true;
}

void ztOleBlobFree(OleBlob& blob) {
    if (OLECONTROL* control = std::exchange(blob.control, nullptr)) {
        QXROI_ControlSetNotify(control, nullptr, nullptr);
        QXROI_ControlRelease(control);
    }
    if (const Text file = std::exchange(blob.file, std::nullopt)) DeleteFileA(file->c_str());
    blob.saved = blob.open = false;
}

void ztOleBlobReleaseAll(ZtInstance& instance) {
    if (instance.table) forEachBlob(instance, ztOleBlobFree);
}

void saveClosedBlob(ZtInstance& instance, const void* cell) {
    const std::optional<Place> place = placeOf(instance, cell);
    if (!place) return;  // gone, or not one of ours
    OleBlob* blob = blobAt(instance, place->buffer, place->row, static_cast<const OleBlob*>(cell)->column);
    if (!blob) return;
    blob->row = place->row;
    blob->buffer = place->buffer;
    blob->open = false;
    ztOleBlobSave(instance, *blob, true);
}

bool ztOleBlobActivate(ZtInstance& instance, TableBlobObject& object, int32_t row) {
    if (instance.nestedChild || !ztAcceptText(instance)) return false;
    UpdateWindow(instance.window);
    throwIfGone(instance);
    ZtInstance* owner = &instance;
    TableBlobObject* shown = &object;
    while (owner->table->shareOwner) {
        owner = owner->table->shareOwner;
        if (owner->nestedChild) return false;
        shown = blobObjectOf(*owner, object.column);
        if (!shown) return false;
    }
    // The cell, its window and its rectangle are those of the report that owns the rows, which saves the object
    // when its server closes; the notices answer the same window and rectangle.
    ZtInstance& rows = *owner;
    const EntryGuard keepRows{rows};  // a host may end the owner while its server starts
    if (!rows.table->primary().has(row)) return false;
    if (!blobAt(rows, ZtBufferId::Primary, row, object.column)) ztOleBlobCreate(rows, *shown, row, object.column);
    OleBlob* blob = blobAt(rows, ZtBufferId::Primary, row, object.column);
    if (!blob || !blob->control) return false;

    blob->window = rows.window;
    blob->cell = ztItemRect(rows, row, shown, rows.rightPaneActive).value_or(RECT{});
    loadFromFile(*blob);
    if (!holdsObject(blob->control)) return false;
    const support::WaitCursor wait;
    blob->open = true;
    const int32_t result = ole::activateInPixels(blob->control, {OLE_VERB_OPEN, 0, rows.window, blob->cell, nullptr});
    throwIfGone(instance);
    throwIfGone(rows);
    if (result < 0) {
        blob->open = false;
        return false;
    }
    InvalidateRect(rows.window, nullptr, TRUE);
    UpdateWindow(rows.window);
    return true;
}

void ztOleBlobDraw(ZtInstance& instance, ZtPaintContext& context, int32_t row, TableBlobObject& object) {
    OleBlob* blob = blobAt(instance, ZtBufferId::Primary, row, object.column);
    if (!blob || !blob->control || !blob->saved) return;
    blob->cell = paintedRect(instance, context, object, row);
    const support::Restore drawing{blob->busy, true};
    if (!holdsObject(blob->control)) {
        loadFromFile(*blob);
        blob->busy = true;
        if (!holdsObject(blob->control)) return;
    }
    const OleDrawRequest request{context.dc, blob->cell, instance.window, instance.window};
    QXROI_ControlDraw(blob->control, &request);
}

void ztOleBlobRename(ZtInstance& instance, int32_t row, TableBlobObject& object) {
    OleBlob* blob = blobAt(instance, ZtBufferId::Primary, row, object.column);
    if (blob && blob->control) QXROI_ControlSetName(blob->control, clientNameOf(instance, &object, row).c_str());
}

}  // namespace zentable
