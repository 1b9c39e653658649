/*
 * Makes an expression of a copied object read the copy's own columns and computed fields. retarget
 * changes the parsed nodes first, then renameSources carries the new names into the source texts
 * of the expression and its elements, with renameReferences rewriting each text.
 */
#include "zentable/crosstab/copies.h"

#include "support/text/ascii.h"
#include "zentable/expression/tree.h"
#include "zentable/model/keywords.h"

namespace zentable {

// One pass from left to right, so a name just put in is not replaced again: with a to b and b to
// c, the text a + b becomes b + c.
std::string renameReferences(std::string_view text, const CopyTarget& target) {
    if (target.names.empty()) return std::string{text};
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"' || c == '\'') {
            // A quoted text is copied whole; '~' takes the character after it along.
            size_t end = i + 1;
            while (end < text.size() && text[end] != c) end += text[end] == '~' ? 2 : 1;
            // An unclosed quote runs to the end of the text. A '~' as the last character carries
            // end past it: for the three characters "a~ it reaches 4, then 5, and is cut back to
            // 3.
            end = std::min(end + 1, text.size());
            result.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (!support::isAlpha(c) && c != '_') {
            result += c;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && isNameCharacter(text[end])) ++end;
        const std::string_view word = text.substr(i, end - i);
        const auto found = target.names.find(lowerName(word));
        result.append(found == target.names.end() ? word : std::string_view{found->second});
        i = end;
    }
    return result;
}

namespace {

void renameSources(ZtExpr& expression, const CopyTarget& target) {
    expression.source = renameReferences(expression.source, target);
    for (const ExprRef& element : expression.elements) {
        if (element) renameSources(*element, target);
    }
}

}  // namespace

void retarget(ZtExpr& expression, const CopyTarget& target) {
    const auto columns = ztExprListColumnRefs(&expression);
    const auto fields = ztExprListComputeRefs(&expression);
    for (const ZtExprNode* node : columns) {
        auto& column = const_cast<ZtExprNode*>(node)->as<ColumnRef>();
        // With firstValue 3, lastValue 4 and shift 2, column 3 becomes 5 and 4 becomes 6, while
        // column 2 keeps its number.
        if (column.column >= target.firstValue && column.column <= target.lastValue)
            column.column = static_cast<uint16_t>(column.column + target.shift);
    }
    for (const ZtExprNode* node : fields) {
        auto& field = const_cast<ZtExprNode*>(node)->as<NameRef>();
        if (const auto found = target.names.find(field.name); found != target.names.end()) field.name = found->second;
    }
    // A value without references, such as a header's words, is text and stays as its template wrote it.
    if (!columns.empty() || !fields.empty()) renameSources(expression, target);
}

}  // namespace zentable
