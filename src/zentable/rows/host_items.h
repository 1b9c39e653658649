// How the host's numbers name buffers, computed fields and types, and how its numeric values are converted.
#pragma once

#include "zentable/model/objects.h"
#include "zentable/model/table.h"

namespace zentable {

constexpr bool holdsText(ZtColumnType type) { return type == ZtColumnType::Char || type == ZtColumnType::Timestamp; }

// Null for a number that names no buffer.
ZtRowBuffer* hostBuffer(const ZtTable& table, int id);

// The number of a column or computed field by its name, or 0. A computed field can be read by number from then on.
int columnNumberOf(ZtInstance& instance, std::string_view name);

// Null unless the host has asked for the field's number.
ComputeObject* computedField(const ZtInstance& instance, int number);

// A ZT_TYPE_ code of a column or computed field, or ZT_BAD_COLUMN.
int16_t itemTypeCode(const ZtInstance& instance, int number);

// Any numeric form as a decimal; none when it is too large or not a number. What is too small becomes zero.
std::optional<SHDEC> decimalOf(const ValueView& number);

// Any numeric form in the form that a numeric column holds; none when it does not fit.
std::optional<ValueView> convertNumber(const ValueView& number, const ZtColumnDesc& column);

}  // namespace zentable
