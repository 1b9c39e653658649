// The source that a crosstab keeps, and what retrieve, save, load and Modify ask of it.
#include "zentable/crosstab/holder.h"

#include "support/os/scope.h"
#include "zentable/crosstab/changes.h"
#include "zentable/crosstab/snapshot.h"
#include "zentable/definition/compiler.h"
#include "zentable/properties/writer/source_writer.h"
#include "zentable/model/instance.h"
#include "zentable/persistence/hooks.h"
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

}  // namespace

// TODO(crosstab): the source rows stay in memory with the holder; they are not yet written to a temporary compound
// file, so a nested crosstab's stream name goes unused.
void ztCrosstabStashSource(ZtInstance& instance, std::unique_ptr<ZtTable> crosstabTable) {
    ZtCrosstabHolder& holder = instance.crosstab.get();
    holder.changed = false;
    instance.table->currentRow = -1;
    // Their expressions now belong to the crosstab.
    instance.table->contents.aggregates.reset();
    instance.table->contents.aggregateResults.reset();
    holder.source = std::exchange(instance.table, std::move(crosstabTable));
    instance.crosstabSourceSetAside = instance.crosstabSource != nullptr;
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
    if (!holder || !holder->source) return nullptr;
    dropRows(*holder->source);
    return std::move(holder->source);
}

bool crosstabHasSource(const ZtInstance& crosstab) {
    const ZtTable* source = keptSource(crosstab);
    return source && source->rowCount() > 0;
}

int16_t withCrosstabSource(ZtInstance& crosstab, const std::string&, const std::function<int16_t()>& write) {
    ZtCrosstabHolder* holder = crosstab.crosstab.find();
    if (!holder || !holder->source) return ZT_STORAGE_FAILED;
    std::swap(crosstab.table, holder->source);
    const support::OnExit putBack{[&] { std::swap(crosstab.table, holder->source); }};
    return write();
}

int16_t loadCrosstabSource(ZtInstance& crosstab, std::vector<ZtColumnDesc> columns,
                           const std::function<int16_t()>& readRows) {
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
    if (ZtCrosstabHolder* holder = report.crosstab.find()) holder->source.reset();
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
    if (!holder || !holder->source || holder->source->rowCount() == 0) return nullptr;
    return std::exchange(report.table, std::move(holder->source));
}

}  // namespace zentable
