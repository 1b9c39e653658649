// The grammar of a request, and how its names find their readers.
#include "zentable/properties/describe/describe.h"

#include "zentable/expression/scope.h"
#include "zentable/model/lifetime.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"

namespace zentable {
namespace {

// Takes a request apart into items and joins their answers. An item goes by its form to a numbered
// column, to evaluate, to the report or to a named object or column. All readers draw on one
// tokenizer, so an item begins where the one before it stopped reading. The first item without a
// reading ends the request, and "!" follows the answers gathered so far.
Reading ztDescribeColumnByNumber(ZtInstance& instance, int number, support::Tokenizer& tokens) {
    const Text name = tokens.accept(SH_TOKEN_DOT) ? takeName(tokens) : std::nullopt;
    if (!name || !instance.table->hasColumn(number)) return std::nullopt;
    ZtObject* shown = instance.table->columns[number].object;
    return ztDescribeColumn(instance, shown ? shown->as<ColumnObject>() : nullptr, number, *name);
}

Reading describeNamed(ZtInstance& instance, const DottedName& name) {
    // An object is looked up first, so it wins over a column of the same name.
    if (ZtObject* object = instance.objectNamed(name.first)) return describeObject(instance, *object, name.rest);
    const auto& columns = columnScopeOf(instance).columnsByName;
    const auto column = columns.find(std::string{name.first});
    return column != columns.end() ? ztDescribeColumn(instance, nullptr, column->second, name.rest) : std::nullopt;
}

Reading readItem(ZtInstance& report, support::Tokenizer& tokens) {
    if (const auto number = takeCount(tokens, SH_TOKEN_COLUMN_NUMBER)) {
        return ztDescribeColumnByNumber(definitionOf(report), *number, tokens);
    }
    const Text word = takeName(tokens);
    if (!word) return std::nullopt;
    const DottedName name{*word};
    if (!name.hasDot) return word == "evaluate" ? ztDescribeEvaluate(report, tokens) : std::nullopt;
    if (name.first == "zentable") return ztDescribeReport(report, name.rest, tokens);
    return describeNamed(definitionOf(report), name);
}

}  // namespace

std::string describe(ZtInstance& instance, std::string_view request) {
    support::Tokenizer tokens{request};
    std::string answers;
    bool begun = false;
    while (!tokens.atEnd()) {
        const Reading answer = readItem(instance, tokens);
        // Reading an item can end the report, so this is checked before the next item uses the
        // instance.
        throwIfGone(instance);
        if (!answer) return answers + '!';
        if (begun && answer->ownLine) answers += '\n';
        answers += answer->text;
        // An empty answer without its own line does not count as a beginning, so no line feed
        // precedes the first real one. An empty answer with its own line does count and keeps its
        // place.
        begun = begun || answer->ownLine || !answer->text.empty();
    }
    return answers;
}

}  // namespace zentable
