/*
 * Builds a new table from a TABLE statement. Reading, column checks and SQL arguments work on a
 * scratch record, so an error there leaves the report untouched. Then the new table is swapped in,
 * the column scope is built from it, and rules, sort and filter are compiled against that scope.
 * For a live report the computed columns are compiled as well and the scope is built once more.
 */
#include "zentable/definition/table_statement.h"

#include "zentable/definition/attribute_values.h"
#include "zentable/definition/computed_columns.h"
#include "zentable/definition/readers.h"
#include "zentable/definition/sort_text.h"
#include "zentable/definition/sql_arguments.h"

namespace zentable {
namespace {

using Context = ZtCompileContext;
using Type = ZtColumnType;

// A column description as read. Its rules may name any column, so they wait until all have been read.
struct Column {
    // Moved into the table by takeColumns; the two texts below stay behind for compileExpressions.
    ZtColumnDesc desc;
    Text validation;
    Text validationMessage;
};

// Values that can be stored as they stand go straight into the table. The texts beside it need the
// complete statement, or the column scope, before they can be used.
struct Table {
    std::unique_ptr<ZtTable> table = std::make_unique<ZtTable>();
    std::vector<Column> columns;
    Text retrieve;
    Text procedure;
    Text unbound;
    Text sort;
    Text filter;
    // The slot for the next crosstabdata text; 0 until an index in parentheses has been read.
    size_t crosstabIndex = 0;
};

int64_t readTypeArgument(Context& context, int64_t least, int64_t most) {
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN));
    const int64_t number = readNumber(context, least, most);
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
    return number;
}

void readColumnType(Context& context, Column& column) {
    struct Storage {
        Type type;
        uint32_t size;
    };
    static constexpr ZtKeyword<Storage> words[] = {
        {"blob", {Type::Blob, 0}},           {"char", {Type::Char, 0}},        {"date", {Type::Date, 12}},
        {"datetime", {Type::DateTime, 12}},  {"decimal", {Type::Decimal, 16}}, {"long", {Type::Long, 4}},
        {"number", {Type::Number, 8}},       {"real", {Type::Real, 4}},        {"time", {Type::Time, 12}},
        {"timestamp", {Type::Timestamp, 0}}, {"ulong", {Type::Ulong, 4}},      {"unsignedlong", {Type::Ulong, 4}},
    };
    const Storage storage = readChoice(context, words);
    ZtColumnDesc& desc = column.desc;
    desc.type = storage.type;
    desc.size = storage.size;
    desc.scale = 0;
    // char(n) is stored as n + 1: char(10) gives 11 and char(-1) gives 0. The sum is made in 64
    // bits, and even the largest n fits the unsigned field.
    if (desc.type == Type::Char) {
        // Generated definitions have char(-1) for a column that the database gives no length.
        desc.size = static_cast<uint32_t>(readTypeArgument(context, -1, INT32_MAX) + 1);
    } else if (desc.type == Type::Decimal) {
        // Too many places are no error but are cut to the maximum. The cut comes before the 8-bit
        // cast, which would turn 256 into 0.
        desc.scale = static_cast<uint8_t>(std::min<int64_t>(readTypeArgument(context, 0, INT64_MAX), SHDEC_MAX_PLACES));
    }
}

// Most values go into the description as read, but updatewhereclause is stored inverted: "yes"
// clears notInWhere. The two validation texts stay outside the description until the scope exists.
constexpr ValueReader<Column> columnKeywords[] = {
    {"compute", [](Context& c, Column& column) { column.desc.pendingCompute = readText(c); }},
    {"criteria.dialog", [](Context& c, Column& column) { column.desc.criteriaDialog = ztReadBoolean(c); }},
    {"dbname", [](Context& c, Column& column) { column.desc.dbName = readText(c); }},
    {"id", [](Context& c, Column&) { readNumber(c); }},  // a column's number is its position
    {"identity", [](Context& c, Column& column) { column.desc.identity = ztReadBoolean(c); }},
    {"initial", [](Context& c, Column& column) { column.desc.initial = readText(c); }},
    {"key", [](Context& c, Column& column) { column.desc.key = ztReadBoolean(c); }},
    {"name", [](Context& c, Column& column) { column.desc.name = ztReadLowerWord(c); }},
    {"type", readColumnType},
    {"update", [](Context& c, Column& column) { column.desc.updatable = ztReadBoolean(c); }},
    {"updatewhereclause", [](Context& c, Column& column) { column.desc.notInWhere = !ztReadBoolean(c); }},
    {"validation", [](Context& c, Column& column) { column.validation = readText(c); }},
    {"validationmsg", [](Context& c, Column& column) { column.validationMessage = readText(c); }},
    {"values", [](Context& c, Column& column) { column.desc.values = readText(c); }},
};

void ztCompileTableColumn(Context& context, Table& read) {
    Column& column = read.columns.emplace_back();
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN));
    readValues(context, columnKeywords, column);
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
    // A computed column may omit its type and database name; any other column needs both.
    require(column.desc.pendingCompute || (column.desc.type != Type::None && column.desc.dbName));
}

// Reads one entry such as "id", number without its parentheses, which the caller takes. A list
// word gives the same element type as its single form, with the flag set.
ZtArgumentDef readArgument(Context& context) {
    struct Shape {
        Type type;
        bool isList;
    };
    static constexpr ZtKeyword<Shape> words[] = {
        {"date", {Type::Date, false}},         {"datelist", {Type::Date, true}},
        {"datetime", {Type::DateTime, false}}, {"datetimelist", {Type::DateTime, true}},
        {"number", {Type::Number, false}},     {"numberlist", {Type::Number, true}},
        {"string", {Type::Char, false}},       {"stringlist", {Type::Char, true}},
        {"time", {Type::Time, false}},         {"timelist", {Type::Time, true}},
    };
    std::string name = readText(context);
    require(acceptMark(context, ","));
    const Shape shape = readChoice(context, words);
    return {std::move(name), shape.type, shape.isList};
}

void ztCompileArguments(Context& context, Table& read) {
    // Starts a fresh list, so a repeated attribute replaces the earlier one, and "()" leaves a
    // list that is present but empty.
    auto& arguments = read.table->arguments.emplace();
    require(context.tokens.accept(SH_TOKEN_LEFT_PAREN));
    while (context.tokens.accept(SH_TOKEN_LEFT_PAREN)) {
        arguments.push_back(readArgument(context));
        // The limit keeps each position within the int16_t index that ztSqlMatchArgNames stores.
        require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN) && arguments.size() <= INT16_MAX);
        // A comma between entries is taken if present but not demanded.
        acceptMark(context, ",");
    }
    require(context.tokens.accept(SH_TOKEN_RIGHT_PAREN));
}

void ztCompileCrosstabData(Context& context, Table& read) {
    std::vector<Text>& texts = read.table->crosstabData;
    // Grows to reach the index and never shrinks: texts for 0 and 3 give four slots, with 1 and 2
    // unset.
    texts.resize(std::max(texts.size(), read.crosstabIndex + 1));
    texts[read.crosstabIndex] = readText(context);
}

void readStorage(Context& context, Table& read) {
    static constexpr ZtKeyword<RowStorage> words[] = {{"disk", RowStorage::Disk}, {"memory", RowStorage::Memory}};
    read.table->storage = readChoice(context, words);
}

// "column" and "workcolumn" are read alike into one list, in the order written. The text of "data"
// is read and dropped.
constexpr ValueReader<Table> tableKeywords[] = {
    {"arguments", ztCompileArguments},
    {"column", ztCompileTableColumn},
    {"crosstabdata", ztCompileCrosstabData},
    {"data", [](Context& c, Table&) { readText(c); }},
    {"data.storage", readStorage},
    {"filter", [](Context& c, Table& t) { t.filter = readText(c); }},
    {"language", [](Context& c, Table& t) { t.table->language = readText(c); }},
    {"procedure", [](Context& c, Table& t) { t.procedure = readText(c); }},
    {"retrieve", [](Context& c, Table& t) { t.retrieve = readText(c); }},
    {"retrieve.asneeded", [](Context& c, Table& t) { t.table->retrieveAsNeeded = ztReadBoolean(c); }},
    {"sort", [](Context& c, Table& t) { t.sort = readText(c); }},
    {"sort.sequence", [](Context& c, Table& t) { t.table->sortSequence = readText(c); }},
    {"unbound", [](Context& c, Table& t) { t.unbound = readText(c); }},
    {"update", [](Context& c, Table& t) { t.table->updateTable = readText(c); }},
    {"updatekeyinplace", [](Context& c, Table& t) { t.table->updateKeyInPlace = ztReadBoolean(c); }},
    {"updatewhere", [](Context& c, Table& t) { t.table->updateWhere = static_cast<UpdateWhere>(readNumber(c, 0, 2)); }},
    {"workcolumn", ztCompileTableColumn},
};

Table readTable(Context& context) {
    Table read;
    while (const auto keyword = readKeyword(context)) {
        // The index stands between the keyword and its "=", where readValue expects the "=" at
        // once, so it has to be taken beforehand.
        if (keyword == "crosstabdata" && context.tokens.at(SH_TOKEN_LEFT_PAREN)) {
            read.crosstabIndex = static_cast<size_t>(readTypeArgument(context, 0, UINT16_MAX - 1));
        }
        require(readValue(context, *keyword, tableKeywords, read));
    }
    return read;
}

void takeColumns(Table& read) {
    // Checked first, because column numbers and the slot count are narrowed to 16 bits below.
    require(read.columns.size() <= maxTableColumns);
    ZtTable& table = *read.table;
    for (Column& column : read.columns) {
        ZtColumnDesc& desc = table.columns.emplace_back(std::move(column.desc));
        // Entry 0 is already in the table and is no column of the statement, so the first column
        // read gets number 1.
        desc.number = table.columnCount();
        // Entry 0 gathers whether any column wants the criteria dialog.
        table.columns[0].criteriaDialog |= desc.criteriaDialog;
        if (desc.isComputed()) {
            ++table.computedColumns;
        } else {
            table.blobColumns += isBlob(desc.type);
            // Only stored columns are listed as keys; the key attribute of a computed column is
            // not entered.
            if (desc.key) table.keyColumns.push_back(static_cast<uint16_t>(desc.number));
        }
    }
    table.declaredSlots = static_cast<uint16_t>(table.columns.size());

    // Computed columns leave the table later on, so they come last, among the blobs.
    const auto ordinaryEnd = table.columns.end() - table.computedColumns - table.blobColumns;
    // With five columns, one computed and one blob, the table has six entries and the first four
    // are checked: entry 0 and columns 1 to 3. The last two may stand in either order.
    require(std::none_of(table.columns.begin(), ordinaryEnd, std::mem_fn(&ZtColumnDesc::isComputed)));
}

void takeDataSource(Table& read) {
    ZtTable& table = *read.table;
    // If several sources are given, retrieve wins over procedure, and procedure over unbound; the
    // losing text is not kept.
    table.source = read.retrieve    ? DataSource::Select
                   : read.procedure ? DataSource::Procedure
                   : read.unbound   ? DataSource::Unbound
                                    : DataSource::None;
    if (const Text& sql = read.retrieve ? read.retrieve : read.procedure) {
        // Runs after the whole statement has been read, so the arguments may be written behind the
        // SQL. Collecting has to precede matching, which the && ensures.
        require(ztSqlCollectArgNames(table, *sql) && ztSqlMatchArgNames(table));
    }
}

// Expressions can name only the columns in front of the first computed one: the others will move or go.
void buildScope(ZtInstance& instance) {
    const auto& columns = instance.table->columns;
    ZtColumnScope& scope = ztColumnScopeBuild(instance);
    const auto firstComputed = std::ranges::find_if(columns, &ZtColumnDesc::isComputed) - columns.begin();
    // The entries are blanked, not removed, so a column's number remains its position. Without a
    // computed column the range is empty.
    std::fill(scope.columns.begin() + firstComputed, scope.columns.end(), ZtScopeColumn{});
    // The names were entered before the blanking, so the lookup has to be made again to drop the
    // hidden columns.
    ztColumnScopeRehash(scope);
}

// An empty rule is no rule.
ExprRef compileRule(Context& context, const Text& text, ZtExprKind kind) {
    return text && !text->empty() ? compileOrDefer(context, *text, kind, ExprForm::Plain) : nullptr;
}

void compileExpressions(Context& context, const Table& read) {
    ZtTable& table = *context.instance.table;
    for (int number = 1; number <= table.columnCount(); ++number) {
        // The statement's list starts at 0 and the table's columns at 1, so both still match here,
        // before computed columns are handled.
        const Column& column = read.columns[number - 1];
        table.columns[number].validation = compileRule(context, column.validation, ZtExprKind::Boolean);
        table.columns[number].validationMessage = compileRule(context, column.validationMessage, ZtExprKind::String);
    }
    if (read.sort) {
        auto keys = parseSortText(context.scope(), table, *read.sort, !context.compiling);
        // A refused sort text does not fail the statement: it is kept whole as a single
        // placeholder key. During a compile this covers everything beyond the simple form.
        table.sort = keys ? *keys : ZtSortList{{makePlaceholder(context.scope(), *read.sort, ZtExprKind::String)}};
    }
    table.contents.filter = compileRule(context, read.filter, ZtExprKind::Boolean);
}

}  // namespace

void compileTable(ZtCompileContext& context) {
    Table read = readTable(context);
    takeColumns(read);
    takeDataSource(read);

    // The old table is kept in the context so that it can still be reached once the new one is in
    // place.
    context.replacedTable = std::exchange(context.instance.table, std::move(read.table));
    // Has to follow the exchange, since the scope is built from the instance's current table, and
    // precede the expressions, which look up their columns in it.
    buildScope(context.instance);
    compileExpressions(context, read);
    if (context.compiling) return;
    compileComputedColumns(context);
    // Built again without hiding anything, because compiling the computed columns can change the
    // table's columns.
    ztColumnScopeBuild(context.instance);
}

}  // namespace zentable
