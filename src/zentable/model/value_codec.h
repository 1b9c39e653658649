// The stored bytes of the values that have a fixed size.
#pragma once

#include "support/storage/bytes.h"
#include "zentable/model/item.h"

namespace zentable {

void writeDateTime(support::ByteWriter& writer, const ShDateTime& value);  // 12 bytes
ShDateTime readDateTime(support::ByteReader& reader);

void writeDecimal(support::ByteWriter& writer, const SHDEC& value);  // 16 bytes
SHDEC readDecimal(support::ByteReader& reader);

// Any value but null and a text; the reader is told which alternative of ValueView to expect.
void writeFixedValue(support::ByteWriter& writer, const ValueView& value);
ValueView readFixedValue(support::ByteReader& reader, size_t valueIndex);

}  // namespace zentable
