// One pass over a report and its image, in either direction. Blocks are numbered in the order in which the pass meets
// their records, so the order of the calls in these functions is part of the format.
#pragma once

#include <unordered_map>

#include "zentable/expression/aggregate_list.h"
#include "zentable/model/instance.h"
#include "zentable/model/objects.h"
#include "zentable/persistence/image/blocks.h"

namespace zentable::image {

class Transfer {
public:
    Transfer(Blocks& blocks, ZtInstance& instance) : blocks{blocks}, instance{instance} {}
    Transfer(const Transfer&) = delete;
    ~Transfer();

    void run();

    // expressions.cpp
    void expr(Fields holder, size_t at, ExprRef& value);
    void exprs(Fields holder, size_t at, std::initializer_list<ExprRef*> values);  // side by side
    void exprArray(Fields holder, size_t at, std::vector<ExprRef>& values);
    void sortList(Fields holder, size_t at, ZtSortList& keys);
    // Column numbers of the aggregates that lie in one of the `ofSource` slices may be those of a crosstab's source.
    void aggregates(Fields holder, size_t at, Held<ZtAggregateList>& list,
                    std::span<const AggregateSlice> ofSource = {});
    // Only room for the results of a list, all 0: a loaded report computes them again.
    void aggregateResults(Fields holder, size_t at, Held<ZtAggregateList>& list);

    // objects.cpp
    void objects(Fields block, ZtBand& band);
    void font(Fields holder, size_t at, std::shared_ptr<ZtFontAttrs>& font);
    // To an object that its band has brought.
    void objectReference(Fields holder, size_t at, ZtObject*& object);

    // table.cpp
    void table(Fields block);
    void dependents(Fields holder, size_t at, DependencyList& list);

    // While set, column numbers may be those of a crosstab's source.
    bool sourceColumns = false;

private:
    struct Shared {
        std::optional<Fields> block;
        bool isNew = false;
    };
    // The block of a record that may have several holders. The reader has `make(block)` make the record.
    template <class Record, class Make>
    Shared shared(Fields holder, size_t at, BlockType type, std::shared_ptr<Record>& record, Make make);

    struct Operand;
    void topNode(Fields block, ZtExpr& expr);
    void tree(Fields holder, size_t at, NodeRef& root);
    void node(Fields block, ZtExprNode& node, std::vector<Operand>& operands);

    // checks.cpp
    void checkTree(const ZtExprNode* root);
    void checkLoadedReport();

    Blocks& blocks;
    ZtInstance& instance;
    std::unordered_map<const void*, uint32_t> numbers;  // of the records written

    // What has been read.
    std::unordered_map<uint32_t, std::shared_ptr<void>> records;
    std::unordered_map<uint32_t, ZtObject*> placed;
    std::vector<ZtExprNode*> nodes;
    std::vector<const ColumnRef*> tableColumns;
    bool complete = false;
};

template <class Record, class Make>
Transfer::Shared Transfer::shared(Fields holder, size_t at, BlockType type, std::shared_ptr<Record>& record,
                                  Make make) {
    if (blocks.reading()) {
        const std::optional<Fields> block = holder.link(at, type);
        if (!block) return {};
        std::shared_ptr<void>& known = records[block->number()];
        const bool isNew = !known;
        if (isNew) known = make(*block);
        record = std::static_pointer_cast<Record>(known);
        return {block, isNew};
    }
    if (!record) return {};
    uint32_t& number = numbers[record.get()];
    const bool isNew = number == 0;
    if (isNew) number = holder.requiredLink(at, type).number();
    holder.put<uint32_t>(at, number);
    return {Fields{blocks, number}, isNew};
}

}  // namespace zentable::image
