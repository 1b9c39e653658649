// The type information of the test server's custom control, built in memory.
#include "ole_server/server_parts.h"

#include <olectl.h>

namespace fixtures::served {
namespace {

// Nothing reaches the disk: CreateTypeLib2 writes its file on SaveAllChanges, which is not called
// here, so the name is a mere label.
class TypeLibrary {
public:
    TypeLibrary() { CreateTypeLib2(sizeof(void*) == 8 ? SYS_WIN64 : SYS_WIN32, L"unsaved.tlb", library_.put()); }

    // The name comes by value because CreateTypeInfo takes a pointer to non-const characters.
    ComPtr<ICreateTypeInfo> add(std::wstring name, TYPEKIND kind, REFGUID id) {
        ComPtr<ICreateTypeInfo> type;
        library_->CreateTypeInfo(name.data(), kind, type.put());
        type->SetGuid(id);
        return type;
    }

private:
    ComPtr<ICreateTypeLib2> library_;
};

// The handle has meaning only within the type information it was added to, so each referring type
// needs its own.
HREFTYPE refer(ICreateTypeInfo& from, const ComPtr<ICreateTypeInfo>& to) {
    HREFTYPE reference = 0;
    from.AddRefTypeInfo(to.as<ITypeInfo>().get(), &reference);
    return reference;
}

}  // namespace

ComPtr<ITypeInfo> classType() {
    TypeLibrary library;
    const auto type = library.add(L"Control", TKIND_COCLASS, OleServer::classId);
    type->AddImplType(0, refer(*type, library.add(L"Properties", TKIND_DISPATCH, IID_IDispatch)));
    type->SetImplTypeFlags(0, IMPLTYPEFLAG_FDEFAULT);
    type->AddImplType(1, refer(*type, library.add(L"Events", TKIND_DISPATCH, eventInterface)));
    // FSOURCE marks an interface that the control calls instead of implementing, which keeps the
    // two defaults apart: index 0 for properties, index 1 for events.
    type->SetImplTypeFlags(1, IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE);
    return type.as<ITypeInfo>();
}

ComPtr<ITypeInfo> propertiesType() {
    TypeLibrary library;
    const auto type = library.add(L"Properties", TKIND_DISPATCH, IID_IDispatch);
    VARDESC value{};
    value.memid = DISPID_VALUE;
    value.varkind = VAR_DISPATCH;
    value.elemdescVar.tdesc.vt = VT_USERDEFINED;
    // The GUID alone marks the value as an option button's, so the enumeration gets no members.
    value.elemdescVar.tdesc.hreftype = refer(*type, library.add(L"Exclusive", TKIND_ENUM, GUID_OPTIONVALUEEXCLUSIVE));
    type->AddVarDesc(0, &value);
    return type.as<ITypeInfo>();
}

}  // namespace fixtures::served
