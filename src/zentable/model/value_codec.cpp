/*
 * Writes and reads the values of fixed size field by field, so that the stored bytes hold no
 * struct padding and each reader must repeat its writer's order. The kind of value is not stored:
 * writeFixedValue takes it from what the view holds, and the caller of readFixedValue has to know
 * the index.
 */
#include "zentable/model/value_codec.h"

namespace zentable {
namespace {

// Worked out at compile time, so it can label a case and follows the variant if its order changes.
template <class T>
constexpr size_t indexOf = ValueView{T{}}.index();

}  // namespace

void writeDateTime(support::ByteWriter& writer, const ShDateTime& value) {
    writer.u32(value.microseconds);
    writer.i16(value.year);
    for (const uint8_t field : {value.month, value.day, value.hour, value.minute, value.second, value.reserved}) {
        writer.u8(field);
    }
}

ShDateTime readDateTime(support::ByteReader& reader) {
    // Braces evaluate from left to right, which a call's parentheses would not promise.
    return {reader.u32(), reader.i16(), reader.u8(), reader.u8(), reader.u8(), reader.u8(), reader.u8(), reader.u8()};
}

void writeDecimal(support::ByteWriter& writer, const SHDEC& value) {
    writer.u16(value.flags);
    writer.i16(value.scale);
    for (const uint16_t word : value.magnitude) writer.u16(word);
    writer.u16(value.reserved);
}

SHDEC readDecimal(support::ByteReader& reader) {
    SHDEC value{reader.u16(), reader.i16()};
    for (uint16_t& word : value.magnitude) word = reader.u16();
    value.reserved = reader.u16();
    return value;
}

void writeFixedValue(support::ByteWriter& writer, const ValueView& value) {
    // An alternative that matches none of the tests writes no bytes.
    const auto write = [&]<class T>(const T& held) {
        if constexpr (std::is_arithmetic_v<T>) writer.write(held);
        if constexpr (std::is_same_v<T, ShDateTime>) writeDateTime(writer, held);
        if constexpr (std::is_same_v<T, SHDEC>) writeDecimal(writer, held);
    };
    std::visit(write, value);
}

ValueView readFixedValue(support::ByteReader& reader, size_t valueIndex) {
    switch (valueIndex) {
    case indexOf<double>: return reader.f64();
    case indexOf<ShDateTime>: return readDateTime(reader);
    case indexOf<SHDEC>: return readDecimal(reader);
    case indexOf<float>: return reader.f32();
    case indexOf<int32_t>: return reader.i32();
    case indexOf<uint32_t>: return reader.u32();
    // Consumes no bytes.
    default: return {};
    }
}

}  // namespace zentable
