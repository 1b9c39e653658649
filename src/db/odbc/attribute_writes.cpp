#include "db/dbi/sql_cursor.h"
#include "db/odbc/attributes.h"
#include "db/odbc/errors.h"
#include "db/odbc/execution.h"
#include "db/odbc/statement.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

// A statement as display lines, laid out in syntaxList when it is complete.
class Statement {
public:
    Statement& operator<<(std::string_view fragment) {
        lines_.back() += fragment;
        return *this;
    }
    Statement& operator<<(int64_t number) { return *this << std::to_string(number); }

    void endLine() { lines_.emplace_back(); }

    // Each statement has a layout of its own, with room for all its lines however long; the widest line carries on.
    void addTo(DbiTransaction& transaction) const {
        constexpr size_t indentation = 8;
        size_t rows = 1;
        for (const std::string& line : lines_) rows += (line.size() + indentation) / DBI_SYNTAX_LINE_LENGTH + 1;
        DbiSyntaxLayout* layout = DBI_StartSyntax(&transaction, static_cast<int32_t>(rows));
        for (size_t line = 0; line < lines_.size(); ++line) {
            const std::string& text = lines_[line];
            const size_t room = static_cast<size_t>(layout->end - layout->position);
            layout->position = std::copy_n(text.data(), std::min(text.size(), room), layout->position);
            DBI_FinishLine(&transaction, line + 1 == lines_.size(), layout);
        }
        DBI_AddSyntaxLine(&transaction, layout);
        DBI_EndSyntax(&transaction, layout);
        transaction.argNumber2 = transaction.resultValue;
    }

private:
    std::vector<std::string> lines_{1};
};

// Keeps the caller's widest line where it was, and leaves the widest of all as the answer.
class SyntaxRun {
public:
    explicit SyntaxRun(DbiTransaction& transaction) : transaction_{transaction}, widest_{transaction.argNumber2} {
        transaction.resultValue = widest_;
    }
    ~SyntaxRun() {
        const DbiSlot widest = transaction_.argNumber2;
        transaction_.argNumber2 = widest_;
        transaction_.resultValue = widest;
    }
    SyntaxRun(const SyntaxRun&) = delete;
    SyntaxRun& operator=(const SyntaxRun&) = delete;

private:
    DbiTransaction& transaction_;
    DbiSlot widest_;
};

std::string_view faceNameOf(const DbiCatalogFont& font) {
    return {font.faceName, strnlen(font.faceName, sizeof font.faceName)};
}

bool isPresent(const char* text) { return text && *text; }

std::string quotedOrNull(const char* text, std::string_view after, std::string_view null) {
    return isPresent(text) ? sqlString(text) + std::string{after} : std::string{null};
}

uint32_t unsignedOf(int64_t number) { return static_cast<uint32_t>(number); }

// Names are kept in the DBMS's case, and the catalog rows are written in that case too.
void toNameCase(const OdbcConnection* connection, char* name) {
    if (!connection || !name) return;
    const uint16_t nameCase = connection->identifierCase;
    const std::string converted = nameCase == SQL_IC_UPPER                               ? upperSqlName(name)
                                  : nameCase == SQL_IC_LOWER || nameCase == SQL_IC_MIXED ? lowerSqlName(name)
                                                                                         : std::string{name};
    converted.copy(name, std::strlen(name));
}

class CatalogWriter {
public:
    CatalogWriter(DbiTransaction& transaction, OdbcConnection* connection)
        : transaction_{transaction}, connection_{connection} {}

    void writeTable(DbiCatalogTable& table, bool asksCatalog) {
        const bool present = asksCatalog && tableRowExists(table);
        if (present)
            tableUpdate(table);
        else
            tableInsert(table);
        if (transaction_.resultCode != DbiResultSuccess) return;
        for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{table.columns}) {
            if (asksCatalog && columnRowExists(table, *column))
                columnUpdate(table, *column);
            else
                columnInsert(table, *column);
        }
    }

private:
    bool usesOwners() const { return connection_ && connection_->maxOwnerLength != 0; }
    std::string name(std::string_view table) const { return catalogTableName(connection_, table); }

    // Both checks report only what they find; the table's also reports a failure.
    bool rowExists(const std::string& sql, bool reportsFailure) {
        if (!connection_) return false;
        bool present = false;
        const auto check = [&] {
            const SideStatement statement{(odbcFreeStmt(*connection_), *connection_)};
            statement.run(inNameCase(connection_, sql, false));
            const SQLRETURN code = odbc.fetch(statement);
            if (code != SQL_NO_DATA_FOUND) statement.require(code);
            present = succeeded(code);
        };
        if (reportsFailure)
            attempt(check);
        else
            quietly(*connection_, check);
        return present;
    }

    bool tableRowExists(const DbiCatalogTable& table) {
        std::string sql =
            "select qxt_tnam from " + name("qxcattbl ") + " where qxt_tnam = " + sqlString(table.name) + " ";
        if (usesOwners()) sql += "and qxt_ownr = " + sqlString(orEmpty(table.owner)) + " ";
        return rowExists(sql, true);
    }

    bool columnRowExists(const DbiCatalogTable& table, const DbiColumnDesc& column) {
        std::string sql =
            "select qxc_tnam from " + name("qxcatcol") + " where qxc_tnam = '" + withQuotesDoubled(table.name);
        if (usesOwners()) sql += "' and  qxc_ownr = '" + withQuotesDoubled(orEmpty(table.owner));
        sql += "' and  qxc_cnam = " + sqlString(orEmpty(column.name)) + " ";
        return rowExists(sql, false);
    }

    static void fontAssignments(Statement& sql, std::string_view prefix, const DbiCatalogFont& font) {
        const auto yesOrNo = [](uint16_t flag) { return flag ? "Y', " : "N', "; };
        const std::string p{prefix};
        sql << p << "fhgt = " << font.height << ", ", sql.endLine();
        sql << p << "fwgt = " << font.weight << " ,", sql.endLine();
        sql << p << "fitl = '" << yesOrNo(font.italic), sql.endLine();
        sql << p << "funl = '" << yesOrNo(font.underline), sql.endLine();
        sql << p << "fchr = " << font.charSet << ", ", sql.endLine();
        sql << p << "fptc = " << font.pitchAndFamily << ", ", sql.endLine();
        sql << p << "ffce = " << sqlString(faceNameOf(font)) << ", ", sql.endLine();
    }

    static void fontValues(Statement& sql, const DbiCatalogFont& font, std::string_view weightEnd) {
        const auto yesOrNo = [](uint16_t flag) { return flag ? " 'Y', " : " 'N', "; };
        sql << " " << font.height << ", ", sql.endLine();
        sql << " " << font.weight << weightEnd, sql.endLine();
        sql << yesOrNo(font.italic), sql.endLine();
        sql << yesOrNo(font.underline), sql.endLine();
        sql << " " << font.charSet << ", ", sql.endLine();
        sql << " " << font.pitchAndFamily << ", ", sql.endLine();
        sql << " " << sqlString(faceNameOf(font)) << ", ", sql.endLine();
    }

    void convertNames(DbiCatalogTable& table) const {
        toNameCase(connection_, table.name);
        toNameCase(connection_, table.owner);
    }

    void tableUpdate(DbiCatalogTable& table) {
        Statement sql;
        sql << "update  " << name("qxcattbl set "), sql.endLine();
        if (table.dataFont.weight || table.headingFont.weight) {
            fontAssignments(sql, "qxd_", table.dataFont);
            fontAssignments(sql, "qxh_", table.headingFont);
            fontAssignments(sql, "qxl_", table.labelFont);
        }
        sql << "qxt_cmnt = " << quotedOrNull(table.comment, " ", "NULL "), sql.endLine();
        convertNames(table);
        sql << " where qxt_tnam = " << sqlString(table.name) << " ";
        if (usesOwners()) sql << " and qxt_ownr = " << sqlString(orEmpty(table.owner)) << " ";
        sql.addTo(transaction_);
    }

    void tableInsert(DbiCatalogTable& table) {
        constexpr const char* fontColumns[] = {" %sfhgt,    ", " %sfwgt,    ", " %sfitl,    ", " %sfunl, ",
                                               " %sfchr,   ",  " %sfptc, ",    " %sffce,  "};
        Statement sql;
        sql << "insert into " << name("qxcattbl "), sql.endLine();
        sql << "(qxt_tnam, "
            << " qxt_ownr, ",
            sql.endLine();
        for (const std::string_view prefix : {"qxd_", "qxh_", "qxl_"}) {
            for (const std::string_view column : fontColumns) {
                const size_t at = column.find("%s");
                sql << column.substr(0, at) << prefix << column.substr(at + 2), sql.endLine();
            }
        }
        sql << " qxt_cmnt)  ", sql.endLine();
        sql << "values ", sql.endLine();
        convertNames(table);
        sql << "(" << sqlString(table.name) << ", "
            << " " << sqlString(orEmpty(table.owner)) << ", ",
            sql.endLine();
        fontValues(sql, table.dataFont, ", ");
        fontValues(sql, table.headingFont, ", ");
        fontValues(sql, table.labelFont, " ,");
        sql << " '" << (isPresent(table.comment) ? withQuotesDoubled(table.comment) : "") << "')";
        sql.addTo(transaction_);
    }

    void columnNames(DbiCatalogTable& table, DbiColumnDesc& column) const {
        convertNames(table);
        toNameCase(connection_, column.name);
    }

    void columnUpdate(DbiCatalogTable& table, DbiColumnDesc& column) {
        Statement sql;
        sql << "update " << name("qxcatcol set "), sql.endLine();
        sql << " qxc_labl = " << quotedOrNull(column.label, ", ", "NULL, "), sql.endLine();
        sql << "qxc_lpos = " << unsignedOf(column.labelPosition) << " ,", sql.endLine();
        sql << "qxc_hdr = " << quotedOrNull(column.heading, ", ", "NULL, "), sql.endLine();
        sql << "qxc_hpos = " << unsignedOf(column.headingPosition) << " ,"
            << "qxc_jtfy = " << unsignedOf(column.justification) << " ,",
            sql.endLine();
        sql << "qxc_mask = " << quotedOrNull(column.format, ", ", "NULL, "), sql.endLine();
        sql << "qxc_case = " << unsignedOf(column.textCase) << " ,"
            << "qxc_hght = " << unsignedOf(column.height) << " ,"
            << "qxc_wdth = " << unsignedOf(column.width) << " ,",
            sql.endLine();
        sql << "qxc_ptrn = " << quotedOrNull(column.validation, ", ", "NULL, "), sql.endLine();
        sql << (column.isBitmap ? "qxc_bmap = 'Y'" : "qxc_bmap = 'N'") << ", ", sql.endLine();
        sql << "qxc_init = " << quotedOrNull(column.initialValue, ", ", "NULL, "), sql.endLine();
        sql << "qxc_cmnt = " << quotedOrNull(column.comment, ", ", "NULL, "), sql.endLine();
        sql << "qxc_edit = " << quotedOrNull(column.editStyle, " ", "NULL "), sql.endLine();
        columnNames(table, column);
        if (usesOwners())
            sql << "where qxc_ownr = " << sqlString(orEmpty(table.owner)), sql.endLine(), sql << " and";
        else
            sql << "where", sql.endLine();
        sql << " qxc_tnam = " << sqlString(table.name), sql.endLine();
        sql << " and qxc_cnam = " << sqlString(orEmpty(column.name));
        sql.addTo(transaction_);
    }

    void columnInsert(DbiCatalogTable& table, DbiColumnDesc& column) {
        Statement sql;
        const auto optional = [&](const char* value, std::string_view line) {
            if (isPresent(value)) sql << line, sql.endLine();
        };
        sql << "insert into " << name("qxcatcol "), sql.endLine();
        for (const std::string_view line : {"(qxc_tnam,    ", " qxc_ownr,  ", " qxc_cnam,  "})
            sql << line, sql.endLine();
        optional(column.label, " qxc_labl,        ");
        sql << " qxc_lpos,  ", sql.endLine();
        optional(column.heading, " qxc_hdr,      ");
        sql << " qxc_hpos, ", sql.endLine();
        sql << " qxc_jtfy,      ", sql.endLine();
        optional(column.format, " qxc_mask,         ");
        for (const std::string_view line : {" qxc_case,         ", " qxc_hght,       ", " qxc_wdth,        "})
            sql << line, sql.endLine();
        optional(column.validation, " qxc_ptrn,      ");
        sql << " qxc_bmap";
        const char* const values[] = {column.initialValue, column.comment, column.editStyle};
        const char* const names[] = {" qxc_init", " qxc_cmnt ", " qxc_edit "};
        for (size_t at = 0; at < std::size(values); ++at)
            if (isPresent(values[at])) sql << ", ", sql.endLine(), sql << names[at];
        sql << ") ", sql.endLine();
        sql << " values            ", sql.endLine();
        columnNames(table, column);
        sql << " (" << sqlString(table.name) << ", " << sqlString(orEmpty(table.owner)) << ", "
            << sqlString(orEmpty(column.name)) << ", ",
            sql.endLine();
        const auto optionalValue = [&](const char* value) {
            if (isPresent(value)) sql << " " << sqlString(value) << ", ", sql.endLine();
        };
        optionalValue(column.label);
        sql << unsignedOf(column.labelPosition) << " ,", sql.endLine();
        optionalValue(column.heading);
        sql << unsignedOf(column.headingPosition) << ", ", sql.endLine();
        sql << unsignedOf(column.justification) << " ,", sql.endLine();
        optionalValue(column.format);
        sql << unsignedOf(column.textCase) << " ,", sql.endLine();
        sql << unsignedOf(column.height) << " ,", sql.endLine();
        sql << unsignedOf(column.width) << " ,", sql.endLine();
        optionalValue(column.validation);
        sql << (column.isBitmap ? "'Y'" : "'N'");
        for (const char* value : {column.initialValue, column.comment, column.editStyle})
            if (isPresent(value)) sql << ", ", sql.endLine(), sql << " " << sqlString(value) << " ";
        sql << ") ";
        sql.addTo(transaction_);
    }

    DbiTransaction& transaction_;
    OdbcConnection* connection_;
};

// The words of an edit-style statement, in upper case where the DBMS keeps its names so.
class StyleWords {
public:
    explicit StyleWords(const OdbcConnection* connection)
        : upper_{connection && connection->identifierCase == SQL_IC_UPPER},
          table_{catalogTableName(connection, "qxcatedt ")} {
        const std::string owner = catalogOwnerText(connection);
        const bool delimited = connection && connection->quoteChar && !owner.empty();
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

std::string styleInsert(const StyleWords& words, const DbiDictionaryEntry& row) {
    return words("insert into ") + words.table() + "values('" + withQuotesDoubled(orEmpty(row.name)) + "', " +
           styleValue(row.text, "") + ", " + std::to_string(unsignedOf(row.type)) + ", " +
           std::to_string(unsignedOf(row.counter)) + ", " + std::to_string(row.sequence) + ", " +
           std::to_string(row.flags) + ", " + quotedOrNull(row.secondText, "", "NULL ") + " )";
}

std::string styleUpdate(const StyleWords& words, DbiDictionaryEntry& row, const DbiDictionaryEntry& existing) {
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
    Statement sql;
    sql << text;
    sql.addTo(transaction);
}

}  // namespace

void odbcCatalogTableSyntax(DbiTransaction& transaction) {
    constexpr intptr_t everyRowNew = 42;
    OdbcConnection* connection = connectionOf(transaction);
    if (!connection) setResult(transaction, DbiResultRefused, support::loadString(IDS_ODBC_NOT_CONNECTED));
    auto* table = static_cast<DbiCatalogTable*>(shlist_get_first(transaction.argPointer.list));
    const SyntaxRun run{transaction};
    if (!table) return;
    const bool asksCatalog =
        connection && transaction.connectionValue.pointer && transaction.argNumber3.number != everyRowNew;
    CatalogWriter{transaction, connection}.writeTable(*table, asksCatalog);
}

void odbcEditUpdate(DbiTransaction& transaction) {
    const OdbcConnection* connection = connectionOf(transaction);
    if (!connection) setResult(transaction, DbiResultRefused, support::loadString(IDS_ODBC_NOT_CONNECTED));
    const SyntaxRun run{transaction};
    const StyleWords words{connection};
    ShHash* existingRows = transaction.editStyleHash;
    const DbiDictionaryEntry* paired = nullptr;
    bool searched = false, exhausted = !existingRows;
    for (DbiDictionaryEntry* row : ListItems<DbiDictionaryEntry>{transaction.argPointer.list}) {
        if (row->counter == 0) {
            if (!exhausted) {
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
    if (exhausted || !searched || !paired) return;
    const char* name = paired->name;
    for (void* row = shhash_searchNext(existingRows, name); row; row = shhash_searchNext(existingRows, name))
        addLine(transaction, styleDelete(words, *static_cast<const DbiDictionaryEntry*>(row)));
}

void odbcEditStyleDelete(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    const std::string statement = "delete from " + catalogTableName(&connection, "qxcatedt") + " where qxe_name = '";
    const std::string sql =
        inNameCase(&connection, statement, false) + withQuotesDoubled(orEmpty(transaction.argText.text)) + "'";
    const bool ownTransaction = connection.transactionCapable && !connection.autoCommits;
    if (ownTransaction) odbcStartTran(connection);
    const SQLHSTMT handle = odbcAllocStmt(connection);
    const SQLRETURN code = odbc.execDirect(handle, sqlText(sql), SQL_NTS);
    if (succeeded(code)) {
        if (ownTransaction) odbcTransact(connection, SQL_COMMIT);
        odbcFreeStmt(connection);
        clearResult(transaction);
        return;
    }
    odbcSetError(connection, code, handle);
    transaction.resultCode = code;
    const KeptResult failure{transaction};
    if (ownTransaction) attempt([&] { odbcTransact(connection, SQL_ROLLBACK); });
    odbcFreeStmt(connection);
}

}  // namespace db
