// Comparing new crosstab lists with the old ones, and generating the crosstab again from them.
#include <zentable/crosstab.h>

#include <deque>

#include "resources/crosstab_ids.h"
#include "resources/definition_ids.h"
#include "support/os/module.h"
#include "support/os/scope.h"
#include "zentable/crosstab/definition_entries.h"
#include "zentable/crosstab/description.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/previous_crosstab.h"
#include "zentable/expression/compile.h"
#include "zentable/model/instance.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/message_box.h"
#include "zentable/model/object_walk.h"

namespace zentable {

// The models handed out, with what they point to; they go with the report.
struct CrosstabModels {
    // The model holds bare pointers into the lists and mapping beside it, so they must stay
    // together for as long as the host may use the model.
    struct Kept {
        ZtCrosstabModel model{};
        ExprRef lists[3];
        std::vector<ZtCrosstabMapping> mapping;
        PreviousCrosstab previous;  // the numbers of the model's instance's table
    };
    // A deque leaves its elements in place when more are appended; the host holds their addresses,
    // and keptOf recognizes a model by its address.
    std::deque<Kept> kept;
};

namespace {

size_t countOf(const ExprRef& list) { return list ? list->elements.size() : 0; }

// Compiles the three texts against the source table and compares the resulting lists with those of
// the definition. The source is only borrowed as the instance's table; the definition's lists stay
// as they are. Null when there is no crosstab definition or a list has no entries.
ZtCrosstabModel* buildModel(ZtInstance& instance, const char* columns, const char* rows, const char* values,
                            ZtTable& source, ZtInstance* compiler) {
    ZtCrosstabDef* definition = firstCrosstabDef(instance);
    if (!definition) return nullptr;
    std::unique_ptr<ZtTable> sourceTable{&source};
    std::swap(instance.table, sourceTable);
    // The swap must come before the release: it brings the caller's table back into sourceTable,
    // which would otherwise delete it, and returns the report's own table to the instance.
    const support::OnExit putBack{[&] {
        std::swap(instance.table, sourceTable);
        (void)sourceTable.release();
    }};
    // Without a separate compiler the names resolve against the borrowed source, so the scope is
    // built after the swap.
    ZtColumnScope& scope = ztColumnScopeBuild(compiler ? *compiler : instance);
    CrosstabModels::Kept made;
    made.lists[1] = ztExprCompileList(scope, rows);
    made.lists[2] = ztExprCompileList(scope, values);
    made.lists[0] = ztExprCompileList(scope, columns);
    if (!hasEntries(made.lists[0]) || !hasEntries(made.lists[1]) || !hasEntries(made.lists[2])) return nullptr;

    // The table still shown keeps its numbers; the model's writer reads these.
    made.previous = previousCrosstab(*definition, *made.lists[1], *made.lists[2], *sourceTable);
    // One row or value entry in common is enough to relate the new crosstab to the old one; shared
    // column entries alone do not count.
    bool matched = false;
    ZtCrosstabModel& model = made.model;
    model.instance = &instance;
    for (const ExprRef& entry : made.lists[1]->elements) {
        const bool found = crosstabEntryIndex(definition->rows, *entry) >= 0;
        matched |= found;
        model.rowsChanged |= !found;
    }
    // The counts reveal removed entries: going from a, b to a, each new entry is found, yet 2
    // differs from 1. A mere change of order leaves the flag clear, for rows as for values.
    model.rowsChanged |= countOf(definition->rows) != countOf(made.lists[1]);
    for (const ExprRef& entry : made.lists[2]->elements) {
        const bool found = crosstabEntryIndex(definition->values, *entry) >= 0;
        matched |= found;
        model.valuesChanged |= !found;
    }
    model.valuesChanged |= countOf(definition->values) != countOf(made.lists[2]);
    if (matched) {
        for (size_t i = 0; i < made.lists[0]->elements.size(); ++i) {
            const int j = crosstabEntryIndex(definition->columns, *made.lists[0]->elements[i]);
            // There is one mapping entry for each new column entry, found or not, so index i stays
            // aligned with the new list. For columns the order matters: going from a, b to b, a
            // maps old 1 to new 0 and old 0 to new 1, and sets columnsChanged.
            made.mapping.push_back(j < 0 ? ZtCrosstabMapping{}
                                         : ZtCrosstabMapping{1, static_cast<uint16_t>(j), static_cast<uint16_t>(i)});
            model.columnsChanged |= j < 0 || j != static_cast<int>(i);
        }
        model.columnsChanged |= countOf(definition->columns) != countOf(made.lists[0]);
        model.oldRows = static_cast<uint16_t>(countOf(definition->rows));
        model.oldColumns = static_cast<uint16_t>(countOf(definition->columns));
        model.oldValues = static_cast<uint16_t>(countOf(definition->values));
    } else {
        // Nothing in common: the flags are cleared and the old counts and mapping stay empty.
        // Clear flags alone therefore do not mean that the crosstab is unchanged.
        model.rowsChanged = model.valuesChanged = 0;
    }
    CrosstabModels::Kept& kept = instance.crosstab->models.get().kept.emplace_back(std::move(made));
    // The pointers are taken from the stored element, since made has given up its contents by now.
    kept.model.mapping = kept.mapping.empty() ? nullptr : kept.mapping.data();
    kept.model.columns = kept.lists[0].get();
    kept.model.rows = kept.lists[1].get();
    kept.model.values = kept.lists[2].get();
    return &kept.model;
}

// The texts of the model's lists: they were compiled against the source, and are compiled there again.
CrosstabTexts textsOf(const ZtCrosstabModel& model) {
    return {model.columns->source, model.rows->source, model.values->source};
}

// The model's instance was shown with the table whose columns the model numbered; null for a model of another report.
const CrosstabModels::Kept* keptOf(const ZtCrosstabModel& model) {
    // The instance is checked to be live before anything is read through it, as the host may pass
    // a model whose report has ended.
    ZtInstance* owner = liveInstance(model.instance) ? model.instance : nullptr;
    const ZtCrosstabHolder* holder = owner ? owner->crosstab.find() : nullptr;
    const CrosstabModels* models = holder ? holder->models.find() : nullptr;
    if (!models) return nullptr;
    for (const CrosstabModels::Kept& kept : models->kept) {
        // Compares addresses, not contents, so a copy of a model is not found.
        if (&kept.model == &model) return &kept;
    }
    return nullptr;
}

// Builds a new report from the model's lists while the source stands in as the instance's table.
// The definition takes over the lists and the dynamic setting only once the new window exists; out
// is left untouched on failure.
HWND modifyCrosstab(ZtInstance& instance, ZtInstance*& out, const ZtCrosstabModel& model, ZtTable& source,
                    bool dynamic) {
    if (!firstCrosstabDef(instance) || !model.columns || !model.rows || !model.values) return nullptr;
    PreviousCrosstab previous;
    if (const CrosstabModels::Kept* kept = keptOf(model)) {
        previous = kept->previous;
        // This must be read before the swap below, after which instance.table is the borrowed
        // source.
        previous.table = model.instance == &instance ? instance.table.get() : model.instance->table.get();
        // Columns that the table no longer has lend nothing.
        if (previous.numbers.size() > previous.table->columns.size())
            previous.numbers.resize(previous.table->columns.size());
    }
    std::unique_ptr<ZtTable> sourceTable{&source};
    std::swap(instance.table, sourceTable);
    bool swapped = true;
    const auto putBack = [&] {
        // The flag lets the exchange happen once at most; a second one would undo the first.
        if (!std::exchange(swapped, false)) return;
        std::swap(instance.table, sourceTable);
        (void)sourceTable.release();
        // The scope is built again only after the swap, so that it reflects the report's own
        // table.
        ztColumnScopeBuild(instance);
    };
    const support::OnExit restore{putBack};
    CrosstabWork work;
    const CrosstabTexts texts = textsOf(model);
    if (!ztCrosstabPrepareWork(instance, work, dynamic, &texts)) return nullptr;
    const bool wasDynamic = std::exchange(work.definition->dynamic, dynamic);
    // The new setting has to be in the definition while the description is written, and goes back
    // if that fails. Being declared after work, this guard runs while work still exists.
    support::OnExit flag{[&] { work.definition->dynamic = wasDynamic; }};
    ZtInstance* made = nullptr;
    const HWND window = ztCrosstabWriteDescFromModel(instance, work, made, previous);
    if (!window) return nullptr;
    flag.dismiss();
    // The new report retrieves with the report's own SELECT, whatever the host's source table holds.
    const ZtTable& own = *sourceTable;
    // During the swap sourceTable holds the report's own table. Without a SELECT there, the new
    // table keeps what it was made with.
    if (own.sql && !own.sql->empty()) {
        made->table->sql = own.sql;
        made->table->argumentReferences = own.argumentReferences;
        made->table->arguments = own.arguments;
        made->table->source = own.source;
    }
    // The warning does not stop the build: the report is still handed out.
    if (!dynamic && work.overflow && !instance.quiet) {
        showWarning(instance, support::loadString(IDS_CROSSTAB_TOO_MANY_COLUMNS), support::loadString(IDS_ERROR_TITLE));
    }
    work.definition->columns = work.columnsList;
    work.definition->rows = work.rowsList;
    work.definition->values = work.valuesList;
    out = made;
    return window;
}

}  // namespace
}  // namespace zentable

using namespace zentable;

// The model belongs to the report's holder and the source remains the caller's. The compiler may
// be null, but one that is given must be live.
ZtCrosstabModel* ZTAPI ztCrosstabBuildModel(ZtInstance* instance, const char* columns, const char* rows,
                                            const char* values, ZtTable* source, ZtInstance* compiler) {
    if (!liveInstance(instance) || !columns || !rows || !values || !source) return nullptr;
    if (compiler && !liveInstance(compiler)) return nullptr;
    return guarded(*instance, static_cast<ZtCrosstabModel*>(nullptr),
                   [&] { return buildModel(*instance, columns, rows, values, *source, compiler); });
}

HWND ZTAPI ztCrosstabModifyDynamic(ZtInstance* instance, ZtInstance** out, ZtCrosstabModel* model, ZtTable* source) {
    if (!liveInstance(instance) || !out || !model || !source) return nullptr;
    return guarded(*instance, HWND{}, [&] { return modifyCrosstab(*instance, *out, *model, *source, true); });
}

// Differs from the dynamic call in clearing the definition's dynamic setting on success and in
// warning of too many columns.
HWND ZTAPI ztCrosstabModifyStatic(ZtInstance* instance, ZtInstance** out, ZtCrosstabModel* model, ZtTable* source) {
    if (!liveInstance(instance) || !out || !model || !source) return nullptr;
    return guarded(*instance, HWND{}, [&] { return modifyCrosstab(*instance, *out, *model, *source, false); });
}
