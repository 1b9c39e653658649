/*
 * Appends the parts of a statement to one growing string. Pairs go through word, which adds the
 * blank that parts them from what follows. Values of attribute and text are quoted and escaped on
 * the way; word itself writes its value bare, so the caller must quote where that is needed.
 */
#include "zentable/properties/writer/source_text.h"

#include "zentable/expression/expr.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"

namespace zentable {

void SourceText::attribute(std::string_view name, const ExprRef& value) {
    if (value) word(name, quotedText(value->source));
}

void SourceText::text(std::string_view name, const Text& value) {
    if (value) word(name, quotedText(*value));
}

void SourceText::word(std::string_view name, std::string_view value) { *this << name << "=" << value << " "; }

void SourceText::number(std::string_view name, int64_t value) { word(name, std::to_string(value)); }

void SourceText::choice(std::string_view name, bool on) { word(name, yesNo(on)); }

// The literal is the complete pair, such as "newpage=yes"; when off, it is left out and not
// written as "no".
void SourceText::option(std::string_view literal, bool on) {
    if (on) *this << literal << " ";
}

void SourceText::endStatement() { *this << ")" << lineEnd; }

}  // namespace zentable
