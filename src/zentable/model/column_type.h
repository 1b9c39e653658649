// The types of table columns, retrieval arguments and formatted values.
#pragma once

#include <cstdint>

namespace zentable {

// Stored reports and hosts know these codes.
enum class ZtColumnType : uint8_t {
    None = 0,
    Char = 1,
    Number = 2,
    DateTime = 3,
    Date = 4,
    Time = 5,
    Timestamp = 6,
    Blob = 7,
    OleBlob = 8,
    Decimal = 10,
    Real = 11,
    Long = 12,
    Ulong = 13,
    Row = 16,  // slot 0 of a table
};

constexpr bool isNumeric(ZtColumnType type) {
    return type == ZtColumnType::Number || (type >= ZtColumnType::Decimal && type <= ZtColumnType::Ulong);
}

constexpr bool isTemporal(ZtColumnType type) { return type >= ZtColumnType::DateTime && type <= ZtColumnType::Time; }

constexpr bool isBlob(ZtColumnType type) { return type == ZtColumnType::Blob || type == ZtColumnType::OleBlob; }

}  // namespace zentable
