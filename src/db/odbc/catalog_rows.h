// What the reads of the DBMS's catalog share: block sizes, and names as the catalog functions take them.
#pragma once

#include "db/odbc/capabilities.h"

namespace db {

// Traces are searched for this spelling.
constexpr const char* readingCatalog = "Retrieving Sytem Table Catalog information";

inline size_t catalogBlock(OdbcConnection& connection, int32_t mostRows) {
    const int32_t block = blockSetting(connection);
    return block >= 1 && block <= mostRows ? block : mostRows;
}

// An argument of a catalog function; an empty one restricts nothing.
struct CatalogName {
    std::string value;

    SQLCHAR* text() const { return value.empty() ? nullptr : sqlText(value); }
    SQLSMALLINT size() const { return static_cast<SQLSMALLINT>(std::min<size_t>(value.size(), INT16_MAX)); }
};

// The search pattern that matches only this name.
inline CatalogName patternFor(const OdbcConnection& connection, std::string_view name) {
    constexpr size_t longestEscaped = 255;
    CatalogName pattern;
    const bool escapes = connection.escapeChar && name.size() <= longestEscaped;
    for (const char c : name) {
        if (escapes && (c == '_' || c == '%')) pattern.value += connection.escapeChar;
        pattern.value += c;
    }
    return pattern;
}

// Where a table's owner goes for this DBMS, as a plain name or as a pattern.
struct CatalogOwner {
    enum Form { Plain, OwnerPattern, Patterns };

    CatalogOwner(const OdbcConnection& connection, std::string_view name, Form form = Plain) {
        const auto argument = [&](bool isPattern) {
            return isPattern ? patternFor(connection, name) : CatalogName{std::string{name}};
        };
        if (connection.qualifierIsOwner)
            qualifier = argument(form == Patterns);
        else if (connection.maxOwnerLength != 0)
            owner = argument(form != Plain);
    }

    CatalogName qualifier, owner;
};

inline std::string_view withoutPadding(std::string_view text) { return support::trimRight(text, " "); }

inline std::string_view trimmedIf(bool trims, std::string_view text) { return trims ? withoutPadding(text) : text; }

// Without its padding where the settings ask for that.
inline std::string_view catalogText(const OdbcConnection& connection, const Rowset::Field& field) {
    return connection.trimsCatalogTexts ? withoutPadding(field.text()) : field.text();
}

}  // namespace db
