// An SQL script that creates a table and inserts the rows.
#include "support/saveas/writer.h"

namespace support {
namespace {

constexpr size_t longestTableName = 259;

// The name of the file, or of the last folder with a point in its name, up to its first point.
std::string tableNameOf(std::string_view path) {
    const size_t separator = path.find_last_of("\\/:", path.rfind('.'));
    const std::string_view name = path.substr(separator + 1);
    return std::string{name.substr(0, std::min(name.find('.'), longestTableName))};
}

// Empty for an unknown type.
std::string typeOf(const OsSaveColumn& column) {
    switch (column.type) {
    case OS_SAVE_TEXT: return "char(" + std::to_string(column.width) + ")";
    case OS_SAVE_NUMBER: return "float";
    case OS_SAVE_DATE_TIME: return "datetime";
    case OS_SAVE_DATE: return "date";
    case OS_SAVE_TIME: return "time";
    case OS_SAVE_DECIMAL: return "decimal(16, " + std::to_string(column.width) + ")";
    default: return "";
    }
}

class SqlWriter : public OsSaveContext {
public:
    using OsSaveContext::OsSaveContext;

private:
    void writeHeader() override {
        const std::string table = tableNameOf(request.fileName);
        out.bytes("CREATE TABLE " + table + " (");
        insert = "\r\nINSERT INTO " + table + " VALUES (\r\n\t";
    }

    bool writeColumn(OsSaveColumn& added) override {
        const std::string type = typeOf(added);
        if (!type.empty()) out.bytes("\r\n\t" + added.name + " " + type + (isLastColumn() ? ");" : ","));
        return !type.empty();
    }

    bool writeItem(const OsSaveColumn& of, const void* value) override {
        out.bytes(isFirstColumn() ? std::string_view{insert} : ",\r\n\t");
        if (value && of.type == OS_SAVE_TEXT) {
            writeQuoted(out, static_cast<const char*>(value), '\'');
        } else if (value && of.isNumeric()) {
            out.bytes(plainNumber(of, value));
        } else {
            // The caller has written a date or time as its database wants it.
            out.bytes(value && of.isTemporal() ? static_cast<const char*>(value) : "NULL");
        }
        if (isLastColumn()) out.bytes(");");
        return true;
    }

    void writeTrailer() override { out.bytes(lineEnd); }

    std::string insert;
};

}  // namespace
}  // namespace support

ZT_SAVE_FAMILY(Sql, support::SqlWriter)
