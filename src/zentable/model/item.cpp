/*
 * Converts a value between its owned, borrowed and packed forms. Packing picks the kind from the
 * variant's index and copies the raw bytes; unpacking switches on the kind and copies them back
 * out, so the kind must match what the bytes hold. Only long texts and blobs leave a pointer in
 * the bytes, and the owner flag decides whether this item frees it.
 */
#include "zentable/model/item.h"

#include "support/decimal/decimal.h"
#include "support/storage/pool_resource.h"
#include "support/text/text_end.h"
#include "zentable/model/instance.h"

namespace zentable {

// Fourteen bytes of payload, one for the kind and one for the owner flag.
static_assert(sizeof(ZtItem) == 16);

ValueView viewOf(const ZtValue& value) {
    return std::visit([]<class T>(const T& held) -> ValueView { return held; }, value);
}

ZtValue ownedValue(const ValueView& value) {
    const auto own = []<class T>(const T& held) -> ZtValue {
        if constexpr (std::is_same_v<T, std::string_view>) {
            return std::string{held};
        } else {
            return held;
        }
    };
    return std::visit(own, value);
}

std::optional<double> numberOf(const ValueView& value) {
    const auto widen = []<class T>(const T& held) -> std::optional<double> {
        if constexpr (std::is_arithmetic_v<T>) return held;
        if constexpr (std::is_same_v<T, SHDEC>) return support::decimalToDouble(held);
        return std::nullopt;
    };
    return std::visit(widen, value);
}

ZtItem::ZtItem(const InstanceStorage& storage, const ValueView& value) {
    // In the order of ValueView's alternatives: an int32_t has index 6 and so becomes Long. A
    // change to either order must be made in both.
    constexpr Kind kinds[] = {Kind::Null,    Kind::ShortText, Kind::Number, Kind::DateTime,
                              Kind::Decimal, Kind::Real,      Kind::Long,   Kind::Ulong};
    form = kinds[value.index()];
    const auto pack = [&]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::string_view>) {
            storeText(storage, held);
        } else if constexpr (!std::is_empty_v<T>) {
            // A decimal loses only its reserved word.
            std::memcpy(bytes, &held, std::min(sizeof held, sizeof bytes));
        }
    };
    std::visit(pack, value);
}

ZtItem::ZtItem(std::unique_ptr<BlobCell> cell) : form{cell ? Kind::Blob : Kind::Null}, owner{cell != nullptr} {
    store(cell.release());
}

ZtItem ZtItem::onDisk(uint32_t offset, size_t valueIndex) {
    ZtItem item{Kind::OnDisk};
    item.store(offset);
    item.store(static_cast<uint8_t>(valueIndex), sizeof offset);
    return item;
}

// A text ends at its first zero, as it does for every host.
void ZtItem::storeText(const InstanceStorage& storage, std::string_view text) {
    text = support::beforeZero(text);
    // Thirteen characters still fit, since the zero after them is already there in the cleared
    // bytes; fourteen go to the heap.
    if (text.size() < sizeof bytes) {
        text.copy(bytes, text.size());
        return;
    }
    store(support::allocateText(storage.heap, storage.pool, text));
    store(static_cast<uint32_t>(text.size()), sizeof(char*));
    form = Kind::LongText;
    owner = true;
}

// The destructor calls this only for an owner; a borrowed copy holds the same pointer but leaves
// it alone.
void ZtItem::release() {
    if (form == Kind::Blob) {
        delete blob();
    } else {
        support::freeAllocation(load<char*>());
    }
}

std::string_view ZtItem::text() const {
    if (form == Kind::LongText) return {load<const char*>(), load<uint32_t>(sizeof(char*))};
    return form == Kind::ShortText ? bytes : "";
}

ValueView ZtItem::value() const {
    switch (form) {
    case Kind::ShortText:
    case Kind::LongText: return text();
    case Kind::Number: return load<double>();
    case Kind::DateTime: return load<ShDateTime>();
    case Kind::Real: return load<float>();
    case Kind::Long: return load<int32_t>();
    case Kind::Ulong: return load<uint32_t>();
    case Kind::Decimal: {
        // Cleared first, because the item fills only the first fourteen bytes.
        SHDEC decimal{};
        std::memcpy(&decimal, bytes, sizeof bytes);
        return decimal;
    }
    // Null, blob, on-disk, unreadable and unchanged items all read as null here.
    default: return {};
    }
}

}  // namespace zentable
