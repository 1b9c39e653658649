// The item evaluate('expression', row).
#include "support/os/scope.h"
#include "zentable/expression/attributes.h"
#include "zentable/expression/compile.h"
#include "zentable/expression/tree.h"
#include "zentable/properties/describe/readers.h"
#include "zentable/properties/subject.h"
#include "zentable/properties/words.h"
#include "zentable/rows/aggregates.h"
#include "zentable/rows/groups.h"
#include "zentable/rows/refresh.h"

namespace zentable {
namespace {

constexpr int deepestNesting = 8;

// Grows with every aggregate that is listed, but not when an equal one was there already.
uint32_t aggregatesListed(const ZtInstance& instance) {
    uint32_t count = 0;
    for (int scope = scopePage; scope < std::ssize(instance.groups); ++scope) {
        if (const ZtAggregateList* list = findAggregateList(instance, scope)) count += list->lastSerial;
    }
    return count;
}

void computeAggregates(ZtInstance& instance, const ExprRef& expression) {
    ModifyState& state = instance.modify.get();
    const uint32_t listed = aggregatesListed(instance);
    ztExprRegisterAggregates(instance, expression.get());

    const TableContents& contents = instance.table->contents;
    const bool tableUpToDate = !contents.aggregates || !contents.aggregatesStale;
    const bool upToDate = state.evaluated && state.evaluatedGeneration == instance.dataGeneration &&
                          aggregatesListed(instance) == listed && !instance.recalcPending && tableUpToDate &&
                          !instance.nestedChild;
    if (upToDate) return;
    ztRecalcAggregates(instance);
    ztRecalcGroups(instance);
    if (!instance.groups.empty() && !state.calledByExpression && !instance.nestedChild) relayout(instance);
    // Laying out finds the group breaks again, which marks the table's aggregates stale; they are computed last
    // so that the next evaluate of the same rows finds them up to date.
    tableResults(instance);
    state.evaluatedGeneration = instance.dataGeneration;
}

}  // namespace

Reading ztDescribeEvaluate(ZtInstance& report, support::Tokenizer& tokens) {
    const Text text = tokens.accept(SH_TOKEN_LEFT_PAREN) ? tokens.take(SH_TOKEN_STRING) : std::nullopt;
    const auto row = text && tokens.accept(SH_TOKEN_OTHER, ",") ? takeCount(tokens) : std::nullopt;
    ModifyState& state = report.modify.get();
    if (!row || !tokens.accept(SH_TOKEN_RIGHT_PAREN) || state.evaluateDepth >= deepestNesting) return std::nullopt;
    const support::Restore depth{state.evaluateDepth, state.evaluateDepth + 1};

    const ExprRef expression = ztExprCompileText(report, *text, ZtExprKind::Any);
    if (!expression) return std::nullopt;
    if (ztExprHasAggregate(expression.get())) {
        computeAggregates(report, expression);
        if (!state.calledByExpression) state.evaluated = expression;
    }
    const support::Restore evalRow{report.evalRow, std::min(*row, report.table->rowCount()) - 1};
    return ztExprEvalText(report, expression.get());
}

}  // namespace zentable
