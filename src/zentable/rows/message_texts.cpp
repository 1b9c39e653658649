// Two texts that the report keeps for its host.
#include "resources/retrieve_ids.h"
#include "support/storage/pool_resource.h"
#include "zentable/model/messages.h"
#include "zentable/rows/events.h"
#include "zentable/rows/scopes.h"

using namespace zentable;

const char* ZTAPI ztGetMessageText(HWND window) {
    return onReport<const char*>(window, [](ZtInstance& instance) {
        const char* text = instance.events->messageText;
        // With no message kept, the host still gets a readable empty text, allocated from the
        // report's own heap and pool.
        return text ? text : support::allocateText(instance.heap, instance.pool, "");
    });
}

char* ZTAPI ztGetExceedPageMessage(HWND window, QxstgHeap* heap, uint32_t pool) {
    return onReport<char*>(window, [&](ZtInstance& instance) {
        if (!heap || !instance.bandsExceedPage) return static_cast<char*>(nullptr);
        // Allocated from the heap and pool that the host names, so the text's lifetime is in the
        // host's hands. Null means that no heap was given or that the bands fit the page.
        return support::allocateText(heap, pool, messageText(IDS_BANDS_EXCEED_PAGE));
    });
}
