// The columns of a result set: describing them, pairing them with a report's columns, and reading a fetched row.
#pragma once

#include <zentable/dbi.h>

#include <span>

#include "zentable/model/table.h"

namespace zentable {

// Whether a SELECT delivers the column: it is not computed, removed or read as a blob.
inline bool isSelected(const ZtColumnDesc& column) { return column.isStorable() && !column.deleted; }
// The numbers of those columns.
std::vector<int> selectedColumns(const ZtTable& table);

// The column type that holds a DbiDataType as it comes; Blob when there is none.
ZtColumnType columnTypeOf(int32_t dataType);

// How the values of a column type travel; 0 for a blob.
int32_t dataTypeOf(ZtColumnType type);
// The bytes that an interface needs to deliver one value of the column.
int32_t bufferLengthOf(const ZtColumnDesc& column);

// The value in a buffer that the interface has filled for a column of that type.
ValueView boundValue(std::string_view buffer, ZtColumnType type);

// Makes the describe list of the prepared statement: from the types of these columns if the interface takes that,
// which saves asking the database. False on an error.
bool ztDbDescribe(DbiTransaction& connection, const ZtTable& table, std::span<const int> columns);

// A table with one column for each described one: what a crosstab reads its source rows into.
std::unique_ptr<ZtTable> ztTableFromResultSet(const ZtInstance& instance, const DbiTransaction& connection);
// Whether the describe list pairs with these columns as `BoundColumns::bind` pairs them; changes nothing.
bool describedAs(const DbiTransaction& connection, const ZtTable& table, std::span<const int> columns);

// The buffers that a statement's rows are fetched into. The connection must outlive them.
class BoundColumns {
public:
    struct Field {
        int column;
        ZtColumnType type;
        size_t offset;  // of the value; its indicator lies right before it
        size_t length;
    };

    explicit BoundColumns(DbiTransaction& connection) : connection{connection} {}
    BoundColumns(const BoundColumns&) = delete;
    ~BoundColumns();

    // Pairs the describe list with these columns and gives it the buffers. False when the types do not match.
    bool bind(ZtTable& table, std::span<const int> columns);
    // False once another statement has taken the connection.
    bool isCurrent() const;

    std::span<const Field> fields() const { return paired; }
    // Of the row last fetched.
    ValueView value(const Field& field) const;

private:
    bool holds(const DbiColumnDesc& entry) const;

    DbiTransaction& connection;
    std::vector<char> buffers;
    std::vector<Field> paired;
};

}  // namespace zentable
