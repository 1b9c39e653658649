#include "zentable/rows/query/select_criteria.h"

#include <zentable/dbi_sql.h>

#include "db/dbi/sql_cursor.h"
#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/rows/query/criteria_sql.h"
#include "zentable/rows/query/sql_keywords.h"

namespace zentable {
namespace {

constexpr size_t npos = std::string_view::npos;

// Whether a condition would bind only its last part to a further AND: it has an OR outside parentheses.
bool hasOuterOr(std::string_view condition) {
    db::SqlCursor cursor{condition};
    return cursor.seekOutsideParentheses([&] { return cursor.atWord("or"); });
}

std::string sqlWithCriteria(std::string_view select, const std::string& criteria) {
    const size_t where = keywordAt(select, "where");
    if (where != npos) {
        size_t end = npos;
        for (const char* clause : {"group by", "having", "order by"}) {
            if ((end = keywordAt(select, clause)) != npos) break;
        }
        end = std::min(end, select.size());
        const size_t conditionStart = where + 5;
        std::string text{select.substr(0, end)};
        const std::string_view condition = select.substr(conditionStart, end - conditionStart);
        if (hasOuterOr(condition)) {
            text = std::string{select.substr(0, conditionStart)} + " (" +
                   std::string{db::withoutTrailingBlanks(db::withoutLeadingBlanks(condition))} + ") ";
        }
        return text + " and " + criteria + " " + std::string{select.substr(end)};
    }

    DbiTransaction scanner{};
    const std::string text{select};
    scanner.argText.text = text.c_str();
    DBI_ParseBasicSelect(&scanner);
    if (!scanner.resultValue.text) return text + " where " + criteria;
    const size_t end = static_cast<size_t>(scanner.resultValue.text - text.c_str());
    return text.substr(0, end) + " where " + criteria + " " + text.substr(end);
}

// The offset of the first item of these kinds from `from` on, passing over the statements that NEST attributes hold.
size_t itemAt(std::string_view text, size_t from, std::initializer_list<std::string_view> kinds, size_t* which) {
    for (size_t at = from;;) {
        size_t found = 0;
        const size_t next = structuredWordAt(text, {"ORDER(", "GROUP(", "HAVING(", "ARG(", "NEST"}, at, &found);
        if (next == npos) return npos;
        if (found == 4) {
            const size_t equals = text.find_first_not_of(" \t\r\n", next + 4);
            if (equals == npos || text[equals] != '=') {
                at = next + 4;
                continue;
            }
            at = groupEnd(text, equals);
            if (at == npos) return npos;
            continue;
        }
        for (size_t i = 0; i < kinds.size(); ++i) {
            const std::string_view names[] = {"ORDER(", "GROUP(", "HAVING(", "ARG("};
            if (names[found] == kinds.begin()[i]) {
                if (which) *which = i;
                return next;
            }
        }
        at = next + 1;
    }
}

// The offset of the n-th ")" from the end of the text, counting from 1; npos when there are fewer.
size_t closingFromEnd(std::string_view text, int n) {
    for (size_t at = text.size(); at-- > 0;) {
        if (text[at] == ')' && --n == 0) return at;
    }
    return npos;
}

// A stored condition with an OR outside parentheses is put in parentheses, so that the criteria restrict all of it.
void encloseStoredConditions(std::string& copy, size_t firstWhere) {
    bool hasOr = false;
    int depth = 0;
    for (size_t at = firstWhere; at < copy.size(); ++at) {
        if (copy[at] != '"' && copy[at] != '\'') {
            if (support::startsWithNoCase(std::string_view{copy}.substr(at), "LOGIC")) {
                const size_t quote = copy.find_first_of("\"'", at);
                const size_t end = quote == npos ? npos : stringEnd(copy, quote);
                if (end != npos && depth == 0 &&
                    support::equalsNoCase(support::trim(std::string_view{copy}.substr(quote + 1, end - quote - 2)),
                                          "or")) {
                    hasOr = true;
                }
            }
            continue;
        }
        const size_t end = stringEnd(copy, at);
        for (size_t i = at + 1; i + 1 < end; ++i) {
            if (copy[i] == '~')
                ++i;
            else if (copy[i] == '(')
                ++depth;
            else if (copy[i] == ')')
                depth = std::max(depth - 1, 0);
        }
        at = end - 1;
    }
    if (!hasOr) return;
    const size_t firstQuote = copy.find_first_of("\"'", firstWhere);
    const size_t lastQuote = copy.find_last_of("\"'");
    if (firstQuote == npos || lastQuote <= firstQuote) return;
    copy.insert(lastQuote, ")");
    copy.insert(firstQuote + 1, "(");
}

std::string structuredWithCriteria(std::string_view text, const std::string& items) {
    const size_t where = structuredWordAt(text, {"WHERE("});
    std::string result;
    if (where == npos) {
        size_t lastColumn = npos;
        for (size_t at = 0; (at = structuredWordAt(text, {"COLUMN(", "COMPUTE("}, at)) != npos; ++at) lastColumn = at;
        size_t which = 0;
        const size_t found =
            itemAt(text, lastColumn == npos ? 0 : lastColumn + 1, {"GROUP(", "HAVING(", "ORDER(", "ARG("}, &which);
        if (found != npos && which < 2) {
            return std::string{text.substr(0, found)} + " " + items + ") " + std::string{text.substr(found)};
        }
        size_t point = npos;
        if (found != npos) {
            point = text.rfind(')', found);
        } else {
            int count = 0;
            for (size_t at = text.size(); at-- > 0 && (text[at] == ')' || text[at] == ' ');) {
                if (text[at] == ')') {
                    ++count;
                    point = at;
                }
            }
            if (count > 2) point = closingFromEnd(text, count - 1);
            if (count > 0 && count <= 2) point = closingFromEnd(text, 1);
        }
        if (point == npos) return std::string{text} + " " + items + ")";
        return std::string{text.substr(0, point)} + " " + items + " " + std::string{text.substr(point)};
    }

    size_t which = 0;
    const size_t stop = itemAt(text, where, {"GROUP(", "HAVING(", "ORDER(", "ARG("}, &which);
    std::string copy{text.substr(0, std::min(stop, text.size()))};
    const size_t close = closingFromEnd(copy, stop != npos && which < 2 ? 1 : 2);
    if (close == npos || close < where) return std::string{text} + " " + items + ")";
    copy.erase(close);
    encloseStoredConditions(copy, where);
    result = copy + " LOGIC = \" and \") " + items + ")";
    if (stop != npos) result += " " + std::string{text.substr(stop)};
    return result;
}

std::string structuredWithOrder(std::string_view text, const std::string& items) {
    const size_t order = structuredWordAt(text, {"ORDER("});
    if (order == npos) {
        const size_t argument = structuredWordAt(text, {"ARG("});
        if (argument == npos) return std::string{text} + " " + items;
        return std::string{text.substr(0, argument)} + items + std::string{text.substr(argument)};
    }
    // The stored ORDER items give way to the new ones; whatever else follows them, such as the arguments, stays.
    std::string result = std::string{text.substr(0, order)} + items;
    for (size_t at = order; at < text.size();) {
        const size_t start = text.find_first_not_of(" \t\r\n", at);
        if (start == npos) break;
        const size_t end = groupEnd(text, start);
        if (end == npos) {
            result += text.substr(start);
            break;
        }
        if (!support::startsWithNoCase(text.substr(start), "ORDER("))
            result += std::string{text.substr(start, end - start)} + " ";
        at = end;
    }
    return result;
}

}  // namespace

std::string ztSelectAddCriteria(ZtInstance& instance, std::string_view select) {
    const Text criteria = ztQueryWhereItems(instance);
    if (!criteria) return std::string{select};
    return isStructured(select) ? structuredWithCriteria(select, *criteria) : sqlWithCriteria(select, *criteria);
}

std::string ztSelectAddOrder(ZtInstance& instance, std::string_view select) {
    const Text order = ztQueryOrderItems(instance);
    if (!order) return std::string{select};
    if (isStructured(select)) return structuredWithOrder(select, *order);
    const size_t at = keywordAt(select, "order by");
    if (at == npos) return std::string{select} + " order by " + *order;
    return std::string{select.substr(0, std::min(at + 9, select.size()))} + *order;
}

}  // namespace zentable
