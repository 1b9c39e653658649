// The columns of a crosstab's source, described from its SELECT without retrieving.
#include "zentable/crosstab/source_list.h"

#include <zentable/arguments.h>
#include <zentable/dbi.h>
#include <zentable/dbi_sql.h>

#include <algorithm>
#include <cstring>

#include "support/text/ascii.h"
#include "zentable/crosstab/work.h"
#include "zentable/model/instance.h"
#include "zentable/properties/writer/table_texts.h"
#include "zentable/rows/db/result_columns.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/db/select_statement.h"

namespace zentable {

std::vector<uint8_t> crosstabArgumentList(const ZtTable& table) {
    const size_t count = table.arguments ? table.arguments->size() : 0;
    // Room for at least one item, even without arguments. The bytes start as zeros, so copying one
    // character less than the name field holds leaves every name terminated, and a longer name is
    // cut.
    std::vector<uint8_t> bytes(offsetof(DbiSelectArgs, items) + sizeof(DbiSelectArg) * std::max<size_t>(count, 1));
    auto* block = reinterpret_cast<DbiSelectArgs*>(bytes.data());
    block->capacity = block->count = static_cast<uint16_t>(count);
    for (size_t i = 0; i < count; ++i) {
        const ZtArgumentDef& argument = (*table.arguments)[i];
        DbiSelectArg& item = block->items[i];
        std::strncpy(item.name, argument.name.c_str(), sizeof item.name - 1);
        item.type = selectArgumentType(argument);
    }
    return bytes;
}

std::unique_ptr<ZtTable> ztCrosstabSourceList(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    DbiTransaction* transaction = table.retrieve->hostTransaction;
    if (!transaction) return nullptr;
    std::string sql = ztTableSelectText(instance, false).value_or("");
    // The prefix is matched in any case, and the length check comes first, so a shorter text, or
    // the empty one that stands for no SELECT, goes on unconverted.
    if (sql.size() >= 8 && support::compareNoCase(std::string_view{sql}.substr(0, 8), "qxselect") == 0) {
        char* converted = DBI_QXToSQL(sql.c_str(), instance.heap, 0, transaction);
        if (!converted) return nullptr;
        sql = converted;
        // The converted text comes from the instance's heap, so it is copied into the string
        // before it is freed there.
        qxstg_free(instance.heap, converted);
    }
    // A line break that ends a comment stays, or the comment would run on over the rest of the statement.
    sql = onOneLine(std::move(sql));

    const std::vector<uint8_t> arguments = crosstabArgumentList(table);
    int16_t unused = -1;
    char* neutral = ztDefaultArgs(instance.heap, sql.c_str(), transaction,
                                  reinterpret_cast<const DbiSelectArgs*>(arguments.data()), &unused);
    if (!neutral) return nullptr;
    std::string text = neutral;
    ztDefaultArgsFree(instance.heap, neutral);

    // A text that begins with a digit is prepared as a procedure too, like one that begins with
    // "execute"; everything else goes to the plain prepare.
    const bool procedure = DBI_DoCompareFirst(text.c_str(), "execute") || (!text.empty() && support::isDigit(text[0]));
    if (!procedure) {
        DBI_Prepare(transaction, text.c_str(), 0);
    } else {
        ztPrepareProcedure(*transaction, text);
    }
    if (transaction->resultCode != DbiResultSuccess) return nullptr;
    const bool described = ztDbDescribe(*transaction, table, {});
    // The table is made from the transaction's result set, so this has to come before the cancel.
    // The cancel follows even when describing failed, so that a prepared statement is not left
    // open on the report's own transaction.
    std::unique_ptr<ZtTable> source = described ? ztTableFromResultSet(instance, *transaction) : nullptr;
    DBI_Cancel(transaction);
    return source;
}

}  // namespace zentable
