// Talking to the interface as a report does: questions, selects with buffers of its own, bound values and blobs.
#pragma once

#include "fixtures/database.h"
#include "support/containers/list.h"

#include <gmock/gmock.h>
#include <zentable/date_time.h>
#include <zentable/decimal.h>

#include <list>

namespace fixtures {

// The call takes the transaction alone, so an operation's arguments must already be in its arg
// fields. Failure is reported apart from the returned value, through `resultOf`.
inline DbiSlot sendOperation(DbiTransaction* transaction, uint32_t operation) {
    transaction->opCode = operation;
    DBI_AttrInfo(transaction);
    return transaction->resultValue;
}

inline int32_t resultOf(const DbiTransaction* transaction) { return transaction->resultCode; }
inline int32_t sqlCodeOf(const DbiTransaction* transaction) { return transaction->sqlCode; }

// A macro, so that a failure is reported at the line of the calling test.
#define EXPECT_DONE(transaction) EXPECT_EQ(resultOf(transaction), 0) << (transaction)->message

template <class Value>
Value valueAt(const void* place) {
    Value value;
    // Copies the bytes because a column's value starts four bytes into a character block, which
    // need not be aligned for a double.
    std::memcpy(&value, place, sizeof value);
    return value;
}

inline std::string fetchedText(const DbiColumnDesc& column) {
    if (valueAt<int32_t>(column.indicator) < 0) return "null";
    char text[64];
    // Read before the type is known, so even a one-byte column needs a buffer of at least
    // `sizeof(ShDateTime)`.
    const auto moment = valueAt<ShDateTime>(column.value);
    switch (column.dataType) {
    case DBI_TYPEINT: return std::to_string(valueAt<int32_t>(column.value));
    case DBI_TYPESINT: return std::to_string(valueAt<int16_t>(column.value));
    case DBI_TYPEBIT: return std::to_string(valueAt<uint8_t>(column.value));
    case DBI_TYPEFLOAT: return std::snprintf(text, sizeof text, "%.2f", valueAt<double>(column.value)), text;
    case DBI_TYPEDECIMAL: {
        const auto decimal = valueAt<SHDEC>(column.value);
        return ConvDecimalToAscii(text, &decimal), text;
    }
    case DBI_TYPEDATE:
    case DBI_TYPEDATETIME:
        // Months count from 0 and years from `SH_YEAR_BASE`, so year 96, month 5, day 4 gives
        // "1996-6-4". The shorter format leaves the surplus arguments unused.
        std::snprintf(text, sizeof text, moment.hour == SH_NO_TIME ? "%d-%d-%d" : "%d-%d-%d %d:%d:%d.%u",
                      moment.year + SH_YEAR_BASE, moment.month + 1, moment.day, moment.hour, moment.minute,
                      moment.second, moment.microseconds);
        return text;
    default: return static_cast<const char*>(column.value);
    }
}

// Describes, binds and executes the prepared statement.
class Selection {
public:
    explicit Selection(DbiTransaction* transaction) : transaction_{transaction} {
        EXPECT_DONE(transaction);
        for (DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{DBI_Describe(transaction, 1)}) {
            // Four bytes of indicator come first, then the value: length 4 takes 20 bytes, length
            // 1000 takes 1004. The 'x' filling keeps a terminator that the fetch forgot from being
            // there by luck. The list never moves its strings, so the column pointers hold while
            // blocks are added.
            char* block = blocks_.emplace_back(4 + std::max(int32_t{column->length}, 16), 'x').data();
            column->indicator = reinterpret_cast<int32_t*>(block);
            column->value = block + 4;
        }
        DBI_Execute(transaction, 1);
        EXPECT_DONE(transaction);
    }
    // The comma prepares the statement before the other constructor runs; that one also serves
    // statements prepared elsewhere.
    Selection(DbiTransaction* transaction, const char* sql)
        : Selection{(DBI_Prepare(transaction, sql, 1), transaction)} {}

    // Empty at the end and after a failure.
    std::string next() {
        DBI_FetchNext(transaction_);
        if (resultOf(transaction_) != DbiResultSuccess && resultOf(transaction_) != DbiResultWarning) return {};
        std::string row;
        for (const DbiColumnDesc* column : support::ListItems<DbiColumnDesc>{transaction_->describeList})
            row += (row.empty() ? "" : "|") + fetchedText(*column);
        return row;
    }

    QueryRows rest() {
        QueryRows rows;
        for (std::string row = next(); !row.empty(); row = next()) rows.push_back(row);
        // An empty row ends the loop for a failure too, so the result code has to tell the two
        // apart.
        EXPECT_EQ(resultOf(transaction_), DbiResultNoMoreRows) << transaction_->message;
        EXPECT_EQ(sqlCodeOf(transaction_), 100);
        return rows;
    }

private:
    DbiTransaction* transaction_;
    std::list<std::string> blocks_;
};

// Keeps just the pointer, so the value must live until the statement has run. A null pointer gives
// indicator -1, whatever the length.
inline ZtBindParam boundValue(int32_t dataType, const void* value, size_t length = 0) {
    return {const_cast<void*>(value), value ? 0 : -1, static_cast<int32_t>(length), {}, dataType, 0, ":1"};
}

inline void executeWith(DbiTransaction* transaction, std::vector<ZtBindParam> values) {
    // The list points into `values`, so its entries are good for this call alone. A failed bind
    // skips the execution and leaves its own error to be checked.
    const support::OwnedList list{shlist_new(transaction->heap, 0)};
    for (ZtBindParam& value : values) shlist_insert(list, &value);
    transaction->argPointer.list = list;
    sendOperation(transaction, DbiOpBindInput);
    if (!DBI_ErrorSQL(transaction)) sendOperation(transaction, DbiOpExecuteBound);
}

inline void prepareBound(DbiTransaction* transaction, const char* sql) {
    transaction->argText.text = sql;
    sendOperation(transaction, DbiOpPrepareBound);
    EXPECT_DONE(transaction);
}

}  // namespace fixtures
