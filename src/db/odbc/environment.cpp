/*
 * Shares one ODBC environment among its users and lists or configures data sources. The handle is
 * made on first need and kept in a slot together with a count of users; releasing lowers the count
 * but frees nothing. Listing borrows the connection's environment if there is one, and otherwise
 * counts itself as a user for the length of the call.
 */
#include "db/odbc/environment.h"

#include "db/odbc/errors.h"
#include "support/os/scope.h"

namespace db {

SQLHENV odbcAllocEnv(DbiTransaction& transaction) {
    if (!odbcEnvironmentSlot.environment) {
        // A local variable receives the handle, so a failed attempt leaves the slot null and the
        // next call tries again.
        SQLHENV environment = nullptr;
        if (!succeeded(odbc.allocEnv(&environment))) refuse(transaction, IDS_ODBC_NO_ENVIRONMENT);
        odbcEnvironmentSlot.environment = environment;
    }
    // Reached only with a valid environment; a refusal above throws and counts nobody.
    ++odbcEnvironmentSlot.useCount;
    return odbcEnvironmentSlot.environment;
}

void odbcReleaseEnv() {
    // The count is unsigned, and lowering it from 0 would wrap to 4294967295.
    if (odbcEnvironmentSlot.useCount > 0) --odbcEnvironmentSlot.useCount;
}

void odbcDataSources(DbiTransaction& transaction) {
    OdbcConnection* connection = connectionOf(transaction);
    const SQLHENV environment = connection ? connection->environment : odbcAllocEnv(transaction);
    // Runs on every way out, exceptions included, and gives back only a use that was counted here.
    const support::OnExit release{[connection] {
        if (!connection) odbcReleaseEnv();
    }};
    if (!environment) return;

    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        char name[SQL_MAX_DSN_LENGTH + 2] = {};
        char description[514] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        const SQLRETURN code = odbc.dataSources(environment, direction, sqlText(name), sizeof name - 1, &nameLength,
                                                sqlText(description), sizeof description - 1, &descriptionLength);
        // The normal end of the list, tested first because the checks below would treat it as a
        // failure.
        if (code == SQL_NO_DATA_FOUND) return;
        // With a connection the driver's diagnostic can be fetched; without one only a plain
        // refusal is possible.
        if (connection) checkConnection(*connection, code);
        if (!succeeded(code)) refuseWith(transaction, "");

        const OdbcDataSource source{newText(transaction, name), newText(transaction, description)};
        // The list is made with the first source, so without any sources the answer stays null.
        if (!transaction.resultValue.list) transaction.resultValue.list = newList(transaction);
        shlist_insert(transaction.resultValue.list, newCopy(transaction.heap, source, transaction.pool));
    }
}

// Hosts read the installer's own answer from the result code: 1 is done, 0 is failed.
void odbcConfigDataSource(DbiTransaction& transaction) {
    const auto* request = transaction.argPointer.as<DbiDataSourceRequest>();
    if (!request) return;
    transaction.resultCode = odbc.configDataSource(request->owner, static_cast<WORD>(request->request), request->driver,
                                                   request->attributes);
}

}  // namespace db
