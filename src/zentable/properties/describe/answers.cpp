// The forms of answer that all readers use.
#include "zentable/expression/expr.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/words.h"
#include "zentable/properties/writer/escape.h"

namespace zentable {

// Turns expressions, optional texts and setting slots into answers, where a missing value mostly
// becomes "?" and a source text is quoted if it could be misread.
Answer Answer::joined(std::string text) {
    Answer answer{std::move(text)};
    answer.ownLine = false;
    return answer;
}

Answer expressionAnswer(const ExprRef& value) {
    if (!value || value->kind == ZtExprKind::AnyConstant) return unset;
    const std::string& source = value->source;
    // A source a"b is returned bare, as its quote is not the first character. The source "a" is
    // wrapped and its own quotes get tildes, which gives "~"a~"".
    if (source.find_first_of("?!\t\n") == source.npos && !source.starts_with('"')) return source;

    // Hosts undo exactly this, so tildes stay single.
    std::string text = "\"";
    for (const char c : source) {
        if (c == '"') text += '~';
        text += c;
    }
    return text + '"';
}

Answer escapedAnswer(const Text& text, std::string_view otherwise) {
    return text ? Answer{ztTildeEscape(*text)} : Answer{otherwise};
}

Answer settingAnswer(const SettingSlot& setting) {
    // The text is not escaped here; ztDescribeReport escapes text settings itself.
    if (setting.form == SettingForm::Text) return setting.text().value_or(unset);
    return setting.form == SettingForm::YesNo ? Answer{yesNo(setting.number())} : Answer{setting.number()};
}

}  // namespace zentable
