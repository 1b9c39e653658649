// The host sets up a report's connection, and looks at the running database operation.
#include <zentable/connection.h>
#include <zentable/dbi.h>
#include <zentable/events.h>
#include <zentable/messages.h>

#include "zentable/rows/db/commands.h"
#include "zentable/rows/db/retrieve_state.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/scopes.h"

using namespace zentable;

namespace {

using Field = Text ConnectionFields::*;

template <class Use>
int16_t withField(HWND window, Field field, Use use) {
    return onBoundReport(window, [&](ZtInstance& instance) -> int16_t {
        ZtTable& table = *instance.table;
        if (table.source != DataSource::Select && table.source != DataSource::Procedure) return ZT_BAD_ARGUMENT;
        return use(table.retrieve->fields.*field);
    });
}

int16_t getField(HWND window, Field field, char* buffer, int size) {
    if (!buffer || size < 1) return ZT_BAD_ARGUMENT;
    return withField(window, field, [&](const Text& text) {
        copyToHost(buffer, size, text.value_or(""));
        return ZT_OK;
    });
}

int16_t fieldLength(HWND window, Field field) {
    return withField(window, field, [](const Text& text) { return lengthForHost(text.value_or("")); });
}

int16_t setField(HWND window, Field field, const char* value) {
    if (!value) return ZT_BAD_ARGUMENT;
    return withField(window, field, [&](Text& text) {
        text = value;
        return ZT_OK;
    });
}

void attach(ZtInstance& instance, DbiTransaction* transaction) {
    instance.table->retrieve->hostTransaction = transaction;
    if (ZtTable* source = crosstabSourceTable(instance)) source->retrieve->hostTransaction = transaction;
}

int16_t cancel(ZtInstance& instance) {
    ZtTable& table = *instance.table;
    RetrieveState& state = table.retrieve.get();
    const bool connected = state.activeConnection != nullptr;
    if (connected) table.cancelRequested = true;
    if (table.retrieveOpen) {
        // A fetch loop that is running closes the retrieve itself, when it sees the request.
        if (!table.fetching) ztRetrieveClose(instance);
    } else if (connected) {
        DBI_Cancel(state.activeConnection);
    }
    if (!connected) return ZT_NOT_AVAILABLE;
    const DbiTransaction* connection = instance.table->retrieve->activeConnection;
    return connection && connection->resultCode != 0 ? int16_t{ZT_FAILED} : int16_t{1};
}

template <class Result, class Read>
Result aboutUpdatedRow(HWND window, Read read) {
    return onReport<Result>(window, [&](ZtInstance& instance) {
        const RetrieveState& state = instance.table->retrieve.get();
        return instance.nestedChild || state.updateRow == 0 ? Result{ZT_BAD_ARGUMENT}
                                                            : static_cast<Result>(read(state));
    });
}

}  // namespace

int16_t ZTAPI ztSetTrans(HWND window, DbiTransaction* transaction) {
    return onBoundReport(window, [&](ZtInstance& instance) {
        attach(instance, transaction);
        return ZT_OK;
    });
}

int16_t ZTAPI ztResetTrans(HWND window) {
    return onBoundReport(window, [](ZtInstance& instance) {
        if (instance.table->fetching || instance.table->retrieveOpen) cancel(instance);
        attach(instance, nullptr);
        instance.table->retrieve->activeConnection = nullptr;
        return ZT_OK;
    });
}

int16_t ZTAPI ztDBCancel(HWND window) { return onBoundReport(window, cancel); }

int32_t ZTAPI ztRetrieve(HWND window, const ZtRetrieveArgs* arguments, int32_t yield) {
    if (!instanceOf(window)) return ZT_BAD_ARGUMENT;
    return static_cast<int32_t>(ztSendMessage(window, ZTM_RETRIEVE, yield, reinterpret_cast<LPARAM>(arguments)));
}

int32_t ZTAPI ztGetDBError(HWND window, char* buffer, uint16_t size) {
    if (!buffer || size == 0) return ZT_BAD_ARGUMENT;
    return onBoundReport<int32_t>(window, [&](ZtInstance& instance) {
        copyToHost(buffer, size, instance.table->retrieve->errorText);
        return instance.table->retrieve->errorCode;
    });
}

int16_t ZTAPI ztGetDBErrorLength(HWND window) {
    return onBoundReport(window,
                         [](ZtInstance& instance) { return lengthForHost(instance.table->retrieve->errorText); });
}

const char* ZTAPI ztSQLGetSyntax(HWND window) {
    return onBoundReport<const char*>(window, [](ZtInstance& instance) {
        const Text& sql = instance.table->retrieve->previewSql;
        return sql ? sql->c_str() : nullptr;
    });
}

int16_t ZTAPI ztSQLSetSyntax(HWND window, const char* text) {
    return onReport(window, [&](ZtInstance& instance) {
        Text& sql = instance.table->retrieve->previewSql;
        if (!text || !sql || instance.nestedChild) return ZT_BAD_ARGUMENT;
        sql->assign(text);
        return ZT_OK;
    });
}

int32_t ZTAPI ztUpdateSQLGetRow(HWND window) {
    return aboutUpdatedRow<int32_t>(window, [](const RetrieveState& state) { return state.updateRow; });
}

int16_t ZTAPI ztUpdateSQLGetQ(HWND window) {
    return aboutUpdatedRow<int16_t>(window, [](const RetrieveState& state) { return state.updateBuffer; });
}

// The three exports of one log-in field.
#define ZT_CONNECTION_FIELD(name, member)                                                                       \
    int16_t ZTAPI ztGetDB##name(HWND window, char* buffer, int16_t size) {                                      \
        return getField(window, &ConnectionFields::member, buffer, size);                                       \
    }                                                                                                           \
    int16_t ZTAPI ztGetDB##name##Length(HWND window) { return fieldLength(window, &ConnectionFields::member); } \
    int16_t ZTAPI ztSetDB##name(HWND window, const char* text) {                                                \
        return setField(window, &ConnectionFields::member, text);                                               \
    }

ZT_CONNECTION_FIELD(vendor, dbms)
ZT_CONNECTION_FIELD(logid, logId)
ZT_CONNECTION_FIELD(logpass, logPassword)
ZT_CONNECTION_FIELD(server, server)
ZT_CONNECTION_FIELD(database, database)
ZT_CONNECTION_FIELD(userid, userId)
ZT_CONNECTION_FIELD(databasepass, databasePassword)
ZT_CONNECTION_FIELD(parm, dbParm)
