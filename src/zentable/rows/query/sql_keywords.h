// What the criteria look for in a SELECT: its form, and keywords outside its literals and comments.
#pragma once

#include <initializer_list>
#include <string_view>

namespace zentable {

// The stored structured form, QXSELECT(...), rather than SQL text.
bool isStructured(std::string_view select);

// The offset of the keyword as the database layer's scanners find it; npos when they do not.
size_t keywordAt(std::string_view sql, const char* keyword);

// The same for a word that stands anywhere between characters that no name holds, also right after "(".
size_t wordAt(std::string_view sql, std::string_view word);

// In the structured form: the offset of the first of these words, in any case, that begins a word outside strings,
// from `from` on; npos for none. `which` tells which of them it was.
size_t structuredWordAt(std::string_view text, std::initializer_list<std::string_view> words, size_t from = 0,
                        size_t* which = nullptr);

// Behind the string of the structured form that opens at `quote`, or the end of the text.
size_t stringEnd(std::string_view text, size_t quote);

// Behind the parenthesised group that opens at the first "(" from `from` on; npos when the text ends first.
size_t groupEnd(std::string_view text, size_t from);

}  // namespace zentable
