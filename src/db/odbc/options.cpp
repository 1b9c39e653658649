#include "db/odbc/options.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/capabilities.h"

namespace db {
namespace {

struct ScrollKind {
    std::string_view name;
    int32_t keysetSize, cursorType;
    uint32_t optionBit;
};

constexpr ScrollKind scrollKinds[] = {
    {"Forward", 0, SQL_CURSOR_FORWARD_ONLY, SQL_SO_FORWARD_ONLY},
    {"Keyset", -1, SQL_CURSOR_KEYSET_DRIVEN, SQL_SO_KEYSET_DRIVEN},
    {"Dynamic", -2, SQL_CURSOR_DYNAMIC, SQL_SO_DYNAMIC},
    {"Static", 0, SQL_CURSOR_STATIC, SQL_SO_STATIC},
};

struct LockKind {
    std::string_view name;
    int32_t concurrency;
    uint32_t optionBit;
};

constexpr LockKind lockKinds[] = {
    {"ReadOnly", SQL_CONCUR_READ_ONLY, SQL_SCCO_READ_ONLY},
    {"Lock", SQL_CONCUR_LOCK, SQL_SCCO_LOCK},
    {"Opt", SQL_CONCUR_ROWVER, SQL_SCCO_OPT_ROWVER},
    {"OptVal", SQL_CONCUR_VALUES, SQL_SCCO_OPT_VALUES},
};

struct NamedNumber {
    std::string_view name;
    SQLUSMALLINT number;
};

constexpr SQLUSMALLINT completionOption = 1;  // not one of the driver's

constexpr NamedNumber connectOptions[] = {
    {"SQL_INTEGRATED_SECURITY", 1203}, {"SQL_USE_PROCEDURE_FOR_PREPARE", 1202},
    {"SQL_PRESERVE_CURSORS", 1204},    {"SQL_DRIVER_CONNECT", completionOption},
    {"SQL_OPT_TRACE", SQL_OPT_TRACE},  {"SQL_OPT_TRACEFILE", SQL_OPT_TRACEFILE},
};

constexpr NamedNumber connectValues[] = {
    {"SQL_IS_ON", 1},
    {"SQL_IS_OFF", 0},
    {"SQL_UP_OFF", 0},
    {"SQL_UP_ON", 1},
    {"SQL_UP_DROP", 2},
    {"SQL_PC_OFF", 0},
    {"SQL_PC_ON", 1},
    {"SQL_DRIVER_PROMPT", 2},
    {"SQL_DRIVER_COMPLETE", 1},
    {"SQL_DRIVER_NOPROMPT", 0},
    {"SQL_OPT_TRACE_OFF", 0},
    {"SQL_OPT_TRACE_ON", 1},
    {"SQL_DRIVER_COMPLETE_REQUIRED", 3},
};

template <class Table>
auto* named(const Table& table, std::string_view name) {
    const auto row = std::ranges::find_if(table, [name](const auto& item) { return sameSqlName(item.name, name); });
    return row == std::end(table) ? nullptr : &*row;
}

bool isYes(const DbParmItem& item) { return sameSqlName(item.text, "yes"); }

void setCursorScroll(OdbcConnection& connection, const DbParmItem& item) {
    if (item.number) connection.keysetSize = connection.cursorType = item.number;
    if (const ScrollKind* kind = named(scrollKinds, item.text)) {
        connection.keysetSize = kind->keysetSize;
        connection.cursorType = kind->cursorType;
    }
}

void setCursorLock(OdbcConnection& connection, const DbParmItem& item) {
    if (const LockKind* kind = named(lockKinds, item.text)) connection.concurrency = kind->concurrency;
}

void setCursorLibrary(OdbcConnection& connection, const DbParmItem& item) {
    if (sameSqlName(item.text, "If_Needed")) connection.cursorLibrary = SQL_CUR_USE_IF_NEEDED;
    if (sameSqlName(item.text, "ODBC_Cur_Lib")) connection.cursorLibrary = SQL_CUR_USE_ODBC;
}

void setDelimiting(OdbcConnection& connection, const DbParmItem& item) {
    connection.delimitsIdentifiers = connection.wantsDelimiting = isYes(item);
}

void setDecimalSeparator(OdbcConnection& connection, const DbParmItem& item) {
    connection.transaction.decimalSeparator = item.text == "," ? ',' : '\0';
}

void setNumericFormat(OdbcConnection& connection, const DbParmItem& item) {
    constexpr size_t longestFormat = 31;
    if (item.text.size() <= longestFormat) connection.numericFormat = item.text;
}

void setDisableBind(OdbcConnection& connection, const DbParmItem& item) {
    for (auto* binds : {&connection.bindsSelect, &connection.bindsUpdate, &connection.bindsArguments}) {
        binds->reset();
        if (item.number) *binds = false;
    }
}

void setStaticBind(OdbcConnection& connection, const DbParmItem& item) {
    connection.bindsStatically = item.text.empty() ? item.number != 0 : !sameSqlName(item.text, "No");
}

void setQuoteChar(OdbcConnection& connection, const DbParmItem& item) { connection.quoteChar = item.text[0]; }

// The last part, the table types, is a list with commas of its own.
void setTableCriteria(OdbcConnection& connection, const DbParmItem& item) {
    std::string_view rest = item.text;
    for (std::string& part : connection.tableCriteria) {
        part = &part == &connection.tableCriteria.back() ? rest : rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(part.size() + 1, rest.size()));
    }
}

template <auto member>
void setText(OdbcConnection& connection, const DbParmItem& item) {
    connection.*member = item.text;
}

template <auto member>
void setNumber(OdbcConnection& connection, const DbParmItem& item) {
    connection.*member = item.number;
}

template <auto member>
void setYes(OdbcConnection& connection, const DbParmItem& item) {
    connection.*member = isYes(item);
}

// An item that lacks the form of its keyword changes nothing.
enum class Form { Text, Number, Any };

struct Keyword {
    std::string_view name;
    Form form;
    void (*apply)(OdbcConnection&, const DbParmItem&);
};

constexpr Keyword keywords[] = {
    {"Async", Form::Any, setNumber<&OdbcConnection::async>},
    {"Block", Form::Number, setNumber<&OdbcConnection::block>},
    {"ConnectString", Form::Text, setText<&OdbcConnection::connectString>},
    {"CursorLib", Form::Text, setCursorLibrary},
    {"CursorLock", Form::Text, setCursorLock},
    {"CursorScroll", Form::Any, setCursorScroll},
    {"date", Form::Text, setText<&OdbcConnection::dateFormat>},
    {"datetime", Form::Text, setText<&OdbcConnection::dateTimeFormat>},
    {"DbGetTime", Form::Number, setNumber<&OdbcConnection::asyncTimeout>},
    {"DecimalSeparator", Form::Text, setDecimalSeparator},
    {"DelimitIdentifier", Form::Text, setDelimiting},
    {"DisableBind", Form::Any, setDisableBind},
    {"IdentifierQuoteChar", Form::Text, setQuoteChar},
    {"InsertBlock", Form::Number, setNumber<&OdbcConnection::insertBlock>},
    {"LoginTimeOut", Form::Number, setNumber<&OdbcConnection::loginTimeout>},
    {"MsgTerse", Form::Text, setYes<&OdbcConnection::terseMessages>},
    {"NumericFormat", Form::Text, setNumericFormat},
    {"PacketSize", Form::Number, setNumber<&OdbcConnection::packetSize>},
    {"QXCatalogOwner", Form::Text, setText<&OdbcConnection::catalogOwner>},
    {"QXUseProcOwner", Form::Text, setYes<&OdbcConnection::usesProcedureOwner>},
    {"StaticBind", Form::Any, setStaticBind},
    {"TableCriteria", Form::Text, setTableCriteria},
    {"time", Form::Text, setText<&OdbcConnection::timeFormat>},
};

// The text is name,value;name,value. A malformed pair ends it; an unknown one is passed over.
SQLUSMALLINT setListedOptions(const OdbcConnection& connection, std::string_view text) {
    SQLUSMALLINT completion = SQL_DRIVER_COMPLETE;
    while (true) {
        text = withoutLeadingBlanks(text);
        const size_t comma = text.find(',');
        if (comma == 0 || comma == std::string_view::npos) return completion;
        const NamedNumber* option = named(connectOptions, withoutTrailingBlanks(text.substr(0, comma)));
        text = withoutLeadingBlanks(text.substr(comma + 1));
        const std::string_view written = text.substr(0, text.find(';'));
        if (written.empty()) return completion;
        text.remove_prefix(std::min(written.size() + 1, text.size()));
        if (!option) continue;

        const std::string value{withoutTrailingBlanks(written)};
        const NamedNumber* known = named(connectValues, value);
        if (option->number == SQL_OPT_TRACEFILE)
            odbc.setConnectOption(connection.handle, option->number, reinterpret_cast<SQLULEN>(value.c_str()));
        else if (known && option->number == completionOption)
            completion = known->number;
        else if (known)
            odbc.setConnectOption(connection.handle, option->number, known->number);
    }
}

}  // namespace

void odbcApplyDBParm(OdbcConnection& connection, const std::vector<DbParmItem>& items) {
    connection.keysetSize = connection.cursorType = connection.concurrency = 0;
    connection.bindsStatically = true;
    connection.block = connection.insertBlock = std::nullopt;
    connection.cursorLibrary = SQL_CUR_USE_DRIVER;
    connection.wantsDelimiting = false;

    for (const DbParmItem& item : items) {
        const Keyword* keyword = named(keywords, item.name);
        if (keyword && (keyword->form == Form::Any || (keyword->form == Form::Text ? !item.text.empty() : item.number)))
            keyword->apply(connection, item);
    }
}

void odbcNewDBParm(OdbcConnection& connection) {
    std::vector<DbParmItem> items;
    for (const DbiParmEntry* entry : ListItems<DbiParmEntry>{connection.transaction.argPointer.list})
        items.push_back({std::string{orEmpty(entry->name)}, std::string{orEmpty(entry->text)}, entry->number});

    const int32_t cursorLibrary = connection.cursorLibrary;
    odbcApplyDBParm(connection, items);
    connection.cursorLibrary = cursorLibrary;
    if (connection.handle) settleDelimiting(connection, false);
}

SQLUSMALLINT odbcSetConnectOptions(OdbcConnection& connection) {
    const DbiTransaction& transaction = connection.transaction;
    const auto set = [&](SQLUSMALLINT option, int32_t value) {
        odbc.setConnectOption(connection.handle, option, value);
    };
    if (transaction.callerOptions & callerWantsReadOnly || transaction.catalogFlags & DbiCatalogReadOnly)
        set(SQL_ACCESS_MODE, SQL_MODE_READ_ONLY);
    if (connection.loginTimeout) set(SQL_LOGIN_TIMEOUT, connection.loginTimeout);
    if (connection.cursorLibrary != SQL_CUR_USE_DRIVER) set(SQL_ODBC_CURSORS, connection.cursorLibrary);
    if (connection.packetSize) set(SQL_PACKET_SIZE, connection.packetSize);

    const std::vector<DbParmItem> items = parseDbParm(orEmpty(transaction.dbParm));
    const DbParmItem* listed = named(items, "ConnectOption");
    return setListedOptions(connection, listed ? listed->text : "");
}

bool offersScrollOptions(const OdbcConnection& connection) {
    const auto* lock = std::ranges::find(lockKinds, connection.concurrency, &LockKind::concurrency);
    const auto* scroll = std::ranges::find(scrollKinds, connection.keysetSize, &ScrollKind::keysetSize);
    return lock != std::end(lockKinds) && connection.scrollConcurrency & lock->optionBit &&
           scroll != std::end(scrollKinds) && connection.scrollOptions & scroll->optionBit;
}

}  // namespace db
