/* What every public header starts from: the calling conventions and the checks that pin a record's layout. */
#pragma once

#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define ZT_BEGIN_C extern "C" {
#define ZT_END_C }
#define ZT_STATIC_ASSERT(condition) static_assert(condition, #condition)
#else
#define ZT_BEGIN_C
#define ZT_END_C
#define ZT_STATIC_ASSERT(condition) _Static_assert(condition, #condition)
#endif

/* Exports and callbacks are stdcall; those with a variable argument list are cdecl. */
#define ZTAPI __stdcall
#define ZTAPIV __cdecl

/* For records that are laid out alike on both targets. */
#define ZT_ASSERT_SIZE(type, size) ZT_STATIC_ASSERT(sizeof(type) == (size))
#define ZT_ASSERT_OFFSET(type, member, offset) ZT_STATIC_ASSERT(offsetof(type, member) == (offset))

/* For records that hold pointers or handles: fixed on x86, growing with them on x86-64. */
#define ZT_ASSERT_SIZE32(type, size) ZT_STATIC_ASSERT(sizeof(void*) != 4 || sizeof(type) == (size))
#define ZT_ASSERT_OFFSET32(type, member, offset) \
    ZT_STATIC_ASSERT(sizeof(void*) != 4 || offsetof(type, member) == (offset))
