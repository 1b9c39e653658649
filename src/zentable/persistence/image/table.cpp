// The table's block with its column slots, and the blocks that hang from it.
#include "zentable/persistence/image/transfer.h"
#include "zentable/persistence/stored_values.h"

namespace zentable::image {
namespace {

// Slot i starts at 252 + 64 * i, so slot 1 is at 316. These slots are the tail of the table's
// block, and its other fields have to stay below 252.
constexpr size_t slotsAt = 252;
constexpr size_t slotSize = 64;

// An array of a 16-bit count and entries of one size; `entry(fields, item)` describes one.
template <class Item, class Entry>
void entries(Fields block, size_t first, size_t entrySize, std::vector<Item>& items, Entry entry) {
    // When reading, the stored count sizes the list before the loop runs over it. With a first
    // offset of 4 and entries of 8 bytes, the third entry lies at 20.
    items.resize(block.count(0, items.size(), first, entrySize));
    for (size_t index = 0; index < items.size(); ++index) entry(block.part(first + index * entrySize), items[index]);
}

void arguments(Fields block, ZtTable& table) {
    if (const auto list = block.link(8, BlockType::ValueList, !table.argumentReferences.empty())) {
        entries(*list, 4, 8, table.argumentReferences, [](Fields entry, ArgumentReference& reference) {
            entry.name(0, reference.name);
            entry.field<int16_t>(4, reference.index);
        });
    }
    // Here the link tells whether there is a list at all, not whether it has entries: an empty
    // list is still written as a block with a count of 0, and so stays distinct from none.
    if (const auto list = block.link(12, BlockType::ValueList, table.arguments.has_value())) {
        // Needed before the list is dereferenced below. It must not happen when writing, where it
        // would throw away the arguments to be stored.
        if (block.reading()) table.arguments.emplace();
        entries(*list, 4, 8, *table.arguments, [](Fields entry, ZtArgumentDef& argument) {
            entry.name(0, argument.name);
            entry.field<uint16_t>(4, argument.type);
            entry.field<uint16_t>(6, argument.isList);
        });
    }
}

void columnSlot(Transfer& t, Fields slot, ZtColumnDesc& column) {
    slot.name(12, column.name);
    slot.text(16, column.dbName);
    t.dependents(slot, 0, column.dependents);
    // Relies on the bands having been transferred, which Transfer::run does before the table.
    t.objectReference(slot, 8, column.object);
    t.expr(slot, 20, column.compute);
    slot.text(24, column.initial);
    slot.text(28, column.values);
    t.exprs(slot, 36, {&column.validation, &column.validationMessage});
    slot.field<int32_t>(48, column.number);
    slot.field<uint32_t>(52, column.size);
    slot.field<uint8_t>(58, column.type);
    slot.field<uint8_t>(59, column.scale);
    slot.packedFlags<uint16_t>(60, 62,
                               {{0x01, column.key},
                                {0x02, column.updatable},
                                {0x04, column.deleted},
                                {0x08, column.usesAggregate},
                                {0x10, column.notInWhere},
                                {0x20, column.criteriaDialog},
                                {0x40, column.identity}});
}

// The form of a stored value depends on the column's type, so the column slots must be loaded
// first. A computed column stores nothing in the row.
void inlineValue(Fields row, size_t at, const ZtColumnDesc& column, ZtValue& value) {
    if (column.isComputed()) return;
    if (column.type == ZtColumnType::Char || column.type == ZtColumnType::Timestamp) {
        const auto* held = std::get_if<std::string>(&value);
        // A value that holds no string becomes a missing text, while an empty string stays a text.
        // In reading, a missing text leaves the value untouched.
        Text text = held ? Text{*held} : std::nullopt;
        row.text(at, text);
        if (text && row.reading()) value = std::move(*text);
        return;
    }
    const FixedForm form = fixedForm(column.type);
    // A block is written only if the value holds the very alternative that the column's type calls
    // for. A null value, or a type without a fixed size, gets none.
    const auto block = form.size > 0 ? row.link(at, BlockType::RowValue, value.index() == form.index) : std::nullopt;
    if (!block) return;
    block->size(form.size);
    ValueView held = viewOf(value);
    block->value(0, held, form);
    // The view read from the block is turned into a value of its own before it is kept in the row.
    if (row.reading()) value = ownedValue(held);
}

void inlineRows(Fields block, ZtTable& table) {
    size_t count = table.inlineRows.size();
    block.field<uint32_t>(196, count);
    if (count == 0) return;
    const Fields array = block.requiredLink(200, BlockType::RowArray);
    // The product is formed in 64 bits so that a large count can't wrap: 0x40000000 rows would
    // give 0 in 32 bits.
    array.size(4 * uint64_t{count});
    table.inlineRows.resize(count);
    for (size_t index = 0; index < count; ++index) {
        const Fields row = array.requiredLink(4 * index, BlockType::Row);
        row.size(4 * table.columns.size());
        InlineRow& values = table.inlineRows[index];
        values.resize(table.columns.size());
        // Each row has four bytes for every slot, slot 0 included, but the values start with slot
        // 1.
        for (size_t slot = 1; slot < values.size(); ++slot)
            inlineValue(row, 4 * slot, table.columns[slot], values[slot]);
    }
}

void settings(Fields block, ZtTable& table) {
    block.field<uint16_t>(40, table.storage);
    block.put<uint16_t>(216, 1);  // views of the rows
    block.put<uint16_t>(228, table.computedColumns);
    block.put<uint16_t>(230, table.blobColumns);
    block.field<uint16_t>(234, table.declaredSlots);
    block.field<uint16_t>(238, table.updateWhere);
    block.packedFlags<uint16_t>(
        240, 242, {{0x01, table.usesSelection}, {0x02, table.updateKeyInPlace}, {0x10, table.retrieveAsNeeded}});
    block.field<uint8_t>(244, table.source);
}

}  // namespace

void Transfer::table(Fields block) {
    // Reading starts from a new table; writing needs one to be there already.
    if (blocks.reading()) instance.table = std::make_unique<ZtTable>();
    ZtTable& table = *instance.table;
    const size_t slots = block.count(226, table.columns.size(), slotsAt, slotSize);
    // Slot 0 exists even in a table without columns, so an empty slot list is refused.
    require(slots >= 1);
    table.columns.resize(slots);
    settings(block, table);

    sortList(block, 4, table.sort);
    arguments(block, table);
    aggregates(block, 152, table.contents.aggregates);
    aggregateResults(block, 156, table.contents.aggregates);
    block.text(20, table.updateTable);
    if (const auto keys = block.link(16, BlockType::NumberArray, !table.keyColumns.empty())) {
        entries(*keys, 2, 2, table.keyColumns, [](Fields entry, uint16_t& key) { entry.field<uint16_t>(0, key); });
    }
    dependents(block, 48, table.rowSetDependents);
    expr(block, 84, table.contents.filter);
    for (size_t slot = 0; slot < slots; ++slot) {
        columnSlot(*this, block.part(slotsAt + slot * slotSize), table.columns[slot]);
    }
    // Depends on the source that settings transferred above. For other sources the field is not
    // touched.
    if (table.source == DataSource::Select || table.source == DataSource::Procedure) block.text(104, table.sql);
    block.text(140, table.language);
    block.text(164, table.sortSequence);
    block.text(168, table.oleClientClass);
    block.text(172, table.oleClientName);
    if (const auto texts = block.link(212, BlockType::TextArray, !table.crosstabData.empty())) {
        entries(*texts, 4, 4, table.crosstabData, [](Fields entry, Text& text) { entry.text(0, text); });
    }
    // Comes after the loop over the slots, since the number of slots and their types decide how a
    // row is laid out.
    inlineRows(block, table);
}

// The chain begins with the newest entry.
void Transfer::dependents(Fields holder, size_t at, DependencyList& list) {
    // The list in memory is oldest first, so it is turned round for the chain: A, B, C is linked
    // as C, B, A, and the back link of C is 0.
    DependencyList chain{list.rbegin(), list.rend()};
    uint32_t previous = 0;
    size_t index = 0;
    for (auto block = holder.link(at, BlockType::Dependency, !chain.empty()); block;
         block = block->link(0, BlockType::Dependency, ++index < chain.size())) {
        // The reference is used only within this pass, as the next appended entry may move the
        // others.
        ZtDependEntry& entry = blocks.reading() ? chain.emplace_back() : chain[index];
        block->size(16);
        block->backLink(4, std::exchange(previous, block->number()));
        objectReference(*block, 8, entry.object);
        block->field<uint16_t>(12, entry.column);
        block->flags<uint16_t>(14, {{0x8000, entry.showsOtherRows}});
    }
    // Turns the chain read back into the order of the list. When writing, the list was only copied
    // and needs nothing.
    if (blocks.reading()) list.assign(chain.rbegin(), chain.rend());
}

}  // namespace zentable::image
