/* The host's environment record. It belongs to the host, which may hand one to the compiler and the loaders; the
 * library reads only the named members. Their offsets are the same on both targets. */
#pragma once

#include <zentable/base.h>
#include <zentable/containers.h>
#include <zentable/storage.h>

ZT_BEGIN_C

enum { ZT_ENVIRONMENT_APPEND_ROWS = 2 }; /* in flags: the host may append typed rows */

#pragma pack(push, 1)

typedef struct ZtRuntimeRecord {
    uint8_t hostData[8];
    ShHash* libraries; /* the libraries that are open */
} ZtRuntimeRecord;

typedef struct ZtEnvironment {
    uint8_t hostData0[4];
    uint32_t option; /* passed on with WM_QUIT and to OLE controls */
    uint8_t hostData8[4];
    QxstgHeap* heap;
    uint8_t hostDataBehindHeap[300 - sizeof(void*)];
    union {
        ZtRuntimeRecord* runtime;
        uint8_t runtimeSlot[8];
    };
    uint8_t flags;
    uint8_t hostData321[35];
    uint32_t quiet; /* not 0: the host's reports show no message boxes or dialogs */
} ZtEnvironment;

#pragma pack(pop)

ZT_ASSERT_OFFSET(ZtRuntimeRecord, libraries, 8);
ZT_ASSERT_SIZE(ZtEnvironment, 360);
ZT_ASSERT_OFFSET(ZtEnvironment, option, 4);
ZT_ASSERT_OFFSET(ZtEnvironment, heap, 12);
ZT_ASSERT_OFFSET(ZtEnvironment, runtime, 312);
ZT_ASSERT_OFFSET(ZtEnvironment, flags, 320);
ZT_ASSERT_OFFSET(ZtEnvironment, quiet, 356);

ZT_END_C
