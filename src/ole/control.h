// A control: the host's handle on one OLE object. It makes, replaces, moves and closes the object; everything else
// is the work of the object's site.
#pragma once

#include <zentable/ole.h>

#include <memory>
#include <string>

#include "ole/host.h"
#include "ole/site/site.h"
#include "ole/task.h"
#include "ole/transfer/drop_target.h"

namespace ole {

struct OleControlOpenParams {
    std::string name;  // of the file, or of the member when there is a storage
    QXROISTORAGE* storage = nullptr;
    bool convert = false;  // an OLE 1 file may be converted in place
};

}  // namespace ole

// The host may release a control inside any callback, so whoever calls in holds shared_from_this() meanwhile.
// An operation that brings a new object closes the old one only once the new one exists.
struct OLECONTROL : std::enable_shared_from_this<OLECONTROL> {
    OLECONTROL(ole::TaskRef task, const OleCreateParams& params);
    OLECONTROL(const OLECONTROL&) = delete;
    OLECONTROL& operator=(const OLECONTROL&) = delete;
    ~OLECONTROL();

    static int32_t Create(const OleCreateParams& params, OLECONTROL*& control);
    // Closes the object; once this returns, the host hears no more from the control.
    void Release();

    ole::QXROICONTROL& host() const { return *host_; }
    // Empty when the control is.
    ole::SiteRef site() const { return site_; }
    QXROISTORAGE* storageNode() const { return node_; }
    const std::string& memberName() const { return memberName_; }
    int32_t GetStorage(IStorage*& storage) const;

    int32_t SetHostNames();
    void SetDisplayType(uint32_t type);
    int32_t SetDropTarget(bool wanted);

    // Closes the object, leaves the storage node and has the host repaint. Answers whether it was empty already.
    bool Clear();
    int32_t InsertClassName(const std::string& className, QXROISTORAGE* node, const std::string& member);
    int32_t InsertFile(const std::string& fileName);
    int32_t Open(const ole::OleControlOpenParams& params);
    int32_t LoadFromMemory(const OleDataBlock* block);
    int32_t LoadFromGlobal(HGLOBAL handle);

    int32_t Save(bool sameAsLoad);
    // Moves the object to a member of the node, or without one to a file. After a failure it is where it was.
    int32_t SaveAs(QXROISTORAGE* node, const std::string& name);
    int32_t SaveToGlobal(HGLOBAL& handle);
    int32_t SaveToBlock(const ole::BlockOwner& owner, OleDataBlock*& block);

    bool CanPaste() const;
    bool CanPasteLink() const;
    bool CanPasteAny() const;
    int32_t Copy();
    int32_t Cut();
    int32_t Paste(bool link);
    int32_t DoDragDrop();
    bool isDragSource() const { return dragSource_; }
    int32_t Drop(IDataObject* data, bool link);

    // A question about the value that the control was created with; always 1.
    int32_t QueryValue(intptr_t first, intptr_t second, intptr_t third) const;

private:
    struct Arrival {
        QXROISTORAGE* node = nullptr;
        std::string member;
        bool named = true;  // the object is told the host's names
    };

    // `made` is the code of making `site`, and is passed on when that failed.
    int32_t takeObject(int32_t made, const ole::SiteRef& site, const Arrival& arrival);
    void replaceObject(const ole::SiteRef& site, QXROISTORAGE* node);
    // In that member of the node, or without a node in that file.
    bool livesIn(const QXROISTORAGE* node, const std::string& name) const;
    int32_t SaveToStorage(ole::QXOLEDATAOBJECT& site, QXROISTORAGE& node, const std::string& member);
    int32_t SaveToFile(ole::QXOLEDATAOBJECT& site, const std::string& fileName);
    void moveToNode(QXROISTORAGE* node);

    ole::TaskRef task_;
    std::shared_ptr<OLECONTROL> self_;  // the host's reference
    std::shared_ptr<ole::QXROICONTROL> host_;
    ole::QXROIDOCWINDOW* docWindow_ = nullptr;
    ole::SiteRef site_;
    QXROISTORAGE* node_ = nullptr;
    std::string memberName_;
    std::string fileName_;  // of the file that is the object's storage
    ole::ComPtr<ole::OleDropTarget> dropTarget_;
    bool dragSource_ = false;
    // From the creation block; the two fields stay 65535 unless the value hook sets them.
    uintptr_t option_ = 0;
    uint32_t initialValue_ = 0;
    uint16_t firstValueField_ = 65535;
    uint16_t secondValueField_ = 65535;
};

// The points where a product built on the container would give the creation value a meaning. The container's own
// hooks leave the control as it is: the first answers 0, the second 1.
int32_t QXROI_HookInitialValue(OLECONTROL& control, uintptr_t option, uint32_t initialValue, uint16_t& second,
                               uint16_t& first);
int32_t QXROI_HookQueryValue(uintptr_t option, uint32_t initialValue, uint16_t field, intptr_t first, intptr_t second,
                             intptr_t third);
