/*
 * Lays out the insert or update statements that record one table and its columns in the
 * extended-attribute catalog, and adds them to the transaction instead of running them. The entry
 * point takes the first table of the argument list and decides whether the catalog may be queried.
 * If so, a select for each row chooses between update and insert; if not, each row becomes an
 * insert. The table's statement comes before those of its columns, and a result code other than
 * success ends the work between the two. Names are converted in place, in the caller's records,
 * just before they are written as literals.
 */
#include "db/dbi/sql_cursor.h"
#include "db/odbc/attributes.h"
#include "db/odbc/syntax_lines.h"
#include "db/odbc/errors.h"
#include "db/odbc/execution.h"
#include "db/odbc/statement.h"

#include <zentable/dbi_catalog.h>

namespace db {
namespace {

std::string_view faceNameOf(const DbiCatalogFont& font) {
    // A face name that fills the whole array has no terminator, so the search for one stops at the
    // array's size. The view points into the font itself and must not outlive it.
    return {font.faceName, strnlen(font.faceName, sizeof font.faceName)};
}

// Names are kept in the DBMS's case, and the catalog rows are written in that case too.
void toNameCase(const OdbcConnection* connection, char* name) {
    if (!connection || !name) return;
    // Mixed case is treated as lower case. Any value other than these three, such as
    // SQL_IC_SENSITIVE, leaves the name as it is.
    const uint16_t nameCase = connection->identifierCase;
    const std::string converted = nameCase == SQL_IC_UPPER                               ? upperSqlName(name)
                                  : nameCase == SQL_IC_LOWER || nameCase == SQL_IC_MIXED ? lowerSqlName(name)
                                                                                         : std::string{name};
    // At most the old length is copied and no terminator is written, so the name cannot outgrow
    // its buffer and keeps its old terminator. This relies on the conversion keeping the length: a
    // shorter result would leave the old tail behind it.
    converted.copy(name, std::strlen(name));
}

// Holds the transaction by reference and the connection by pointer, so it must not outlive the
// call it serves. A null connection is allowed: it means no queries, no owner conditions and no
// case conversion.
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
        // The columns are laid out only if the transaction still holds success once the table's
        // own statement has been added.
        if (transaction_.resultCode != DbiResultSuccess) return;
        for (DbiColumnDesc* column : ListItems<DbiColumnDesc>{table.columns}) {
            if (asksCatalog && columnRowExists(table, *column))
                columnUpdate(table, *column);
            else
                columnInsert(table, *column);
        }
    }

private:
    // A maximum owner length of 0 stands for a DBMS without owners; the where clauses then leave
    // the owner out.
    bool usesOwners() const { return connection_ && connection_->maxOwnerLength != 0; }
    // The owner goes in front of the text, so callers may pass the table's name with more of the
    // statement behind it, as in "qxcattbl set ".
    std::string name(std::string_view table) const { return catalogTableName(connection_, table); }

    // Both checks report only what they find; the table's also reports a failure.
    bool rowExists(const std::string& sql, bool reportsFailure) {
        if (!connection_) return false;
        bool present = false;
        const auto check = [&] {
            // The comma operator makes odbcFreeStmt run on the connection before the side
            // statement is opened on it.
            const SideStatement statement{(odbcFreeStmt(*connection_), *connection_)};
            statement.run(inNameCase(connection_, sql, false));
            const SQLRETURN code = odbc.fetch(statement);
            // Finding no row is an ordinary answer, not a failure, so that code is kept away from
            // require. When the check fails before the next line, present stays false and the
            // caller lays out an insert.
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
        // Each piece leaves its literal open and the next one closes it, so the pieces must stay
        // in this order. With owner dbo, table T and column id the condition reads qxc_tnam = 'T'
        // and qxc_ownr = 'dbo' and qxc_cnam = 'id'; without owners the last piece closes the
        // table's name instead.
        std::string sql =
            "select qxc_tnam from " + name("qxcatcol") + " where qxc_tnam = '" + withQuotesDoubled(table.name);
        if (usesOwners()) sql += "' and  qxc_ownr = '" + withQuotesDoubled(orEmpty(table.owner));
        sql += "' and  qxc_cnam = " + sqlString(orEmpty(column.name)) + " ";
        return rowExists(sql, false);
    }

    static void fontAssignments(SyntaxStatement& sql, std::string_view prefix, const DbiCatalogFont& font) {
        // The opening quote belongs to the assignment's text and the closing one to this result:
        // an italic flag of 1 with prefix qxd_ gives qxd_fitl = 'Y' and a comma.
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

    // The order of these seven values must match fontColumns in tableInsert, since an insert pairs
    // columns and values by position alone.
    static void fontValues(SyntaxStatement& sql, const DbiCatalogFont& font, std::string_view weightEnd) {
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
        SyntaxStatement sql;
        sql << "update  " << name("qxcattbl set "), sql.endLine();
        // A weight in either the data or the heading font writes all three fonts. With weights 400
        // and 0 the heading's columns are written too, its weight as 0; with both 0 the stored
        // fonts stay untouched, whatever the label font holds.
        if (table.dataFont.weight || table.headingFont.weight) {
            fontAssignments(sql, "qxd_", table.dataFont);
            fontAssignments(sql, "qxh_", table.headingFont);
            fontAssignments(sql, "qxl_", table.labelFont);
        }
        // This assignment is always there and ends the set list, which is why each font line
        // before it can end in a comma and this one has none.
        sql << "qxt_cmnt = " << quotedOrNull(table.comment, " ", "NULL "), sql.endLine();
        // The conversion has to come before the where clause, which must name the row in the case
        // it was stored in.
        convertNames(table);
        sql << " where qxt_tnam = " << sqlString(table.name) << " ";
        if (usesOwners()) sql << " and qxt_ownr = " << sqlString(orEmpty(table.owner)) << " ";
        sql.addTo(transaction_);
    }

    void tableInsert(DbiCatalogTable& table) {
        // Each entry is a pattern whose %s gives way to a font's prefix: " %sfhgt,    " becomes "
        // qxd_fhgt,    ". Three prefixes times seven patterns give 21 columns; with name, owner
        // and comment the row has 24, and the values below must number the same.
        constexpr const char* fontColumns[] = {" %sfhgt,    ", " %sfwgt,    ", " %sfitl,    ", " %sfunl, ",
                                               " %sfchr,   ",  " %sfptc, ",    " %sffce,  "};
        SyntaxStatement sql;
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
        // The owner's column is in the list even where the DBMS has no owners, so a value is
        // written for it in every case, with orEmpty standing in for a null owner.
        sql << "(" << sqlString(table.name) << ", "
            << " " << sqlString(orEmpty(table.owner)) << ", ",
            sql.endLine();
        // Data, heading and label follow the order of the prefixes qxd_, qxh_ and qxl_ above.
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

    // Sets every attribute, so one that is now absent replaces its old value with NULL. The insert
    // differs: it leaves absent texts out of the statement.
    void columnUpdate(DbiCatalogTable& table, DbiColumnDesc& column) {
        SyntaxStatement sql;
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
        // Last in the set list, so neither of its endings carries a comma, unlike those of the
        // other texts.
        sql << "qxc_edit = " << quotedOrNull(column.editStyle, " ", "NULL "), sql.endLine();
        columnNames(table, column);
        // Both branches must end so that the qxc_tnam condition can follow directly: one after
        // "and", the other after a bare "where".
        if (usesOwners())
            sql << "where qxc_ownr = " << sqlString(orEmpty(table.owner)), sql.endLine(), sql << " and";
        else
            sql << "where", sql.endLine();
        sql << " qxc_tnam = " << sqlString(table.name), sql.endLine();
        sql << " and qxc_cnam = " << sqlString(orEmpty(column.name));
        sql.addTo(transaction_);
    }

    void columnInsert(DbiCatalogTable& table, DbiColumnDesc& column) {
        SyntaxStatement sql;
        // Columns and values are written in two passes that apply the same isPresent tests in the
        // same order. With a label but no heading, both lists hold the label and skip the heading;
        // a test changed in one pass alone would shift the values after it into the wrong columns.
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
        // From here the comma comes before each optional column instead of after it, so the list
        // closes correctly even when all three are absent.
        sql << " qxc_bmap";
        const char* const values[] = {column.initialValue, column.comment, column.editStyle};
        const char* const names[] = {" qxc_init", " qxc_cmnt ", " qxc_edit "};
        // values and names are parallel arrays, and the loop over the values at the end repeats
        // their order; a new trailing column belongs in all three.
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

}  // namespace

void odbcCatalogTableSyntax(DbiTransaction& transaction) {
    // When argNumber3 holds this number the catalog is not queried, and the table and all its
    // columns are laid out as inserts.
    constexpr intptr_t everyRowNew = 42;
    OdbcConnection* connection = connectionOf(transaction);
    if (!connection) setResult(transaction, DbiResultRefused, support::loadString(IDS_ODBC_NOT_CONNECTED));
    auto* table = static_cast<DbiCatalogTable*>(shlist_get_first(transaction.argPointer.list));
    const SyntaxRun run{transaction};
    // An empty list ends the call here, after the run has been set up, so its destructor still
    // runs.
    if (!table) return;
    const bool asksCatalog =
        connection && transaction.connectionValue.pointer && transaction.argNumber3.number != everyRowNew;
    CatalogWriter{transaction, connection}.writeTable(*table, asksCatalog);
}

}  // namespace db
