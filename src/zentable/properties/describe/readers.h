// The readers of Describe. Each takes an attribute name in lower case, and answers none for one that it does not know.
#pragma once

#include <concepts>
#include <string_view>

#include "support/text/tokenizer.h"
#include "zentable/model/settings.h"

namespace zentable {

struct Answer {
    Answer(std::string line) : text{std::move(line)} {}
    Answer(std::string_view line) : text{line} {}
    Answer(const char* line) : text{line} {}
    template <std::integral Number>
    Answer(Number number) : text{std::to_string(number)} {}

    // A text that gets no line feed in front of it.
    static Answer joined(std::string text);
    // No text and no line.
    static Answer nothing() { return joined(""); }

    std::string text;
    bool ownLine = true;
};

using Reading = std::optional<Answer>;

// The answer for what the object or the report does not have.
constexpr char unset[] = "?";

// The source text, between quotes where it could be taken for more or less than one answer.
Answer expressionAnswer(const ExprRef& value);
Answer escapedAnswer(const Text& text, std::string_view otherwise = unset);
// In the form in which a definition has it, a text as it stands.
Answer settingAnswer(const SettingSlot& setting);

Reading describeObject(ZtInstance& instance, ZtObject& object, std::string_view name);
// The object is null for a column that none shows, or that was asked for by the column's own name.
Reading ztDescribeColumn(ZtInstance& instance, ColumnObject* object, int number, std::string_view name);
// What all kinds of object answer in the same way, by the model's tables. The name is one of the object's vocabulary.
Answer describeCommon(ZtObject& object, std::string_view name);
// False for the names that only a rich-text report has, in any other.
bool isOffered(const ZtInstance& instance, std::string_view name);

// These two read what follows the name. `report` is the window's own, also when its definition lies elsewhere.
Reading ztDescribeReport(ZtInstance& report, std::string_view name, support::Tokenizer& tokens);
Reading ztDescribeEvaluate(ZtInstance& report, support::Tokenizer& tokens);

// The OBJECTS, BANDS and DATA answers. The first gives a name to every column and object that has none.
std::string ztDescribeObjectList(ZtInstance& instance);
std::string ztDescribeBandList(const ZtInstance& instance);
Answer ztDescribeDataText(ZtInstance& instance);

}  // namespace zentable
