// The frame of the flat functions: check the handle, keep its object alive, fold the code.
#pragma once

#include <initializer_list>
#include <new>

#include "ole/codes.h"

namespace ole {

struct UserCode {
    int32_t code;
    int16_t user;
};
constexpr int16_t commonUserCode = -9;

inline int32_t folded(int32_t result, std::initializer_list<UserCode> users = {}, int16_t other = commonUserCode) {
    for (const UserCode& row : users) {
        if (row.code == result) return fold(result, row.user);
    }
    return fold(result, other);
}

template <class Handle, class Operation>
int32_t enter(Handle* handle, int32_t ifNull, int32_t ifNoMemory, Operation operation) {
    if (!handle) return ifNull;
    const auto alive = handle->shared_from_this();
    try {
        return operation(*handle);
    } catch (const std::bad_alloc&) {
        return ifNoMemory;
    }
}

}  // namespace ole
