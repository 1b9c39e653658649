// Owners of the system's handles, global memory and COM references.
#pragma once

#include <windows.h>

#include <utility>

namespace support {

// Owns a handle of which null means "none"; `Close` is a function object that gives it back.
template <class Handle, class Close>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle handle) : handle{handle} {}
    Owned(Owned&& other) noexcept : handle{other.release()} {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    ~Owned() { reset(); }

    operator Handle() const { return handle; }
    Handle get() const { return handle; }
    Handle release() { return std::exchange(handle, Handle{}); }
    void reset(Handle replacement = Handle{}) {
        if (Handle old = std::exchange(handle, replacement)) Close{}(old);
    }

private:
    Handle handle{};
};

// Makes a function object of one of the system's closing functions.
#define ZT_CLOSER(Name, function)                                \
    struct Name {                                                \
        void operator()(auto handle) const { function(handle); } \
    }

ZT_CLOSER(CloseKernelHandle, CloseHandle);
ZT_CLOSER(FreeGlobalMemory, GlobalFree);
ZT_CLOSER(FreeModule, FreeLibrary);
ZT_CLOSER(CloseRegistryKey, RegCloseKey);

using GlobalMemory = Owned<HGLOBAL, FreeGlobalMemory>;
using LoadedLibrary = Owned<HMODULE, FreeModule>;
using RegistryKey = Owned<HKEY, CloseRegistryKey>;

// A file or other kernel object; INVALID_HANDLE_VALUE counts as none.
class KernelHandle : public Owned<HANDLE, CloseKernelHandle> {
public:
    KernelHandle() = default;
    explicit KernelHandle(HANDLE handle) : Owned{handle == INVALID_HANDLE_VALUE ? nullptr : handle} {}
};

// The bytes of a global memory block, locked for a scope.
template <class T = char>
class Locked {
public:
    explicit Locked(HGLOBAL memory) : memory{memory}, bytes{memory ? static_cast<T*>(GlobalLock(memory)) : nullptr} {}
    Locked(const Locked&) = delete;
    ~Locked() {
        if (bytes) GlobalUnlock(memory);
    }

    explicit operator bool() const { return bytes != nullptr; }
    T* get() const { return bytes; }
    T* operator->() const { return bytes; }
    size_t size() const { return bytes ? GlobalSize(memory) : 0; }

private:
    HGLOBAL memory;
    T* bytes;
};

// An export of a library as a function pointer of the given type, or null.
template <class Function>
Function exportOf(HMODULE library, const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// One reference to a COM object.
template <class Interface>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    // Takes a further reference.
    explicit ComPtr(Interface* object) : object{object} {
        if (object) object->AddRef();
    }
    ComPtr(const ComPtr& other) : ComPtr{other.object} {}
    ComPtr(ComPtr&& other) noexcept : object{other.release()} {}
    ComPtr& operator=(ComPtr other) noexcept {
        std::swap(object, other.object);
        return *this;
    }
    ~ComPtr() { reset(); }

    // Takes over the caller's reference.
    static ComPtr adopt(Interface* object) {
        ComPtr owner;
        owner.object = object;
        return owner;
    }

    explicit operator bool() const { return object != nullptr; }
    Interface* operator->() const { return object; }
    Interface& operator*() const { return *object; }
    Interface* get() const { return object; }

    // Hands the reference to the caller.
    Interface* release() { return std::exchange(object, nullptr); }
    void reset() {
        if (Interface* old = release()) old->Release();
    }

    // Where a call may store a new reference.
    Interface** put() {
        reset();
        return &object;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Another interface of the object; empty when it has none.
    template <class Other>
    ComPtr<Other> as() const {
        ComPtr<Other> other;
        if (object && FAILED(object->QueryInterface(__uuidof(Other), other.putVoid()))) other.release();
        return other;
    }

private:
    Interface* object = nullptr;
};

}  // namespace support
