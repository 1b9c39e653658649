// The statements that write one row to the update table. Hosts read and edit these texts in the preview event, so
// every blank of them stays.
#pragma once

#include "zentable/model/item_access.h"
#include "zentable/rows/db/bind_parameters.h"

namespace zentable {

// Holds one statement at a time: its text and, where the interface binds values, its parameters.
class UpdateStatements {
public:
    UpdateStatements(ZtInstance& instance, DbiTransaction& connection);

    void writeDelete(const ZtRow& row);
    // These two are false when the row has nothing to write.
    bool writeInsert(const ZtRow& row);
    bool writeUpdate(const ZtRow& row);
    // Always with literals.
    void writeTimestampSelect(const ZtRow& row);

    // False when a value that the statement needs could not be read from the value file.
    bool isSound() const { return sound; }
    const std::string& nameOf(int column) const { return names[column]; }

    std::string sql;
    BindParameters parameters;
    const std::string tableName;
    int timestampColumn = 0;  // 0: none
    int identityColumn = 0;

private:
    void findSpecialColumns();
    void nameTimestamp(DbiTransaction& connection);
    void begin(std::string_view verb);
    ZtItem read(const ZtRow& row, int column, ItemVersion version);
    void appendValue(const ZtItem& value, int column);
    void appendComparisons(const ZtRow& row, std::span<const int> columns, ItemVersion version);
    void ztBuildWhere(const ZtRow& row);
    bool isCompared(const ZtRow& row, int column) const;

    const ZtTable& table;
    const bool dateTimesUnsearchable;
    const bool timesUnsearchable;
    const SqlLiterals literals;
    DbiBindMode bindMode;
    std::vector<std::string> names;  // delimited, by column number
    std::vector<int> named;          // the columns that can appear in a statement
    std::vector<int> written;
    std::vector<int> keys;
    std::vector<int> chosen;  // for one statement
    std::string timestampName;
    bool quotesTimestamps = false;
    bool sound = true;
};

}  // namespace zentable
