/*
 * Turns the row and value expressions of a crosstab into column names, labels, headers and types.
 * A text serves as a name only when it passes ztCrosstabIsPlainName; otherwise a fixed word such
 * as "val" or "row_column" takes its place, so several columns can share a name.
 * uniqueCrosstabName and freeCrosstabName avoid clashes with a numbered suffix, the second within
 * a length limit. addCrosstabRowColumns fills the shared CrosstabWork from its rows list and
 * counts repeated plain names without changing them.
 */
#include <zentable/dbi_sql.h>
#include <zentable/storage.h>

#include <algorithm>

#include "support/text/ascii.h"
#include "zentable/crosstab/work.h"
#include "zentable/model/keywords.h"

namespace zentable {
namespace {

// Only the other text is lowered in the comparison, so this constant must stay in lower case. Its
// leading blank is part of the match.
constexpr std::string_view valueEnding = " for crosstab)";

bool endsWithValueEnding(std::string_view text) {
    if (text.size() < valueEnding.size()) return false;
    const std::string_view tail = text.substr(text.size() - valueEnding.size());
    return std::ranges::equal(tail, valueEnding, [](char a, char b) { return support::lower(a) == b; });
}

// The argument of "f(argument for crosstab)", blanks after the parenthesis skipped; none without that form.
std::optional<std::string_view> valueArgument(std::string_view text) {
    const size_t open = text.find('(');
    if (open == std::string_view::npos || !endsWithValueEnding(text)) return std::nullopt;
    const size_t start = text.find_first_not_of(' ', open + 1);
    const size_t end = text.size() - valueEnding.size();
    // For "sum(amount for crosstab)" start is 4 and end is 10, which gives "amount". In "sum( for
    // crosstab)" the skipped blank belongs to the ending, so start 5 passes end 4; without this
    // test the unsigned length would wrap.
    if (start == std::string_view::npos || start > end) return std::string_view{};
    return text.substr(start, end - start);
}

}  // namespace

bool ztCrosstabIsPlainName(std::string_view text) {
    constexpr size_t longest = 40;
    // The test for an empty text has to come before text[0] is read.
    return !text.empty() && text.size() <= longest && support::isAlpha(text[0]) &&
           std::ranges::all_of(text, [](char c) { return c != '.' && isNameCharacter(c); });
}

bool isCrosstabAggregate(std::string_view text) {
    constexpr std::string_view functions[] = {"sum(", "max(", "min(", "count(", "avg("};
    // Six characters make the shortest complete call, as in "sum(a)". The prefixes are compared as
    // written, so "SUM(a)" does not count.
    return text.size() >= 6 && std::ranges::any_of(functions, [&](std::string_view f) { return text.starts_with(f); });
}

ZtColumnType ztCrosstabTypeOfKind(const ZtExpr& entry, const ZtTable& source) {
    switch (entry.kind) {
    case ZtExprKind::Number:
    case ZtExprKind::Long: return ZtColumnType::Number;
    case ZtExprKind::Date: return ZtColumnType::Date;
    case ZtExprKind::Time: return ZtColumnType::Time;
    case ZtExprKind::DateTime: {
        const ZtExprNode* root = entry.root.get();
        // A datetime entry that is nothing but a column of the current row becomes Date if that
        // column is a date. With a row offset, or as part of a larger expression, it stays
        // DateTime.
        const bool plainReference =
            root && std::holds_alternative<ColumnRef>(root->detail) && root->as<ColumnRef>().rowOffset == 0;
        const int column = plainReference ? root->as<ColumnRef>().column : 0;
        const bool ofDate = source.hasColumn(column) && source.columns[column].type == ZtColumnType::Date;
        return ofDate ? ZtColumnType::Date : ZtColumnType::DateTime;
    }
    default: return ZtColumnType::Char;
    }
}

std::string ztCrosstabValueLabel(std::string_view text) {
    if (text.find('(') == std::string_view::npos) return ztCrosstabIsPlainName(text) ? std::string{text} : "val";
    const std::optional<std::string_view> argument = valueArgument(text);
    // "sum(amount for crosstab)" gives "amount", while "sum(2 for crosstab)" gives "val" because a
    // name must begin with a letter.
    return argument && ztCrosstabIsPlainName(*argument) ? std::string{*argument} : "val";
}

std::string ztCrosstabValueHeader(std::string_view text, const std::string* label) {
    // A given label wins even when it is empty; only a null pointer leads to a derived header.
    if (label) return *label;
    const size_t open = text.find('(');
    if (open == std::string_view::npos) return " ";
    const std::optional<std::string_view> argument = valueArgument(text);
    const bool named = argument && ztCrosstabIsPlainName(*argument);
    return wordCapitals(std::string{text.substr(0, open)} + " of " + (named ? std::string{*argument} : "val"));
}

std::string ztCrosstabEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // The tilde is escaped as well as the quote, so a tilde already in the text cannot be
        // taken for an escape: a~b becomes a~~b.
        if (c == '"' || c == '~') escaped += '~';
        escaped += c;
    }
    return escaped;
}

std::string wordCapitals(std::string_view text) {
    std::string result{text};
    // The call edits the copy's buffer directly and the string does not learn of a new length, so
    // the text must keep its size.
    qxstg_str_wordcap(result.data());
    return result;
}

std::string uniqueCrosstabName(const std::string& name, const std::vector<std::string>& taken) {
    const auto isTaken = [&](const std::string& candidate) {
        return std::ranges::find(taken, candidate) != taken.end();
    };
    std::string candidate = name;
    // With "total" and "total_1" taken the result is "total_2". The suffix is always added to the
    // original name, and no length limit applies.
    for (int n = 1; isTaken(candidate); ++n) candidate = name + "_" + std::to_string(n);
    return candidate;
}

std::string freeCrosstabName(const std::string& name, const std::function<bool(const std::string&)>& taken) {
    constexpr size_t longest = 40;
    if (name.size() <= longest && !taken(name)) return name;
    for (int n = 1;; ++n) {
        std::string candidate = name + "_" + std::to_string(n);
        // This check ends the loop when every candidate is taken. A name of 38 characters can try
        // _1 to _9; _10 would make 41, so the result is empty. Callers must handle that, as the
        // name is never shortened.
        if (candidate.size() > longest) return {};
        if (!taken(candidate)) return candidate;
    }
}

uint8_t selectArgumentType(const ZtArgumentDef& argument) {
    const int base = argument.type == ZtColumnType::Number     ? DbiArgNumber
                     : argument.type == ZtColumnType::DateTime ? DbiArgDateTime
                     : argument.type == ZtColumnType::Date     ? DbiArgDate
                     : argument.type == ZtColumnType::Time     ? DbiArgTime
                                                               : DbiArgString;
    // The list form of a type is its base code plus one, so the DbiArg constants must leave that
    // next value to it.
    return static_cast<uint8_t>(base + (argument.isList ? 1 : 0));
}

void addCrosstabRowColumns(CrosstabWork& work, const ZtTable& source) {
    work.rowColumnCount = work.rowEntryCount();
    for (int i = 0; i < work.rowColumnCount; ++i) {
        const ZtExpr& entry = *work.rowsList->elements[i];
        // The reference holds only until the next emplace_back, which may move the vector's
        // elements; it is therefore taken anew in each pass.
        CrosstabWorkColumn& column = work.columns.emplace_back();
        column.sourceNumber = i;
        column.type = ztCrosstabTypeOfKind(entry, source);
        column.plainName = ztCrosstabIsPlainName(entry.source);
        column.name = column.plainName ? entry.source : "row_column";
        if (!column.plainName) continue;
        // Only columns added so far are compared, so for rows a, b, a the counts are 0, 0 and 1.
        column.duplicates = static_cast<int>(std::ranges::count_if(work.columns, [&](const CrosstabWorkColumn& other) {
            return &other != &column && other.plainName && other.name == column.name;
        }));
    }
    work.aggregateCount = static_cast<int>(std::ranges::count_if(
        work.valuesList->elements, [](const ExprRef& entry) { return isCrosstabAggregate(entry->source); }));
}

}  // namespace zentable
