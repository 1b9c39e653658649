// The value of one item of a row, in its three forms: owned, borrowed, and packed into the row.
#pragma once

#include <zentable/date_time.h>
#include <zentable/decimal.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace zentable {

struct InstanceStorage;

// By the column's type: null, char or timestamp, number, datetime, date or time, decimal, real, long, ulong.
// A criteria row holds texts in columns of every type.
using ZtValue = std::variant<std::monostate, std::string, double, ShDateTime, SHDEC, float, int32_t, uint32_t>;
using ValueView = std::variant<std::monostate, std::string_view, double, ShDateTime, SHDEC, float, int32_t, uint32_t>;

ValueView viewOf(const ZtValue& value);
ZtValue ownedValue(const ValueView& value);

// Any of the numeric forms as a double; none for null and for the other forms.
std::optional<double> numberOf(const ValueView& value);

enum class ZtBufferId : int16_t { Primary, Delete, Filter };

// What the item of a blob column owns. The OLE room derives its record from it.
struct BlobCell {
    virtual ~BlobCell() = default;

    int32_t row = 0;  // kept current by ztOleBlobRenumber
    ZtBufferId buffer = ZtBufferId::Primary;
};

// A value in sixteen bytes. Only a text that does not fit is a further allocation, in the report's heap.
class alignas(8) ZtItem {
public:
    enum class Kind : uint8_t {
        Null,
        ShortText,
        LongText,
        Number,
        DateTime,
        Decimal,
        Real,
        Long,
        Ulong,
        Blob,
        OnDisk,      // only inside a row: readItem fetches the value
        Unreadable,  // what readItem answers when the value file fails; it reads as null
        Unchanged,   // only among a row's original values
    };

    ZtItem() = default;
    explicit ZtItem(Kind mark) : form{mark} {}
    ZtItem(const InstanceStorage& storage, const ValueView& value);
    explicit ZtItem(std::unique_ptr<BlobCell> cell);
    static ZtItem onDisk(uint32_t offset, size_t valueIndex);

    ZtItem(ZtItem&& other) noexcept { take(other); }
    // What this item owned goes once it holds the other's value. An item that owns nothing is not moved out first:
    // a retrieve fills rows made a moment before, and copying their null items aside cost it a read of each.
    ZtItem& operator=(ZtItem&& other) noexcept {
        if (owner || this == &other) {
            ZtItem old{std::move(*this)};
            take(other);
        } else {
            take(other);
        }
        return *this;
    }
    ~ZtItem() {
        if (owner) release();
    }

    // The same value without ownership: good until the row's item changes.
    ZtItem borrow() const {
        ZtItem copy{form};
        std::memcpy(copy.bytes, bytes, sizeof bytes);
        return copy;
    }

    Kind kind() const { return form; }
    bool isNull() const { return form == Kind::Null || form == Kind::Unreadable; }
    bool isText() const { return form == Kind::ShortText || form == Kind::LongText; }

    // These never read one form as another. Texts are zero-terminated and last as long as this item.
    ValueView value() const;        // null for a blob
    std::string_view text() const;  // empty unless it is a text
    std::optional<double> number() const {
        if (form == Kind::Number) return load<double>();
        return form == Kind::Long ? load<int32_t>() : numberOf(value());
    }
    std::optional<ShDateTime> dateTime() const {
        return form == Kind::DateTime ? std::optional{load<ShDateTime>()} : std::nullopt;
    }
    BlobCell* blob() const { return form == Kind::Blob ? load<BlobCell*>() : nullptr; }

    // Of an item on disk: where it is, and its index among the alternatives of ValueView.
    uint32_t diskOffset() const { return load<uint32_t>(); }
    size_t diskValueIndex() const { return load<uint8_t>(sizeof(uint32_t)); }

private:
    template <class T>
    T load(size_t at = 0) const {
        T value;
        std::memcpy(&value, bytes + at, sizeof value);
        return value;
    }
    template <class T>
    void store(const T& value, size_t at = 0) {
        std::memcpy(bytes + at, &value, sizeof value);
    }
    void take(ZtItem& other) {
        std::memcpy(bytes, other.bytes, sizeof bytes);
        form = other.form;
        owner = other.owner;
        other.form = Kind::Null;
        other.owner = false;
    }
    void storeText(const InstanceStorage& storage, std::string_view text);
    void release();

    char bytes[14] = {};
    Kind form = Kind::Null;
    bool owner = false;
};

}  // namespace zentable
