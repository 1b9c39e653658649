// The column types whose values take a fixed number of bytes in images and rows streams.
#pragma once

#include "zentable/model/column_type.h"
#include "zentable/model/item.h"

namespace zentable {

struct FixedForm {
    size_t index = 0;  // among the alternatives of ValueView
    size_t size = 0;   // 0: the type has no such form
};

template <class T>
constexpr FixedForm formOf{ValueView{T{}}.index(), sizeof(T)};

static_assert(sizeof(ShDateTime) == 12 && sizeof(SHDEC) == 16);

constexpr FixedForm fixedForm(ZtColumnType type) {
    switch (type) {
    case ZtColumnType::Number: return formOf<double>;
    case ZtColumnType::Decimal: return formOf<SHDEC>;
    case ZtColumnType::Real: return formOf<float>;
    case ZtColumnType::Long: return formOf<int32_t>;
    case ZtColumnType::Ulong: return formOf<uint32_t>;
    default: return isTemporal(type) ? formOf<ShDateTime> : FixedForm{};
    }
}

// Whether a type code from a file is one that a table column can have.
constexpr bool isColumnType(ZtColumnType type) { return type <= ZtColumnType::OleBlob || isNumeric(type); }

}  // namespace zentable
