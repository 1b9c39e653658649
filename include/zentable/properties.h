/* Reading and changing a live report through the property language. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* One answer for each item of the request, with line feeds between them; "!" follows the last good answer when an
   item is not understood. Null for a window without a report. Free the answer with ztStgFree. */
char* ZTAPI ztDescribe(HWND window, const char* request);

/* Runs the statements up to the first that fails. Null when none failed, else an error text to free with ztStgFree. */
char* ZTAPI ztModify(HWND window, const char* statements);

/* Frees a block of the heap of the window's report. */
void ZTAPI ztStgFree(HWND window, void* block);

/* Frees a text that the engine has made in the caller's heap. */
void ZTAPI ztSyntaxFree(QxstgHeap* heap, void* text);

ZT_END_C
