// The syntax templates of the settings file: statements in one DBMS's dialect, with placeholders.
#pragma once

#include "db/odbc/connection.h"

#include <functional>

namespace db {

struct SyntaxTemplate {
    std::string text;  // empty when there is none
    std::string section;
};

SyntaxTemplate odbcGetSyntax(const OdbcConnection& connection, const char* name);

inline bool hasTemplate(const OdbcConnection& connection, const char* name) {
    return !odbcGetSyntax(connection, name).text.empty();
}

struct OdbcSyntaxToken {
    enum Kind { Word, Placeholder, Reference, Comment, Literal, DotAfterPlaceholder };
    Kind kind;
    std::string_view text;
    bool blankAfter = false;
};

// No tokens for an invalid template.
std::vector<OdbcSyntaxToken> odbcParseSyntaxTemplate(std::string_view text);

// Writes the template with what `replace` gives for each placeholder; empty when it is invalid.
std::string expandTemplate(std::string_view text, const std::function<std::string(std::string_view)>& replace);

// The same for a query on the DBMS's catalog, which writes its quotes doubled: ''&TableName''.
std::string expandCatalogTemplate(std::string_view text, std::string_view table, std::string_view owner);

}  // namespace db
