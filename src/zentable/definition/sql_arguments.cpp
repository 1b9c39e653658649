/*
 * Cuts the argument references out of a SQL text and links them to the table's arguments.
 * Collecting must come first: it leaves one marker per reference and lists the references in the
 * same order, so the nth marker belongs to the nth entry. Matching then gives each entry the
 * position of its argument.
 */
#include "zentable/definition/sql_arguments.h"

#include "zentable/model/keywords.h"

namespace zentable {
namespace {

// A colon before a digit or at the end of the text, as in "12:30", stays ordinary text.
bool startsReference(std::string_view text) {
    return text.size() > 1 && text[0] == ':' &&
           (support::isAlpha(text[1]) || static_cast<unsigned char>(text[1]) >= 0x80);
}

}  // namespace

bool ztSqlCollectArgNames(ZtTable& table, std::string_view sql) {
    if (sql.find(argumentMarker) != sql.npos) return false;
    std::string marked;
    table.argumentReferences.clear();
    bool quoted = false;  // a doubled quote leaves the literal and enters it again
    while (!sql.empty()) {
        size_t length = 1;
        if (!quoted && startsReference(sql)) {
            while (length < sql.size() && isNameCharacter(sql[length])) ++length;
            // The colon is kept in the name, and matching strips it again.
            table.argumentReferences.push_back({std::string{sql.substr(0, length)}});
            marked += argumentMarker;
        } else {
            if (sql[0] == '\'') quoted = !quoted;
            marked += sql[0];
        }
        sql.remove_prefix(length);
    }
    table.sql = std::move(marked);
    return true;
}

bool ztSqlMatchArgNames(ZtTable& table) {
    for (ArgumentReference& reference : table.argumentReferences) {
        // Tested inside the loop, so a text without references succeeds even when there is no
        // argument list.
        if (!table.arguments) return false;
        const std::string_view name = std::string_view{reference.name}.substr(1);
        const auto found = std::ranges::find_if(*table.arguments, [&](const ZtArgumentDef& argument) {
            return support::equalsNoCase(argument.name, name);
        });
        if (found == table.arguments->end()) return false;
        reference.index = static_cast<int16_t>(found - table.arguments->begin());
    }
    return true;
}

}  // namespace zentable
