// The rows of a report file or of the host's storage: saving, copying and loading them.
#include "support/os/scope.h"
#include "zentable/embedded/graph_object.h"
#include "zentable/persistence/load_state.h"
#include "zentable/persistence/loaded_rows.h"
#include "zentable/persistence/report_file.h"
#include "zentable/persistence/rows_stream.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/row_commands.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

// Saves, copies and loads the rows stream together with the storage of nested rows that lies
// beside it. The functions that take a path open a compound file and then work on its root storage
// just as the Storage functions work on one handed in by the host. Changes to a file end with
// save(), which is reached only when all steps before it have succeeded. Saving without a window,
// or a copy that fails, writes placeholders in place of rows.
constexpr std::string_view rowsStream = "data";

bool writePlaceholders(IStorage* storage) {
    // The length is given because a view made from the literal alone would end at its first zero
    // byte; 4 counts the three written zeros and the terminator.
    return writeStream(storage, rowsStream, {"\0\0\0", 4}) && openStorage(storage, nestedRowsStorage, Access::Create);
}

// The rows are written over those saved before: a new stream would have the file release every sector of the old
// one and chain every sector of its own, one by one, which takes longer than writing the rows. Whatever stood
// behind the new rows is cut off, also after a failed write, so that the stream holds just what was written.
int16_t saveRows(IStorage* storage, ZtInstance& instance) {
    const DataRowsScope dataRows{instance};
    const Stream stream = openStreamToRewrite(storage, rowsStream);
    const Storage children = openStorage(storage, nestedRowsStorage, Access::Create);
    if (!stream || !children) return ZT_STORAGE_FAILED;
    const int16_t result = ztSaveDataStream(*stream, children.get(), instance, instance.table->dataRows());
    // A failed cut replaces even ZT_OK, since old bytes could then still follow the new rows.
    return endStreamHere(*stream) ? result : int16_t{ZT_STORAGE_FAILED};
}

// The whole stream passes through memory, so a failed allocation is turned into a plain false here
// and does not leave through the exported functions.
bool copyRows(IStorage* destination, IStorage* source) try {
    const Text rows = readStream(source, rowsStream);
    if (!rows || !writeStream(destination, rowsStream, *rows)) return false;
    const Storage children = openStorage(source, nestedRowsStorage, Access::Read);
    // A source without nested rows counts as fully copied, and no storage for them is created in
    // the destination.
    if (!children) return true;
    const Storage copies = openStorage(destination, nestedRowsStorage, Access::Create);
    return copies && SUCCEEDED(children->CopyTo(0, nullptr, nullptr, copies.get()));
} catch (const std::bad_alloc&) {
    return false;
}

// The storage is required only if the report has OLE objects; when it is missing then, loadRows
// reads no rows and reports a failure.
bool reloadOleObjects(IStorage& file, ZtInstance& instance) {
    if (!instance.hasOleObjects) return true;
    const Storage objects = openStorage(&file, oleStorage, Access::Read);
    loadOleObjects(objects.get(), instance);
    return static_cast<bool>(objects);
}

// Only a whole file has OLE objects and child definitions, and only its rows are sorted and filtered again.
enum class Origin { File, Storage };

int16_t loadRows(IStorage& storage, ZtInstance& instance, Origin origin) {
    const DataRowsScope dataRows{instance};
    const bool isFile = origin == Origin::File;
    const Stream stream = openStream(&storage, rowsStream, Access::Read);
    const Storage children = openStorage(&storage, nestedRowsStorage, Access::Read);
    const Storage definitions = isFile ? openStorage(&storage, definitionsStorage, Access::Read) : nullptr;
    // Declared after the definitions storage and so destroyed before it: the pointer in the load
    // state is put back while the storage it refers to is still open.
    const support::Restore whileLoading{instance.load->definitions, definitions.get()};

    int16_t result = ZT_STORAGE_FAILED;
    // Without a rows stream the report is not reset, although the result is a failure. With one,
    // the reset comes before the OLE objects and the rows are read.
    if (stream) ztReset(instance);
    if (stream && (!isFile || reloadOleObjects(storage, instance))) {
        result = ztLoadDataStream(*stream, instance, children.get(), &storage);
    }
    // From here on the steps run after a failed load too, because the reset may already have
    // changed what the window shows.
    if (isFile) {
        orderLoadedRows(instance);
        if (instance.hasGraphs) ztGraphDestroyAll(instance);
    }
    showLoadedRows(instance, stream ? children.get() : nullptr);
    if (isFile && instance.table->rowCount() > 0) {
        ztSetCurrentCell(instance, 0, 0, true);
        updateWindow(instance);
    }
    return result;
}

}  // namespace
}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztSaveData(const wchar_t* path, HWND window) {
    if (!path || (window && !instanceOf(window))) return ZT_BAD_ARGUMENT;
    ChangedCompoundFile file{path, Access::Update};
    if (!file) return ZT_STORAGE_FAILED;
    if (const int16_t result = ztSaveDataStorage(file.get(), window); result != ZT_OK) return result;
    // A file saved without a window also gets a storage for OLE objects, or keeps the one it has,
    // because reloadOleObjects fails when a report with such objects finds none.
    const bool complete = window || openStorage(file.get(), oleStorage, Access::Update) ||
                          openStorage(file.get(), oleStorage, Access::Create);
    return storageResult(complete && file.save());
}

int16_t ZTAPI ztSaveDataStorage(IStorage* storage, HWND window) {
    if (!storage) return ZT_BAD_ARGUMENT;
    if (!window) return storageResult(writePlaceholders(storage));
    return onReport(window, [&](ZtInstance& instance) { return saveRows(storage, instance); });
}

int16_t ZTAPI ztSaveDataCopy(const wchar_t* destination, const wchar_t* source, QxstgHeap*, uint32_t) {
    if (!destination || !source) return ZT_BAD_ARGUMENT;
    if (ChangedCompoundFile to{destination, Access::Update}) {
        const Storage from = openCompoundFile(source, Access::Read);
        if (copyRows(to.get(), from.get()) && to.save()) return ZT_OK;
    }
    // The destination opened above went out of scope with the if, so the path can be opened afresh
    // to write placeholders. The caller is told of the failure even if that succeeds.
    ztSaveData(destination, nullptr);
    return ZT_STORAGE_FAILED;
}

int16_t ZTAPI ztSaveDataCopyStorage(IStorage* destination, IStorage* source, QxstgHeap*, uint32_t) {
    if (!destination || !source) return ZT_BAD_ARGUMENT;
    if (copyRows(destination, source)) return ZT_OK;
    writePlaceholders(destination);
    return ZT_STORAGE_FAILED;
}

int16_t ZTAPI ztLoadData(const wchar_t* path, HWND window) {
    if (!path) return ZT_BAD_ARGUMENT;
    return onRowOwner(window, [&](ZtInstance& instance, const OccurrenceScope&) {
        // The file stays open until loadRows returns, as rows, nested rows and definitions are all
        // read out of it.
        const Storage file = openCompoundFile(path, Access::Read);
        return file ? loadRows(*file, instance, Origin::File) : storageResult(false);
    });
}

int16_t ZTAPI ztLoadDataStorage(IStorage* storage, HWND window) {
    if (!storage) return ZT_BAD_ARGUMENT;
    return onRowOwner(window, [&](ZtInstance& instance, const OccurrenceScope&) {
        return loadRows(*storage, instance, Origin::Storage);
    });
}
