// Making and letting go of ShTokenValue blocks, the reference-counted texts in a heap.
#pragma once

#include <zentable/tokenizer.h>

#include <string_view>

namespace support {

// A new block with one reference.
ShTokenValue* newTokenValue(QxstgHeap* heap, uint32_t pool, std::string_view text);
// Drops one reference and frees the block with the last. Null is ignored.
void releaseTokenValue(QxstgHeap* heap, ShTokenValue* value);

}  // namespace support
