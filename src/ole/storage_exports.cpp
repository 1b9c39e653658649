// The flat interface to storage nodes.
#include <zentable/ole.h>

#include "ole/entry.h"
#include "ole/storage_node.h"

using namespace ole;

namespace {

// The exports that work on an existing node reach it through here, which gives enter the codes to
// use.
template <class Operation>
int32_t onNode(QXROISTORAGE* node, Operation operation) {
    return enter(node, code::NullStorage, code::NoMemoryForStorage, operation);
}

int32_t foldNotOpen(int32_t result) { return folded(result, {{code::StorageNotOpen, -1}}); }

// Callers see these small numbers, so they must not be renumbered. The table serves deletion and
// renaming, though only renaming yields DuplicateMember.
int32_t foldMemberChange(int32_t result) {
    return folded(result, {{code::StorageNotOpen, -1},
                           {code::MemberNotFound, -2},
                           {code::StorageResources, -3},
                           {code::StorageAccessDenied, -4},
                           {code::StorageReverted, -5},
                           {code::DuplicateMember, -6}});
}

}  // namespace

int32_t ZTAPI QXROI_StorageCreate(uintptr_t, QXROISTORAGE** storage) {
    if (!storage) return folded(code::NullArgument);
    // Create answers NoTask when there is no current task, so the task is ensured first.
    if (const int32_t result = ensureTask(); result < 0) return result;
    return folded(QXROISTORAGE::Create(*storage));
}

int32_t ZTAPI QXROI_StorageRelease(QXROISTORAGE* storage) {
    // The node answers the references left: with 2 held, the first release gives 1. The one that
    // reaches 0 gives the result of closing.
    return folded(onNode(storage, [](auto& node) { return node.Release(); }));
}

// Closing leaves the node in existence, and it can be opened again; only releasing it ends it.
int32_t ZTAPI QXROI_StorageClose(QXROISTORAGE* storage) {
    return folded(onNode(storage, [](auto& node) { return node.Close(); }));
}

int32_t ZTAPI QXROI_StorageSave(QXROISTORAGE* storage) {
    // A null node has nothing to save and counts as success here, unlike in
    // QXROI_StorageSaveClose.
    return storage ? foldNotOpen(onNode(storage, [](auto& node) { return node.Save(); })) : 0;
}

int32_t ZTAPI QXROI_StorageSaveClose(QXROISTORAGE* storage) {
    return foldNotOpen(onNode(storage, [](auto& node) {
        const int32_t result = node.Save();
        // A failed save leaves the node open, so nothing unsaved is thrown away and the caller can
        // try again.
        return result < 0 ? result : node.Close();
    }));
}

int32_t ZTAPI QXROI_StorageSaveAs(QXROISTORAGE* storage, const OleStorageSaveAsParams* params) {
    const int32_t result = onNode(
        storage, [&](auto& node) { return params ? node.SaveAs(params->parent, params->name) : code::NullArgument; });
    // A refusal with STG_E_ACCESSDENIED while the target is created becomes SaveAsAccessDenied in
    // the node and -7 here.
    return folded(result, {{code::StorageNotOpen, -1},
                           {code::SaveAsInvalidName, -2},
                           {code::SaveAsParentNotOpen, -3},
                           {code::SaveAsExists, -4},
                           {code::SaveAsNoMemory, -5},
                           {code::SaveAsTooManyFiles, -6},
                           {code::SaveAsAccessDenied, -7}});
}

int32_t ZTAPI QXROI_StorageMemberExists(QXROISTORAGE* storage, const char* name, uint32_t* found) {
    // Null names and a null answer are turned down by the node itself, after it has checked that
    // it is open.
    return foldNotOpen(onNode(storage, [&](auto& node) { return node.MemberExists(name, found); }));
}

int32_t ZTAPI QXROI_StorageMemberDelete(QXROISTORAGE* storage, const char* name) {
    return foldMemberChange(onNode(storage, [&](auto& node) { return node.MemberDelete(name); }));
}

int32_t ZTAPI QXROI_StorageMemberRename(QXROISTORAGE* storage, const char* oldName, const char* newName) {
    return foldMemberChange(onNode(storage, [&](auto& node) { return node.MemberRename(oldName, newName); }));
}

int32_t ZTAPI QXROI_StorageMemberList(QXROISTORAGE* storage, const OleMemberListRequest* request) {
    return folded(
        onNode(storage, [&](auto& node) { return request ? node.MemberList(*request) : code::NullArgument; }));
}
