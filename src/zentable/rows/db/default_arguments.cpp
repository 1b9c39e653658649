// Neutral values for the arguments of a SELECT that is only to be described.
#include <zentable/arguments.h>

#include <span>

#include "support/locale/date_time.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/rows/db/sql_literals.h"

using namespace zentable;

namespace {

// Stored before the first check, so the caller finds it after a null heap, a null statement or an
// unknown argument.
constexpr int16_t stillWorking = -2;
constexpr int16_t allUsed = -1;

std::string neutralLiteral(DbiTransaction* connection, int type) {
    // Dates and times are written in the connection's own form, so without a connection the
    // literal is empty.
    const auto date = [&](const ShDateTime& value) { return connection ? dateLiteral(*connection, value) : ""; };
    switch (type) {
    case DbiArgNumber:
    // A list becomes a single value: IN (:ids) turns into IN (0).
    case DbiArgNumberList: return "0";
    case DbiArgString:
    case DbiArgStringList: return "'0'";
    case DbiArgDateTime:
    case DbiArgDateTimeList: return date(support::makeDateTime(1990, 7, 14, 0, 0, 0));
    case DbiArgDate:
    case DbiArgDateList: return date(support::makeDate(1990, 7, 14));
    case DbiArgTime:
    case DbiArgTimeList: return date(support::makeTime(0, 0, 0));
    default: return "";
    }
}

std::span<const DbiSelectArg> argumentsOf(const DbiSelectArgs* list) {
    // A count of 40000 becomes -25536 here and gives no arguments, as a null list does.
    const int count = list ? static_cast<int16_t>(list->count) : 0;
    return count > 0 ? std::span{list->items, static_cast<size_t>(count)} : std::span<const DbiSelectArg>{};
}

}  // namespace

// Copies the statement and puts a neutral literal in place of each :name outside quotes. With a
// numeric argument id, "id = :id AND t = ':id'" becomes "id = 0 AND t = ':id'".
char* ZTAPI ztDefaultArgs(QxstgHeap* heap, const char* sql, DbiTransaction* transaction, const DbiSelectArgs* list,
                          int16_t* firstUnused) try {
    if (firstUnused) *firstUnused = stillWorking;
    if (!heap || !sql) return nullptr;
    const std::span arguments = argumentsOf(list);
    std::vector<bool> used(arguments.size());
    std::string result;
    bool quoted = false;  // a doubled quote leaves the literal and enters it again
    while (*sql) {
        if (quoted || sql[0] != ':' || !support::isAlpha(sql[1])) {
            if (*sql == '\'') quoted = !quoted;
            result += *sql++;
            continue;
        }
        const char* start = ++sql;
        while (support::isAlnum(*sql) || *sql == '_' || *sql == '$') ++sql;
        // A name may fill its array without a closing zero. Among duplicates the first one
        // matches, so a later one stays unused.
        const auto found = std::ranges::find_if(arguments, [&](const DbiSelectArg& argument) {
            return support::equalsNoCase({argument.name, strnlen(argument.name, sizeof argument.name)}, {start, sql});
        });
        if (found == arguments.end()) return nullptr;
        used[found - arguments.begin()] = true;
        result += neutralLiteral(transaction, found->type);
    }

    // The index counts from 0: of a, b and c, with b missing from the statement, the answer is 1.
    const auto unused = std::find(used.begin(), used.end(), false);
    if (firstUnused) *firstUnused = unused == used.end() ? allUsed : static_cast<int16_t>(unused - used.begin());
    // The text lies on the caller's heap and is given back through ztDefaultArgsFree with that
    // same heap.
    return support::allocateText(heap, 0, result);
} catch (const std::exception&) {
    return nullptr;
}

void ZTAPI ztDefaultArgsFree(QxstgHeap* heap, char* sql) {
    if (sql) qxstg_free(heap, sql);
}
