/*
 * Writes the table section of the generated source: columns, retrieve or procedure text, update
 * settings and arguments. writeTableFromSql has the database describe the statement, takes the
 * columns from that description and works out from the FROM clause and the unique key whether rows
 * can be updated; writeTableFromDesc writes from a ready description without asking the database.
 * Names pass through writeName, which keeps them unique in context.names, and tableNames holds
 * them by column position for the sort clause. The database calls share one transaction, so
 * arguments and result codes are cleared between steps. False means a message has been reported.
 */
#include "zentable/properties/generate/table_statement.h"

#include <zentable/arguments.h>
#include <zentable/dbi.h>

#include <algorithm>

#include "resources/generate_ids.h"
#include "resources/retrieve_ids.h"
#include "support/storage/pool_resource.h"
#include "support/text/ascii.h"
#include "zentable/definition/generated_names.h"
#include "zentable/model/messages.h"
#include "zentable/properties/generate/column_clauses.h"
#include "zentable/properties/generate/pieces.h"
#include "zentable/rows/db/select_statement.h"

namespace zentable::generate {
namespace {

// The error messages in both table writers carry this limit as the text "1000", so the two must
// change together.
constexpr size_t mostColumns = 1000;
// The type that typeWord writes as timestamp; keyColumns does not accept it in a key.
constexpr int32_t timestampType = 18;

// Keeps what follows the last dot: "dbo.emp.id" gives "id". Without a dot, rfind returns npos, and
// adding 1 wraps to 0, so the whole name is kept. The result points into the caller's text.
std::string_view ownName(const char* name) {
    const std::string_view full = support::orEmpty(name);
    return full.substr(full.rfind('.') + 1);
}

// No value means the type cannot be generated, which makes writeColumns give up the whole
// statement.
std::optional<std::string> typeWord(const DbiColumnDesc& column) {
    char word[40];
    switch (column.dataType) {
    case 1:
    case 2:
    // The described length is one more than the length written out: 21 gives char(20).
    case 14: std::snprintf(word, sizeof word, "char(%d)", column.length - 1); return word;
    case 4:
    case 17: std::snprintf(word, sizeof word, "decimal(%d)", column.scale); return word;
    case 21: return "real";
    case 5:
    case 6:
    case 11:
    case 22: return "long";
    case 19:
    case 20: return "ulong";
    case 3:
    case 16: return "number";
    case 7: return "date";
    case 8: return "time";
    case 9: return "datetime";
    case 18: return "timestamp";
    default: return std::nullopt;
    }
}

// Entries use their own type codes, not those of typeWord: 2 is a number here but char there. An
// unknown code becomes char instead of an error.
std::string entryTypeWord(const ZtGenDescColumn& entry) {
    char word[40];
    switch (entry.type) {
    case 2: return "number";
    case 3: return "datetime";
    case 4: return "date";
    case 5: return "time";
    case 10: std::snprintf(word, sizeof word, "decimal(%d)", entry.scale); return word;
    case 11: return "real";
    case 12: return "long";
    case 13: return "ulong";
    case 7:
    case 8: return "blob";
    default:
        // The length is unsigned 32-bit while the format is signed, so it is capped at 2147483647
        // to keep it from printing as negative.
        std::snprintf(word, sizeof word, "char(%ld)",
                      static_cast<long>(std::min(uint32_t{entry.length}, uint32_t{INT32_MAX})));
        return word;
    }
}

void fail(GenContext& context, const std::string& message) { context.report(message); }

struct Described {
    std::string converted;  // the SQL that was described
    bool procedure = false;
};

// A leading digit also marks a procedure call. The cast to unsigned char keeps characters above
// 127 from reaching isDigit as negative values.
bool startsProcedure(const char* text) {
    return DBI_DoCompareFirst(text, "execute") || support::isDigit(static_cast<unsigned char>(*text));
}

// Prepares and describes the statement, unless the caller has already done that.
std::optional<Described> describe(GenContext& context) {
    DbiTransaction& transaction = *context.transaction;
    Described described;
    // No SQL is a success with an empty description, unlike the missing value returned after an
    // error. writeTableFromSql then writes an empty retrieve.
    if (!context.sql) return described;
    if (transaction.describeFlags & DbiDescribeCatalogNames) {
        described.converted = context.sql;
        described.procedure = startsProcedure(context.sql);
        return described;
    }
    if (support::startsWithNoCase(context.sql, "QXSELECT")) {
        const support::HeapPtr<char> sql{DBI_QXToSQL(context.sql, context.heap, context.pool, &transaction),
                                         {context.heap}};
        described.converted = support::orEmpty(sql.get());
    } else {
        described.converted = context.sql;
    }
    // Each line-break character becomes one blank, so words on separate lines stay apart.
    std::ranges::replace_if(
        described.converted, [](char c) { return c == '\r' || c == '\n'; }, ' ');

    // Three texts are kept apart: plain goes to the database, converted is later parsed by
    // fromTable, and context.sql is what ends up in the generated source.
    const support::HeapPtr<char> plain{
        ztDefaultArgs(context.heap, described.converted.c_str(), &transaction, context.arguments, nullptr),
        {context.heap}};
    if (!plain) {
        fail(context, ztMessage(IDS_BAD_SELECT_ARGUMENTS));
        return std::nullopt;
    }
    described.procedure = startsProcedure(plain.get());
    if (described.procedure) {
        ztPrepareProcedure(transaction, plain.get());
    } else {
        DBI_Prepare(&transaction, plain.get(), 0);
    }
    // Describing is tried only after a successful prepare, so the single check below covers both
    // calls and the message belongs to the one that failed.
    if (transaction.resultCode == 0) DBI_Describe(&transaction, 0);
    if (transaction.resultCode != 0) {
        fail(context, ztMessage(IDS_GENERATE_SELECT_ERROR, transaction.message, plain.get()));
        return std::nullopt;
    }
    // The extra details are optional. Their failure is wiped from the transaction so that later
    // code does not take it for an error of the statement itself.
    if (!described.procedure && !DBI_DescribeExtra(&transaction, plain.get())) {
        transaction.resultCode = 0;
        transaction.message[0] = '\0';
    }
    return described;
}

struct UpdateTable {
    std::string name, owner;
};

// The one table of the FROM clause, when there is exactly one.
std::optional<UpdateTable> fromTable(GenContext& context, const std::string& sql) {
    DbiTransaction& transaction = *context.transaction;
    // The transaction borrows the caller's text for this one call; the argument is cleared right
    // after it so no pointer to the text stays behind.
    transaction.argText.text = sql.c_str();
    DBI_ParseFrom(&transaction);
    transaction.argText = {};
    ShList* tables = transaction.resultValue.list;
    const uint32_t count = tables ? shlist_get_count(tables) : 0;
    // An empty or unreadable FROM clause counts as one table. candidateName qualifies names from
    // two tables on, so this keeps them short.
    context.tableCount = std::max<int32_t>(1, static_cast<int32_t>(count));
    std::optional<UpdateTable> table;
    if (count == 1) {
        const auto* from = static_cast<const DbiFromTable*>(shlist_get_first(tables));
        // Name and owner are copied because the list they point into is released below.
        table = UpdateTable{std::string{support::orEmpty(from->name)}, std::string{support::orEmpty(from->owner)}};
    }
    transaction.argPointer.list = tables;
    if (tables) DBI_FreePrepList(&transaction);
    // A failed parse is not an error of the generation; it only leaves the result without an
    // update table.
    transaction.resultCode = 0;
    return table;
}

// The key columns, or none when the table cannot be updated by key.
std::optional<std::vector<bool>> keyColumns(GenContext& context, const UpdateTable& table) {
    DbiTransaction& transaction = *context.transaction;
    transaction.argText.text = table.name.c_str();
    transaction.tableOwner = table.owner.empty() ? nullptr : table.owner.c_str();
    DBI_UniqueKey(&transaction);
    transaction.argText = {};
    transaction.tableOwner = nullptr;
    // The result is read only on success. A failed key lookup counts as a table without a key, and
    // the code is reset so that it goes no further.
    char* keys = transaction.resultCode == 0 ? static_cast<char*>(transaction.resultValue.pointer) : nullptr;
    transaction.resultCode = 0;
    if (!keys) return std::nullopt;
    std::vector<std::string> names;
    // The names lie one after another, each with its terminator, and an empty name ends them: id,
    // NUL, line, NUL, NUL gives two names. They are copied before the block is freed.
    for (const char* key = keys; *key; key += strlen(key) + 1) names.emplace_back(key);
    transaction.argPointer.pointer = keys;
    DBI_FreeMem(&transaction);
    if (names.empty()) return std::nullopt;

    // One flag per selected column, in the order of context.columns, so writeColumns can use the
    // same index.
    std::vector<bool> isKey(context.columns.size());
    for (const std::string& key : names) {
        const auto found = std::ranges::find_if(context.columns, [&](const DbiColumnDesc* column) {
            return support::equalsNoCase(ownName(column->name), key);
        });
        // The whole key must be among the selected columns, or a row could not be singled out.
        // With a key of id and line and only id selected, the table is not updatable.
        if (found == context.columns.end() || (*found)->dataType == timestampType) return std::nullopt;
        isKey[static_cast<size_t>(found - context.columns.begin())] = true;
    }
    return isKey;
}

// The owner is left out when it is the connected user: for owner dbo, the user dbo gets "emp" and
// another user "dbo.emp". The comparison is case-sensitive.
std::string updateTableName(const GenContext& context, const UpdateTable& table) {
    if (table.owner.empty() || table.owner == support::orEmpty(context.transaction->userId)) return table.name;
    return table.owner + '.' + table.name;
}

std::string databaseName(const DbiColumnDesc& column, int32_t index) {
    char numbered[32];
    // Computed and nameless columns are named by position: the third column becomes compute_0003
    // or column_0003. Any other column gets its bare name, preceded by the catalog table when that
    // is known.
    if (column.mustDelimit || !column.name || !*column.name) {
        std::snprintf(numbered, sizeof numbered, column.mustDelimit ? "compute_%4.4d" : "column_%4.4d", index);
        return numbered;
    }
    std::string name;
    if (column.table)
        name = std::string{column.table->name, strnlen(column.table->name, sizeof column.table->name)} + '.';
    return name + std::string{ownName(column.name)};
}

// Relies on context.updatable and keyColumns being settled beforehand. One unsupported type stops
// the writing, and the columns written up to then remain in the output.
bool writeColumns(GenContext& context) {
    for (size_t at = 0; at < context.columns.size(); ++at) {
        const DbiColumnDesc& column = *context.columns[at];
        const auto index = static_cast<int32_t>(at + 1);
        const std::optional<std::string> type = typeWord(column);
        if (!type) {
            fail(context, ztMessage(IDS_TYPE_NOT_SUPPORTED, support::orEmpty(column.name)));
            return false;
        }
        context << "\r\n\tcolumn=(type=" << *type;
        if (column.validation) writeValidation(context, column);
        if (context.updatable) {
            // In an updatable table every column is marked for update, but only those of the
            // unique key as key.
            context << " update=yes";
            if (context.keyColumns[at]) context << " key=yes";
        }
        if (column.isIdentity) context << " identity=yes";
        context << (column.dataType == 14 ? " updatewhereclause = no" : " updatewhereclause = yes");
        if (column.initialValue) context << " initial=\"" << escaped(column.initialValue) << "\" ";
        if (column.editStyle) writeValues(context, column.editStyle);
        const std::optional<std::string> name = writeName(context, column, {.index = index, .forced = true});
        // An empty entry is stored when no name was written, so that positions in tableNames keep
        // matching column numbers.
        context.tableNames.push_back(name.value_or(""));
        context << " dbname=\"" << escaped(databaseName(column, index)) << "\")";
    }
    return true;
}

}  // namespace

int alignmentCode(int32_t justification) { return justification == 24 ? 1 : justification == 25 ? 2 : 0; }

// Holds the codes typeWord turns into number, decimal, real, long or ulong. A new numeric code has
// to be added to both.
bool isNumericType(int32_t dataType) {
    switch (dataType) {
    case 3:
    case 4:
    case 5:
    case 6:
    case 11:
    case 16:
    case 17:
    case 19:
    case 20:
    case 21:
    case 22: return true;
    default: return false;
    }
}

// The counterpart for entry codes, which must not be passed to isNumericType: 3 is a datetime here
// but numeric there.
bool isNumericEntry(const ZtGenDescColumn& entry) {
    return entry.type == 2 || entry.type == 10 || entry.type == 11 || entry.type == 12 || entry.type == 13;
}

std::string entryName(const ZtGenDescColumn& entry) {
    return std::string{entry.name, strnlen(entry.name, sizeof entry.name - 1)};
}

// The number comes from the entry's address, so the argument must be an element of
// context.description->columns and not a copy. The third entry without a usable name becomes
// column_0003.
std::string objectName(const GenContext& context, const ZtGenDescColumn& entry) {
    std::string name = entryName(entry);
    if (isOneIdentifier(name.c_str())) return name;
    char numbered[32];
    std::snprintf(numbered, sizeof numbered, "column_%4.4d",
                  static_cast<int>(&entry - context.description->columns + 1));
    return numbered;
}

// A table named in the SELECT takes precedence over the one from the catalog. The view points into
// the column and is valid only as long as the column is.
std::string_view tableOf(const DbiColumnDesc& column) {
    if (column.tableName[0]) return {column.tableName, strnlen(column.tableName, sizeof column.tableName)};
    if (column.table) return {column.table->name, strnlen(column.table->name, sizeof column.table->name)};
    return {};
}

std::string candidateName(const GenContext& context, const DbiColumnDesc& column, const NameRequest& request) {
    // Asking for qualified names raises a count of 1 to 2, which is enough to switch qualification
    // on below even for a single table; a crosstab stays unqualified regardless.
    const int32_t tables = context.qualifyNames && context.tableCount < 3 ? 2 : context.tableCount;
    const NameOptions options{.columnNumber = request.index,
                              .qualified = tables > 1 && context.style != GenStyle::Crosstab,
                              .asLabel = request.text,
                              .copy = context.rowsRepeat() ? request.row : -1};
    if (!options.qualified || column.tableName[0] || !column.table) {
        // Qualification is dropped when no table is known for the column.
        return generatedName(column, {options.columnNumber, options.qualified && !tableOf(column).empty(),
                                      options.asLabel, options.copy});
    }
    // The catalog knew the column's table without the SELECT naming it.
    DbiColumnDesc named = column;
    // The table name is filled in on a copy, so the described column keeps its empty tableName for
    // later callers.
    support::copyText(named.tableName, tableOf(column));
    return generatedName(named, options);
}

std::optional<std::string> writeName(GenContext& context, const DbiColumnDesc& column, const NameRequest& request) {
    std::string name = candidateName(context, column, request);
    if (name.empty()) return std::nullopt;
    if (context.names.contains(name)) {
        // A caller that does not force a name gets none on a clash, and nothing is written.
        if (!request.forced) return std::nullopt;
        if (context.style == GenStyle::Crosstab) {
            // A crosstab column whose name is taken stays nameless, though the counter still moves
            // on.
            ++context.nameSuffix;
            return std::nullopt;
        }
        std::string numbered;
        // The counter is shared by all names: if it stands at 1, a second id becomes id_1 and a
        // later clash on name starts at name_2. The loop is needed because a numbered name may
        // itself be taken.
        do {
            numbered = name + '_' + std::to_string(context.nameSuffix++);
        } while (context.names.contains(numbered));
        name = std::move(numbered);
    }
    context.names.insert(name);
    context << " name=" << name << " ";
    return name;
}

// Column numbers start at 1. Any other number yields a static empty string, so the returned
// reference stays valid.
const std::string& tableColumnName(const GenContext& context, int32_t index) {
    static const std::string none;
    return index >= 1 && static_cast<size_t>(index) <= context.tableNames.size() ? context.tableNames[index - 1] : none;
}

bool writeTableFromSql(GenContext& context) {
    // Reset here because a procedure never reaches fromTable, which would otherwise set the count.
    context.tableCount = 1;
    const std::optional<Described> described = describe(context);
    if (!described) return false;
    context.columns.clear();
    // The pointers refer to the transaction's describe list and do not own the columns, so that
    // list must outlive their use.
    for (void* item = shlist_get_first(context.transaction->describeList); item;
         item = shlist_get_next(context.transaction->describeList))
        context.columns.push_back(static_cast<DbiColumnDesc*>(item));
    if (context.columns.size() > mostColumns) {
        fail(context, ztMessage(IDS_TOO_MANY_COLUMNS, "1000"));
        return false;
    }
    context.columnCount = static_cast<int32_t>(context.columns.size());
    for (DbiColumnDesc* column : context.columns) {
        const bool numeric = isNumericType(column->dataType);
        // Values outside 23 to 25 are replaced in the described column itself: 24 for numbers, 23
        // for the rest.
        if (column->justification < 23 || column->justification > 25) column->justification = numeric ? 24 : 23;
    }
    // Group numbers can be checked only now that the column count is known: with 3 columns, {0, 2,
    // 5} shrinks to {2}. If none is left the style falls back to tabular, so the sort clause below
    // never comes out empty.
    std::erase_if(context.groups.columns, [&](int32_t number) { return number < 1 || number > context.columnCount; });
    if (context.style == GenStyle::Group && context.groups.columns.empty()) context.style = GenStyle::Tabular;

    context << "\r\ntable(";
    context.updatable = !context.reportOnly && context.sql;
    std::optional<UpdateTable> table;
    // Called even when no update is wanted, because it also sets tableCount, which decides in
    // writeColumns whether names are qualified.
    if (!described->procedure) table = fromTable(context, described->converted);
    if (!table) context.updatable = false;
    context.keyColumns.assign(context.columns.size(), false);
    if (context.updatable) {
        const bool computed =
            std::ranges::any_of(context.columns, [](const DbiColumnDesc* c) { return c->mustDelimit; });
        // A computed column rules out updating without asking for the key. The table can be
        // dereferenced here because updatable was cleared above when there is none.
        const std::optional<std::vector<bool>> keys = computed ? std::nullopt : keyColumns(context, *table);
        if (keys) {
            context.keyColumns = *keys;
        } else {
            context.updatable = false;
        }
    }
    if (!writeColumns(context)) return false;

    if (!context.sql) {
        context << "\r\n\tretrieve=\"\"";
    } else {
        // Writes the caller's own statement, not the converted text, so its arguments and line
        // breaks are preserved.
        context << (described->procedure ? "\r\n\tprocedure=\"" : "\r\n\tretrieve=\"") << escaped(context.sql) << "\"";
    }
    if (context.updatable)
        context << "\r\n\tupdate=\"" << escaped(updateTableName(context, *table)) << "\" updatewhere=1";
    writeArguments(context);
    if (context.style == GenStyle::Group) {
        context << " sort=\"";
        // Needs the names writeColumns has just stored. For groups {2, 1} over columns id and dept
        // this writes "dept a id a ".
        for (const int32_t number : context.groups.columns) context << tableColumnName(context, number) << " a ";
        context << "\"";
    }
    context << ")";
    return true;
}

bool writeTableFromDesc(GenContext& context) {
    if (context.entryCount() > mostColumns) {
        fail(context, ztMessage(IDS_TOO_MANY_COLUMNS, "1000"));
        return false;
    }
    context.columnCount = static_cast<int32_t>(context.entryCount());
    context << "\r\ntable(";
    for (size_t index = 0; index < context.entryCount(); ++index) {
        const ZtGenDescColumn& entry = context.entry(index);
        // Expressions are not table columns, but they still count in the numbering of objectName,
        // so a gap in the numbers is normal.
        if (entry.expression) continue;
        context << "\r\n\tcolumn=(type=" << entryTypeWord(entry) << " name=" << objectName(context, entry)
                << " dbname=\"" << escaped(entryName(entry)) << "\")";
    }
    if (context.sql) {
        const std::string_view text = support::trimLeft(context.sql, " ");
        // There is no described statement to ask here, so the first word decides: anything but
        // QXSELECT or SELECT after leading blanks is written as a procedure.
        const bool select = support::startsWithNoCase(text, "QXSELECT") || support::startsWithNoCase(text, "SELECT");
        context << (select ? "\r\n\tretrieve=\"" : "\r\n\tprocedure=\"") << escaped(context.sql) << "\"";
    } else if (context.style == GenStyle::Nested) {
        context << "\r\n\tunbound=\"yes\"";
    }
    writeArguments(context);
    context << ")";
    const GenCrosstab& crosstab = context.crosstab;
    if (crosstab.crosstabOnly) {
        context << "\r\ncrosstab(crosstabonly = yes band = foreground columns = \"" << escaped(crosstab.columns)
                << "\" rows = \"" << escaped(crosstab.rows) << "\" values = \"" << escaped(crosstab.values)
                << "\" sourcenames = \"" << escaped(crosstab.sourceNames) << "\")";
    }
    return true;
}

}  // namespace zentable::generate
