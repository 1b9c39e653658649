/*
 * Looks up tuning values in an ini file beside the library. A lookup asks the section of the data
 * source first and falls back to the one that dbmsSection chooses. The file is asked again at each
 * lookup, and no value is kept between calls.
 */
#include "db/odbc/settings.h"

#include "db/dbi/sql_cursor.h"
#include "support/os/module.h"

namespace db {
namespace {

const std::string& dbmsSection(const OdbcConnection& connection) {
    // With a null key the Windows call lists the section's keys, so an empty answer means that the
    // section is missing or has none.
    const bool driverHasSection = !odbcProfileString(connection.dbmsDriverSection, nullptr).empty();
    return driverHasSection ? connection.dbmsDriverSection : connection.dbmsName;
}

uint16_t odbcProfileInt(const std::string& section, const char* key) {
    if (section.empty()) return 0;
    return static_cast<uint16_t>(GetPrivateProfileIntA(section.c_str(), key, 0, odbcSettingsFileName().c_str()));
}

}  // namespace

std::string odbcSettingsFileName() {
    constexpr std::string_view ending = "050.ini";
    char path[MAX_PATH];
    const size_t length = GetModuleFileNameA(support::moduleHandle(), path, MAX_PATH);
    // The last seven characters of the module's path give way to the ending: a path of 30
    // characters keeps its first 23. The min stops the subtraction from wrapping on a shorter one.
    return std::string{path, length - std::min(length, ending.size())}.append(ending);
}

std::string odbcProfileString(const std::string& section, const char* key, size_t mostCharacters) {
    if (section.empty()) return {};
    std::string value(mostCharacters + 1, '\0');
    value.resize(GetPrivateProfileStringA(section.c_str(), key, "", value.data(), static_cast<DWORD>(value.size()),
                                          odbcSettingsFileName().c_str()));
    return value;
}

std::string odbcGetSetting(const OdbcConnection& connection, const char* key, size_t mostCharacters) {
    const std::string value = odbcProfileString(connection.dataSourceName, key, mostCharacters);
    return value.empty() ? odbcProfileString(dbmsSection(connection), key, mostCharacters) : value;
}

uint16_t odbcGetSettingInt(const OdbcConnection& connection, const char* key) {
    const uint16_t value = odbcProfileInt(connection.dataSourceName, key);
    return value ? value : odbcProfileInt(dbmsSection(connection), key);
}

bool odbcSettingIs(const OdbcConnection& connection, const char* key, std::string_view expected) {
    return sameSqlName(odbcGetSetting(connection, key), expected);
}

std::vector<std::string_view> commaSeparated(std::string_view text) {
    std::vector<std::string_view> parts;
    // Each step jumps over the part and its comma: "a,,b" gives a, an empty part and b, while "a,"
    // gives a alone.
    for (size_t start = 0; start < text.size(); start += parts.back().size() + 1)
        parts.push_back(text.substr(start, text.find(',', start) - start));
    return parts;
}

}  // namespace db
