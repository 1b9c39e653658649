/*
 * Builds a column's code table from its VALUES text and translates shown text to stored text.
 * ztCodeTableBuild drops the old table and either parses the text or leaves an empty table for
 * columns whose edit style calls for one. Entries live in a vector in their order, and two hash
 * maps lead from display and data text to positions in it. Both maps keep the first of several
 * equal texts, so ZtCodeTable::set has to keep them in step with the vector.
 */
#include "zentable/rows/code_table.h"

#include "support/format/format.h"
#include "support/locale/date_time.h"
#include "support/text/ascii.h"
#include "zentable/expression/masks.h"
#include "zentable/model/objects.h"

namespace zentable {
namespace {

bool wantsEmptyTable(const ZtColumnDesc& column) {
    if (!column.object) return false;
    const auto* object = column.object->as<ColumnObject>();
    if (!object) return true;
    const ZtEditStyle style = object->editStyle;
    if (style.is(EditKind::Edit)) return style.has(EditOption::CodeTable);
    // An Edit or EditMask style needs its code table option; the remaining styles get a table
    // without asking.
    return !style.is(EditKind::EditMask) || style.has(MaskOption::CodeTable);
}

// A datetime at midnight can be written with or without its time; this is the way that `data` does not use.
Text otherSpellingOfMidnight(ZtInstance& instance, const std::string& data) {
    const std::optional<ShDateTime> value = support::parseDateTime(data, SH_PARSE_DATE_TIME);
    if (!value || value->hour || value->minute || value->second || value->microseconds) return std::nullopt;
    char buffer[256];
    const auto written = [&](ZtColumnType type) {
        return std::string{support::formatDateTime(buffer, defaultFormatMask(instance, type), &*value).text};
    };
    const std::string asDate = written(ZtColumnType::Date);
    // If `data` is already the date form, the form with the time is the other one.
    return asDate != data ? asDate : written(ZtColumnType::DateTime);
}

// Entries end at a slash; two slashes stand for one, and a tab parts the display text from the data.
void parseValues(ZtInstance& instance, const ZtColumnDesc& column, ZtCodeTable& table) {
    std::string_view text = *column.values;
    if (text.starts_with('/')) text.remove_prefix(1);
    Text display;
    std::string part;
    const auto append = [&](const std::string& shown, const std::string& data) {
        // Entries past maxEntries are dropped silently, and the second spelling of a midnight
        // counts as an entry too.
        if (table.entries().size() < ZtCodeTable::maxEntries) table.set(table.entries().size(), shown, data);
    };
    const auto endEntry = [&] {
        // Without a tab the one text serves as both: "Red\t1/Blue" gives Red with 1, then Blue
        // with Blue.
        append(display.value_or(part), part);
        if (display && column.type == ZtColumnType::DateTime) {
            if (const Text other = otherSpellingOfMidnight(instance, part)) append(*display, *other);
        }
        display.reset();
        part.clear();
    };

    for (size_t at = 0; at < text.size(); ++at) {
        if (text.substr(at, 2) == "//") {
            // The increment passes over the second slash, which would otherwise end the entry.
            part += text[at++];
        } else if (text[at] == '\t') {
            display = std::exchange(part, {});
        } else if (text[at] == '/') {
            endEntry();
        } else {
            part += text[at];
        }
    }
    if (display && part.empty()) part = *display;
    // Text that ends in a single slash adds no empty entry after it.
    if (display || !part.empty()) endEntry();
}

}  // namespace

void ZtCodeTable::set(size_t index, std::string display, std::string data) {
    const bool appended = index >= all.size();
    // Writing past the end leaves the entries between without texts: index 4 in a table of 2
    // creates skipped entries at 2 and 3.
    if (appended) all.resize(index + 1);
    all[index] = {std::move(display), std::move(data)};
    if (appended) return enter(index);

    // A replaced text may have been the one a map pointed to while a later duplicate stood behind
    // it, so both maps are built again, in ascending order to let the first entry win.
    displays.clear();
    values.clear();
    for (size_t i = 0; i < all.size(); ++i) enter(i);
}

void ZtCodeTable::enter(size_t index) {
    // try_emplace leaves an existing key alone, which is what makes the first entry the one found.
    if (all[index].display) displays.try_emplace(*all[index].display, index);
    if (all[index].data) values.try_emplace(*all[index].data, index);
}

const ZtCodeTable::Entry* ZtCodeTable::find(const Index& index, std::string_view text) const {
    const auto found = index.find(text);
    // The pointer leads into the vector, so it must not be kept across a call of set.
    return found == index.end() ? nullptr : &all[found->second];
}

const ZtCodeTable::Entry* ZtCodeTable::byDisplay(std::string_view display) const { return find(displays, display); }

const ZtCodeTable::Entry* ZtCodeTable::byData(std::string_view data) const { return find(values, data); }

void ztCodeTableBuild(ZtInstance& instance, ZtColumnDesc& column) {
    column.codeTable.reset();
    if (column.values) {
        parseValues(instance, column, column.codeTable.get());
    } else if (wantsEmptyTable(column)) {
        column.codeTable.emplace();
    }
}

Text ztCodeTableToData(const ZtColumnDesc& column, std::string_view display) {
    const ZtCodeTable::Entry* entry = column.codeTable ? column.codeTable.find()->byDisplay(display) : nullptr;
    if (!entry || !entry->data) return std::string{display};
    // An entry whose data is "null!" or "NULL!" yields no text, which is how the caller learns
    // that null is meant.
    return support::equalsNoCase(*entry->data, nullCode) ? std::nullopt : entry->data;
}

}  // namespace zentable
