// The list of values that goes to the interface with a statement that has parameter markers.
#pragma once

#include <vector>

#include "zentable/rows/db/sql_literals.h"

namespace zentable {

// Asks one of the questions about bound parameters.
DbiBindMode bindModeOf(DbiTransaction& connection, DbiOpCode question);

// Records and their buffers are used again, by position, for one statement after another.
class BindParameters {
public:
    BindParameters(QxstgHeap* heap, uint32_t pool) : heap{heap}, pool{pool} {}
    BindParameters(const BindParameters&) = delete;
    ~BindParameters();

    void restart() { used = 0; }
    size_t count() const { return used; }
    // A storage length of 0 is no limit.
    void add(std::string_view name, const ValueView& value, ZtColumnType type, uint32_t storageLength,
             const SqlLiterals& literals);

    // Of the values added since the restart, of which there must be some.
    ShList* list();
    // The same for an interface that is to free it.
    ShList* release();

private:
    ZtBindParam& nextRecord();
    void store(ZtBindParam& record, const void* bytes, size_t size, size_t terminator);

    QxstgHeap* heap;
    uint32_t pool;
    ShList* recordList = nullptr;
    std::vector<ZtBindParam*> records;
    size_t used = 0;
};

}  // namespace zentable
