// A report's table: its columns, its data source, its update settings and its rows.
#pragma once

#include <windows.h>

#include <vector>

#include "zentable/model/column_type.h"
#include "zentable/model/dependency_list.h"
#include "zentable/model/held.h"
#include "zentable/model/row.h"
#include "zentable/model/sort_list.h"

namespace zentable {

// Run-time state that higher rooms define.
struct ZtCodeTable;         // a column's VALUES text, parsed
struct CrosstabColumn;      // header values and source number of a generated column
struct RetrieveState;       // transaction, connection texts, cursor, last error
struct RetrievalArguments;  // the arguments last accepted
struct ZtDiskStore;
struct ZtCriteriaBuffer;
struct FindCache;
struct GroupValues;

constexpr int maxTableColumns = 1000;

// Carried by stored reports; nothing reads it.
struct ColumnLink {
    uint16_t first = 0;
    uint16_t second = 0;
};

struct ZtColumnDesc {
    // Stored.
    std::string name;  // lower case; empty: none
    Text dbName;
    int32_t number = 0;  // its slot, from 1
    ZtColumnType type = ZtColumnType::None;
    uint8_t scale = 0;  // decimals
    uint32_t size = 0;  // bytes of one value; CHAR(n) takes n + 1
    ExprRef compute;
    Text initial;
    Text values;  // the code table's text
    ExprRef validation;
    ExprRef validationMessage;
    bool key = false;
    bool updatable = false;
    bool deleted = false;         // emptied by Modify; the slot stays
    bool usesAggregate = false;   // in its compute expression
    bool notInWhere = false;      // UPDATEWHERECLAUSE=no
    bool criteriaDialog = false;  // on slot 0: some column has it
    bool identity = false;
    ZtObject* object = nullptr;  // the first column object, or the table blob, that shows it
    DependencyList dependents;
    std::vector<ColumnLink> links;

    // Run time.
    Text pendingCompute;  // the COMPUTE text, until it is compiled
    Held<ZtCodeTable> codeTable;
    Held<CrosstabColumn> crosstab;

    bool isComputed() const { return compute || pendingCompute; }
    // Whether inline rows carry a value for it.
    bool isStorable() const { return !isComputed() && type != ZtColumnType::Blob; }
};

struct ZtArgumentDef {
    std::string name;
    ZtColumnType type = ZtColumnType::Char;  // Char (string), Number, DateTime, Date or Time
    bool isList = false;
};

// Stands in the SQL text for each reference to a retrieval argument.
constexpr char argumentMarker = '\x01';

// What the marker of the same position refers to.
struct ArgumentReference {
    std::string name;   // as written, with its colon
    int16_t index = 0;  // into the table's arguments
};

enum class DataSource : uint8_t { None = 1, Select = 2, Procedure = 3, Unbound = 4 };
enum class RowStorage : uint16_t { Memory, Disk };
enum class UpdateWhere : uint16_t { Key, KeyAndUpdatable, KeyAndModified };

// What differs between the occurrences of a nested report, and is swapped in and out as one.
struct TableContents {
    ZtRowBuffer primary;
    ZtRowBuffer deleted;
    ZtRowBuffer filtered;
    ExprRef filter;                    // stored
    Held<ZtAggregateList> aggregates;  // stored; those over all rows
    Held<ZtAggregateResults> aggregateResults;
    bool aggregatesStale = false;  // they are computed when next read
    Held<GroupValues> groupValues;
    Held<RetrievalArguments> argumentValues;
};

// The members that a stored report keeps, besides the two marked in TableContents.
struct StoredTable {
    std::vector<ZtColumnDesc> columns;  // slot 0 describes the row itself; column c is columns[c]
    std::vector<uint16_t> keyColumns;
    uint16_t computedColumns = 0;  // 0 once a compile has turned them into computed fields
    uint16_t blobColumns = 0;
    uint16_t declaredSlots = 0;  // columns + 1, as the TABLE statement had them
    uint16_t deletedColumns = 0;

    DataSource source = DataSource::None;
    Text sql;  // SELECT or procedure call, with argument markers
    std::vector<ArgumentReference> argumentReferences;
    std::optional<std::vector<ZtArgumentDef>> arguments;  // "arguments=()" is an empty list, not none
    bool retrieveAsNeeded = false;
    RowStorage storage = RowStorage::Memory;

    Text updateTable;
    UpdateWhere updateWhere = UpdateWhere::Key;
    bool updateKeyInPlace = false;

    ZtSortList sort;
    Text sortSequence;
    Text language;
    Text oleClientClass;
    Text oleClientName;
    std::vector<Text> crosstabData;

    std::vector<InlineRow> inlineRows;  // until the window moves them into the primary buffer
    DependencyList rowSetDependents;
    bool usesSelection = false;  // an expression calls IsSelected, so selecting repaints
};

struct ZtTable : StoredTable {
    // A table of no columns.
    ZtTable();

    int columnCount() const { return static_cast<int>(columns.size()) - 1; }
    bool hasColumn(int number) const { return number >= 1 && number <= columnCount(); }

    // The rows that the report shows: its own, its share owner's, or in query mode the criteria rows. Always go
    // through these, never through `contents`.
    ZtRowBuffer& primary() const { return showsCriteria ? mutableSelf().criteriaRows : dataRows(); }
    ZtRowBuffer& dataRows() const { return rowSource().contents.primary; }
    ZtRowBuffer& deleted() const { return rowSource().contents.deleted; }
    ZtRowBuffer& filtered() const { return rowSource().contents.filtered; }
    ZtRowBuffer& buffer(ZtBufferId id) const {
        return id == ZtBufferId::Primary ? primary() : id == ZtBufferId::Delete ? deleted() : filtered();
    }
    int32_t rowCount() const { return primary().count(); }
    // This window's view of a row, or of the primary row at an index that must exist.
    ZtRowView& view(ZtRow& row) const { return row.view(viewIndex); }
    ZtRowView& view(int32_t row) const { return view(primary()[row]); }
    ZtTable& rowSource() const { return shareOwner ? ownerTable() : mutableSelf(); }

    // Where this window's layout has put a primary row that exists: pixels from the top of the document, and the
    // pages counted from 1 (0 when pages are not counted). Read a row's place only through these.
    int32_t rowTop(int32_t row) const { return evenRows ? evenRows->topOf(row) : view(row).y; }
    int32_t laidOutHeight(int32_t row) const { return evenRows ? evenRows->height : view(row).height; }
    int32_t rowPage(int32_t row) const { return evenRows ? 0 : view(row).page; }
    int32_t rowPageInGroup(int32_t row) const { return evenRows ? 0 : view(row).pageInGroup; }
    // Writes the equal steps into the rows' views, so that one row can be placed or sized apart from the others.
    void settleEvenRows();

    TableContents contents;
    ZtRowBuffer criteriaRows;
    bool showsCriteria = false;  // follows the instance's queryMode

    // Rows are 0-based; -1 is none.
    int32_t currentRow = -1;
    int32_t firstVisibleRow = -1;
    int32_t lastVisibleRow = -1;
    int32_t summaryRowSpan = 0;
    uint32_t valueWrites = 0;  // advanced by every value written into a row of this table's own
    int32_t nestedRowsAdded = 0;
    bool filterPending = false;

    std::vector<ColumnObject*> tabOrder;  // every column object, tab stops first
    int tabStops = 0;
    int currentTab = -1;          // index into tabOrder
    uint32_t itemTextSize = 512;  // room for one formatted item

    ZtInstance* shareOwner = nullptr;  // the report whose rows this one shows; null when they are its own
    std::vector<ZtInstance*> sharers;  // in the order of their view indexes, from 1
    uint16_t viewIndex = 0;
    std::optional<EvenRows> evenRows;  // while set, the rows' views hold no place

    bool retrieveOpen = false;
    bool fetching = false;
    bool retrieveYields = false;
    bool cancelRequested = false;

    Held<RetrieveState> retrieve;
    Held<ZtDiskStore> diskStore;
    Held<ZtCriteriaBuffer> criteria;
    Held<FindCache> findCache;

private:
    ZtTable& mutableSelf() const { return const_cast<ZtTable&>(*this); }
    ZtTable& ownerTable() const;
};

}  // namespace zentable
