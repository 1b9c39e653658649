#include "db/odbc/login.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/capabilities.h"
#include "db/odbc/environment.h"
#include "db/odbc/errors.h"
#include "db/odbc/options.h"
#include "db/odbc/outer_joins.h"
#include "db/odbc/parameters.h"
#include "db/odbc/statement.h"

namespace db {
namespace {

constexpr size_t longestConnectString = 513;

OdbcConnection& odbcNewConnection(DbiTransaction& transaction, uint32_t pool) {
    static_assert(alignof(OdbcConnection) <= QXSTG_ALIGNMENT);
    auto* connection = new (qxstg_alloc(transaction.heap, sizeof(OdbcConnection), pool)) OdbcConnection{transaction};
    transaction.interfaceRecord = connection;
    return *connection;
}

void deleteConnection(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    if (transaction.infoText == connection.dbmsInfo) transaction.infoText = nullptr;
    std::destroy_at(&connection);
    freeBlocks(transaction.heap, transaction.interfaceRecord);
    transaction.interfaceRecord = nullptr;
    transaction.connectionValue = {};
    DBI_CleanUpColumnList(&transaction);
}

// Drivers refuse to disconnect in the middle of a transaction.
SQLRETURN hangUp(const OdbcConnection& connection) {
    if (connection.transactionCapable && (connection.transactionOpen || !connection.autoCommits))
        odbc.transact(connection.environment, connection.handle, SQL_ROLLBACK);
    return odbc.disconnect(connection.handle);
}

void forgetHandle(OdbcConnection& connection) {
    connection.handle = nullptr;
    connection.ownsHandle = false;
    connection.transaction.connectionValue = {};
    if (std::exchange(connection.usesSharedEnvironment, false)) odbcReleaseEnv();
}

void releaseStatements(OdbcConnection& connection) {
    releaseInputParms(connection);
    closeStatements(connection);
}

void abandon(OdbcConnection& connection) {
    releaseStatements(connection);
    if (connection.ownsHandle) {
        hangUp(connection);
        odbc.freeConnect(connection.handle);
    }
    forgetHandle(connection);
}

// The key is matched as a prefix of the item's name.
std::string odbcConnectValue(std::string_view connectString, const std::string& key) {
    const size_t item = connectString.starts_with(key) ? 0 : connectString.find(';' + key);
    const size_t equals = connectString.find('=', item);
    if (equals == std::string_view::npos) return {};
    const std::string_view value = connectString.substr(equals + 1);
    return std::string{value.substr(0, value.find(';'))};
}

// For a driver without SQLDriverConnect.
void connectByName(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    clearResult(transaction);
    connection.dataSourceName = odbcConnectValue(connection.connectString, "DSN");
    checkConnection(connection, odbc.connect(connection.handle, sqlText(connection.dataSourceName), SQL_NTS,
                                             sqlText(orEmpty(transaction.logId).data()), SQL_NTS,
                                             sqlText(orEmpty(transaction.logPass).data()), SQL_NTS));
}

void odbcConnect(OdbcConnection& connection, bool fromDialog) {
    DbiTransaction& transaction = connection.transaction;
    connection.environment = odbcAllocEnv(transaction);
    connection.usesSharedEnvironment = true;
    if (!succeeded(odbc.allocConnect(connection.environment, &connection.handle)))
        refuse(transaction, IDS_ODBC_NO_CONNECTION_HANDLE);
    connection.ownsHandle = true;

    const SQLUSMALLINT completion = odbcSetConnectOptions(connection);
    if (connection.connectString.size() > longestConnectString) refuse(transaction, IDS_ODBC_CONNECT_STRING_TOO_LONG);
    char completed[longestConnectString + 1] = {};
    SQLSMALLINT length = 0;
    const SQLRETURN code = odbc.driverConnect(connection.handle, GetActiveWindow(), sqlText(connection.connectString),
                                              SQL_NTS, sqlText(completed), longestConnectString, &length, completion);
    if (succeeded(code)) {
        // One that was cut short would not connect again.
        if (std::strlen(completed) + 1 < longestConnectString) connection.connectString = completed;
    } else {
        odbcSetError(connection, code, nullptr);
        if (connection.sqlState != "IM001") throw OdbcFailure{};
        connectByName(connection);
        if (!fromDialog) connection.connectString.clear();
    }
    transaction.connectionValue.pointer = connection.handle;
}

bool logIn(DbiTransaction& transaction, bool fromDialog) {
    if (OdbcConnection* earlier = connectionOf(transaction)) odbcTerminate(*earlier);
    OdbcConnection& connection = odbcNewConnection(transaction, transaction.pool);
    transaction.infoText = connection.dbmsInfo;
    odbcApplyDBParm(connection, parseDbParm(orEmpty(transaction.dbParm)));

    const bool connected = attempt([&] {
        if (transaction.connectFlags & DbiConnectExternal) {
            connection.environment = transaction.argPointer.pointer;
            connection.handle = transaction.connectionValue.pointer;
        } else {
            odbcConnect(connection, fromDialog);
        }
        odbcReadDbmsSettings(connection);
        odbcReadTypeInfo(connection);
    });
    if (!connected) abandon(connection);
    return connected;
}

std::string withCompletedConnectString(const OdbcConnection& connection) {
    constexpr std::string_view item = "ConnectString=";
    std::string dbParm{orEmpty(connection.transaction.dbParm)};
    if (connection.connectString.empty()) return dbParm;
    if (const size_t start = support::findNoCase(dbParm, std::string{item} + '\''); start != std::string::npos) {
        SqlCursor cursor{dbParm};
        cursor.moveTo(start + item.size());
        cursor.skipQuoted();
        cursor.take(',');
        dbParm.erase(start, cursor.position() - start);
    }
    dbParm.resize(support::trimRight(dbParm, ", ").size());
    if (!dbParm.empty()) dbParm += ',';
    return dbParm.append(item) + '\'' + withQuotesDoubled(connection.connectString) + '\'';
}

}  // namespace

void odbcLogin(DbiTransaction& transaction) { logIn(transaction, false); }

void odbcDialogLogIn(DbiTransaction& transaction) {
    constexpr uint16_t promptingKind = 4;
    const auto* block = transaction.argPointer.as<DbiDialogLogIn>();
    const DbiDialogLogIn request = block ? *block : DbiDialogLogIn{};
    if (request.kind == promptingKind) transaction.connectFlags |= DbiConnectPrompt;
    if (logIn(transaction, true)) return;

    odbcTerminate(*connectionOf(transaction));
    MessageBoxA(request.owner, transaction.message, request.caption, MB_ICONSTOP);
    setResult(transaction, DbiResultRefused, "");
}

void odbcCursorAttach(DbiTransaction& transaction) {
    const auto* parentTransaction = transaction.argPointer.as<DbiTransaction>();
    OdbcConnection* parent = parentTransaction ? connectionOf(*parentTransaction) : nullptr;
    if (!parent) refuse(transaction, IDS_ODBC_NOT_CONNECTED);
    maxCursorNameLength(*parent);
    odbcOuterJoinStyle(*parent);

    OdbcConnection& connection = odbcNewConnection(transaction, 0);
    static_cast<OdbcSharedState&>(connection) = *parent;
    connection.isCursorTransaction = true;
}

void odbcDisconnect(OdbcConnection& connection) {
    releaseStatements(connection);
    if (connection.ownsHandle) {
        checkConnection(connection, hangUp(connection));
        checkConnection(connection, odbc.freeConnect(connection.handle));
    }
    forgetHandle(connection);
    deleteConnection(connection);
}

void odbcTerminate(OdbcConnection& connection) {
    abandon(connection);
    deleteConnection(connection);
}

DbiTransaction* openSecondConnection(OdbcConnection& connection) {
    DbiTransaction& first = connection.transaction;
    DbiTransaction* second = DBI_LogIn(first.heap, first.dbmsName, first.serverName, first.logId, first.logPass,
                                       withCompletedConnectString(connection).c_str());
    if (!second) refuseWith(first, "Second connect failure");
    if (!failed(*second)) {
        odbc.setConnectOption(second->connectionValue.pointer, SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
        DBI_Connect(second, first.database, first.userId, first.dbPass, first.lock);
    }
    if (!failed(*second)) return second;
    setResult(first, second->resultCode, second->message);
    DBI_TerminateSQL(second);
    throw OdbcFailure{};
}

}  // namespace db
