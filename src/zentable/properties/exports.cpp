/*
 * Joins the exported calls to describe() and modify(), which run on the instance found for the
 * window, and gives their text back in memory taken from that instance's heap and pool.
 */
#include <zentable/properties.h>

#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/properties/describe/describe.h"
#include "zentable/properties/modify/modify.h"
#include "zentable/rows/scopes.h"

using namespace zentable;

char* ZTAPI ztDescribe(HWND window, const char* request) {
    return onBoundReport<char*>(window, [&](ZtInstance& instance) {
        return support::allocateText(instance.heap, instance.pool, describe(instance, support::orEmpty(request)));
    });
}

char* ZTAPI ztModify(HWND window, const char* statements) {
    return onReport<char*>(window, [&](ZtInstance& instance) {
        // Only an error produces text, so a null answer also stands for statements that all
        // worked.
        const Text error = modify(instance, support::orEmpty(statements));
        return error ? support::allocateText(instance.heap, instance.pool, *error) : nullptr;
    });
}

void ZTAPI ztStgFree(HWND window, void* block) {
    // A window without an instance frees nothing.
    if (const ZtInstance* instance = instanceOf(window)) ztSyntaxFree(instance->heap, block);
}

void ZTAPI ztSyntaxFree(QxstgHeap* heap, void* text) {
    if (heap && text) qxstg_free(heap, text);
}
