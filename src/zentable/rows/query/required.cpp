#include "zentable/rows/query/required.h"

#include "support/text/ascii.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/rows/query/criteria.h"

namespace zentable {
namespace {

// What the rule has seen of one column's tokens so far.
struct RuleState {
    bool equality = false;
    bool otherOperator = false;
    bool orCombination = false;
    bool valueSinceConnector = false;

    void see(const ZtCriteriaToken& token) {
        switch (token.kind) {
        case ZtCriteriaTokenKind::Operator: (token.text == "=" ? equality : otherOperator) = true; break;
        case ZtCriteriaTokenKind::Connector:
            orCombination |= support::equalsNoCase(token.text, "or");
            valueSinceConnector = false;
            break;
        case ZtCriteriaTokenKind::Value:
            // Two values without a connector between them stand in rows that OR joins.
            orCombination |= valueSinceConnector;
            valueSinceConnector = true;
            break;
        }
    }
};

int32_t firstCriteriaRow(const ZtInstance& instance) { return hasSortRow(instance) ? 1 : 0; }

bool isRequired(const ZtTable& table, int column) {
    const ZtObject* object = table.columns[column].object;
    const auto* shown = object ? object->as<ColumnObject>() : nullptr;
    return shown && shown->criteriaRequired;
}

}  // namespace

bool ztQueryCheckRequired(ZtInstance& instance, int column) {
    ZtCriteriaBuffer* criteria = instance.table->criteria.find();
    const CriteriaCells* cells = criteria ? criteria->cellsOf(column) : nullptr;
    if (!cells) return true;
    RuleState state;
    for (size_t row = firstCriteriaRow(instance); row < cells->size(); ++row) {
        if (!(*cells)[row]) continue;
        for (const ZtCriteriaToken& token : (*cells)[row]->tokens) state.see(token);
    }
    return !state.equality || (state.otherOperator && state.orCombination);
}

std::optional<DataCell> ztQueryFindRequired(ZtInstance& instance, DataCell start) {
    ZtTable& table = *instance.table;
    ZtCriteriaBuffer* criteria = table.criteria.find();
    const int32_t firstRow = start.row + firstCriteriaRow(instance);
    for (int column = std::max(start.column, 1); column <= table.columnCount(); ++column) {
        if (!isRequired(table, column)) continue;
        const CriteriaCells* cells = criteria ? criteria->cellsOf(column) : nullptr;
        if (!cells) return DataCell{0, column};
        RuleState state;
        bool anyToken = false;
        for (int32_t row = firstRow; row < static_cast<int32_t>(cells->size()); ++row) {
            if (!(*cells)[row]) continue;
            for (const ZtCriteriaToken& token : (*cells)[row]->tokens) {
                state.see(token);
                anyToken = true;
            }
            if (state.otherOperator && (state.orCombination || row == firstRow)) return DataCell{row, column};
        }
        if (!anyToken) return DataCell{0, column};
    }
    return std::nullopt;
}

}  // namespace zentable
