// The result columns of a statement, bound to arrays of the interface's own and read a row at a time.
#pragma once

#include "db/odbc/driver.h"

#include <memory>
#include <string_view>
#include <vector>

namespace db {

struct OdbcConnection;

class Rowset {
public:
    // One column of the current row.
    struct Field {
        const Rowset* rowset;
        char* values;
        const SQLLEN* lengths;
        size_t width;

        char* data() const { return values + rowset->row_ * width; }
        SQLLEN length() const { return lengths[rowset->row_]; }
        bool isNull() const { return length() == SQL_NULL_DATA; }
        // A null gives the empty text and 0.
        std::string_view text() const;
        int32_t number() const;
    };

    // Fetches up to `rows` rows at once, if the driver agrees.
    Rowset(OdbcConnection& connection, SQLHSTMT statement, size_t rows = 1);
    ~Rowset();
    Rowset(const Rowset&) = delete;
    Rowset& operator=(const Rowset&) = delete;

    size_t size() const { return status_.size(); }

    // `storage` takes the place of an array of the rowset's own.
    Field bind(int column, SQLSMALLINT type, size_t width, void* storage = nullptr);
    Field bindText(int column, size_t size) { return bind(column, SQL_C_CHAR, size); }
    Field bindShort(int column) { return bind(column, SQL_C_SHORT, sizeof(int16_t)); }
    Field bindLong(int column) { return bind(column, SQL_C_LONG, sizeof(int32_t)); }

    // False at the end. A truncated value leaves DbiResultWarning in the record; any other warning is a failure.
    bool next() { return advance(false); }
    // No warning stays in the record. The first is passed on to a tracing interface when `activity` is given.
    bool nextDespiteWarnings(const char* activity = nullptr);
    bool warned() const { return warned_; }

private:
    size_t agreedSize(size_t rows);
    bool advance(bool toleratesWarnings);
    bool fetchBlock(bool toleratesWarnings);
    void takeWarning(bool toleratesWarnings);

    OdbcConnection& connection_;
    SQLHSTMT statement_;
    std::vector<SQLUSMALLINT> status_;
    std::vector<std::vector<char>> values_;
    std::vector<std::vector<SQLLEN>> lengths_;
    std::string rowError_;
    size_t row_ = 0, nextRow_ = 0, count_ = 0;
    bool wasLastBlock_ = false;
    bool warned_ = false;
};

bool hasExtendedFetch(OdbcConnection& connection);

}  // namespace db
