/*
 * Reverses the bytes of numbers in place, to turn one byte order into the other. Each flip returns
 * the address just past its value, which lets `shFlipDataLoop` walk an array without knowing the
 * size of its elements. The native order setting is only stored and returned; no flip consults it.
 */
#include <zentable/byte_order.h>

#include <algorithm>

namespace {

constexpr int decimalWords = 7;
constexpr int decimalSize = 16;

int32_t nativeOrder = 1;

void* reverse(void* value, size_t size) {
    auto* bytes = static_cast<char*>(value);
    std::reverse(bytes, bytes + size);
    return bytes + size;
}

}  // namespace

void* ZTAPI shFlipShort(void* value) { return reverse(value, sizeof(int16_t)); }

void* ZTAPI shFlipLong(void* value) { return reverse(value, sizeof(int32_t)); }

void* ZTAPI shFlipDouble(void* value) { return reverse(value, sizeof(double)); }

void* ZTAPI shFlipSHDEC(void* value) {
    void* word = value;
    for (int i = 0; i < decimalWords; ++i) word = shFlipShort(word);
    // The seven words cover 14 bytes; the step is 16, so the last two stay as they are.
    return static_cast<char*>(value) + decimalSize;
}

void* ZTAPI shFlipTimeT(void* value, void*) { return shFlipLong(value); }

void* ZTAPI shFlipDataLoop(void* values, ShFlip flip, int32_t count, void* extra) {
    if (!values) return nullptr;
    for (int32_t i = 0; i < count; ++i) values = flip(values, extra);
    return values;
}

void ZTAPI shFlipDataLoopNative(void*, ShFlip, int32_t, void*) {}

void ZTAPI shSetFlipDataNative(int32_t native) { nativeOrder = native; }

int32_t ZTAPI shGetFlipDataNative() { return nativeOrder; }
