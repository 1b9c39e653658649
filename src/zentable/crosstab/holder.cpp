// The source that a crosstab keeps, and what retrieve, save, load and Modify ask of it.
#include "zentable/crosstab/holder.h"

#include "support/os/scope.h"
#include "zentable/crosstab/changes.h"
#include "zentable/crosstab/snapshot.h"
#include "zentable/definition/compiler.h"
#include "zentable/embedded/ole_state.h"
#include "zentable/model/instance.h"
#include "zentable/model/report_files.h"
#include "zentable/nested/occurrence.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/rows_stream.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/rows/db/hooks.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

ZtTable* keptSource(const ZtInstance& instance) {
    const ZtCrosstabHolder* holder = instance.crosstab.find();
    return holder ? holder->source.get() : nullptr;
}

void dropRows(ZtTable& table) {
    table.contents.primary.rows.clear();
    table.contents.deleted.rows.clear();
    table.contents.filtered.rows.clear();
}

// A top-level crosstab keeps its rows under "data"; a nested one under the name of the occurrence it is bound to, the
// one under which a save of its parent looks for them.
std::string stashStreamOf(const ZtInstance& instance) {
    const ZtNestedState* state = instance.nested.find();
    if (!instance.nestedChild || !state || !state->parent || !state->object || !state->bound) return "data";
    const OccurrenceName name{.parentRow = state->boundRow,
                              .bandCode = static_cast<int>(state->bound->band),
                              .objectPath = nestedObjectPath(*state->parent, *state->object),
                              .rowPath = nestedRowPath(*state->parent)};
    return name.crosstabStream();
}

// Writes the rows of the holder's table, which is not current, into a new stream of the stash file; their number, or
// none when nothing was written. The file is changed in memory and put in place whole: written in place, a full disk
// would end the host inside the platform's compound-file code. Rows that were not stashed stay in memory.
std::optional<int32_t> writeStash(ZtInstance& instance, ZtCrosstabHolder& holder, const std::string& streamName) {
    if (instance.processing != Processing::Crosstab) return std::nullopt;
    if (holder.stashFile.empty()) holder.stashFile = ztOleTempStorage(instance).value_or(std::wstring{});
    ChangedCompoundFile file{holder.stashFile.c_str(), Access::Update};
    {
        const Stream stream = openStream(file.get(), streamName, Access::Create);
        if (!stream) return std::nullopt;
        // A crosstab's rows stream holds the rows of its source table: those in memory, not what the file held.
        const support::Restore stashing{holder.stashing, true};
        if (ztSaveDataStream(*stream, nullptr, instance, instance.table->dataRows()) != ZT_OK) return std::nullopt;
    }
    if (!file.save()) return std::nullopt;
    return holder.source->rowCount();
}

// Fills the holder's table, which has no rows, with those of the stash stream; false, with it left empty, when they
// cannot be read.
bool readStash(ZtInstance& instance, ZtCrosstabHolder& holder, const std::string& streamName) {
    const Storage file = openCompoundFile(holder.stashFile.c_str(), Access::Read);
    const Stream stream = openStream(file.get(), streamName, Access::Read);
    if (!stream) return false;
    const support::Restore reading{holder.readingBack, true};
    if (ztLoadDataStream(*stream, instance, nullptr, nullptr) == ZT_OK) return true;
    dropRows(*holder.source);
    return false;
}

// The stash was written from the holder's table, so it must have the same columns.
int16_t readBack(ZtInstance& crosstab, ZtCrosstabHolder& holder, const std::vector<ZtColumnDesc>& columns,
                 const std::function<int16_t()>& readRows) {
    const std::vector<ZtColumnDesc>& own = holder.source->columns;
    const auto same = [](const ZtColumnDesc& a, const ZtColumnDesc& b) { return a.type == b.type && a.size == b.size; };
    if (columns.size() != own.size() || !std::equal(own.begin() + 1, own.end(), columns.begin() + 1, same)) {
        return ZT_STORAGE_FAILED;
    }
    std::swap(crosstab.table, holder.source);
    const support::OnExit putBack{[&] { std::swap(crosstab.table, holder.source); }};
    return readRows();
}

bool rowsInMemory(const ZtCrosstabHolder& holder) { return holder.source && holder.source->rowCount() > 0; }

}  // namespace

ZtCrosstabHolder::~ZtCrosstabHolder() {
    if (!stashFile.empty()) ztDeleteFileW(stashFile.c_str());
}

void ztCrosstabStashSource(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable) {
    if (const ZtCrosstabHolder* kept = instance.crosstab.find()) {
        // Whether the source design still holds what the crosstab shares with it: not once it was redefined.
        instance.crosstabSourceSetAside = instance.crosstabSource != nullptr && !kept->changed;
    }
    ZtCrosstabHolder& holder = instance.crosstab.get();
    holder.changed = false;
    instance.table->currentRow = -1;
    instance.table->currentTab = -1;
    // Their expressions now belong to the crosstab.
    instance.table->contents.aggregates.reset();
    instance.table->contents.aggregateResults.reset();
    holder.source = std::exchange(instance.table, std::move(crosstabTable));
    if (holder.source->rowCount() > 0) holder.typedByRows = true;

    holder.stashedRows = 0;
    if (const std::optional<int32_t> written = writeStash(instance, holder, stashStreamOf(instance))) {
        holder.stashedRows = *written;
        dropRows(*holder.source);
    }
}

ZtTable* crosstabSourceTable(ZtInstance& instance) { return keptSource(instance); }

void beginCrosstabRetrieve(ZtInstance& instance) {
    if (ZtTable* source = keptSource(instance)) dropRows(*source);
    RECT client{};
    if (!instance.window || !IsWindowVisible(instance.window) || !GetClientRect(instance.window, &client)) return;
    const support::WindowDc screen{instance.window};
    support::Bitmap picture{CreateCompatibleBitmap(screen, client.right, client.bottom)};
    const support::CreatedDc memory{CreateCompatibleDC(screen)};
    if (!picture || !memory) return;
    const support::Selected selected{memory, picture};
    BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
    instance.crosstab->snapshot = std::move(picture);
}

void endCrosstabRetrieve(ZtInstance& instance) {
    if (ZtCrosstabHolder* holder = instance.crosstab.find()) holder->snapshot.reset();
}

HBITMAP crosstabSnapshot(const ZtInstance& instance) {
    const ZtCrosstabHolder* holder = instance.crosstab.find();
    return holder ? holder->snapshot.get() : nullptr;
}

std::unique_ptr<ZtTable> takeCrosstabSource(ZtInstance& instance) {
    ZtCrosstabHolder* holder = instance.crosstab.find();
    if (!holder || !holder->source || !holder->typedByRows) {
        // The table made from the describe takes its place.
        if (holder) holder->typedByRows = false;
        return nullptr;
    }
    dropRows(*holder->source);
    holder->stashedRows = 0;
    return std::move(holder->source);
}

bool crosstabHasSource(const ZtInstance& crosstab) {
    const ZtCrosstabHolder* holder = crosstab.crosstab.find();
    return holder && holder->source && (rowsInMemory(*holder) || holder->stashedRows > 0);
}

// Rows that could not be stashed are written from memory and kept there; stashed ones are read back for the time of the
// write.
int16_t withCrosstabSource(ZtInstance& crosstab, const std::string& stashStream,
                           const std::function<int16_t()>& write) {
    ZtCrosstabHolder* holder = crosstab.crosstab.find();
    if (!holder || !holder->source) return ZT_STORAGE_FAILED;
    bool fromStash = false;
    if (!rowsInMemory(*holder) && !holder->stashFile.empty() && !holder->stashing) {
        fromStash = readStash(crosstab, *holder, stashStream.empty() ? stashStreamOf(crosstab) : stashStream);
        if (!fromStash && holder->stashedRows > 0) return ZT_STORAGE_FAILED;
    }
    std::swap(crosstab.table, holder->source);
    const support::OnExit putBack{[&] {
        std::swap(crosstab.table, holder->source);
        if (fromStash) dropRows(*holder->source);
    }};
    return write();
}

int16_t loadCrosstabSource(ZtInstance& crosstab, std::vector<ZtColumnDesc> columns,
                           const std::function<int16_t()>& readRows) {
    ZtCrosstabHolder* holder = crosstab.crosstab.find();
    if (holder && holder->readingBack) return readBack(crosstab, *holder, columns, readRows);
    auto source = std::make_unique<ZtTable>();
    if (const ZtTable* kept = keptSource(crosstab)) static_cast<StoredTable&>(*source) = *kept;
    dropRows(*source);
    source->columns = std::move(columns);
    std::unique_ptr<ZtTable> own = std::exchange(crosstab.table, std::move(source));
    const int16_t result = readRows();
    if (result != ZT_OK) {
        crosstab.table = std::move(own);
        return result;
    }
    ztCrosstabRebuild(crosstab, std::move(own));
    return result;
}

void releaseCrosstabHolder(ZtInstance& report) {
    ZtCrosstabHolder* holder = report.crosstab.find();
    if (!holder) return;
    holder->source.reset();
    holder->stashedRows = 0;
}

ZtInstance* ztCrosstabPrepareDesign(ZtInstance& instance) {
    ZtCrosstabHolder& holder = instance.crosstab.get();
    if (!holder.design) {
        std::string error;
        holder.design = compileDefinition(ztWriteSyntax(instance), instance.environment, error);
        if (holder.design) holder.design->quiet = instance.quiet;
    }
    instance.crosstabSource = holder.design.get();
    return instance.crosstabSource;
}

std::unique_ptr<ZtTable> reloadCrosstabSource(ZtInstance& report) {
    ZtCrosstabHolder* holder = report.crosstab.find();
    if (!holder || !holder->source) return nullptr;
    if (!rowsInMemory(*holder) && holder->stashFile.empty()) return nullptr;
    if (!rowsInMemory(*holder) && !readStash(report, *holder, stashStreamOf(report))) return nullptr;
    if (!rowsInMemory(*holder)) return nullptr;
    return std::exchange(report.table, std::move(holder->source));
}

}  // namespace zentable
