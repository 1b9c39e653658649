// Text files and the conversion of their line ends.
#include <zentable/files.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "support/os/file.h"

using namespace support;

namespace {

// Hands each character of the converted text to `put`. False when this direction does not convert that line end.
template <class Put>
bool convertLineEnds(std::string_view text, int32_t direction, int32_t lineEnd, Put put) {
    // A pair, a lone carriage return and a lone line feed each become one pair.
    if (lineEnd == OS_LINE_END_CRLF) {
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r' && text[i] != '\n') {
                put(text[i]);
                continue;
            }
            // Skips the second half of a pair, which would otherwise count as another line end.
            // "a\r\nb\nc" thus grows from 6 characters to 7.
            if (text.substr(i, 2) == "\r\n") ++i;
            put('\r');
            put('\n');
        }
        return true;
    }
    if (direction == OS_TEXT_READING || (lineEnd != OS_LINE_END_CR && lineEnd != OS_LINE_END_LF)) return false;
    // The other half of the pair is dropped, not translated: for OS_LINE_END_LF, "a\r\nb" becomes
    // "a\nb".
    const char unwanted = lineEnd == OS_LINE_END_CR ? '\n' : '\r';
    for (const char c : text) {
        if (c != unwanted) put(c);
    }
    return true;
}

std::string converted(std::string_view text, int32_t direction, int32_t lineEnd) {
    std::string result;
    result.reserve(text.size());
    convertLineEnds(text, direction, lineEnd, [&](char c) { result += c; });
    return result;
}

}  // namespace

// Runs the same conversion as osConvText and merely counts, so the two agree on the length. Where
// nothing is converted, the length is returned as it came.
uint32_t ZTAPI osConvTextLen(const char* text, uint32_t length, int32_t direction, int32_t lineEnd) {
    uint32_t count = 0;
    return convertLineEnds({text, length}, direction, lineEnd, [&](char) { ++count; }) ? count : length;
}

int32_t ZTAPI osConvText(const char* text, uint32_t length, char* destination, uint32_t destinationSize,
                         int32_t direction, int32_t lineEnd) {
    uint32_t count = 0;
    return convertLineEnds({text, length}, direction, lineEnd, [&](char c) {
        // What goes beyond the destination is dropped without a sign in the result, and no
        // terminating zero is added. Size the buffer with osConvTextLen first.
        if (count < destinationSize) destination[count++] = c;
    });
}

int32_t ZTAPI osTextFileRead(QxstgHeap* heap, uint32_t pool, OsFileHandle file, char** buffer, uint32_t count,
                             int32_t lineEnd) {
    if (lineEnd != 0 && lineEnd != OS_LINE_END_CRLF) return 0;
    const int32_t read = readFrom(file, *buffer, count);
    if (read <= 0) return read;

    // Converted into a separate text, as it can grow and would overrun characters not yet read.
    const std::string text = converted({*buffer, static_cast<size_t>(read)}, OS_TEXT_READING, OS_LINE_END_CRLF);
    const auto length = static_cast<uint32_t>(text.size());
    // The result can be longer than count: "a\nb\n" read with a count of 4 becomes 6 characters.
    // The block must therefore come from this heap, and the caller has to go on with the address
    // left in *buffer.
    if (length > count) *buffer = static_cast<char*>(qxstg_realloc(heap, *buffer, length, pool));
    std::ranges::copy(text, *buffer);
    return static_cast<int32_t>(length);
}

int32_t ZTAPI osTextFileWrite(QxstgHeap*, OsFileHandle file, const char* text, uint32_t length, int32_t lineEnd) {
    if (lineEnd < 0 || lineEnd > OS_LINE_END_LF) return -1;
    // Zero and OS_LINE_END_CRLF write the text unchanged; lone line ends are not completed here.
    if (lineEnd <= OS_LINE_END_CRLF) return writeTo(file, text, length);

    const std::string reduced = converted({text, length}, OS_TEXT_WRITING, lineEnd);
    const int32_t written = writeTo(file, reduced.data(), static_cast<uint32_t>(reduced.size()));
    // A complete write is reported in the caller's terms: "a\r\nb" reduced to 3 characters still
    // returns 4. A partial one returns the count actually written.
    return written == std::ssize(reduced) ? static_cast<int32_t>(length) : written;
}
