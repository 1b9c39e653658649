// The settings file beside the library, whose sections tune the interface for a data source or a DBMS.
#pragma once

#include "db/odbc/connection.h"

namespace db {

std::string odbcSettingsFileName();
std::string odbcProfileString(const std::string& section, const char* key, size_t mostCharacters = 255);

// From the data source's section, else from that of the DBMS and driver if there is one, else from that of the DBMS.
// An empty text and the number 0 count as absent.
std::string odbcGetSetting(const OdbcConnection& connection, const char* key, size_t mostCharacters = 255);
uint16_t odbcGetSettingInt(const OdbcConnection& connection, const char* key);
bool odbcSettingIs(const OdbcConnection& connection, const char* key, std::string_view expected);

inline bool settingIsOn(const OdbcConnection& connection, const char* key) {
    return odbcSettingIs(connection, key, "YES");
}

inline bool settingIsOff(const OdbcConnection& connection, const char* key) {
    return odbcSettingIs(connection, key, "NO");
}

// The parts between commas; an empty text has none.
std::vector<std::string_view> commaSeparated(std::string_view text);

}  // namespace db
