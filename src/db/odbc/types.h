// The driver's data types and how they map to the system's.
#pragma once

#include "db/odbc/driver.h"

#include <zentable/dbi.h>

#include <string>
#include <string_view>

namespace db {

struct OdbcConnection;

// What is known of an SQL type without asking the driver.
struct SqlTypeRow {
    SQLSMALLINT sqlType;
    DbiDataType dataType;
    SQLSMALLINT parameterType;
    int32_t bufferLength;  // 0 means the column's own
    int32_t lengthDefault;
    int32_t maximumLength;
    int32_t order;
};

struct OdbcTypeInfo {
    std::string name;
    int32_t typeCode = 0;  // unique among the connection's types
    int32_t driverType = 0;
    int32_t dataType = DBI_TYPECHAR;
    int32_t precision = 0;
    int32_t lengthDefault = 0;  // 0 when the type takes no length
    int32_t bufferLength = 0;
    int32_t order = 0;
    bool comparable = false;
};

// Reads the special types of the settings file and the driver's types.
void odbcReadTypeInfo(OdbcConnection& connection);

// Each answers the first match, or null. An empty name matches any.
const SqlTypeRow* sqlTypeRow(int32_t sqlType);
const OdbcTypeInfo* typeOfDriver(const OdbcConnection& connection, int32_t driverType, std::string_view name = {});
const OdbcTypeInfo* typeWithCode(const OdbcConnection& connection, intptr_t typeCode);
const OdbcTypeInfo* typeNamed(const OdbcConnection& connection, std::string_view name);

// Whether a column of this name is the DBMS's row version.
bool isRowVersion(OdbcConnection& connection, std::string_view columnName);
constexpr int32_t rowVersionLength = 32;
constexpr int32_t longTextLength = 32767;

// The precision and scale with which a timestamp parameter is bound.
constexpr int32_t timestampPrecisionFor(int64_t precision) {
    return precision <= 0 || precision >= 30 ? 29 : static_cast<int32_t>(precision);
}
constexpr int32_t timestampScaleFor(int32_t precision) { return precision > 20 ? precision - 20 : 0; }

bool isUnsearchable(const OdbcConnection& connection, const char* setting, SQLSMALLINT sqlType);
int32_t odbcTypeTakesLength(OdbcConnection& connection);
int32_t odbcTypeForDataType(OdbcConnection& connection);

// The type-name combo boxes of a host's dialog.
void odbcTypeListFill(OdbcConnection& connection);
void odbcTypeListSelect(OdbcConnection& connection);
int32_t odbcTypeListGet(OdbcConnection& connection);

}  // namespace db
