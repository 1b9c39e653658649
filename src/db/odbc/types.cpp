/*
 * Reads the data types a driver offers, maps them to the system's own types and answers lookups on
 * the result. Definitions from the settings file are read first, because a driver type named there
 * is mapped by its definition and the others by the built-in table. The finished list is sorted
 * and stored on the connection, where the lookups and the combo box functions find it, so
 * odbcReadTypeInfo has to run before them. Type codes are the link between these parts: a request
 * carries a code, and the list turns it back into a type.
 */
#include "db/odbc/types.h"

#include "db/dbi/sql_cursor.h"
#include "db/odbc/catalog_rows.h"
#include "db/odbc/errors.h"
#include "db/odbc/settings.h"
#include "db/odbc/statement.h"

namespace db {
namespace {

constexpr int32_t unlimited = 2'000'000'000;

// Row order matters: sqlTypeRow takes the first row of an SQL type, while mapSpecial lets the last
// row of a data type decide.
constexpr SqlTypeRow sqlTypeMap[] = {
    {SQL_CHAR, DBI_TYPECHAR, SQL_CHAR, 0, 10, 32767, 1},
    {SQL_NUMERIC, DBI_TYPEDECIMAL, SQL_NUMERIC, 44, 5, 44, 4},
    {SQL_DECIMAL, DBI_TYPEDECIMAL, SQL_DECIMAL, 44, 5, 44, 3},
    {SQL_INTEGER, DBI_TYPEINT, SQL_INTEGER, 44, 0, 10, 5},
    {SQL_SMALLINT, DBI_TYPESINT, SQL_SMALLINT, 44, 0, 5, 6},
    {SQL_FLOAT, DBI_TYPEFLOAT, SQL_FLOAT, 44, 0, 15, 8},
    {SQL_REAL, DBI_FLOAT4, SQL_REAL, 44, 0, 7, 18},
    {SQL_DOUBLE, DBI_TYPEFLOAT, SQL_DOUBLE, 44, 0, 15, 19},
    {SQL_DATE, DBI_TYPEDATE, SQL_DATE, 11, 0, 0, 15},
    {SQL_TIME, DBI_TYPETIME, SQL_TIME, 9, 0, 128, 16},
    {SQL_TIMESTAMP, DBI_TYPEDATETIME, SQL_TIMESTAMP, 30, 0, 29, 17},
    {SQL_VARCHAR, DBI_TYPEVCHAR, SQL_VARCHAR, 0, 10, 32767, 2},
    {SQL_LONGVARCHAR, DBI_TYPESTRINGLONG, SQL_LONGVARCHAR, 0, 0, unlimited, 19},
    {SQL_BINARY, DBI_TYPEBLOB, SQL_VARBINARY, 0, 10, 32767, 9},
    {SQL_VARBINARY, DBI_TYPEBLOB, SQL_VARBINARY, 0, 8, 32767, 10},
    {SQL_LONGVARBINARY, DBI_TYPEBLOB, SQL_VARBINARY, 0, 0, unlimited, 11},
    {SQL_BIGINT, DBI_TYPEDECIMAL, SQL_BIGINT, 44, 0, 44, 13},
    {SQL_TINYINT, DBI_TINYINT, SQL_TINYINT, 44, 0, 3, 7},
    {SQL_BIT, DBI_TYPEBIT, SQL_BIT, 44, 0, 1, 12},
    {-98, DBI_TYPEBLOB, SQL_VARBINARY, 0, 0, unlimited, 20},
    {-99, DBI_TYPESTRINGLONG, SQL_LONGVARCHAR, 0, 0, unlimited, 21},
};

// The # operator takes the argument as written, so the text stays "DBI_TYPECHAR" even if the
// constant is itself a macro.
#define NAMED(type) \
    { #type, type }
constexpr std::pair<std::string_view, DbiDataType> dataTypeNames[] = {
    NAMED(DBI_TYPECHAR),     NAMED(DBI_TYPEVCHAR), NAMED(DBI_TYPEFLOAT),      NAMED(DBI_TYPEDECIMAL),
    NAMED(DBI_TYPEINT),      NAMED(DBI_TYPESINT),  NAMED(DBI_TYPEDATE),       NAMED(DBI_TYPETIME),
    NAMED(DBI_TYPEDATETIME), NAMED(DBI_TINYINT),   NAMED(DBI_TYPESTRINGLONG), NAMED(DBI_TYPEBLOB),
    NAMED(DBI_TYPEBIT),      NAMED(DBI_TYPEMONEY), NAMED(DBI_TYPETIMESTAMP),  NAMED(DBI_UINT),
    NAMED(DBI_ULONG),        NAMED(DBI_FLOAT4),    NAMED(DBI_LONG),
};
#undef NAMED

// A type with this code is left out of the connection's list.
constexpr int32_t droppedTypeCode = 999;
// Start of both the spare type codes and the order of special types, well above the orders 1 to 21
// in sqlTypeMap.
constexpr int32_t firstSpareNumber = 1000;

struct OdbcSpecialType {
    std::string name;
    int32_t dataType = DBI_TYPECHAR;
    int16_t typeCode = 0;
    int32_t length = -1;
};

// name=DBI type=code;length
OdbcSpecialType readSpecialType(std::string_view definition) {
    // Cuts the next field off the front of the definition. If the end character is missing, the
    // field is all that remains, and the min keeps remove_prefix within the text.
    const auto takeUpTo = [&definition](char end, std::string_view dropped) {
        std::string field{definition.substr(0, definition.find(end))};
        definition.remove_prefix(std::min(field.size() + 1, definition.size()));
        std::erase_if(field, [dropped](char c) { return dropped.find(c) != std::string_view::npos; });
        return field;
    };
    OdbcSpecialType special;
    // Blanks inside the name survive, since a type name may consist of several words; the other
    // fields lose theirs.
    special.name = support::trim(takeUpTo('=', "\t\r\n"));
    const std::string dataType = takeUpTo('=', " \t\r\n");
    // The comparison is case-sensitive, and a name not in the table leaves DBI_TYPECHAR.
    for (const auto& [name, type] : dataTypeNames)
        if (name == dataType) special.dataType = type;
    // Has to be tested before the next takeUpTo, which consumes the semicolon.
    // "x=DBI_TYPECHAR=1;20" gives length 20, while "x=DBI_TYPECHAR=1" keeps -1, the mark for no
    // length given.
    const bool hasLength = definition.find(';') != std::string_view::npos;
    special.typeCode = static_cast<int16_t>(leadingNumber(takeUpTo(';', " \t\r\n")));
    if (hasLength) special.length = leadingNumber(takeUpTo(',', " \t\r\n"));
    return special;
}

// The setting names the section of the settings file whose SpecialDataTypes entry holds the
// definitions, separated by commas.
std::vector<OdbcSpecialType> odbcReadSpecialTypes(const OdbcConnection& connection) {
    const std::string text =
        odbcProfileString(odbcGetSetting(connection, "QXSpecialDataTypes", 32), "SpecialDataTypes", 511);
    std::vector<OdbcSpecialType> specials;
    for (const std::string_view definition : commaSeparated(text)) specials.push_back(readSpecialType(definition));
    return specials;
}

void mapSpecial(OdbcTypeInfo& type, const OdbcSpecialType& special) {
    type.dataType = special.dataType;
    type.typeCode = special.typeCode;
    // The loop runs on after a match, so the last row counts: for DBI_TYPEDECIMAL that is
    // SQL_BIGINT, with default length 0. A data type without a row leaves both lengths as they
    // were.
    for (const SqlTypeRow& row : sqlTypeMap) {
        if (row.dataType != special.dataType) continue;
        type.lengthDefault = special.length < 0 ? row.lengthDefault : special.length;
        type.bufferLength = row.bufferLength;
    }
}

void mapStandard(OdbcTypeInfo& type, bool isMoney, bool isUnsigned) {
    constexpr int32_t moneyOrder = 14;
    constexpr std::array<int32_t, 3> unsignedTypes[] = {
        {SQL_TINYINT, 900, DBI_UINT}, {SQL_SMALLINT, 901, DBI_UINT}, {SQL_INTEGER, 902, DBI_ULONG}};
    const SqlTypeRow* row = sqlTypeRow(type.driverType);
    // An SQL type without a row keeps the defaults of OdbcTypeInfo: character data, no length and
    // order 0.
    if (!row) return;
    type.dataType = row->dataType;
    // The default never exceeds what the driver allows: SQL_CHAR has 10, but a precision of 1
    // brings it down to 1.
    type.lengthDefault = std::min(row->lengthDefault, type.precision);
    type.bufferLength = row->bufferLength;
    // Order 14 is unused in sqlTypeMap, so money types sort between its 13 and 15.
    type.order = isMoney ? moneyOrder : row->order;
    // Signed and unsigned variants share one SQL type, so the unsigned ones get codes of their
    // own. An unsigned SQL_INTEGER becomes 902 with DBI_ULONG but keeps the order and buffer
    // length of its row.
    for (const auto& [sqlType, typeCode, dataType] : unsignedTypes) {
        if (!isUnsigned || sqlType != type.driverType) continue;
        type.typeCode = typeCode;
        type.dataType = dataType;
    }
}

void makeCodeUnique(OdbcTypeInfo& type, const std::vector<OdbcTypeInfo>& kept, int32_t& spareCode) {
    constexpr size_t mostCompared = 100;
    // From 100 kept types on, the search is skipped and a spare code is handed out straight away.
    if (kept.size() >= mostCompared) {
        type.typeCode = spareCode++;
        return;
    }
    for (const OdbcTypeInfo& other : kept) {
        if (other.typeCode != type.typeCode) continue;
        // Lifts the counter past the colliding code. If three types report code 12, the first
        // keeps it and the others get 1000 and 1001; a clash on 1200 gives 1201.
        spareCode = std::max(spareCode, type.typeCode + 1);
        type.typeCode = spareCode++;
    }
}

// The result points into the vector, so it is valid only until the vector grows or is replaced.
template <class Entry, class Test>
const Entry* firstWhere(const std::vector<Entry>& entries, Test test) {
    const auto found = std::ranges::find_if(entries, test);
    return found == entries.end() ? nullptr : &*found;
}

template <class Entry>
const Entry* firstNamed(const std::vector<Entry>& entries, std::string_view name) {
    return firstWhere(entries, [name](const Entry& entry) { return sameSqlName(entry.name, name); });
}

void readDriverTypes(OdbcConnection& connection, const std::vector<OdbcSpecialType>& specials, size_t block,
                     std::vector<OdbcTypeInfo>& types) {
    const SoleStatement statement{connection};
    statement.require(odbc.getTypeInfo(statement, SQL_ALL_TYPES));
    Rowset rows{connection, statement, block};
    const auto name = rows.bindText(1, 130), sqlType = rows.bindShort(2), precision = rows.bindLong(3),
               createParameters = rows.bindText(6, 64), searchable = rows.bindShort(9), isUnsigned = rows.bindShort(10),
               isMoney = rows.bindShort(11);

    int32_t rowNumber = firstSpareNumber, spareCode = firstSpareNumber;
    while (rows.nextDespiteWarnings(readingCatalog)) {
        // The first row of a name wins; later rows of the same name do not even advance rowNumber.
        if (firstNamed(types, name.text())) continue;
        // The SQL type serves as the type code until a definition, an unsigned variant or a
        // collision changes it.
        OdbcTypeInfo type{std::string{name.text()}, sqlType.number(), sqlType.number()};
        type.precision = precision.number();
        type.comparable = searchable.number() == SQL_ALL_EXCEPT_LIKE || searchable.number() == SQL_SEARCHABLE;
        if (const OdbcSpecialType* special = firstNamed(specials, type.name)) {
            mapSpecial(type, *special);
            type.order = rowNumber;
            if (type.typeCode > 99 && type.typeCode != droppedTypeCode) connection.describesTypeNames = true;
        } else {
            mapStandard(type, isMoney.number() != 0, isUnsigned.number() > 0);
        }
        // Standard and dropped rows count too, so the order of a special type reflects its place
        // among the driver's rows.
        ++rowNumber;
        // A money type without creation parameters takes no length, even if its definition gave
        // one.
        if (isMoney.number() && createParameters.isNull()) type.lengthDefault = 0;
        if (type.typeCode == droppedTypeCode) continue;
        makeCodeUnique(type, types, spareCode);
        types.push_back(std::move(type));
    }
}

int32_t ZTAPI odbcTypeOrderCompare(const void* a, const void* b) {
    // Subtraction cannot overflow here, because the orders are small and never negative.
    return static_cast<const OdbcTypeInfo*>(a)->order - static_cast<const OdbcTypeInfo*>(b)->order;
}

// With the library's own sort: the order of equal entries decides which type code a column gets.
std::vector<OdbcTypeInfo> sortedByOrder(std::vector<OdbcTypeInfo>& types) {
    // The sort moves pointers, not entries, so the source vector must stay unchanged until the
    // copies are made.
    std::vector<void*> items;
    for (OdbcTypeInfo& type : types) items.push_back(&type);
    sh_heapsort(items.data(), static_cast<int32_t>(items.size()), odbcTypeOrderCompare);
    std::vector<OdbcTypeInfo> sorted;
    for (void* item : items) sorted.push_back(*static_cast<OdbcTypeInfo*>(item));
    return sorted;
}

// Null for any other control.
HWND typeCombo(const DbiTransaction& transaction) {
    const intptr_t id = transaction.argNumber2.number;
    // Serves 6111 and every fifth control from 6601 to 6656: 6606 is accepted, 6607 is not.
    const bool served = id == 6111 || (id >= 6601 && id <= 6656 && id % 5 == 1);
    return served ? GetDlgItem(static_cast<HWND>(transaction.argPointer.pointer), static_cast<int>(id)) : nullptr;
}

LRESULT sendText(HWND combo, UINT message, WPARAM item, const std::string& text) {
    return SendMessageA(combo, message, item, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace

void odbcReadTypeInfo(OdbcConnection& connection) {
    const std::vector<OdbcSpecialType> specials = odbcReadSpecialTypes(connection);
    std::vector<OdbcTypeInfo> types;
    const size_t block = catalogBlock(connection, 16);
    if (!attempt([&] { readDriverTypes(connection, specials, block, types); })) {
        clearResult(connection.transaction);
        // A failed block read is repeated row by row from an empty list. The second attempt is not
        // wrapped, so its error reaches the caller; if the block was already 1, the types read so
        // far are kept.
        if (block != 1) {
            types.clear();
            readDriverTypes(connection, specials, 1, types);
        }
    }
    connection.types = std::make_shared<std::vector<OdbcTypeInfo>>(sortedByOrder(types));
}

const SqlTypeRow* sqlTypeRow(int32_t sqlType) {
    const auto* row = std::ranges::find(sqlTypeMap, sqlType, &SqlTypeRow::sqlType);
    return row == std::end(sqlTypeMap) ? nullptr : row;
}

// The pointer belongs to connection.types and is valid until odbcReadTypeInfo replaces that list.
// With several types of one SQL type, the sort order decides which is found.
const OdbcTypeInfo* typeOfDriver(const OdbcConnection& connection, int32_t driverType, std::string_view name) {
    return firstWhere(*connection.types, [=](const OdbcTypeInfo& type) {
        return type.driverType == driverType && (name.empty() || sameSqlName(type.name, name));
    });
}

const OdbcTypeInfo* typeWithCode(const OdbcConnection& connection, intptr_t typeCode) {
    return firstWhere(*connection.types, [=](const OdbcTypeInfo& type) { return type.typeCode == typeCode; });
}

const OdbcTypeInfo* typeNamed(const OdbcConnection& connection, std::string_view name) {
    return firstNamed(*connection.types, name);
}

bool isRowVersion(OdbcConnection& connection, std::string_view columnName) {
    // The setting is consulted only for a column named timestamp.
    return sameSqlName(columnName, "timestamp") &&
           once(connection.namesTimestamp, [&] { return settingIsOn(connection, "SQLSrvrTSName"); });
}

// The setting overrules the driver both ways: on makes the type unsearchable, off makes it
// searchable. Otherwise the driver's answer counts, and a type it did not list is searchable.
bool isUnsearchable(const OdbcConnection& connection, const char* setting, SQLSMALLINT sqlType) {
    if (settingIsOn(connection, setting)) return true;
    const OdbcTypeInfo* type = typeOfDriver(connection, sqlType);
    return type && !type->comparable && !settingIsOff(connection, setting);
}

int32_t odbcTypeTakesLength(OdbcConnection& connection) {
    const OdbcTypeInfo* type = typeWithCode(connection, connection.transaction.argNumber.number);
    return type ? type->lengthDefault : 0;
}

int32_t odbcTypeForDataType(OdbcConnection& connection) {
    DbiTransaction& transaction = connection.transaction;
    if (connection.types->empty()) {
        // With no types, the length arguments are cleared and argNumber keeps the data type passed
        // in.
        transaction.argNumber2 = transaction.argNumber3 = {};
        return 0;
    }
    const OdbcTypeInfo* type = firstWhere(
        *connection.types, [&](const OdbcTypeInfo& entry) { return entry.dataType == transaction.argNumber.number; });
    // A data type no entry has falls back to the first type in sort order, so a non-empty list
    // always gives a type.
    if (!type) type = &connection.types->front();
    // argNumber comes in as a data type and leaves as a type code. argNumber2 tells whether the
    // type takes a length, and argNumber3 is changed only if it does.
    transaction.argNumber.number = type->typeCode;
    transaction.argNumber2.number = type->lengthDefault != 0;
    if (type->lengthDefault) transaction.argNumber3.number = type->lengthDefault;
    return type->typeCode;
}

void odbcTypeListFill(OdbcConnection& connection) {
    // Copying the shared pointer keeps this list alive during the loop, even if connection.types
    // is replaced meanwhile.
    const auto types = connection.types;
    if (const HWND combo = typeCombo(connection.transaction))
        for (const OdbcTypeInfo& type : *types) sendText(combo, CB_ADDSTRING, 0, lowerSqlName(type.name));
}

void odbcTypeListSelect(OdbcConnection& connection) {
    constexpr auto fromStart = static_cast<WPARAM>(-1);
    const HWND combo = typeCombo(connection.transaction);
    const OdbcTypeInfo* type = typeWithCode(connection, connection.transaction.argNumber.number);
    if (!combo || !type) return;
    LRESULT item = sendText(combo, CB_FINDSTRINGEXACT, fromStart, type->name);
    // Without an exact match, an entry that merely begins with the type name is selected.
    if (item == CB_ERR) item = sendText(combo, CB_FINDSTRING, fromStart, type->name);
    if (item != CB_ERR) SendMessageA(combo, CB_SETCURSEL, item, 0);
}

int32_t odbcTypeListGet(OdbcConnection& connection) {
    const HWND combo = typeCombo(connection.transaction);
    const LRESULT item = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
    if (item == CB_ERR) return 0;
    // The length message can return CB_ERR, which is negative, so it is raised to 0 before room
    // for the terminator is added.
    std::string name(std::max<LRESULT>(SendMessageA(combo, CB_GETLBTEXTLEN, item, 0), 0) + 1, '\0');
    SendMessageA(combo, CB_GETLBTEXT, item, reinterpret_cast<LPARAM>(name.data()));
    // Passing c_str() ends the name at its terminator; the string itself would include the zero
    // byte and match nothing.
    const OdbcTypeInfo* type = typeNamed(connection, name.c_str());
    return type ? type->typeCode : 0;
}

}  // namespace db
