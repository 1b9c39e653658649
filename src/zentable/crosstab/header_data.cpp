/*
 * Turns the header values of a crosstab's value columns into the texts of a definition and back,
 * and answers lookups on the values that a table's columns hold. Writing ends a span at each
 * column that closes a group of the level; reading spreads the spans over the columns again and
 * accepts a text only when its spans cover the value columns exactly. Headers run outermost first
 * while the texts are numbered from the innermost level, hence the reversed indexes on both ways.
 */
#include "zentable/crosstab/header_data.h"

#include <windows.h>

#include <charconv>

#include "support/locale/number_text.h"
#include "zentable/crosstab/column_headers.h"
#include "zentable/expression/inputs.h"
#include "zentable/model/instance.h"

namespace zentable {
namespace {

// Empty text gives one empty item, so the result always has at least one. The items are views into
// the argument, which must outlive them.
std::vector<std::string_view> splitAtTabs(std::string_view text) {
    std::vector<std::string_view> items;
    for (size_t start = 0;;) {
        const size_t tab = text.find('\t', start);
        items.push_back(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) return items;
        start = tab + 1;
    }
}

// Any real number in text, such as "2" or "2.0", read as a whole number.
std::optional<int> spanOf(std::string_view text) {
    if (!support::isValidReal(text)) return std::nullopt;
    const std::string plain = support::normalizeReal(text);
    const char* begin = plain.c_str() + plain.find_first_not_of(' ');
    // std::from_chars accepts a minus sign but no plus sign.
    if (*begin == '+') ++begin;
    int span = 0;
    const auto [end, error] = std::from_chars(begin, plain.c_str() + plain.size(), span);
    if (error == std::errc::result_out_of_range) return std::nullopt;
    // Parsing ends at a decimal point, so a normalized "2.7" gives 2, and one that starts with its
    // point gives 0.
    return end == begin ? 0 : span;
}

}  // namespace

std::vector<Text> ztCrosstabWriteData(const CrosstabWork& work) {
    const int levels = work.levelCount();
    std::vector<Text> texts(levels);
    std::string names;
    for (size_t k = work.rowColumnCount; k < work.columns.size(); ++k) {
        if (k > static_cast<size_t>(work.rowColumnCount)) names += '\t';
        names += work.columns[k].name;
    }
    texts[0] = names;
    for (int n = 1; n < levels; ++n) {
        std::string line;
        // Counts the value columns since the last label. With two levels and a levelCount of 0, 1,
        // 0, 1, the line becomes "A 2" and "B 2".
        int count = 0;
        for (size_t k = work.rowColumnCount; k < work.columns.size(); ++k) {
            const CrosstabWorkColumn& column = work.columns[k];
            ++count;
            // Stored definitions repeat an outer label with smaller spans from the third level on.
            if (column.levelCount == 0 || column.levelCount < n - 1) continue;
            if (!line.empty()) line += '\t';
            // With three levels, text 1 takes headers[1] and text 2 takes headers[0].
            line += column.headers[levels - n - 1].text + " " + std::to_string(count);
            count = 0;
        }
        texts[n] = line;
    }
    return texts;
}

std::optional<std::vector<std::vector<std::string>>> ztCrosstabHeaderValues(const ZtTable& table, int rowColumnCount) {
    const size_t levels = table.crosstabData.size();
    const int valueColumns = table.columnCount() - rowColumnCount;
    if (levels == 0 || valueColumns < 0) return std::nullopt;
    std::vector<std::vector<std::string>> headers(valueColumns, std::vector<std::string>(levels));

    // The items point into the texts, so these stay alive while they are read.
    const std::string first = table.crosstabData[0].value_or("");
    const std::vector<std::string_view> names = splitAtTabs(first);
    // Surplus names are ignored, and a column without a name keeps an empty innermost value.
    for (size_t k = 0; k < names.size() && k < headers.size(); ++k) headers[k][levels - 1] = names[k];
    for (size_t n = 1; n < levels; ++n) {
        int covered = 0;
        const std::string line = table.crosstabData[n].value_or("");
        for (const std::string_view item : splitAtTabs(line)) {
            // The last blank separates label and span, so "New York 2" is a label of two columns.
            // An absent or empty text yields an item without a blank, which rejects the data.
            const size_t blank = item.rfind(' ');
            const std::optional<int> span =
                blank == std::string_view::npos ? std::nullopt : spanOf(item.substr(blank + 1));
            // Comparing with the columns still left keeps k inside headers and the sum from
            // overflowing.
            if (!span || *span < 0 || *span > valueColumns - covered) return std::nullopt;
            for (int k = covered; k < covered + *span; ++k) headers[k][levels - 1 - n] = item.substr(0, blank);
            covered += *span;
        }
        if (covered != valueColumns) return std::nullopt;
    }
    return headers;
}

bool ztCrosstabReadData(ZtTable& table, int rowColumnCount) {
    std::optional<std::vector<std::vector<std::string>>> headers = ztCrosstabHeaderValues(table, rowColumnCount);
    if (!headers) return false;
    for (size_t k = 0; k < headers->size(); ++k) {
        // Table columns count from 1: with two row columns, k = 0 is column 3.
        table.columns[rowColumnCount + 1 + static_cast<int>(k)].crosstab->headers = std::move((*headers)[k]);
    }
    return true;
}

void ztCrosstabPlaceholderHeaders(ZtTable& table, const CrosstabWork& work) {
    std::vector<std::string> headers;
    for (const ExprRef& entry : work.columnsList->elements) {
        headers.push_back("@" + (ztCrosstabIsPlainName(entry->source) ? entry->source : std::string{"col"}));
    }
    for (int c = work.rowColumnCount + 1; c <= table.columnCount(); ++c) table.columns[c].crosstab->headers = headers;
}

int ztCrosstabValueIndex(int column, int rowColumnCount, int valueCount) {
    if (column <= rowColumnCount || valueCount <= 0) return 0;
    // With two row columns and three values, columns 3, 4 and 5 give 1, 2 and 3, and column 6
    // gives 1 again.
    const int remainder = (column - rowColumnCount) % valueCount;
    return remainder == 0 ? valueCount : remainder;
}

std::optional<std::string> ztCrosstabHeaderText(const ZtColumnDesc& column, int level) {
    const CrosstabColumn* crosstab = column.crosstab.find();
    const int count = crosstab ? static_cast<int>(crosstab->headers.size()) : 0;
    if (level < 1 || level > count) return std::nullopt;
    const int last = count - level;
    // For headers "A", "B", "C", level 1 gives "ABC" and level 2 "AB"; for just "A", "B", they
    // give "B" and "A".
    if (count < 3) return crosstab->headers[last];
    std::string joined;
    for (int i = 0; i <= last; ++i) joined += crosstab->headers[i];
    return joined;
}

// Levels count from the outermost here, the reverse of ztCrosstabHeaderText, and values are not
// joined. The pointer leads into the column's own headers, so it lasts only until they change.
const std::string* crosstabHeaderText(const ZtColumnDesc& column, int level) {
    const CrosstabColumn* crosstab = column.crosstab.find();
    if (!crosstab || level < 1 || level > static_cast<int>(crosstab->headers.size())) return nullptr;
    return &crosstab->headers[level - 1];
}

bool isCrosstabValueColumn(ZtInstance& crosstab, int column, const CrosstabRef& value, bool byHeader) {
    const ZtTable& table = *crosstab.table;
    if (!table.hasColumn(column) || value.value == 0) return false;
    const CrosstabColumn* generated = table.columns[column].crosstab.find();
    if (!generated || generated->sourceNumber != value.value) return false;
    if (!byHeader) return true;
    const std::optional<std::string> text = ztCrosstabHeaderText(table.columns[column], value.headerLevel);
    // lstrcmpA compares by the user's locale, not byte by byte, and respects case.
    return text && lstrcmpA(text->c_str(), value.headerText.c_str()) == 0;
}

}  // namespace zentable
