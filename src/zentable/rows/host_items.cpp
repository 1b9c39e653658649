/*
 * Translates between the numbers, names and values that the host passes and the report's own
 * buffers, columns, computed fields and item forms. A computed field is reached in two steps:
 * columnNumberOf resolves its name and enters it in instance.computedFields, and computedField and
 * itemTypeCode then find it there by number. Until that lookup has run, the field's number leads
 * to nothing. The numeric conversions share no state with this; they pick a route by the form of
 * the value and the type of the column, and answer none where a value does not fit.
 */
#include "zentable/rows/host_items.h"

#include <zentable/items.h>

#include "support/decimal/decimal.h"
#include "zentable/expression/expr.h"
#include "zentable/expression/scope.h"
#include "zentable/model/instance.h"
#include "zentable/model/keywords.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

// Characters of a name that take part in the lookup. Two longer names that agree in their first 49
// characters find the same entry.
constexpr size_t longestName = 49;

// Kinds without a host type of their own, such as Boolean or Bitmap, are reported as text. A kind
// not listed answers the same code as an unknown column.
int16_t typeCodeOf(ZtExprKind kind) {
    switch (kind) {
    case ZtExprKind::Boolean:
    case ZtExprKind::String:
    case ZtExprKind::Format:
    case ZtExprKind::Bitmap:
    case ZtExprKind::Pointer: return ZT_TYPE_CHAR;
    case ZtExprKind::Number:
    case ZtExprKind::Long: return ZT_TYPE_NUMBER;
    case ZtExprKind::Date: return ZT_TYPE_DATE;
    case ZtExprKind::Time: return ZT_TYPE_TIME;
    case ZtExprKind::DateTime: return ZT_TYPE_DATETIME;
    default: return ZT_BAD_COLUMN;
    }
}

// The converter's own success answer decides: on failure the result is none, so the zero that
// `value` starts with is not mistaken for a converted number.
template <class T, class Convert>
std::optional<ValueView> fromDecimal(const SHDEC& decimal, Convert convert) {
    T value{};
    return convert(&value, &decimal) ? std::optional<ValueView>{value} : std::nullopt;
}

// Whether the decimal, rounded to a whole number as ConvDecToLong and ConvDecToUnsLong round it, lies in T's range;
// outside it those answer 0, which would be stored as if it were the value.
template <class T>
bool roundsInto(const SHDEC& decimal) {
    SHDEC whole{};
    SHDEC least{};
    SHDEC most{};
    // The range is tested after rounding, because the rounded number is what gets stored:
    // 2147483647.4 becomes 2147483647 and fits an int32_t, though it lies above INT32_MAX before.
    if (!RoundDecimal(&whole, &decimal, 0)) return false;
    if constexpr (std::is_signed_v<T>) {
        ConvLongToDecimal(&least, INT32_MIN);
        ConvLongToDecimal(&most, INT32_MAX);
    } else {
        ConvUnsLongToDecimal(&least, 0);
        ConvUnsLongToDecimal(&most, UINT32_MAX);
    }
    return CompareDecimal(&whole, &least) >= 0 && CompareDecimal(&whole, &most) <= 0;
}

// The default branch serves Decimal columns and rounds to the column's scale, so 1.239 at scale 2
// is stored as 1.24. The caller must have made sure that the column is numeric, since any other
// type would land there too.
std::optional<ValueView> convertDecimal(const SHDEC& decimal, const ZtColumnDesc& column) {
    switch (column.type) {
    case ZtColumnType::Number: return fromDecimal<double>(decimal, ConvDecToDouble);
    case ZtColumnType::Real: return fromDecimal<float>(decimal, ConvDecToFloat);
    case ZtColumnType::Long:
        return roundsInto<int32_t>(decimal) ? fromDecimal<int32_t>(decimal, ConvDecToLong) : std::nullopt;
    case ZtColumnType::Ulong:
        return roundsInto<uint32_t>(decimal) ? fromDecimal<uint32_t>(decimal, ConvDecToUnsLong) : std::nullopt;
    default:
        return fromDecimal<SHDEC>(decimal,
                                  [&](SHDEC* to, const SHDEC* from) { return RoundDecimal(to, from, column.scale); });
    }
}

}  // namespace

ZtRowBuffer* hostBuffer(const ZtTable& table, int id) {
    // The range is tested before the cast, which takes the primary buffer to have the lowest
    // number and the filter buffer the highest.
    return id >= ZT_BUFFER_PRIMARY && id <= ZT_BUFFER_FILTER ? &table.buffer(static_cast<ZtBufferId>(id)) : nullptr;
}

int columnNumberOf(ZtInstance& instance, std::string_view name) {
    // Without a tab, find answers npos and the length limit decides. With one, the name ends
    // before it: "Total\tx" is looked up as "total".
    const std::string key = lowerName(std::string{name.substr(0, std::min(name.find('\t'), longestName))});
    const auto& columns = columnScopeOf(instance).columnsByName;
    // Columns are searched before objects, so a column wins over an object of the same name.
    if (const auto found = columns.find(key); found != columns.end()) return found->second;

    ZtObject* object = instance.objectNamed(key);
    if (const auto* column = object ? object->as<ColumnObject>() : nullptr) return column->column;
    auto* field = object ? object->as<ComputeObject>() : nullptr;
    // Refusing ids up to the base keeps the subtraction below from wrapping round to a huge index.
    if (!field || field->id <= computeIdBase) return 0;
    const size_t index = field->id - computeIdBase - 1;
    // The table grows just far enough, and skipped entries stay null: if the first field asked for
    // has id computeIdBase + 3, it goes to index 2, and indexes 0 and 1 answer null until their
    // names are looked up.
    if (index >= instance.computedFields.size()) instance.computedFields.resize(index + 1);
    instance.computedFields[index] = field;
    return field->id;
}

ComputeObject* computedField(const ZtInstance& instance, int number) {
    // A number at or below the base turns into a very large unsigned index, so the single
    // comparison that follows rejects numbers on both sides of the table.
    const auto index = static_cast<size_t>(number - computeIdBase - 1);
    return index < instance.computedFields.size() ? instance.computedFields[index] : nullptr;
}

int16_t itemTypeCode(const ZtInstance& instance, int number) {
    // The enumerator itself is the host's code, so renumbering ZtColumnType would change what the
    // host receives.
    if (instance.table->hasColumn(number)) return static_cast<int16_t>(instance.table->columns[number].type);
    const ComputeObject* field = computedField(instance, number);
    return field && field->expression ? typeCodeOf(field->expression->kind) : int16_t{ZT_BAD_COLUMN};
}

std::optional<SHDEC> decimalOf(const ValueView& number) {
    SHDEC result{};
    const auto convert = [&]<class T>(const T& value) -> const SHDEC* {
        // The assignment's address is returned, so a decimal counts as converted like the library
        // calls' non-null answers. Null and text fall through to nullptr.
        if constexpr (std::is_same_v<T, SHDEC>) return &(result = value);
        if constexpr (std::is_same_v<T, double>) return ConvDoubleToDecimal(&result, &value);
        if constexpr (std::is_same_v<T, float>) return ConvFloatToDecimal(&result, &value);
        if constexpr (std::is_same_v<T, int32_t>) return ConvLongToDecimal(&result, value);
        if constexpr (std::is_same_v<T, uint32_t>) return ConvUnsLongToDecimal(&result, value);
        return nullptr;
    };
    if (std::visit(convert, number)) return result;
    // Tells the two causes of failure apart. 1e-40 is below 1 in size and becomes zero, while
    // 1e300 gives none; a value without a number counts as 1 here and gives none as well.
    const bool tooSmall = std::abs(numberOf(number).value_or(1)) < 1;
    return tooSmall ? std::optional{support::zeroDecimal} : std::nullopt;
}

std::optional<ValueView> convertNumber(const ValueView& number, const ZtColumnDesc& column) {
    // Decimals are handled before anything is turned into a double, which could not hold all their
    // digits.
    if (const auto* decimal = std::get_if<SHDEC>(&number)) return convertDecimal(*decimal, column);
    if (column.type == ZtColumnType::Decimal) return decimalOf(number);

    const std::optional<double> value = numberOf(number);
    if (!value || column.type == ZtColumnType::Number) return value;
    if (column.type == ZtColumnType::Real) return static_cast<float>(*value);
    // The 32 bits serve both integer types. For a Long column they are a signed pattern: -1 comes
    // back as 4294967295, and the cast at the end makes it -1 again.
    const std::optional<uint32_t> bits = truncateTo32Bits(*value, column.type);
    if (!bits || column.type == ZtColumnType::Ulong) return bits;
    return static_cast<int32_t>(*bits);
}

}  // namespace zentable
