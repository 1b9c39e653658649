// The definitions of a report's nested and drop-down reports in its file, and the index that names them.
#include <zentable/ole.h>

#include "ole/com.h"
#include "support/containers/hash.h"
#include "support/storage/bytes.h"
#include "zentable/editing/editor_commands.h"
#include "zentable/model/object_walk.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/load_state.h"
#include "zentable/persistence/report_file.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

constexpr std::string_view indexStream = "ztlookup";
constexpr size_t longestName = 41;
// A name field of 42 bytes and a number of two: 44.
constexpr size_t recordSize = longestName + 3;

// Saving and looking up must both cut names this way. Two names that agree in their first 41
// characters count as one child.
std::string_view indexedName(std::string_view name) { return name.substr(0, longestName); }

// The records stand in the order of a hash table of their names. An index without entries is an empty stream.
bool ztSaveLookup(IStorage& definitions, const ChildIndex& index) {
    constexpr uint32_t buckets = 503;
    // The views point into the index's own keys, so the index must stay unchanged until the
    // records are written.
    std::vector<std::pair<std::string_view, uint16_t>> records{index.begin(), index.end()};
    std::ranges::sort(records, {}, [](const auto& record) {
        // Names that share a bucket stand in the order of their numbers, so the same index gives
        // the same bytes.
        return std::pair{support::bucketOf(support::hashText(record.first), buckets), record.second};
    });
    support::ByteWriter out;
    if (!index.empty()) out.u32(static_cast<uint32_t>(index.size()));
    for (const auto& [name, number] : records) {
        out.text(name, longestName + 1);
        out.u16(number);
    }
    return writeStream(&definitions, indexStream, out.data());
}

std::optional<ChildIndex> ztReadLookup(IStorage* definitions) {
    const std::string bytes = readStream(definitions, indexStream).value_or("");
    support::ByteReader in{bytes};
    const uint32_t count = in.u32();
    // Dividing what remains avoids an overflow from a damaged count. With 100 bytes left there is
    // room for two records, so a count of 3 is refused before the loop.
    if (count == 0 || count > in.remaining() / recordSize) return std::nullopt;
    ChildIndex index;
    for (uint32_t record = 0; record < count; ++record) {
        const std::string_view name = indexedName(in.text(longestName + 1));
        // The name is read in a statement of its own because the order in which arguments are
        // evaluated is not fixed. When a name comes twice, the first number stays.
        index.emplace(name, in.u16());
    }
    return index;
}

// Children are written from their live reports, each name once; one that has none is left out.
struct ZtChildSaveContext {
    void saveChildrenOf(ZtInstance& instance) {
        forEachObject<ReportObject>(instance, [&](ReportObject& object) {
            if (!isWanted(object.dataObject)) return;
            withNestedChild(instance, object, [&](ZtInstance& child) { save(*object.dataObject, child); });
        });
        forEachObject<ColumnObject>(instance, [&](ColumnObject& column) {
            if (!column.editStyle.is(EditKind::DropDownReport) || !isWanted(column.edit.reportName)) return;
            ZtInstance* child = instanceOf(dropDownReportWindow(instance, column));
            if (child) save(*column.edit.reportName, *child);
        });
    }

    // After a failure nothing is wanted any more, so the walks run to their end without writing.
    bool isWanted(const Text& name) const { return !failed && name && !index.contains(indexedName(*name)); }

    void save(std::string_view name, ZtInstance& child) {
        // Numbers start at 1 and go depth first: a child with number 1 gives 2 to its first new
        // nested report, before its next sibling gets one.
        const auto number = static_cast<uint16_t>(index.size() + 1);
        // The name goes in before the child's own reports are visited; otherwise a report that
        // nests itself, directly or through another, would be saved without end.
        index.emplace(indexedName(name), number);
        std::string source;
        const InstancePtr compiled = recompile(child, source);
        // The same number ties the definition to its OLE objects, which are written only once the
        // definition has been.
        failed |= !compiled || !saveDefinition(&definitions, source, *compiled, number) ||
                  !ztSaveOleObjects(oleObjects, child, number);
        if (child.nestedChild) saveChildrenOf(child);
    }

    IStorage& definitions;
    IStorage& oleObjects;
    ChildIndex index{};
    bool failed = false;
};

}  // namespace

void noteChildDefinitions(IStorage& file, ZtInstance& instance) {
    const Storage definitions = openStorage(&file, definitionsStorage, Access::Read);
    if (!definitions) return;
    QXROI_TaskStart();
    STATSTG status{};
    // The default flag asks for the file's name as well, which loadChildDefinition needs to open
    // the file again.
    if (SUCCEEDED(file.Stat(&status, STATFLAG_DEFAULT))) instance.load->path = ole::takeText(status.pwcsName);
    instance.load->children = ztReadLookup(definitions.get());
}

InstancePtr loadChildDefinition(ZtInstance& instance, std::string_view fullName) {
    LoadState* state = instance.load.find();
    const std::string_view name = indexedName(fullName);
    // An index that has not been read yet rules nothing out here; the name is tested again once it
    // has been.
    if (!state || state->path.empty() || (state->children && !state->children->contains(name))) return nullptr;

    const Storage file = openCompoundFile(state->path.c_str(), Access::Read);
    if (!file) return nullptr;
    const Storage definitions =
        state->definitions ? Storage{state->definitions} : openStorage(file.get(), definitionsStorage, Access::Read);
    // The index is kept in the load state, so later calls can refuse an unknown name without
    // opening the file.
    if (!state->children) state->children = ztReadLookup(definitions.get());
    if (!state->children || !state->children->contains(name)) return nullptr;

    const uint16_t number = state->children->find(name)->second;
    InstancePtr child = loadDefinition(definitions.get(), instance.environment, number);
    // The child is returned whatever comes of its OLE objects.
    if (child) loadOleObjects(openStorage(file.get(), oleStorage, Access::Read).get(), *child, number);
    return child;
}

}  // namespace zentable

using namespace zentable;

int16_t ZTAPI ztSaveObjects(const wchar_t* path, HWND window) {
    if (!path) return ZT_BAD_ARGUMENT;
    return onReport(window, [&](ZtInstance& instance) {
        const DataRowsScope dataRows{instance};
        ChangedCompoundFile file{path, Access::Update};
        const Storage oleObjects = openStorage(file.get(), oleStorage, Access::Update);
        // The OLE storage must exist already, as it is opened and not created; without it the
        // definitions are left alone.
        const Storage definitions = oleObjects ? openStorage(file.get(), definitionsStorage, Access::Create) : nullptr;
        if (!definitions) return storageResult(false);
        ZtChildSaveContext context{*definitions, *oleObjects};
        context.saveChildrenOf(instance);
        // The index comes after the children because their saving fills it, and the file is saved
        // last, only when both have succeeded.
        return storageResult(!context.failed && ztSaveLookup(*definitions, context.index) && file.save());
    });
}

ZtInstance* ZTAPI ztLoadZT(ZtInstance* instance, const char* name) {
    if (!liveInstance(instance) || !name) return nullptr;
    // Ownership passes to the caller with the raw pointer.
    return guarded<ZtInstance*>(*instance, nullptr, [&] { return loadChildDefinition(*instance, name).release(); });
}
