#include "support/text/token_value.h"

namespace support {

ShTokenValue* newTokenValue(QxstgHeap* heap, uint32_t pool, std::string_view text) {
    constexpr size_t header = offsetof(ShTokenValue, text);
    void* const block = qxstg_alloc(heap, static_cast<uint32_t>(header + text.size() + 1), pool);
    char* const characters = static_cast<char*>(block) + header;
    characters[text.copy(characters, text.size())] = '\0';
    auto* const value = static_cast<ShTokenValue*>(block);
    value->references = 1;
    return value;
}

void releaseTokenValue(QxstgHeap* heap, ShTokenValue* value) {
    if (value && --value->references == 0) qxstg_free(heap, value);
}

}  // namespace support
