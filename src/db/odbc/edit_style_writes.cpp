/*
 * Turns changes to edit styles into SQL on the qxcatedt catalog table. An update request only
 * writes statements: it pairs the caller's new rows with the stored rows of the same name, and
 * adds an update, insert or delete text for each to the transaction. A delete request instead runs
 * its statement at once, in a transaction of its own where the connection needs one. Both double
 * the quotes in style names and leave the names' case alone, while the fixed words follow the case
 * of the DBMS.
 */
#include "db/dbi/sql_cursor.h"
#include "db/odbc/attributes.h"
#include "db/odbc/errors.h"
#include "db/odbc/execution.h"
#include "db/odbc/statement.h"
#include "db/odbc/syntax_lines.h"

namespace db {
namespace {

// The words of an edit-style statement, in upper case where the DBMS keeps its names so.
class StyleWords {
public:
    // Accepts a null connection, in which case the words stay as they are written. The blank at
    // the end of the table name separates it from the word that follows.
    explicit StyleWords(const OdbcConnection* connection)
        : upper_{connection && connection->identifierCase == SQL_IC_UPPER},
          table_{catalogTableName(connection, "qxcatedt ")} {
        const std::string owner = catalogOwnerText(connection);
        const bool delimited = connection && connection->quoteChar && !owner.empty();
        // A quoted owner must keep its case, so only the part after the last dot is raised. In
        // "Dbo".qxcatedt the dot is at 5 and ownerEnd is 6, which gives "Dbo".QXCATEDT. Without a
        // dot, npos + 1 is 0 and the whole name is raised.
        const size_t ownerEnd = delimited ? table_.rfind('.') + 1 : 0;
        table_ =
            table_.substr(0, ownerEnd) + (upper_ ? upperSqlName(table_.substr(ownerEnd)) : table_.substr(ownerEnd));
    }

    std::string operator()(std::string_view words) const { return upper_ ? upperSqlName(words) : std::string{words}; }
    const std::string& table() const { return table_; }

private:
    bool upper_;
    std::string table_;
};

std::string styleValue(const char* text, std::string_view after) { return quotedOrNull(text, after, "NULL"); }

// The statement names no columns, so the order of the values must match that of the table: name,
// text, type, counter, sequence, flags, second text. A name such as O'Neil is written as O''Neil.
std::string styleInsert(const StyleWords& words, const DbiDictionaryEntry& row) {
    return words("insert into ") + words.table() + "values('" + withQuotesDoubled(orEmpty(row.name)) + "', " +
           styleValue(row.text, "") + ", " + std::to_string(unsignedOf(row.type)) + ", " +
           std::to_string(unsignedOf(row.counter)) + ", " + std::to_string(row.sequence) + ", " +
           std::to_string(row.flags) + ", " + quotedOrNull(row.secondText, "", "NULL ") + " )";
}

// Finds the stored row by its name, old counter and sequence, and raises the counter. With a
// stored counter of 4 the text sets 5 where the counter is 4, so it changes nothing if somebody
// else has raised it in the meantime.
std::string styleUpdate(const StyleWords& words, DbiDictionaryEntry& row, const DbiDictionaryEntry& existing) {
    // Also changes the caller's row, which thus holds the counter that the table will have after
    // the update.
    row.counter = existing.counter + 1;
    return words("update ") + words.table() + words("set qxe_edit = ") + styleValue(row.text, "") +
           words(", qxe_type = ") + std::to_string(unsignedOf(row.type)) + " " + words(", qxe_cntr = ") +
           std::to_string(unsignedOf(row.counter)) + " " + words(", qxe_flag = ") + std::to_string(row.flags) + " " +
           words(", qxe_work = ") + quotedOrNull(row.secondText, " ", "NULL ") + words("where qxe_name = '") +
           withQuotesDoubled(orEmpty(existing.name)) + words("' and  qxe_cntr =  ") +
           std::to_string(unsignedOf(existing.counter)) + " " + words(" and  qxe_seqn =  ") +
           std::to_string(existing.sequence) + " ";
}

// The style's name keeps its case: the other statements store it so.
std::string styleDelete(const StyleWords& words, const DbiDictionaryEntry& existing) {
    return words("Delete from ") + words.table() + words("where qxe_name = '") +
           withQuotesDoubled(orEmpty(existing.name)) + words("' and  qxe_cntr =  ") +
           std::to_string(unsignedOf(existing.counter)) + " " + words(" and  qxe_seqn =  ") +
           std::to_string(existing.sequence) + " ";
}

void addLine(DbiTransaction& transaction, const std::string& text) {
    SyntaxStatement sql;
    sql << text;
    sql.addTo(transaction);
}

}  // namespace

void odbcEditUpdate(DbiTransaction& transaction) {
    const OdbcConnection* connection = connectionOf(transaction);
    if (!connection) setResult(transaction, DbiResultRefused, support::loadString(IDS_ODBC_NOT_CONNECTED));
    const SyntaxRun run{transaction};
    const StyleWords words{connection};
    ShHash* existingRows = transaction.editStyleHash;
    const DbiDictionaryEntry* paired = nullptr;
    // Without a hash of stored rows there is nothing to pair with, so every row becomes an insert.
    bool searched = false, exhausted = !existingRows;
    for (DbiDictionaryEntry* row : ListItems<DbiDictionaryEntry>{transaction.argPointer.list}) {
        if (row->counter == 0) {
            if (!exhausted) {
                // The first lookup starts the search and later ones continue it, each giving the
                // next stored row of that name. Two stored rows and three new ones with counter 0
                // thus make two updates and one insert.
                const char* name = orEmpty(row->name).data();
                paired = static_cast<const DbiDictionaryEntry*>(std::exchange(searched, true)
                                                                    ? shhash_searchNext(existingRows, name)
                                                                    : shhash_search(existingRows, name));
                exhausted = !paired;
            }
            if (exhausted) paired = nullptr;
        }
        addLine(transaction, paired ? styleUpdate(words, *row, *paired) : styleInsert(words, *row));
    }
    // Stored rows can be left over only if the search began and never ran out.
    if (exhausted || !searched || !paired) return;
    const char* name = paired->name;
    // Goes on from where the loop above stopped: with three stored rows and two new ones, the
    // third is deleted here. Another search in the same hash in between would lose the place.
    for (void* row = shhash_searchNext(existingRows, name); row; row = shhash_searchNext(existingRows, name))
        addLine(transaction, styleDelete(words, *static_cast<const DbiDictionaryEntry*>(row)));
}

void odbcEditStyleDelete(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const std::string statement = "delete from " + catalogTableName(&connection, "qxcatedt") + " where qxe_name = '";
    // Only the fixed part is put into the case of the names; the style name is added afterwards so
    // that it stays as stored.
    const std::string sql =
        inNameCase(&connection, statement, false) + withQuotesDoubled(orEmpty(transaction.argText.text)) + "'";
    // With automatic commit the delete is final by itself, and a DBMS without transactions has
    // none to start.
    const bool ownTransaction = connection.transactionCapable && !connection.autoCommits;
    if (ownTransaction) odbcStartTran(connection);
    const SQLHSTMT handle = odbcAllocStmt(connection);
    const SQLRETURN code = odbc.execDirect(handle, sqlText(sql), SQL_NTS);
    if (succeeded(code)) {
        if (ownTransaction) odbcTransact(connection, SQL_COMMIT);
        odbcFreeStmt(connection);
        // Leaves a plain success, even if the driver answered with a warning.
        clearResult(transaction);
        return;
    }
    // The diagnostic must be read while the statement handle exists and before another call
    // replaces it.
    odbcSetError(connection, code, handle);
    // Replaces the driver's own number by the return code; the message stays.
    transaction.resultCode = code;
    // The rollback and the release below write results of their own, so the delete's failure is
    // kept aside. attempt stops a failed rollback from skipping the release of the handle.
    const KeptResult failure{transaction};
    if (ownTransaction) attempt([&] { odbcTransact(connection, SQL_ROLLBACK); });
    odbcFreeStmt(connection);
}

}  // namespace db
