#include "db/dbi/select_tables.h"

#include "db/dbi/structured_reader.h"
#include "db/dbi/transaction.h"

namespace db {
namespace {

constexpr std::string_view outerMark = " OUTER ";

// A DbiOuterJoin with its output buffer. It points into the join that it is made from.
class JoinRecord {
public:
    explicit JoinRecord(OuterJoin& join)
        : output_(DBI_OUTER_JOIN_OUTPUT_SIZE(join.left.size() + join.right.size() + join.comparison.size())) {
        const auto textOf = [](std::optional<std::string>& text) { return text ? text->data() : nullptr; };
        record_.left = join.left.data();
        record_.right = join.right.data();
        record_.comparison = join.comparison.data();
        record_.outer = join.outer.data();
        record_.output = output_.data();
        record_.leftTable = textOf(join.leftTable);
        record_.rightTable = textOf(join.rightTable);
        record_.leftAlias = textOf(join.leftAlias);
        record_.rightAlias = textOf(join.rightAlias);
        record_.version = join.version;
    }
    JoinRecord(JoinRecord&&) = default;

    DbiOuterJoin* get() { return &record_; }

private:
    std::vector<char> output_;
    DbiOuterJoin record_{};
};

std::string ansiJoinText(DbiTransaction& transaction, std::vector<OuterJoin>& joins) {
    std::vector<JoinRecord> records(joins.begin(), joins.end());
    ShList* list = shlist_new(transaction.heap, 0);
    for (JoinRecord& record : records) shlist_insert(list, record.get());
    DBI_OuterJoinSyntax(&transaction, list);
    shlist_delete(list);

    require(!failed(transaction) && transaction.resultValue.text);
    std::string text = transaction.resultValue.text;
    freeBlocks(transaction.heap, transaction.resultValue.buffer);
    transaction.resultValue = {};
    return text;
}

std::string_view beforeLastDot(std::string_view reference) { return reference.substr(0, reference.rfind('.')); }

}  // namespace

std::string outerJoinCondition(DbiTransaction& transaction, OuterJoin join) {
    JoinRecord record{join};
    DBI_OuterJoinSyntax(&transaction, record.get());
    require(!failed(transaction));
    return record.get()->output;
}

void SelectTables::add(TableItem table) {
    if (tables_.empty()) {
        // The break's own blank stays behind when the clause is lifted.
        if (state_ == State::NoTables) {
            state_ = State::Written;
            start_ = out_.sql().size() + 1;
        }
        out_.write(out_.lineBreak(), sqlWords().from);
    } else {
        out_.write(out_.nextItem());
    }
    const size_t markOffset = out_.sql().size() - start_;
    if (marksOuterTables_) out_.write(std::string(outerMark.size(), ' '));
    out_.write(describe(table));
    tables_.push_back({std::move(table), markOffset});
}

std::string SelectTables::describe(const TableItem& table) const {
    std::string text = out_.tableName(table.name);
    if (table.alias) text += delimited(out_.transaction(), *table.alias) + ' ';
    if (table.holdLock) text += sqlWords().holdLock;
    return text;
}

void SelectTables::lift() {
    if (state_ != State::Written) return;
    lifted_ = out_.sql().substr(start_);
    out_.sql().resize(start_);
    state_ = State::Lifted;
}

void SelectTables::place() {
    if (state_ != State::Lifted) return;
    start_ = out_.sql().size();
    out_.write(joins_.empty() ? lifted_ + ' ' : joinedClause());
    placedLength_ = out_.sql().size() - start_;
    state_ = State::Placed;
}

void SelectTables::complete() {
    place();
    if (joinsWritten_ == joins_.size()) return;
    const std::string clause = joinedClause();
    out_.sql().replace(start_, placedLength_, clause);
    placedLength_ = clause.size();
}

std::string SelectTables::joinedClause() {
    std::string clause = " FROM " + ansiJoinText(out_.transaction(), joins_) + ' ';
    for (const Table& table : tables_)
        if (!table.joined) clause += out_.nextItem() + describe(table);
    joinsWritten_ = joins_.size();
    return clause;
}

void SelectTables::markOuter(std::string_view reference) {
    if (!marksOuterTables_) return;
    const auto table = std::ranges::find(tables_, beforeLastDot(reference),
                                         [](const Table& item) { return item.alias.value_or(item.name); });
    if (table == tables_.end()) return;

    // Joins in the ANSI style replace the clause, and with it the room for the mark.
    std::string& text = state_ == State::Lifted ? lifted_ : out_.sql();
    const size_t place = (state_ == State::Lifted ? 0 : start_) + table->markOffset;
    require(joins_.empty() && place + outerMark.size() <= text.size() && text[place] == ' ');
    text.replace(place, outerMark.size(), outerMark);
}

void SelectTables::addJoin(OuterJoin join, std::string_view left, std::string_view right) {
    resolve(left, join.leftTable, join.leftAlias);
    resolve(right, join.rightTable, join.rightAlias);
    joins_.push_back(std::move(join));
    lift();
    if (state_ == State::NoTables) state_ = State::Lifted;
}

void SelectTables::resolve(std::string_view reference, std::optional<std::string>& table,
                           std::optional<std::string>& alias) {
    require(reference.find('.') != std::string_view::npos);
    const std::string_view name = beforeLastDot(reference);
    for (Table& item : tables_) {
        if (item.name == name || item.alias == name) item.joined = true;
        if (item.alias != name || alias) continue;
        table = item.name;
        alias = item.alias;
    }
    if (!table) table = out_.delimitedParts(name);
}

}  // namespace db
