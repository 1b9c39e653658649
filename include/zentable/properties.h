/* Reading and changing a live report through the property language. Texts are bytes of the Windows ANSI code page, in
   both directions. */
#pragma once

#include <zentable/base.h>
#include <zentable/storage.h>

ZT_BEGIN_C

/* One answer for each item of the request, with line feeds between them (a band's text, a column's criteria.* that
   no object shows and zentable.data of a report without rows give no line); "!" follows the last good answer when an
   item is not understood, and the items after it are not answered. An attribute that has no value answers "?". Null
   for a window without a report. Free the answer with ztStgFree. An x, y, width or height is answered, and taken by
   ztModify, in the report's units as the definition gives it: under units=1 the window's pixels. */
char* ZTAPI ztDescribe(HWND window, const char* request);

/* Runs the statements up to the first that fails; those before it stay done. Null when none failed, and also for a
   window without a report (check it with ztGetProgram first); else an error text to free with ztStgFree. */
char* ZTAPI ztModify(HWND window, const char* statements);

/* Frees a block of the heap of the window's report; nothing for a window without one, whose block is then lost. */
void ZTAPI ztStgFree(HWND window, void* block);

/* Frees a text that the engine has made in the caller's heap. Null ones are ignored. */
void ZTAPI ztSyntaxFree(QxstgHeap* heap, void* text);

ZT_END_C
