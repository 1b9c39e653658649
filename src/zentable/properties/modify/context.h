// The working state of one Modify call, the forms of its values, and its setters. A statement that fails throws
// SyntaxError, with the tokenizer at the fault.
#pragma once

#include "zentable/definition/compile_context.h"
#include "zentable/model/keywords.h"

namespace zentable {

// A statement that reads well but is refused for a reason of its own, which the call answers in place of the place
// of a syntax error.
struct ModifyRefusal {
    std::string message;
};

// What is left to do once all statements have run.
struct ZtModifyFlags {
    bool relayout = false;
    bool labelRelayout = false;
    bool gridRelayout = false;
    bool gridReset = false;
    bool gridResort = false;
    bool recalculate = false;
    bool crosstabRebuild = false;
    bool widthChanged = false;
    bool resetView = false;  // a crosstab's source design was addressed
    // Whose tab order misses the column objects just created. A run of CREATE statements sorts it once, before any
    // other statement, event or the follow-up can read it.
    ZtInstance* tabOrderStale = nullptr;
};

// One statement.
struct ZtModifyContext {
    bool redirected() const { return &target != &report; }
    // The export and the statement hold one guard each; any further one belongs to a caller inside the library.
    bool calledFromEvent() const { return target.entries > 2; }
    ZtTable& table() const { return *target.table; }

    ZtInstance& report;  // the window's
    ZtInstance& target;  // whose definition is changed: the report, or its source design
    support::Tokenizer& tokens;
    ZtModifyFlags& flags;

    bool mirrored = false;  // a crosstab can follow the change without being built again
    bool refused = false;   // the call answers an error, but goes on
    bool stop = false;      // the call ends here without one
};

void expectEquals(ZtModifyContext& context);
std::string parseText(ZtModifyContext& context);
std::string parseWordOrText(ZtModifyContext& context);
bool ztModifyParseBool(ZtModifyContext& context);
std::optional<int32_t> ztModifyParseLong(ZtModifyContext& context);
int32_t parseInteger(ZtModifyContext& context, int32_t least = INT32_MIN, int32_t most = INT32_MAX);
// Compiled for the target, or for the given report.
ExprRef ztModifyParseAttr(ZtModifyContext& context, ZtExprKind kind);
ExprRef ztModifyParseAttr(ZtModifyContext& context, ZtExprKind kind, ZtInstance& holder);

// One of the table's words, bare or in quotes.
template <class Id, size_t N>
Id parseChoice(ZtModifyContext& context, const ZtKeyword<Id> (&table)[N]) {
    const std::optional<Id> id = ztKeywordLookup(parseWordOrText(context), table);
    require(id.has_value());
    return *id;
}

// The setters take the attribute's name in lower case. All but the first start behind the "=".
void ztModifyZentable(ZtModifyContext& context, std::string_view name);
void modifyObject(ZtModifyContext& context, ZtObject& object, std::string_view name);
void ztModifyColumn(ZtModifyContext& context, ColumnObject* object, int number, std::string_view name);

// These answer false, with nothing read, for a name that is not theirs.
bool modifyAttribute(ZtModifyContext& context, ZtObject& object, std::string_view name);
bool modifyCommonOption(ZtModifyContext& context, ZtObject& object, std::string_view name);
bool modifyEditStyle(ZtModifyContext& context, ColumnObject& column, std::string_view name);

// Stores a value in one of the object's slots, and lets repainting and dependencies follow.
void replaceAttribute(ZtModifyContext& context, ZtObject& object, ExprRef& slot, ExprRef value);
// Has the column's editor made again at the end of the call.
void ztModifyNoteColumn(ZtModifyContext& context, ColumnObject& column);
// Gives the table column of a check box the code table of its texts.
void makeCheckBoxValues(ZtInstance& instance, const ColumnObject& column);
// Shows a changed pointer at once.
void ztModifyRefreshCursor(ZtInstance& instance);

// The statements that begin with a keyword.
void ztModifyCreate(ZtModifyContext& context);
void ztModifyDestroy(ZtModifyContext& context);
void ztModifyTable(ZtModifyContext& context);

// `firstRow` was the first visible one before the call.
void followUp(ZtInstance& report, ZtModifyFlags& flags, int32_t firstRow);

}  // namespace zentable
