// The reader and the writer that every stored format goes through, field by field. Numbers are little-endian.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace support {

// Never reads outside its bytes: a read that does not fit gives zeros or an empty text and fails the reader for
// good, so a codec reads a whole record and asks `ok()` once.
class ByteReader {
public:
    explicit ByteReader(std::string_view bytes) : data{bytes} {}
    ByteReader(const void* bytes, size_t size) : data{static_cast<const char*>(bytes), size} {}

    bool ok() const { return !failed; }
    void fail() { failed = true; }
    size_t position() const { return at; }
    size_t size() const { return data.size(); }
    size_t remaining() const { return failed ? 0 : data.size() - at; }

    // For data written by a machine of the other byte order.
    void setBigEndian(bool big) { bigEndian = big; }

    void seek(size_t position) {
        if (position > data.size()) return fail();
        at = position;
    }
    void skip(size_t count) { bytes(count); }

    std::string_view bytes(size_t count) {
        if (failed || count > remaining()) return fail(), std::string_view{};
        at += count;
        return data.substr(at - count, count);
    }

    // A text with its terminator.
    std::string_view text() {
        const std::string_view rest = data.substr(std::min(at, data.size()));
        const std::string_view result = bytes(std::find(rest.begin(), rest.end(), '\0') - rest.begin());
        if (remaining() == 0) return fail(), std::string_view{};
        skip(1);
        return result;
    }

    // A field of fixed width, up to its first zero.
    std::string_view text(size_t width) {
        const std::string_view field = bytes(width);
        return field.substr(0, field.find('\0'));
    }

    template <class Number>
    requires std::is_arithmetic_v<Number> Number read() {
        std::array<char, sizeof(Number)> field{};
        bytes(field.size()).copy(field.data(), field.size());
        if (bigEndian) std::ranges::reverse(field);
        return std::bit_cast<Number>(field);
    }

    uint8_t u8() { return read<uint8_t>(); }
    uint16_t u16() { return read<uint16_t>(); }
    uint32_t u32() { return read<uint32_t>(); }
    int16_t i16() { return read<int16_t>(); }
    int32_t i32() { return read<int32_t>(); }
    float f32() { return read<float>(); }
    double f64() { return read<double>(); }

private:
    std::string_view data;
    size_t at = 0;
    bool failed = false;
    bool bigEndian = false;
};

class ByteWriter {
public:
    const std::string& data() const { return out; }
    std::string take() { return std::move(out); }
    size_t size() const { return out.size(); }
    void clear() { out.clear(); }

    void bytes(std::string_view bytes) { out += bytes; }
    void bytes(const void* bytes, size_t count) { out.append(static_cast<const char*>(bytes), count); }
    void fill(size_t count, char byte = 0) { out.append(count, byte); }
    void padTo(size_t size, char byte = 0) { out.resize(std::max(size, out.size()), byte); }

    // A text with its terminator.
    void text(std::string_view text) {
        bytes(text);
        u8(0);
    }

    // A field of fixed width: the text is cut or padded.
    void text(std::string_view text, size_t width, char padding = 0) {
        bytes(text.substr(0, width));
        fill(width - std::min(width, text.size()), padding);
    }

    template <class Number>
    requires std::is_arithmetic_v<Number>
    void write(Number value) { bytes(&value, sizeof value); }

    // Fills in a field that was written before its value was known.
    template <class Number>
    requires std::is_arithmetic_v<Number>
    void patch(size_t position, Number value) {
        out.replace(position, sizeof value, reinterpret_cast<const char*>(&value), sizeof value);
    }

    void u8(uint8_t value) { write(value); }
    void u16(uint16_t value) { write(value); }
    void u32(uint32_t value) { write(value); }
    void i16(int16_t value) { write(value); }
    void i32(int32_t value) { write(value); }
    void f32(float value) { write(value); }
    void f64(double value) { write(value); }

private:
    std::string out;
};

}  // namespace support
