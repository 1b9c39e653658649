/* Query mode and its dialogs: retrieval criteria typed by the user, and the sort dialog. */
#pragma once

#include <zentable/containers.h>
#include <zentable/dbi_sql.h>
#include <zentable/definition.h>
#include <zentable/storage.h>

ZT_BEGIN_C

#pragma pack(push, 1)

/* What a host passes to ztInvokeCriteriaUpdate. Only the named members are read or written. */
typedef struct ZtCriteriaUpdate {
    HWND window;
    uint8_t reserved1[4];
    QxstgHeap* heap; /* and pool: where the copy of the criteria text is made */
    uint32_t pool;
    uint8_t reserved2[8];
    char** result; /* may be null; a text that it holds is freed from the heap first */
    uint8_t reserved3[12];
    uint32_t flags; /* bit 0 is set */
} ZtCriteriaUpdate;
ZT_ASSERT_SIZE32(ZtCriteriaUpdate, 44);
ZT_ASSERT_OFFSET32(ZtCriteriaUpdate, heap, 8);
ZT_ASSERT_OFFSET32(ZtCriteriaUpdate, pool, 12);
ZT_ASSERT_OFFSET32(ZtCriteriaUpdate, result, 24);
ZT_ASSERT_OFFSET32(ZtCriteriaUpdate, flags, 40);

/* The host's table of retrieval arguments. The criteria dialog reads only the hash of their names, whose key is a
   name without its colon; criteria may then refer to them as ":name". */
typedef struct ZtQueryArguments {
    uint8_t reserved[33];
    ShHash* names;
} ZtQueryArguments;
ZT_ASSERT_OFFSET32(ZtQueryArguments, names, 33);

#pragma pack(pop)

/* 1 when the report in the window may switch query mode on or off, else 0. */
int16_t ZTAPI ztCanChangeQryMode(HWND window);

/* The criteria text that the last criteria dialog kept, copied into the block's heap when it names a result. */
char* ZTAPI ztInvokeCriteriaUpdate(ZtCriteriaUpdate* block);

/* Runs the "Specify Retrieval Criteria" dialog. Without arguments: the SELECT with the criteria, else a copy of the
   criteria text; null when it is cancelled or cannot be shown. The SELECT, of the report's heap, is freed whenever
   the dialog ran. */
char* ZTAPI ztQryDialog(HWND window, char* select, ZtQueryArguments* arguments, const char* criteria,
                        const DbiSelectArgs* definitions);

INT_PTR CALLBACK ztQryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ZT_SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
/* Handles nothing. */
INT_PTR CALLBACK ZT_VQXcritDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

ZT_END_C
