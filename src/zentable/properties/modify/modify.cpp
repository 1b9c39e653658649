// The statement loop.
#include "zentable/properties/modify/modify.h"

#include <unordered_set>

#include "resources/definition_ids.h"
#include "zentable/crosstab/changes.h"
#include "zentable/model/messages.h"
#include "zentable/model/object_walk.h"
#include "zentable/properties/modify/context.h"
#include "zentable/properties/modify/destroy_object.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/refresh.h"
#include "zentable/rows/scopes.h"

namespace zentable {
namespace {

constexpr ZtKeyword<void (*)(ZtModifyContext&)> keywordStatements[] = {
    {"create", ztModifyCreate},
    {"destroy", ztModifyDestroy},
    {"table", ztModifyTable},
};

// Gives the place where the tokenizer stands now, which is where reading stopped and not where the
// statement began.
std::string errorAt(const support::Tokenizer& tokens) {
    return ztMessage(IDS_INCORRECT_SYNTAX, std::to_string(tokens.line()), std::to_string(tokens.column()));
}

// The first copy is made from the original alone, and each later one is also given the first as a
// model. With copies A, B and C the last argument is null for A, then A for B and C. Copied
// columns are noted in the running crosstab, whose editors have to follow.
void mirrorIntoCopies(ZtInstance& crosstab, ZtObject& original) {
    const std::vector<ZtObject*> copies = crosstabCopiesOf(original);
    for (ZtObject* copy : copies) {
        ztCrosstabCopyObjectAttrs(crosstab, *copy, original, copy == copies.front() ? nullptr : copies.front());
        if (auto* column = copy->as<ColumnObject>()) crosstab.modify->noteColumn(*column);
    }
}

void assignToObject(ZtModifyContext& context, ZtObject& object, std::string_view name) {
    expectEquals(context);
    context.flags.labelRelayout |= context.target.processing == Processing::Label;
    modifyObject(context, object, name);
    // Copying is enough only when the setter has marked the change as mirrored. Otherwise the
    // statement loop asks for a rebuild of the crosstab, unless the statement was refused.
    if (context.redirected() && context.mirrored) mirrorIntoCopies(context.report, object);
}

// For a column of the table that no column object shows. The null object tells ztModifyColumn that
// only the table's side can be changed.
void assignToTableColumn(ZtModifyContext& context, int number, std::string_view name) {
    expectEquals(context);
    ztModifyColumn(context, nullptr, number, name);
}

void ztModifyColumnByNumber(ZtModifyContext& context, int number) {
    // The number is checked here, before it is used as an index into the columns below.
    require(context.tokens.accept(SH_TOKEN_DOT) && context.table().hasColumn(number));
    const Text name = takeName(context.tokens);
    require(name.has_value());
    ZtObject* shown = context.table().columns[number].object;
    if (shown && shown->as<ColumnObject>()) return assignToObject(context, *shown, *name);
    assignToTableColumn(context, number, *name);
}

// A name is tried as a keyword if it has no dot, then as "zentable", as an object and last as a
// table column. An object thus hides a table column of the same name; a name found nowhere is a
// syntax error.
void runStatement(ZtModifyContext& context) {
    if (const auto number = takeCount(context.tokens, SH_TOKEN_COLUMN_NUMBER)) {
        ztModifySettleTabOrder(context.flags);
        return ztModifyColumnByNumber(context, *number);
    }
    const Text word = takeName(context.tokens);
    require(word.has_value());
    const DottedName name{*word};
    if (!name.hasDot) {
        const auto statement = ztKeywordLookup(name.first, keywordStatements);
        require(statement.has_value());
        // A run of CREATE statements leaves the tab order unsorted, and the first statement of
        // another sort settles it. A hundred CREATEs in a row cost one rebuild instead of a
        // hundred.
        if (*statement != ztModifyCreate) ztModifySettleTabOrder(context.flags);
        return (*statement)(context);
    }
    ztModifySettleTabOrder(context.flags);
    if (name.first == "zentable") return ztModifyZentable(context, name.rest);
    if (ZtObject* object = context.target.objectNamed(name.first)) return assignToObject(context, *object, name.rest);

    const auto& columns = columnScopeOf(context.target).columnsByName;
    const auto column = columns.find(std::string{name.first});
    require(column != columns.end());
    assignToTableColumn(context, column->second, name.rest);
}

// How a run of statements has ended.
struct Outcome {
    // The first error only; later ones in the same run do not replace it.
    Text error;
    Text forEveryObject;  // what follows a "*." that it has come to
};

// One call of Modify. Its flags gather what the statements need done, across the main run and
// those for every object, so that the follow-up happens once.
class Call {
public:
    explicit Call(ZtInstance& report) : report{report} {}

    Text run(std::string_view statements) {
        // Read before the statements run, as they may move the view; followUp scrolls back to it.
        const int32_t firstRow = report.table->firstVisibleRow;
        // Called for its marks: the design counts as changed even if the text holds no statement.
        target();
        const Outcome outcome = ztModifyParse(statements);
        ztModifySettleTabOrder(flags);
        // Each round runs one "*." for all objects and answers the next. For "*.a=1 *.b=2" the
        // first rest is "a=1 *.b=2"; every object gets a=1 and stops at the second "*.", and the
        // next round gives each b=2.
        for (Text rest = outcome.forEveryObject; rest;) rest = ztModifyEveryObject(*rest);
        ztModifySettleTabOrder(flags);
        followUp(report, flags, firstRow);
        return outcome.error;
    }

private:
    // Asked for each statement, since one may give a crosstab a new source design.
    ZtInstance& target() {
        ZtInstance& definition = report.buildingCrosstab ? report : definitionOf(report);
        if (&definition != marked) definition.definitionChanged = true;
        marked = &definition;
        // A statement that goes to a design other than the running report makes the view start
        // afresh at the end, even if a later one goes to the report itself.
        flags.resetView |= &definition != &report;
        return definition;
    }

    Outcome ztModifyParse(std::string_view text) {
        support::Tokenizer tokens{text};
        Outcome outcome;
        try {
            while (!tokens.atEnd()) {
                if (tokens.accept(SH_TOKEN_OTHER, "*")) {
                    const std::string_view rest = text.substr(tokens.position());
                    // A "*" must be followed by a dot and at least one more character. All the
                    // text behind it belongs to the statements for every object, so this run ends
                    // here.
                    require(rest.size() > 1 && rest[0] == '.');
                    outcome.forEveryObject = rest.substr(1);
                    break;
                }
                ZtModifyContext context{report, target(), tokens, flags};
                const EntryGuard keepTarget{context.target};
                runStatement(context);
                throwIfGone(report);
                // A change to the source design that was not copied into the generated objects can
                // reach the report only by a rebuild. Once set, the flag stays for the rest of the
                // call.
                flags.crosstabRebuild |= context.redirected() && !context.mirrored && !context.refused;
                // A refused statement has been read to its end, so the loop goes on with the next
                // one. A syntax error or a ModifyRefusal ends the run instead; what was done
                // before it stays done.
                if (context.refused && !outcome.error) outcome.error = errorAt(tokens);
                if (context.stop) break;
            }
        } catch (const SyntaxError&) {
            // The statement may have closed the report before it failed. That has to be found out
            // first, since it must reach the caller as ReportGone and not as an error text.
            throwIfGone(report);
            if (!outcome.error) outcome.error = errorAt(tokens);
        } catch (ModifyRefusal& refusal) {
            throwIfGone(report);
            if (!outcome.error) outcome.error = std::move(refusal.message);
        }
        return outcome;
    }

    // A further "*." in the rest reaches every object whichever one came to it, so it is answered to be run once.
    Text ztModifyEveryObject(const std::string& rest) {
        // The names are copied before anything runs, because the statements may create or destroy
        // objects. Objects without a name are passed over, and a name that several objects share
        // is run once.
        std::vector<std::string> names;
        std::unordered_set<std::string_view> seen;
        forEachObject(target(), [&](const ZtObject& object) {
            if (!object.name.empty() && seen.insert(object.name).second) names.push_back(object.name);
        });

        Text further;
        for (const std::string& name : names) {
            // An earlier object's statements may have destroyed this one.
            if (!target().objectNamed(name)) continue;
            Outcome outcome = ztModifyParse(name + '.' + rest);
            // Only a shorter rest is passed on, so the loop in run comes to an end. The error of a
            // single object ends just that object's run and is not answered.
            if (outcome.forEveryObject && outcome.forEveryObject->size() < rest.size())
                further = outcome.forEveryObject;
        }
        return further;
    }

    ZtInstance& report;
    const ZtInstance* marked = nullptr;
    ZtModifyFlags flags;
};

}  // namespace

Text modify(ZtInstance& instance, std::string_view statements) {
    // A child that is still being created has no parent yet, and needs no binding.
    std::optional<OccurrenceScope> occurrence;
    if (instance.nestedChild && nestedParentOf(instance) && !instance.buildingCrosstab) {
        // If the child cannot be bound to its occurrence, no statement is run, and the error names
        // the start of the text.
        if (!occurrence.emplace(instance)) return errorAt(support::Tokenizer{statements});
    }

    ModifyState& state = instance.modify.get();
    state.evaluated = nullptr;
    // Cleared by the outermost call only: in a nested one, the statement further out may still be
    // using what is held there.
    if (instance.entries <= 1) state.retired = {};
    instance.definitionChanged = true;

    const Text error = Call{instance}.run(statements);
    // Done after the follow-up, so the occurrence receives the final state. When ReportGone is
    // thrown, this line is not reached.
    if (occurrence) occurrence->copyBack();
    if (!instance.nestedChild && !instance.buildingCrosstab) updateWindow(instance);
    return error;
}

}  // namespace zentable
