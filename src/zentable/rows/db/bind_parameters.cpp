#include "zentable/rows/db/bind_parameters.h"

#include "db/dbi/transaction.h"
#include "zentable/model/table.h"
#include "zentable/rows/db/result_columns.h"

namespace zentable {

DbiBindMode bindModeOf(DbiTransaction& connection, DbiOpCode question) {
    const auto answer = static_cast<int16_t>(db::ask(connection, question).number);
    connection.resultValue = {};
    return answer == 0 ? DbiBindLiterals : answer == DbiBindQuestionMarks ? DbiBindQuestionMarks : DbiBindNamedMarkers;
}

BindParameters::~BindParameters() { db::freeList<ZtBindParam>(heap, recordList, &ZtBindParam::value); }

void BindParameters::add(std::string_view name, const ValueView& given, ZtColumnType type, uint32_t storageLength,
                         const SqlLiterals& literals) {
    const bool floating = type == ZtColumnType::Number || type == ZtColumnType::Real;
    const bool numberAsText = floating && literals.bindsNumbersAsText();
    const std::optional<double> number = numberAsText ? numberOf(given) : std::nullopt;
    const std::string digits = number ? literals.numberText(*number) : "";
    const ValueView value = number ? ValueView{digits} : given;

    ZtBindParam& record = nextRecord();
    support::copyText(record.name, name);
    record.dataType = type == ZtColumnType::Char || numberAsText ? DBI_TYPEVCHAR : dataTypeOf(type);
    record.storageLength = type == ZtColumnType::Char && storageLength > 0 ? storageLength - 1 : storageLength;
    record.indicator = record.length = 0;
    const auto fill = [&]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::monostate>) {
            record.indicator = -1;
        } else if constexpr (std::is_same_v<T, std::string_view>) {
            store(record, held.data(), held.size(), 1);
            record.indicator = record.length = static_cast<int32_t>(held.size());
        } else {
            store(record, &held, sizeof held, 0);
        }
    };
    std::visit(fill, value);
}

ShList* BindParameters::list() {
    for (; records.size() > used; records.pop_back()) {
        shlist_get_last(recordList);
        shlist_remove(recordList);
        db::freeBlocks(heap, records.back()->value, records.back());
    }
    return recordList;
}

ShList* BindParameters::release() {
    list();
    records.clear();
    used = 0;
    return std::exchange(recordList, nullptr);
}

ZtBindParam& BindParameters::nextRecord() {
    if (used == records.size()) {
        if (!recordList) recordList = shlist_new(heap, pool);
        shlist_insert(recordList, records.emplace_back(db::newRecord<ZtBindParam>(heap, pool)));
    }
    return *records[used++];
}

void BindParameters::store(ZtBindParam& record, const void* bytes, size_t size, size_t terminator) {
    if (record.capacity < size + terminator) {
        db::freeBlocks(heap, record.value);
        record.capacity = static_cast<uint32_t>(size + terminator);
        record.value = qxstg_alloc(heap, record.capacity, pool);
    }
    char* buffer = static_cast<char*>(record.value);
    std::fill_n(std::copy_n(static_cast<const char*>(bytes), size, buffer), terminator, '\0');
}

}  // namespace zentable
