/*
 * Checks expression trees on their own and against the report whose aggregates they share. A text
 * is compiled, registration gives its aggregates entries in the table's list, and compute() puts
 * results there by hand in place of a calculation; evaluating the tree then reads them through its
 * references. That order matters, because results are matched to entries by position. Other tests
 * copy trees between reports, shift their row offsets, collect nodes by kind and check node sizes
 * and soundness.
 */
#include "zentable/expression/tree.h"

#include "sample_report.h"
#include "zentable/expression/aggregate_list.h"

namespace zentable {
namespace {

class Tree : public SampleReport {
protected:
    // Entries are listed as expressions are registered, so the order of these calls decides the
    // order of the values for compute().
    ExprRef registered(std::string_view text) {
        ExprRef expr = compile(text);
        ztExprRegisterAggregates(report, expr.get());
        return expr;
    }

    // Preparing the results first makes room for one value per entry, and the copy then fills them
    // from the front. There may be fewer values than entries but not more.
    void compute(std::vector<ZtAggregateValue> values) {
        ZtAggregateResults& results = report.table->contents.aggregateResults.get();
        results.prepare(list());
        std::ranges::copy(values, results.values.begin());
    }

    ZtAggregateList& list() { return report.table->contents.aggregates.get(); }
};

TEST_F(Tree, EqualAggregatesShareAnEntryUntilACumulativeSumIsListed) {
    const ExprRef shared = registered("sum(v) + percent(v for all) + sum(v for all distinct) + sum(v[1] )");
    // Four calls need three entries, because the total inside percent is the same sum as sum(v).
    // The distinct sum and the sum with a row offset stay separate.
    EXPECT_EQ(list().size(), 3u);
    EXPECT_TRUE(ztExprHasAggregate(shared.get()));

    const ExprRef running = registered("cumpct(v)");
    // The percentage adds two entries, a running sum and a total, although sum(v) is already
    // listed.
    EXPECT_EQ(list().size(), 5u);

    // Each side of a percentage has an argument of its own, so that sharing one side's aggregate spares the other.
    const ExprRef percentage = compile("percent(v + 1)");
    EXPECT_NE(percentage->root->operand(0), percentage->root->operand(1)->operand(0));
    EXPECT_EQ(percentage->root->operand(0)->opcode, percentage->root->operand(1)->operand(0)->opcode);
}

TEST_F(Tree, ReferencesReadTheResultsOfTheirEntries) {
    const ExprRef expr = registered("max(n) + ':' + sum(v) + ':' + cumulativesum(v)");
    // Nothing has been computed yet, so the references read null, and a null part makes the whole
    // concatenation null.
    EXPECT_EQ(value(expr), "null");

    // One value per entry in the order of the text. The running sums begin at row 1 with 10 and
    // 30, so row 3 lies past them and reads null.
    compute({std::string{"Zoe"}, 30.0, ZtCumulativeSums{1, {10, 30}}});
    EXPECT_EQ(value(expr, 1), "Zoe:30:10");
    EXPECT_EQ(value(expr, 3), "null");
}

TEST_F(Tree, AnEntryLivesAsLongAsAReferenceToIt) {
    ExprRef first = registered("sum(v + 1)");
    const ExprRef second = registered("avg(v)");
    ExprRef copy = ztExprCopy(first.get(), report);
    compute({1.0, 2.0});

    // The copy refers to the same entry, so the entry and its result have to survive the first
    // expression.
    first.reset();
    EXPECT_EQ(value(copy), "1");
    copy.reset();
    // The entry is emptied but not removed, since removing it would shift avg(v) from index 1 to
    // 0.
    EXPECT_FALSE(list().at(0));

    const ExprRef successor = registered("min(v)");
    EXPECT_EQ(list().size(), 2u);
    // The new aggregate takes over the empty entry, so the size stays 2. It must not inherit the 1
    // computed for the former sum.
    EXPECT_EQ(value(successor), "null");
    EXPECT_EQ(value(second), "2");
}

TEST_F(Tree, ACopyOutlivesTheReportItCameFrom) {
    const InstancePtr other = makeInstance(nullptr);
    // The count is not registered, so it is copied as a plain node with its clauses, in the memory
    // of the other report.
    const ExprRef copy = ztExprCopySubst(compile("'@col sales' + count(v for all distinct n)").get(), *other, "East");
    // A registered aggregate refers to an entry in its own report's list, which means nothing in
    // another report, so the copy comes back without a root.
    EXPECT_FALSE(ztExprCopy(registered("sum(v)").get(), *other)->root);
    owner.reset();

    EXPECT_EQ(copy->root->operand(0)->as<StringLiteral>().text, "East sales");
    EXPECT_EQ(copy->root->operand(1)->as<AggregateClauses>().distinct->at(0).node->opcode, Op::StringColumn);
    EXPECT_TRUE(copy->source.starts_with("'@col"));
}

TEST_F(Tree, ARowOffsetReachesEveryRowDependentNode) {
    const ExprRef expr = compile("getrow() + sum(v.original[-1] ) + crosstabsum(1)");
    ztExprSetRowOffset(expr.get(), 2);

    const ColumnRef column = ztExprListColumnRefs(expr.get()).at(0)->as<ColumnRef>();
    EXPECT_TRUE(column.original);
    // The offset replaces the -1 in the text; adding to it would give 1.
    EXPECT_EQ(column.rowOffset, 2);
    EXPECT_EQ(ztExprListCrosstabFuncs(expr.get()).at(0)->as<CrosstabRef>().rowOffset, 2);
    // Row 0 is row number 1, and the offset of 2 makes it 3.
    EXPECT_EQ(ztExprEvalNumber(expr->root->operand(0)->operand(0), evalContext(report, 0)), 3);
}

TEST_F(Tree, CollectorsListTheirKindOfNode) {
    addField("price", "2");
    const ExprRef expr = compile("price * v + len(n) + price");
    EXPECT_EQ(ztExprListComputeRefs(expr.get()).size(), 2u);
    EXPECT_EQ(ztExprListColumnRefs(expr.get()).size(), 2u);
    EXPECT_TRUE(ztExprListCrosstabFuncs(expr.get()).empty());

    // No text compiles to a call of an external function; a stored tree may hold one.
    ExprRef calls = compile("1");
    NodeRef call = makeNode(report.memory(), Op::ExternalNumber);
    call->as<NameRef>().name = std::string(300, 'f');
    const NodeRef unnamed = makeNode(report.memory(), Op::ExternalNumber);
    call->operands = {unnamed};
    calls->root = call;
    const std::vector<std::string> names = ztExprListExternalFuncs(calls.get());
    ASSERT_EQ(names.size(), 1u);
    // The name is cut to 251 characters, which with ".fun" makes 255. The call without a name is
    // left out of the list.
    EXPECT_EQ(names[0], std::string(251, 'f') + ".fun");
    EXPECT_EQ(ztExprEvalNumber(calls.get(), evalContext(report, 0)), nullNumber);
}

TEST_F(Tree, NodesHaveTheirStoredSizes) {
    // A size covers the root alone, without its operands: the two column references in replace(n,
    // 1, 1, n) would by themselves use up its 20.
    const std::pair<const char*, size_t> cases[] = {
        {"v", 10},
        {"getrow()", 6},
        {"sum(v)", 16},
        {"large(v, v, 1)", 24},
        {"replace(n, 1, 1, n)", 20},
        {"case(v when 1 then 1 when 2 then 2 when 3 then 3)", 40},
    };
    for (const auto& [text, size] : cases) EXPECT_EQ(ztExprNodeSize(*compile(text)->root), size) << text;
    EXPECT_EQ(ztExprNodeSize(*compile("v, n", ZtExprKind::List)), 20u);
}

TEST_F(Tree, MalformedTreesAreNotSound) {
    const ExprRef expr = compile("v in (1)");
    // This puts the column where the operator in expects its list.
    expr->root->operands[1] = expr->root->operands[0];
    EXPECT_FALSE(isSoundTree(expr.get()));

    const NodeRef cycle = makeNode(report.memory(), Op::Add);
    cycle->operands[0] = cycle;
    EXPECT_FALSE(isSoundTree(cycle.get()));
    // The node holds a reference to itself and would never be freed unless the cycle is broken
    // here.
    cycle->operands[0].reset();

    // Each level uses the node below it twice, so 60 levels take only 61 nodes but 2^60 leaves to
    // walk. The check must give up early instead of visiting them all. Sharing alone is no fault,
    // as level 3 with its 8 leaves shows.
    NodeRef doubled = compile("1")->root;
    for (int level = 1; level <= 60; ++level) {
        const NodeRef sum = makeNode(report.memory(), Op::Add);
        sum->operands = {doubled, doubled};
        doubled = sum;
        if (level == 3) {
            EXPECT_TRUE(isSoundTree(doubled.get()));
        }
    }
    EXPECT_FALSE(isSoundTree(doubled.get()));
}

}  // namespace
}  // namespace zentable
