// A storage node: a compound file, a member storage of another node, or a temporary file. Its children and the
// controls attached to it each hold a reference of it, and are saved and moved with it.
#pragma once

#include <zentable/ole.h>

#include <list>
#include <memory>
#include <string>

#include "ole/com.h"
#include "ole/task.h"

namespace ole {

struct OleStorageOpenParams {
    enum class Kind { Named = 0, Temporary = 2 };
    enum class Access { ReadWrite = 0, Read = 1, Write = 2, Default = 77 };
    enum class Sharing { Exclusive = 0, DenyNone = 1, DenyRead = 2, DenyWrite = 3, Default = 77 };

    std::string name;  // of the file, or of the member when there is a parent
    Kind kind = Kind::Named;
    Access access = Access::Default;
    Sharing sharing = Sharing::Default;
    QXROISTORAGE* parent = nullptr;
    bool create = false;  // also set by Open, for a file that did not exist
    bool transacted = false;
    bool convert = false;
};

}  // namespace ole

// Closing and saving reach the host through the controls; whoever calls in holds shared_from_this() meanwhile.
struct QXROISTORAGE : std::enable_shared_from_this<QXROISTORAGE> {
    explicit QXROISTORAGE(ole::TaskRef task) : task_{std::move(task)} {}

    // A closed node with one reference.
    static int32_t Create(QXROISTORAGE*& node);
    void AddRef() { ++references_; }
    // Answers the references left; the last one closes the node.
    int32_t Release();

    int32_t Open(ole::OleStorageOpenParams& params);
    int32_t OpenTemporary();
    int32_t Close();
    int32_t Save();
    // Moves the node to a new file, or to a new member of `parent`. After a failure it is where it was.
    int32_t SaveAs(QXROISTORAGE* parent, const std::string& name);

    // Null while the node is closed.
    IStorage* GetIStorage() const { return storage_.get(); }
    const std::string& name() const { return name_; }

    int32_t MemberExists(const char* name, uint32_t* found);
    int32_t MemberDelete(const char* name);
    int32_t MemberRename(const char* oldName, const char* newName);
    int32_t MemberList(OleMemberListRequest request);

    void AddControl(OLECONTROL& control);
    void RemoveControl(OLECONTROL& control);

private:
    int32_t openNamed(ole::OleStorageOpenParams& params, DWORD mode);
    void setParent(QXROISTORAGE* parent);
    void RemoveChild(QXROISTORAGE& child);

    ole::TaskRef task_;
    std::shared_ptr<QXROISTORAGE> self_;  // stands for all the counted references
    int32_t references_ = 1;
    QXROISTORAGE* parent_ = nullptr;
    std::list<QXROISTORAGE*> children_;
    std::list<OLECONTROL*> controls_;
    std::string name_;
    bool commits_ = false;
    ole::ComPtr<IStorage> storage_;
};
