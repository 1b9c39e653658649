/*
 * Turns a report's rows into a byte stream and back. A stream holds the column layout, a row
 * count, the rows and, if the layout's flag says so, the retrieval arguments; the writing and
 * reading halves mirror each other, so a change to one needs the same change in the other. Saving
 * sends nested rows to streams of their own while the parent row is being written, and drop-down
 * rows after all of the parent's. Loading checks the layout before it touches the table, appends
 * row by row, and then fills the drop-down reports.
 */
#include "zentable/persistence/rows_stream.h"

#include "zentable/editing/editor_commands.h"
#include "zentable/model/lifetime.h"
#include "zentable/model/object_walk.h"
#include "zentable/model/value_codec.h"
#include "zentable/persistence/hooks.h"
#include "zentable/persistence/loaded_rows.h"
#include "zentable/persistence/stored_values.h"
#include "zentable/rows/db/arguments.h"
#include "zentable/rows/row_commands.h"
#include "zentable/rows/row_store.h"

namespace zentable {
namespace {

using support::ByteReader;
using support::ByteWriter;
using Type = ZtColumnType;

constexpr std::string_view magic = "DAT050";
constexpr size_t longestName = 40;
// Stands for a null value and, at the start of a row, for an empty row head.
constexpr int32_t nullLength = -1;
constexpr size_t timestampSize = 32;
// Marks an argument that is no list. The length of a list is cut to 0xFFFE so that it can't be
// mistaken for this mark.
constexpr uint16_t singleValue = 0xFFFF;

// Relies on the order of the enumerators: the argument types have to stay between Char and Time.
bool isArgumentType(Type type) { return type >= Type::Char && type <= Type::Time; }

std::string withSuffix(std::string name, const std::string& suffix) {
    return suffix.empty() ? name : name + '_' + suffix;
}

// Calls `transfer(child, streamName)` for each drop-down report that has a window; false at its first failure.
template <class Transfer>
bool forDropDownReports(ZtInstance& instance, Transfer transfer) {
    // The search stops when its callback answers true, so true means failure here, and the result
    // is negated.
    return !ztFindObject<ColumnObject>(instance, [&](ColumnObject& column) {
        const HWND window = dropDownReportWindow(instance, column);
        if (!window) return false;
        ZtInstance* child = instanceOf(window);
        // A window without an instance counts as a failure, whereas a column without a window is
        // merely passed over.
        if (!child) return true;
        const EntryGuard guard{*child};
        // Inside a nested child, the depth and the row path keep the streams of different
        // occurrences apart. Depth 1, tab sequence 20, column 3 and row path "4" give
        // "dataddzt_1_20_2_4".
        const NestedPlace place = instance.nestedChild ? nestedPlaceOf(instance) : NestedPlace{};
        const std::string name = "dataddzt_" + std::to_string(place.depth) + '_' + std::to_string(column.tabSequence) +
                                 '_' + std::to_string(column.column - 1);
        const bool failed = !transfer(*child, withSuffix(name, place.rowPath));
        // The transfer may have ended the parent report, so this has to come before the search
        // goes on to its next object.
        throwIfGone(instance);
        return failed;
    });
}

// Writing.

void writeValue(ByteWriter& out, const ValueView& value, Type type) {
    const FixedForm form = fixedForm(type);
    const auto* text = std::get_if<std::string_view>(&value);
    if (text && type == Type::Char) {
        // The length counts the terminating zero, so "abc" is stored with length 4.
        out.u32(static_cast<uint32_t>(text->size() + 1));
        out.text(*text);
    } else if (text && type == Type::Timestamp) {
        out.u32(timestampSize);
        // At most 31 characters are kept, which leaves room for a zero in the field of 32 bytes;
        // the reader refuses a field without one.
        out.text(text->substr(0, timestampSize - 1), timestampSize);
    } else if (form.size > 0 && value.index() == form.index) {
        out.u32(static_cast<uint32_t>(form.size));
        writeFixedValue(out, value);
    } else {
        // A value whose kind does not fit the column's type also ends here: it is stored as null
        // and does not fail the save.
        out.i32(nullLength);
    }
}

void writeItem(ByteWriter& out, const ZtItem& item, Type type) {
    const Text blob = item.blob() ? blobCellData(*item.blob()) : std::nullopt;
    if (!blob) return writeValue(out, item.value(), type);
    // The outer length includes the inner one: a blob of 10 bytes is stored as 14, then 10, then
    // its bytes. readValue insists on that difference of 4.
    out.u32(static_cast<uint32_t>(blob->size() + 4));
    out.u32(static_cast<uint32_t>(blob->size()));
    out.bytes(*blob);
}

void writeLayout(ByteWriter& out, const ZtTable& table, bool withArguments) {
    out.bytes(magic);
    // Zero tells the reader that the numbers are little-endian; it takes any other value for
    // big-endian.
    out.u8(0);
    out.u8(withArguments);
    // Slot 0 is counted and written like a column, so a table of 3 columns writes 4 slots.
    out.i32(table.columnCount() + 1);
    for (const ZtColumnDesc& column : table.columns) {
        out.text(std::string_view{column.name}.substr(0, longestName), longestName + 1);
        out.u32(column.size);
        out.u8(static_cast<uint8_t>(column.type));
        out.u8(column.scale);
    }
}

// Of a list only the length is kept.
void writeArguments(ByteWriter& out, const RetrievalArguments& arguments) {
    out.u16(static_cast<uint16_t>(arguments.items.size()));
    for (const RetrievalArgument& argument : arguments.items) {
        // The value's place is always filled, with a null where there is nothing to store, so that
        // the reader finds the next argument.
        const bool hasValue = !argument.isList && !argument.values.empty() && isArgumentType(argument.type);
        out.u8(static_cast<uint8_t>(argument.type));
        out.u16(argument.isList ? static_cast<uint16_t>(std::min<size_t>(argument.values.size(), singleValue - 1))
                                : singleValue);
        writeValue(out, hasValue ? viewOf(argument.values[0]) : ValueView{}, argument.type);
    }
}

// Collects the rows in memory and passes them on in pieces. The size is looked at only after a
// whole row, so a piece may be larger than 1 MiB. On failure the stream keeps what was written
// before, and the callers must not use it.
bool writeRows(IStream& stream, IStorage* children, ZtInstance& instance, const ZtRowBuffer& rows) {
    constexpr size_t pieceSize = 1 << 20;
    const ZtTable& table = *instance.table;
    const RetrievalArguments* arguments = table.contents.argumentValues.find();
    ByteWriter out;
    writeLayout(out, table, arguments != nullptr);
    out.i32(rows.count());
    for (int32_t index = 0; index < rows.count(); ++index) {
        ZtRow& row = rows[index];
        // Nested rows are saved only when there is a storage to take them and the report has
        // nested reports; the row's index from 0 names their streams.
        ZtNestedRowSlots* occurrences = children && instance.hasNestedReports ? table.view(row).nested() : nullptr;
        if (occurrences && !ztSaveNestedData(*children, *occurrences, index)) return false;

        out.i32(nullLength);
        for (int column = 1; column <= table.columnCount(); ++column) {
            const ZtItem item = readItem(table, row, column);
            if (item.kind() == ZtItem::Kind::Unreadable) return false;
            writeItem(out, item, table.columns[column].type);
        }
        if (out.size() < pieceSize) continue;
        if (!writeBytes(stream, out.data())) return false;
        out.clear();
    }
    if (arguments) writeArguments(out, *arguments);
    if (!writeBytes(stream, out.data())) return false;

    // The child gets the same storage, so drop-down reports further down add their streams beside
    // these. Without a storage only the report's own rows are saved, and that counts as success.
    return !children || forDropDownReports(instance, [&](ZtInstance& child, const std::string& name) {
        const Stream own = openStream(children, name, Access::Create);
        return own && ztSaveDataStream(*own, children, child, child.table->dataRows()) == ZT_OK;
    });
}

// Reading. Whatever is wrong fails the reader.

std::string_view terminatedText(ByteReader& in, size_t size) {
    const std::string_view text = in.text(size);
    // A text that fills its whole field has no terminating zero.
    if (text.size() == size) in.fail();
    return text;
}

// The inverse of writeValue and writeItem. A text or blob comes back as a view, so the caller must
// copy it before the stream's bytes go.
ValueView readValue(ByteReader& in, Type type) {
    const int32_t length = in.i32();
    if (length == nullLength) return {};
    // A negative length other than -1 turns into a number above two billion, which matches none of
    // the fixed sizes.
    const auto size = static_cast<uint32_t>(length);
    const FixedForm form = fixedForm(type);
    if (form.size > 0 && size == form.size) return readFixedValue(in, form.index);
    if (type == Type::Char || (type == Type::Timestamp && size == timestampSize)) return terminatedText(in, size);
    if (isBlob(type) && size >= 4 && in.u32() == size - 4) return in.bytes(size - 4);
    in.fail();
    return {};
}

std::vector<ZtColumnDesc> readColumns(ByteReader& in) {
    const int32_t slots = in.i32();
    // Slot 0 is included, so 1 means a table without columns. A count out of range allocates
    // nothing, because the vector then gets size 0.
    if (slots < 1 || slots > maxTableColumns + 1) in.fail();
    std::vector<ZtColumnDesc> columns(in.ok() ? slots : 0);
    for (int number = 0; ZtColumnDesc & column : columns) {
        column.number = number++;
        column.name = terminatedText(in, longestName + 1);
        column.size = in.u32();
        column.type = static_cast<Type>(in.u8());
        column.scale = in.u8();
        // Slot 0 is no real column, so its type is not checked.
        if (column.number > 0 && !isColumnType(column.type)) in.fail();
    }
    return columns;
}

// Names may differ, since only type, size and scale decide how items are stored. Both spans need
// their slot 0; readColumns guarantees it for the stream's side.
bool haveSameLayout(std::span<const ZtColumnDesc> a, std::span<const ZtColumnDesc> b) {
    return std::ranges::equal(a.subspan(1), b.subspan(1), [](const ZtColumnDesc& x, const ZtColumnDesc& y) {
        return x.type == y.type && x.size == y.size && x.scale == y.scale;
    });
}

// A crosstab takes its source columns from the stream, so their sizes have to be credible.
bool isCredible(const ZtColumnDesc& column) {
    constexpr uint32_t greatestSize = 1 << 24;
    constexpr int greatestScale = 18;
    return column.size <= greatestSize && column.scale <= greatestScale;
}

void readRow(ByteReader& in, ZtInstance& instance) {
    const int32_t headLength = in.i32();
    // writeRows leaves the head empty, but one with content is stepped over.
    if (headLength != nullLength) in.skip(static_cast<uint32_t>(headLength));
    if (!in.ok()) return;

    const ZtTable& table = *instance.table;
    // Taken before the row is appended, so it is the index of the new row.
    const int32_t index = table.rowCount();
    ZtRow& row = appendRow(instance);
    for (int column = 1; column <= table.columnCount(); ++column) {
        const Type type = table.columns[column].type;
        const ValueView value = readValue(in, type);
        // The row is already in the table and stays there, with its remaining slots as appendRow
        // left them.
        if (!in.ok()) return;
        if (!isBlob(type)) {
            // A null is stored here like any other value, while a null blob leaves its slot
            // untouched.
            row.slot(column) = makeItem(instance, value);
        } else if (const auto* bytes = std::get_if<std::string_view>(&value)) {
            std::unique_ptr<BlobCell> cell = makeLoadedBlob(instance, index, column, *bytes);
            if (!cell) return in.fail();
            row.slot(column) = ZtItem{std::move(cell)};
        }
    }
}

// A list comes back as that many nulls.
void readArguments(ByteReader& in, ZtTable& table) {
    // Bounds all lists together to 262140 nulls. A list takes only a few bytes in the stream, so
    // its length says nothing about the memory it asks for.
    size_t listRoom = 4 * singleValue;
    RetrievalArguments arguments;
    for (int left = in.u16(); left > 0 && in.ok(); --left) {
        RetrievalArgument& argument = arguments.items.emplace_back();
        argument.type = static_cast<Type>(in.u8());
        const uint16_t count = in.u16();
        const ValueView value = readValue(in, isArgumentType(argument.type) ? argument.type : Type::None);
        argument.isList = count != singleValue;
        if (argument.isList && count > listRoom) return in.fail();
        listRoom -= argument.isList ? count : 0;
        argument.values = argument.isList ? std::vector<ZtValue>(count) : std::vector{ownedValue(value)};
    }
    // The table's arguments are replaced only when every one of them has been read.
    if (in.ok()) table.contents.argumentValues.emplace(std::move(arguments));
}

bool readRows(ByteReader& in, ZtInstance& instance, bool withArguments) {
    const uint32_t count = in.u32();
    // A row needs at least 4 bytes for its head and 4 for each column's length, and slot 0 makes
    // up for the head. With 3 columns that is 16 bytes, so 160 remaining bytes allow 10 rows at
    // most.
    if (count > in.remaining() / (4 * instance.table->columns.size())) return false;
    // Counted up even if reading fails later, because the rows read until then stay.
    ++instance.dataGeneration;
    for (uint32_t row = 0; row < count && in.ok(); ++row) readRow(in, instance);
    if (withArguments) readArguments(in, *instance.table);
    return in.ok();
}

bool ztLoadChildData(IStorage& children, ZtInstance& child, const std::string& name) {
    const Stream stream = openStream(&children, name, Access::Read);
    // A missing stream is noticed before the reset, so the child keeps its old rows.
    if (!stream) return false;
    ztReset(child);
    const int16_t result = ztLoadDataStream(*stream, child, &children, nullptr);
    showLoadedRows(child, nullptr);
    return result == ZT_OK;
}

std::string occurrenceStream(std::string_view prefix, const OccurrenceName& name) {
    // Parent rows count from 1 in names: row 0, band code 5 and object path "2" give
    // "datanest_1_5_2" when the row path is empty.
    const std::string numbers = std::to_string(name.parentRow + 1) + '_' + std::to_string(name.bandCode);
    return withSuffix(withSuffix(std::string{prefix} + numbers, name.objectPath), name.rowPath);
}

}  // namespace

int16_t ztSaveDataStream(IStream& stream, IStorage* children, ZtInstance& instance, const ZtRowBuffer& rows,
                         const std::string& crosstabStream) {
    if (instance.processing != Processing::Crosstab) return storageResult(writeRows(stream, children, instance, rows));
    // The table's rows are fetched inside the callback, when the source is in place, and not
    // before.
    return withCrosstabSource(instance, crosstabStream, [&] {
        return storageResult(writeRows(stream, children, instance, instance.table->dataRows()));
    });
}

int16_t ztLoadDataStream(IStream& stream, ZtInstance& instance, IStorage* children, IStorage* holder) {
    const std::string bytes = readRest(stream).value_or("");
    ByteReader in{bytes};
    in.skip(magic.size());
    in.setBigEndian(in.u8() != 0);
    const bool withArguments = in.u8() != 0;
    std::vector<ZtColumnDesc> columns = readColumns(in);
    if (!in.ok()) return ZT_STORAGE_FAILED;

    // Delayed, because a crosstab has to take over the stream's columns before readRow can use
    // them.
    const auto read = [&] { return storageResult(readRows(in, instance, withArguments)); };
    int16_t result = ZT_STORAGE_FAILED;
    if (instance.processing != Processing::Crosstab) {
        if (haveSameLayout(columns, instance.table->columns)) result = read();
    } else if (std::ranges::all_of(columns, isCredible)) {
        // Slot 0 comes from a fresh table and not from the stream.
        columns[0] = ZtTable{}.columns[0];
        result = loadCrosstabSource(instance, std::move(columns), read);
    }

    // For a nested child, `children` is the inner storage of its own nested rows, while its
    // drop-down rows lie beside its own stream, in `holder`.
    IStorage* dropDowns = instance.nestedChild ? holder : children;
    if (result != ZT_OK || !dropDowns) return result;
    return storageResult(forDropDownReports(instance, std::bind_front(ztLoadChildData, std::ref(*dropDowns))));
}

int16_t ztSaveDataFile(const wchar_t* path, ZtInstance& instance, std::string_view streamName) {
    if (!path) return ZT_BAD_ARGUMENT;
    ChangedCompoundFile file{path, Access::Update};
    const Stream stream = openStream(file.get(), streamName, Access::Create);
    if (!stream) return ZT_STORAGE_FAILED;
    const int16_t result = ztSaveDataStream(*stream, file.get(), instance, instance.table->dataRows());
    // The file is saved only after the report's rows and those of its child reports have been
    // written.
    return result == ZT_OK ? storageResult(file.save()) : result;
}

int16_t ztLoadDataFile(const wchar_t* path, ZtInstance& instance, std::string_view streamName) {
    if (!path) return ZT_BAD_ARGUMENT;
    const Storage file = openCompoundFile(path, Access::Read);
    const Stream stream = openStream(file.get(), streamName, Access::Read);
    // Without `children`, a report that is no nested child loads its own rows only.
    return stream ? ztLoadDataStream(*stream, instance, nullptr, file.get()) : storageResult(false);
}

std::string OccurrenceName::dataStream() const { return occurrenceStream("datanest_", *this); }
std::string OccurrenceName::crosstabStream() const { return occurrenceStream("crossnest_", *this); }

int16_t saveOccurrenceRows(IStorage& children, ZtInstance& child, const ZtRowBuffer& rows, const OccurrenceName& name) {
    const Stream stream = openStream(&children, name.dataStream(), Access::Create);
    return stream ? ztSaveDataStream(*stream, &children, child, rows, name.crosstabStream()) : storageResult(false);
}

int16_t ztLoadNestedData(IStorage& children, ZtInstance& child, const OccurrenceName& name) {
    Stream stream = openStream(&children, name.dataStream(), Access::Read);
    if (!stream) return ZT_STORAGE_FAILED;
    ztReset(child);
    const Storage inner = openStorage(&children, nestedRowsStorage, Access::Read);
    const int16_t result = ztLoadDataStream(*stream, child, inner.get(), &children);
    stream.reset();
    // Runs after a failure too, since the rows read so far stay; ordering comes first so that they
    // are shown sorted and grouped.
    orderLoadedRows(child);
    showLoadedRows(child, inner.get());
    return result;
}

}  // namespace zentable
