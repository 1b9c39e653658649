/*
 * Reads a sort text in up to two passes. A small scanner first tries the whole text as
 * column-and-direction pairs; if it refuses any part, its keys are dropped and the expression
 * parser starts again from the beginning. The scanner shortens its own copy of the view, so the
 * second pass still sees the full text.
 */
#include "zentable/definition/sort_text.h"

#include "zentable/model/keywords.h"
#include "zentable/model/table.h"

namespace zentable {
namespace {

// At most 99999, so std::stoi cannot overflow.
constexpr size_t longestNumber = 5;
constexpr size_t longestName = 49;

template <class Belongs>
std::string_view takeWhile(std::string_view& text, Belongs belongs) {
    const std::string_view run{text.begin(), std::ranges::find_if_not(text, belongs)};
    text.remove_prefix(run.size());
    return run;
}

// The number of the column that the text starts with, by number or by name; 0 for none.
int takeColumn(std::string_view& text, const ZtTable& table) {
    // Needs a text that is not empty, which the caller has checked. "2D" yields 2 and leaves "D".
    if (support::isDigit(text[0])) {
        const std::string_view digits = takeWhile(text, [](char c) { return support::isDigit(c); });
        return digits.size() > longestNumber ? 0 : std::stoi(std::string{digits});
    }
    if (!support::isAlpha(text[0])) return 0;
    const std::string_view name =
        takeWhile(text, [](char c) { return isNameCharacter(c) && static_cast<unsigned char>(c) < 0x80; });
    // Blanks are skipped only behind a name: "2 D" is refused here and goes to the expression
    // parser.
    takeWhile(text, [](char c) { return c == ' '; });
    for (int number = 1; name.size() <= longestName && number <= table.columnCount(); ++number) {
        if (support::equalsNoCase(table.columns[number].name, name)) return number;
    }
    return 0;
}

std::optional<ZtSortList> parseSimpleForm(ZtColumnScope& scope, const ZtTable& table, std::string_view text) {
    ZtSortList keys;
    for (;;) {
        takeWhile(text, [](char c) { return c == ',' || support::isSpace(c); });
        if (text.empty()) return keys;

        const int number = takeColumn(text, table);
        if (!table.hasColumn(number) || !table.columns[number].isStorable()) return std::nullopt;
        if (scope.columns.at(number).type == ZtColumnType::None) return std::nullopt;  // hidden during a compile
        const char direction = text.empty() ? '\0' : support::lower(text[0]);
        if (direction != 'a' && direction != 'd') return std::nullopt;
        // One letter is taken, so "name asc" leaves "sc", which the next turn reads as a column
        // name.
        text.remove_prefix(1);
        keys.push_back({ztExprColumnRef(scope, number), direction == 'd'});
    }
}

}  // namespace

std::optional<ZtSortList> parseSortText(ZtColumnScope& scope, const ZtTable& table, std::string_view text,
                                        bool expressionsAllowed) {
    std::optional<ZtSortList> keys = parseSimpleForm(scope, table, text);
    // An empty list is still a result, so a blank text never reaches the expression parser.
    return keys ? keys : ztExprParseSortList(scope, text, expressionsAllowed);
}

}  // namespace zentable
