/*
 * Turns what one object shows on the working row into the end of a cell's tag and its text.
 * `ztHtmlCell` gets text and alignment from `ztHtmlObjectText`, which passes columns on to
 * `ztHtmlColumnText`. Up to that point the text is raw; escaping is decided once, at the end. The
 * row comes from `instance.evalRow`, which the caller must set first.
 */
#include "zentable/persistence/html_cell.h"

#include "support/text/ascii.h"
#include "zentable/editing/styled_cells.h"
#include "zentable/expression/attributes.h"
#include "zentable/model/instance.h"
#include "zentable/model/item_access.h"
#include "zentable/persistence/hooks.h"
#include "zentable/window/cell_styles.h"
#include "zentable/window/item_texts.h"

namespace zentable {
namespace {

struct CellText {
    std::string text;
    int32_t alignment = 0;
};

std::string shownItem(ZtInstance& instance, ColumnObject& column, int32_t row) {
    const ZtTable& table = *instance.table;
    const ZtEditStyle style = ztCurrentEditStyleFlags(instance, row, column);
    if (style.is(EditKind::RadioButtons)) return ztItemDisplayText(instance, row, column.column).text;
    // The order matters: a translated text wins over an edit mask, and the display format is used
    // only when neither gives a text.
    if (auto translated = translatedItemText(instance, row, column, style)) return std::move(translated->text);
    if (Text masked = style.is(EditKind::EditMask) ? maskedItemText(instance, row, column) : std::nullopt)
        return *masked;

    const char* mask = displayMask(instance, column);
    std::string buffer(table.itemTextSize, '\0');
    const ZtItem item = readItem(table, row, column.column);
    // Copied into a string of its own, since `buffer` ends with this call.
    return std::string{formatItem(buffer, item, table.columns[column.column].type, mask).text};
}

CellText ztHtmlColumnText(ZtInstance& instance, ColumnObject& column, int32_t alignment) {
    const ZtTable& table = *instance.table;
    const int32_t row = instance.evalRow + column.rowOffset;
    // The offset can lead to a row that is not there, as -1 does on row 0. The cell is then empty
    // but keeps its alignment.
    if (!table.primary().has(row)) return {"", alignment};
    if (instance.showDefinition) {
        return {column.name.empty() ? table.columns[column.column].dbName.value_or("") : column.name};
    }
    if (!instance.queryMode) return {shownItem(instance, column, row), alignment};

    const std::string criteria{readItem(table, row, column.column).text()};
    // In a sorted query, a first-row text that begins with a parenthesis is no criterion and is
    // left out.
    const bool isSortHint = instance.querySort && row == 0 && criteria.starts_with('(');
    return isSortHint ? CellText{} : CellText{criteria, alignment};
}

CellText ztHtmlObjectText(ZtInstance& instance, ZtObject& object) {
    auto* textual = object.as<TextualObject>();
    if (!textual) return {};
    const int32_t alignment = ztEvalAttrInt(instance, textual->alignment.get());
    if (auto* column = object.as<ColumnObject>()) return ztHtmlColumnText(instance, *column, alignment);
    if (const auto* text = object.as<TextObject>()) {
        return {std::string{support::orEmpty(ztEvalAttrString(instance, text->text.get()))}, alignment};
    }
    // What is textual but neither column nor text must be a compute here; the cast is not tested.
    if (instance.showDefinition) return {object.as<ComputeObject>()->expression->source};
    COLORREF color = 0;
    return {ztExprEvalComputeText(instance, object, color), alignment};
}

// Only a text that the designer wrote as it stands is taken for markup.
bool isDesignersMarkup(ZtInstance& instance, ZtObject& object) {
    const auto* text = object.as<TextObject>();
    // A text with an expression root is computed and may carry data, so it does not count as
    // markup.
    if (!text || (text->text && text->text->root)) return false;
    return !crosstabShowsData(instance, object);
}

}  // namespace

// Quotes stay as they are, so the result fits between tags but not inside an attribute value.
void appendEscapedHtml(std::string& html, std::string_view text) {
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        default: html += c;
        }
    }
}

void ztHtmlCell(std::string& html, ZtInstance& instance, ZtObject* object) {
    constexpr std::string_view tagEnds[] = {" align=left>", " align=right>", " align=center>", " align=justify>"};
    if (!object) return html.push_back('>');
    const CellText cell = ztHtmlObjectText(instance, *object);
    // An alignment outside 0 to 3 falls back to left.
    html += tagEnds[cell.alignment >= 0 && cell.alignment < std::ssize(tagEnds) ? cell.alignment : 0];
    // Cut before escaping, so that no entity is split: with a size of 5, `a<bcd` becomes `a<bc`
    // and then `a&lt;bc`.
    const std::string_view text = std::string_view{cell.text}.substr(0, instance.table->itemTextSize - 1);
    if (!isDesignersMarkup(instance, *object)) return appendEscapedHtml(html, text);
    html += text;
}

}  // namespace zentable
