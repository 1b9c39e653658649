/*
 * Matches the columns of a result set with those of a report and gives the driver memory to fetch
 * into. ztDbDescribe fills the connection's describe list, either from the driver or from the
 * report's column types. BoundColumns::bind then checks and adapts that list by position and
 * points its entries into one shared buffer, from which value() reads after a fetch. For a
 * crosstab's source rows, ztTableFromResultSet works the other way and makes a table out of the
 * describe list. The bound pointers hold as long as the BoundColumns object lives and the list is
 * not replaced.
 */
#include "zentable/rows/db/result_columns.h"

#include "db/dbi/transaction.h"
#include "support/text/text_end.h"
#include "zentable/definition/generated_names.h"
#include "zentable/definition/source_names.h"
#include "zentable/model/instance.h"
#include "zentable/rows/db/link.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

using Entries = support::ListItems<DbiColumnDesc>;

constexpr int32_t numberLength = 44;
constexpr int32_t dateTimeLength = 30;
constexpr int32_t timestampLength = 32;
// Drivers describe a text without a limit as two thousand million bytes long.
constexpr int32_t longestText = 16 << 20;
// A text column of no length reads as much of a text as an item getter hands a host. Binding it as long as the
// longest text would make every fetch fill a buffer of that size, a retrieve of SQLite rows a thousand times slower.
constexpr int32_t noLengthText = 32767;
// Values start at multiples of this, and the gap of the same size in front of a value has room for
// its indicator.
constexpr size_t slotAlignment = alignof(double);

// The bytes are copied out because a character buffer may not be read through a pointer to another
// type.
template <class T>
T load(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Numbers go into any numeric column and a DateTime into any temporal one. A Date or a Time also
// fits a DateTime column, but a Date does not fit a Time column. Blobs are refused here.
bool accepts(ZtColumnType column, ZtColumnType described) {
    if (isNumeric(described)) return isNumeric(column);
    if (described == ZtColumnType::DateTime) return isTemporal(column);
    if (isTemporal(described) && column == ZtColumnType::DateTime) return true;
    return column == described && !isBlob(column);
}

// Has the entry delivered in the form of a column that accepts it.
void adapt(DbiColumnDesc& entry, ZtColumnType type, int scale) {
    const int32_t shortest = isNumeric(type) ? numberLength : isTemporal(type) ? int32_t{sizeof(ShDateTime)} : 1;
    // A numeric entry described as 8 long is raised to 44, and a text of 2000000000 is cut to
    // 16777216.
    entry.length = type == ZtColumnType::Timestamp ? timestampLength : std::clamp(+entry.length, shortest, longestText);
    // Temporal entries keep their described type: all of them arrive as ShDateTime, and boundValue
    // takes the parts that the column needs.
    if (!isTemporal(type)) entry.dataType = dataTypeOf(type);
    if (type == ZtColumnType::Decimal) entry.scale = scale;
}

bool pair(DbiColumnDesc& entry, ZtColumnDesc& column) {
    if (!accepts(column.type, columnTypeOf(entry.dataType))) return false;
    // This must come before adapt, which replaces the long text type by the plain character type.
    if (entry.dataType == DBI_TYPESTRINGLONG) column.notInWhere = true;
    adapt(entry, column.type, column.scale);
    return true;
}

// An entry beyond the report's columns still needs somewhere to go.
bool bindSpare(DbiColumnDesc& entry) {
    // The value is fetched but has no column to go to. A blob cannot be taken even so, and makes
    // the binding fail.
    const ZtColumnType type = columnTypeOf(entry.dataType);
    if (!isBlob(type)) adapt(entry, isNumeric(type) ? ZtColumnType::Number : type, 0);
    return !isBlob(type);
}

std::vector<std::string> generatedNames(const DbiTransaction& connection) {
    std::vector<std::string> names;
    // The counter runs on over all names: a, a, a, b, b become a, a_1, a_2, b, b_3.
    int clashes = 0;
    for (const DbiColumnDesc* entry : Entries{connection.describeList}) {
        const std::string plain = generatedName(*entry, {.columnNumber = static_cast<int>(names.size()) + 1});
        std::string name = plain;
        while (std::ranges::find(names, name) != names.end()) name = plain + "_" + std::to_string(++clashes);
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

// Numbers count from 1 and rise in the order of the report's columns, which is the order that
// results are paired in.
std::vector<int> selectedColumns(const ZtTable& table) {
    std::vector<int> numbers;
    for (int number = 1; number <= table.columnCount(); ++number) {
        if (isSelected(table.columns[number])) numbers.push_back(number);
    }
    return numbers;
}

ZtColumnType columnTypeOf(int32_t dataType) {
    switch (dataType) {
    case DBI_TYPECHAR:
    case DBI_TYPEVCHAR:
    case DBI_TYPESTRINGLONG: return ZtColumnType::Char;
    case DBI_TYPEFLOAT:
    case DBI_TYPEBIT: return ZtColumnType::Number;
    case DBI_FLOAT4: return ZtColumnType::Real;
    case DBI_TYPEINT:
    case DBI_TYPESINT:
    case DBI_TINYINT:
    case DBI_LONG: return ZtColumnType::Long;
    case DBI_UINT:
    case DBI_ULONG: return ZtColumnType::Ulong;
    case DBI_TYPEDECIMAL:
    case DBI_TYPEMONEY: return ZtColumnType::Decimal;
    case DBI_TYPEDATE: return ZtColumnType::Date;
    case DBI_TYPETIME: return ZtColumnType::Time;
    case DBI_TYPEDATETIME: return ZtColumnType::DateTime;
    case DBI_TYPETIMESTAMP: return ZtColumnType::Timestamp;
    // A type not named above becomes a blob, which bind refuses.
    default: return ZtColumnType::Blob;
    }
}

// Not the exact reverse of columnTypeOf: a bit comes back as a float and a long text as plain
// characters. Zero marks a type that cannot be asked for, and ztDbDescribe tests for it.
int32_t dataTypeOf(ZtColumnType type) {
    switch (type) {
    case ZtColumnType::Char: return DBI_TYPECHAR;
    case ZtColumnType::Number: return DBI_TYPEFLOAT;
    case ZtColumnType::DateTime: return DBI_TYPEDATETIME;
    case ZtColumnType::Date: return DBI_TYPEDATE;
    case ZtColumnType::Time: return DBI_TYPETIME;
    case ZtColumnType::Timestamp: return DBI_TYPETIMESTAMP;
    case ZtColumnType::Decimal: return DBI_TYPEDECIMAL;
    case ZtColumnType::Real: return DBI_FLOAT4;
    case ZtColumnType::Long: return DBI_LONG;
    case ZtColumnType::Ulong: return DBI_ULONG;
    default: return 0;
    }
}

// Texts get one byte more for the closing zero: a size of 10 gives 11, and a size of 0 gives
// 32768.
int32_t bufferLengthOf(const ZtColumnDesc& column) {
    // A text column of no length, char(-1), has nothing to bound its buffer by, and would read every text as empty.
    if (column.type == ZtColumnType::Char)
        return static_cast<int32_t>(column.size == 0 ? noLengthText : std::min<uint32_t>(column.size, longestText)) + 1;
    if (column.type == ZtColumnType::Timestamp) return timestampLength;
    return isTemporal(column.type) ? dateTimeLength : numberLength;
}

ValueView boundValue(std::string_view buffer, ZtColumnType type) {
    const char* bytes = buffer.data();
    switch (type) {
    case ZtColumnType::Char:
    // The buffer is as long as the longest value allowed, so the text ends at its first zero.
    case ZtColumnType::Timestamp: return support::beforeZero(buffer);
    case ZtColumnType::Number: return load<double>(bytes);
    case ZtColumnType::DateTime:
    case ZtColumnType::Date:
    case ZtColumnType::Time: return withPartsOf(type, load<ShDateTime>(bytes));
    case ZtColumnType::Decimal: return load<SHDEC>(bytes);
    case ZtColumnType::Real: return load<float>(bytes);
    case ZtColumnType::Long: return load<int32_t>(bytes);
    case ZtColumnType::Ulong: return load<uint32_t>(bytes);
    default: return {};
    }
}

bool ztDbDescribe(DbiTransaction& connection, const ZtTable& table, std::span<const int> columns) {
    // One column whose type has no data type, such as a blob, sends the whole list to the driver's
    // own describe.
    const bool typed = std::ranges::all_of(columns, [&](int number) { return dataTypeOf(table.columns[number].type); });
    if (columns.empty() || !typed || !db::answersYes(connection, DbiOpDescribeOption)) {
        DBI_Describe(&connection, TRUE);
        return succeeded(connection);
    }

    // The list of an earlier statement is cleared before a new one takes its place.
    DBI_CleanUpColumnList(&connection);
    connection.describeList = shlist_new(connection.heap, connection.pool);
    for (const int number : columns) {
        const ZtColumnDesc& column = table.columns[number];
        auto* entry = db::newRecord<DbiColumnDesc>(connection.heap, connection.pool);
        entry->dataType = dataTypeOf(column.type);
        entry->length = bufferLengthOf(column);
        entry->scale = column.type == ZtColumnType::Decimal ? column.scale : 0;
        entry->indicatorSize = sizeof(int32_t);
        // The entries must follow the order of the columns, as bind pairs the two by position.
        shlist_insert(connection.describeList, entry);
    }
    // No describe has run here, so the success that callers and errorOf would look for is set by
    // hand.
    connection.resultCode = DbiResultSuccess;
    return true;
}

// Makes the same test as bind without changing anything. Entries beyond the given columns pass
// unless they are blobs, and a result with fewer entries than columns passes as well.
bool describedAs(const DbiTransaction& connection, const ZtTable& table, std::span<const int> columns) {
    size_t i = 0;
    for (const DbiColumnDesc* entry : Entries{connection.describeList}) {
        const ZtColumnType described = columnTypeOf(entry->dataType);
        if (i < columns.size() ? !accepts(table.columns[columns[i]].type, described) : isBlob(described)) return false;
        ++i;
    }
    return true;
}

std::unique_ptr<ZtTable> ztTableFromResultSet(const ZtInstance& instance, const DbiTransaction& connection) {
    std::vector<std::string> names = ztCrosstabSourceNames(instance);
    // The crosstab's names are of use only if there is one for each entry; otherwise all names are
    // generated.
    if (names.size() != db::itemsOf<DbiColumnDesc>(connection.describeList).size()) names = generatedNames(connection);

    auto table = std::make_unique<ZtTable>();
    for (const DbiColumnDesc* entry : Entries{connection.describeList}) {
        ZtColumnDesc& column = table->columns.emplace_back();
        column.number = table->columnCount();
        column.name = names[column.number - 1];
        column.dbName = support::orEmpty(entry->name);
        // The described length includes the closing zero: 11 gives a size of 10, and
        // bufferLengthOf adds the byte again.
        column.size = std::clamp(+entry->length, 1, longestText) - 1;
        column.type = columnTypeOf(entry->dataType);
        // A driver may describe a picture by another type, so its flag decides, except for texts.
        if (entry->isBitmap && column.type != ZtColumnType::Char) column.type = ZtColumnType::Blob;
        if (column.type == ZtColumnType::Decimal) column.scale = static_cast<uint8_t>(entry->scale);
    }
    table->declaredSlots = static_cast<uint16_t>(table->columns.size());
    // With the statement and its arguments copied, the new table stands for the same SELECT as the
    // report's.
    table->source = instance.table->source;
    table->sql = instance.table->sql;
    table->argumentReferences = instance.table->argumentReferences;
    table->arguments = instance.table->arguments;
    return table;
}

// By now the describe list may be another statement's.
BoundColumns::~BoundColumns() {
    if (buffers.empty()) return;
    for (DbiColumnDesc* entry : Entries{connection.describeList}) {
        // Only pointers into this object's buffer are cleared, as that memory is about to go;
        // entries bound by others keep theirs.
        if (holds(*entry)) entry->value = entry->indicator = nullptr;
    }
}

// Works in two passes, because pointers into the buffer hold only once its final size is known.
// The first checks the types and lays out the offsets, the second hands out the addresses.
bool BoundColumns::bind(ZtTable& table, std::span<const int> columns) {
    const std::vector<DbiColumnDesc*> entries = db::itemsOf<DbiColumnDesc>(connection.describeList);
    std::vector<size_t> offsets;
    size_t size = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        ZtColumnDesc* column = i < columns.size() ? &table.columns[columns[i]] : nullptr;
        if (!(column ? pair(*entries[i], *column) : bindSpare(*entries[i]))) return false;
        const size_t length = entries[i]->length;
        // With an alignment of 8 and lengths of 11 and 44, the offsets are 8 and 32: the first
        // value takes 16 bytes and ends at 24, then comes the gap for the next indicator. The
        // total is 80.
        offsets.push_back(size + slotAlignment);
        if (column) paired.push_back({columns[i], column->type, offsets[i], length});
        if (length > INT32_MAX - offsets[i] - 2 * slotAlignment) throw std::bad_alloc{};
        size = offsets[i] + (length + slotAlignment - 1) / slotAlignment * slotAlignment;
    }

    buffers.resize(size);
    for (size_t i = 0; i < entries.size(); ++i) {
        entries[i]->value = &buffers[offsets[i]];
        // The indicator is the four bytes just before the value, where value() looks for it.
        entries[i]->indicator = reinterpret_cast<int32_t*>(&buffers[offsets[i]]) - 1;
    }
    return true;
}

// The first entry speaks for all, since bind sets them together. An empty list is current when
// nothing was bound.
bool BoundColumns::isCurrent() const {
    const Entries entries{connection.describeList};
    return entries.begin() == entries.end() ? buffers.empty() : holds(**entries.begin());
}

ValueView BoundColumns::value(const Field& field) const {
    const char* bytes = &buffers[field.offset];
    // A negative indicator is the driver's sign for NULL; the bytes of the value are then not
    // looked at.
    return load<int32_t>(bytes - sizeof(int32_t)) < 0 ? ValueView{} : boundValue({bytes, field.length}, field.type);
}

bool BoundColumns::holds(const DbiColumnDesc& entry) const {
    // One unsigned comparison checks both ends: an address below the buffer wraps round to a huge
    // distance and fails. With an empty buffer nothing passes.
    return reinterpret_cast<uintptr_t>(entry.value) - reinterpret_cast<uintptr_t>(buffers.data()) < buffers.size();
}

}  // namespace zentable
