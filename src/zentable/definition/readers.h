// The readers of keywords and plain values that all statements share. Each throws SyntaxError when the value is not
// there. None looks further ahead than it must, because an error names the place where the tokenizer stands.
#pragma once

#include "zentable/definition/compile_context.h"
#include "zentable/model/keywords.h"
#include "zentable/model/settings.h"

namespace zentable {

// Takes the next token if it is exactly this punctuation. A run of punctuation is one token.
bool acceptMark(ZtCompileContext& context, std::string_view mark);

// The next attribute keyword in lower case, or none where the statement's attributes end.
std::optional<std::string> readKeyword(ZtCompileContext& context);
void readEquals(ZtCompileContext& context);

// A whole number, perhaps in parentheses; any punctuation in front of it but a lone "-" is skipped.
std::optional<int64_t> ztReadNumber(ZtCompileContext& context);
int64_t readNumber(ZtCompileContext& context, int64_t least = INT64_MIN, int64_t most = INT64_MAX);

std::string readWord(ZtCompileContext& context);
std::string ztReadLowerWord(ZtCompileContext& context);
std::string readText(ZtCompileContext& context);
bool ztReadBoolean(ZtCompileContext& context);
SlideUp ztReadSlideUp(ZtCompileContext& context);

// One of the table's words.
template <class Id, size_t N>
Id readChoice(ZtCompileContext& context, const ZtKeyword<Id> (&table)[N]) {
    const std::optional<Id> id = ztKeywordLookup(readWord(context), table);
    require(id.has_value());
    return *id;
}

void readSetting(ZtCompileContext& context, const SettingSlot& setting);

// The "[n]" behind a header's word, if there is one. Any other punctuation there is skipped.
std::optional<int> readHeaderIndex(ZtCompileContext& context);

// "detail", "header[2]", "trailer.1" and so on.
ZtBand& ztCompileBandRef(ZtCompileContext& context);

// A keyword, and how the value behind its "=" goes into the record that the statement is filling.
template <class Record>
using ValueReader = ZtKeyword<void (*)(ZtCompileContext&, Record&)>;

// Reads the rest of an attribute whose keyword has been taken; false, with nothing read, if the table lacks it.
template <class Record, size_t N>
bool readValue(ZtCompileContext& context, std::string_view keyword, const ValueReader<Record> (&table)[N],
               Record& record) {
    const auto reader = ztKeywordLookup(keyword, table);
    if (!reader) return false;
    readEquals(context);
    (*reader)(context, record);
    return true;
}

// Reads all the attributes of a statement.
template <class Record, size_t N>
void readValues(ZtCompileContext& context, const ValueReader<Record> (&table)[N], Record& record) {
    while (const auto keyword = readKeyword(context)) require(readValue(context, *keyword, table, record));
}

}  // namespace zentable
