/*
 * Turns text into quoted source with a tilde before special characters, and builds argument lists
 * from such pieces.
 */
#include "zentable/properties/writer/escape.h"

#include "zentable/expression/expr.h"

namespace zentable {

std::string ztTildeEscape(std::string_view text, LineBreaks lineBreaks) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (lineBreaks == LineBreaks::Escaped && (c == '\r' || c == '\n')) {
            escaped += c == '\r' ? "~r" : "~n";
            continue;
        }
        // The tilde escapes itself too, or a literal one would be read as an escape.
        if (c == '"' || c == '\\' || c == '~') escaped += '~';
        escaped += c;
    }
    return escaped;
}

std::string quotedText(std::string_view text) { return '"' + ztTildeEscape(text) + '"'; }

// Arguments a and b give (("a"),("b")), and none give (). A null argument keeps its place as an
// empty text.
std::string ztNestArgumentsText(const std::vector<ExprRef>& arguments) {
    std::string list;
    for (const ExprRef& argument : arguments) {
        list += (list.empty() ? "(" : ",(") + quotedText(argument ? argument->source : "") + ')';
    }
    return '(' + list + ')';
}

}  // namespace zentable
