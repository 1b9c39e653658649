// Small tools for talking to COM: references, task memory, storage modes.
#pragma once

#include <windows.h>

#include <ocidl.h>
#include <ole2.h>

#include <memory>
#include <string>

#include "ole/names.h"
#include "support/os/owners.h"

namespace ole {

using support::ComPtr;

// A further reference to an object that the caller only borrows.
template <class T>
ComPtr<T> retain(T* object) {
    return ComPtr<T>{object};
}

// Empty when there is no object or it lacks the interface.
template <class Interface>
ComPtr<Interface> oleQueryInterface(IUnknown* object) {
    return retain(object).as<Interface>();
}

// Ends a QueryInterface: hands `found` out with a reference, or refuses when it is null.
inline HRESULT answerInterface(IUnknown* found, void** out) {
    if (!out) return E_POINTER;
    *out = found;
    if (!found) return E_NOINTERFACE;
    found->AddRef();
    return S_OK;
}

// An object on the free store with one interface. It starts without references and ends with its last.
template <class Interface>
class ComObject : public Interface {
public:
    ComObject() = default;
    ComObject(const ComObject&) = delete;
    ComObject& operator=(const ComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        return answerInterface(iid == IID_IUnknown || iid == __uuidof(Interface) ? this : nullptr, out);
    }
    STDMETHODIMP_(ULONG) AddRef() override { return ++references_; }
    STDMETHODIMP_(ULONG) Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

protected:
    virtual ~ComObject() = default;

private:
    ULONG references_ = 0;
};

struct TaskMemoryDeleter {
    void operator()(void* block) const { CoTaskMemFree(block); }
};
template <class T>
using TaskMemory = std::unique_ptr<T, TaskMemoryDeleter>;

// Takes over a text that COM allocated; null gives the empty text.
inline std::wstring takeText(LPOLESTR text) {
    const TaskMemory<OLECHAR> owner{text};
    return text ? text : L"";
}

// Refuses an interface: clears the out pointer and answers E_INVALIDARG. The object is still asked for its cache,
// with no place for the answer.
inline HRESULT oleQueryInterfaceRefused(IUnknown& object, void** out) {
    *out = nullptr;
    object.QueryInterface(IID_IOleCache, nullptr);
    return E_INVALIDARG;
}

constexpr DWORD openMode = STGM_SHARE_EXCLUSIVE | STGM_READWRITE;
constexpr DWORD createMode = STGM_CREATE | openMode;
constexpr DWORD temporaryMode = STGM_DELETEONRELEASE | createMode;

inline HRESULT copyStorage(IStorage& from, IStorage* to) { return from.CopyTo(0, nullptr, nullptr, to); }

constexpr FORMATETC formatEtc(CLIPFORMAT format, DWORD medium, DWORD aspect = DVASPECT_CONTENT) {
    return {format, nullptr, aspect, -1, medium};
}

inline STGMEDIUM storageMedium(IStorage* storage) {
    STGMEDIUM medium{};
    medium.tymed = TYMED_ISTORAGE;
    medium.pstg = storage;
    return medium;
}

}  // namespace ole
