// The selection as a text of rows and column names, such as 1/5/a/b;7/7/c, and the values that it holds.
#include <charconv>

#include "support/text/ascii.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/keywords.h"
#include "zentable/window/grid/grid_commands.h"
#include "zentable/window/grid/selection.h"
#include "zentable/window/item_texts.h"
#include "zentable/window/paint/geometry.h"

namespace zentable {
namespace {

// Reads from the front and removes what it has read from `rest`, so a reader that has refused
// cannot go on. In 1/5/a/b;7/7/c the first turn gives rows 0 and 4 with a and b, the second row 6
// twice with c. It holds only a view, so the text must outlive it.
class RangeReader {
public:
    RangeReader(const ZtInstance& report, std::string_view text) : instance{report}, rest{text} {}

    // None when the text is refused.
    std::optional<std::vector<ZtCellRange>> read() {
        std::vector<ZtCellRange> ranges;
        // A number that the text ends in is passed over.
        while (rest.find_first_not_of("0123456789 ") != std::string_view::npos) {
            // Only the first range may begin with blanks: after 1/1/a; a blank before the next
            // number is refused.
            if (!ranges.empty() && !support::isDigit(rest.front())) return std::nullopt;
            ZtCellRange& range = ranges.emplace_back();
            if (!takeRow(range.anchorRow, true) || !takeRow(range.currentRow, false)) return std::nullopt;
            // At least one column is required. A slash or semicolon that ends the text is
            // accepted.
            do {
                if (!takeColumn(range)) return std::nullopt;
            } while (take('/') && !rest.empty());
            if (!rest.empty() && !take(';')) return std::nullopt;
        }
        return ranges;
    }

private:
    bool take(char sign) {
        const bool found = rest.starts_with(sign);
        rest.remove_prefix(found);
        return found;
    }

    bool takeRow(int32_t& row, bool skipsBlanks) {
        constexpr size_t mostDigits = 12;
        // Without a slash this takes all of the rest, and the call fails at the latest when it
        // looks for the slash.
        std::string digits{rest.substr(0, rest.find('/'))};
        rest.remove_prefix(digits.size());
        if (skipsBlanks) std::erase(digits, ' ');
        uint32_t number = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // Refuses an empty number, a sign, an overflow, anything after the digits, and more than
        // twelve characters even if they are leading zeros.
        if (error != std::errc{} || end != digits.data() + digits.size() || digits.size() > mostDigits) return false;
        // The text counts rows from 1. A 0 becomes -1 here and is left to the row test below.
        row = static_cast<int32_t>(number - 1);
        return take('/') && instance.table->primary().has(row);
    }

    bool takeColumn(ZtCellRange& range) {
        constexpr size_t longestName = 41;
        const auto inName = [](char c) { return support::isAlpha(c) || support::isDigit(c) || c == '_' || c == '$'; };
        const std::string name{rest.begin(), std::ranges::find_if_not(rest, inName)};
        if (name.empty() || name.size() > longestName || !support::isAlpha(name.front())) return false;
        rest.remove_prefix(name.size());
        // An unknown name puts a null in the list, but the false answer makes read() drop the
        // whole result, so no null gets out.
        range.columns.push_back(instance.objectNamed(lowerName(name)));
        return range.columns.back() != nullptr;
    }

    const ZtInstance& instance;
    std::string_view rest;
};

std::string nameOf(const ZtObject& object) {
    if (!object.name.empty()) return object.name;
    const auto* column = object.as<ColumnObject>();
    return column ? "#" + std::to_string(column->column) : "no name";
}

// Expressions are evaluated for the row that the scope sets. Objects that are neither columns nor
// computed fields give an empty text.
std::string valueText(ZtInstance& instance, const ZtObject& object, int32_t row) {
    const ForRow scope{instance, row};
    if (const auto* column = object.as<ColumnObject>()) return ztItemText(instance, row, *column);
    const auto* field = object.as<ComputeObject>();
    return field ? ztExprEvalText(instance, field->expression.get()) : std::string{};
}

}  // namespace

// A refused text leaves the selection alone. An empty one is accepted with no ranges, which clears
// it.
bool ztSelectionParse(ZtInstance& instance, const std::string& text) {
    auto ranges = RangeReader{instance, text}.read();
    if (ranges) selectRanges(instance, std::move(*ranges));
    return ranges.has_value();
}

std::string ztSelectionString(ZtInstance& instance) {
    std::string text;
    for (const ZtCellRange& range : selectedRanges(instance)) {
        if (range.columns.empty()) continue;
        if (!text.empty()) text += ';';
        // The anchor comes first, so a range dragged upwards reads 5/1/a and parsing it restores
        // the direction.
        text += std::to_string(range.anchorRow + 1) + '/' + std::to_string(range.currentRow + 1);
        for (const ZtObject* object : range.columns) text += '/' + nameOf(*object);
    }
    return text;
}

std::string ztSelectionText(ZtInstance& instance) {
    std::string text;
    std::string_view lineBreak;
    for (const ZtCellRange& range : selectedRanges(instance)) {
        // With -1 a range without columns adds no lines. The other bound leaves out rows that the
        // table does not have.
        const int32_t last = range.columns.empty() ? -1 : std::min(range.lastRow(), instance.table->rowCount() - 1);
        for (int32_t row = range.firstRow(); row <= last; ++row) {
            // The first column of a row is preceded by the line break, later ones by a tab. The
            // very first break is empty, so the text neither starts nor ends with one.
            std::string_view separator = std::exchange(lineBreak, "\r\n");
            for (const ZtObject* object : range.columns) {
                text += std::exchange(separator, "\t");
                text += valueText(instance, *object, row);
            }
        }
    }
    return text;
}

}  // namespace zentable
