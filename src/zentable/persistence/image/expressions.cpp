// The blocks of expressions: top nodes, the nodes of their trees, and the lists that hold either.
#include "support/os/scope.h"
#include "zentable/expression/tree.h"
#include "zentable/persistence/image/transfer.h"

namespace zentable::image {
namespace {

using Family = ZtExprFamily;
using Kind = ZtExprKind;

// Offsets in the block of a top node.
constexpr size_t evaluateAt = 12;
constexpr size_t sharedMarkAt = 14;

// A List has no room for the mark: bytes 14 and 15 belong to the reference to its first element,
// which begins at 12.
bool hasSharedMark(Kind kind) { return kind != Kind::Bitmap && kind != Kind::List && kind != Kind::AnyConstant; }

// The range is tested first, so that opcodeFamily is asked only about a known opcode. The family
// must then agree with the place of the reference, so a top node cannot stand inside a tree, nor
// an inner node at its top.
Op opcodeOf(Fields block, bool top) {
    const auto code = block.get<uint16_t>(0);
    require(code < opcodeCount && (opcodeFamily(static_cast<Op>(code)) == Family::Top) == top);
    return static_cast<Op>(code);
}

// Cached results are not kept: a loaded attribute is evaluated before its first use.
void constant(Fields block, ZtExpr& expr) {
    switch (expr.kind) {
    // Returns instead of breaking, because a Boolean does not get the evaluate mark that the other
    // constants get below.
    case Kind::Boolean: return block.field<uint16_t>(16, expr.boolConstant);
    case Kind::Number: block.field<double>(28, expr.numberConstant); break;
    case Kind::Long:
        block.field<int32_t>(20, expr.longConstant);
        block.field<uint16_t>(24, expr.axis);
        require(expr.axis <= ZtExprAxis::Vertical);
        break;
    // A format has its type at 24 and then its text at 20, as a string does.
    case Kind::Format: block.field<uint32_t>(24, expr.formatType); [[fallthrough]];
    case Kind::String:
    case Kind::Pointer: block.text(20, expr.textConstant); break;
    case Kind::Date:
    case Kind::Time:
    case Kind::DateTime: block.dateTime(28, expr.dateTimeConstant); break;
    default: return;
    }
    block.put<uint16_t>(evaluateAt, 1);
    if (block.reading()) expr.evaluate = true;
}

void detail(Fields block, ZtExprNode& node) {
    switch (opcodeFamily(node.opcode)) {
    case Family::Aggregate:
    case Family::RankAggregate: return block.field<int16_t>(12, node.as<AggregateClauses>().scope);
    case Family::Column:
        block.field<uint16_t>(4, node.as<ColumnRef>().column);
        block.field<uint16_t>(6, node.as<ColumnRef>().original);
        return block.field<int16_t>(8, node.as<ColumnRef>().rowOffset);
    case Family::NumberLiteral: return block.field<double>(4, node.as<double>());
    case Family::StringLiteral: return block.text(4, node.as<StringLiteral>().text, BlockType::CountedText);
    case Family::DateTimeLiteral: return block.dateTime(4, node.as<ShDateTime>());
    case Family::RowOffset: return block.field<int16_t>(4, node.as<RowOffset>().rowOffset);
    case Family::Argument: return block.field<uint16_t>(4, node.as<ArgumentRef>().index);
    case Family::AggregateRef:
        block.field<int16_t>(4, node.as<AggregateRef>().scope);
        return block.field<int16_t>(6, node.as<AggregateRef>().index);
    case Family::Field:
    case Family::External: return block.name(4, node.as<NameRef>().name);
    case Family::CrosstabValue:
        block.field<uint16_t>(4, node.as<CrosstabRef>().value);
        return block.field<int16_t>(6, node.as<CrosstabRef>().rowOffset);
    case Family::CrosstabHeader:
        block.field<uint16_t>(4, node.as<CrosstabRef>().value);
        block.field<uint16_t>(6, node.as<CrosstabRef>().headerLevel);
        block.name(8, node.as<CrosstabRef>().headerText);
        return block.field<int16_t>(12, node.as<CrosstabRef>().rowOffset);
    case Family::List: return block.field<int16_t>(6, node.as<ZtExprType>());
    case Family::Case: return block.field<int16_t>(14, node.as<ZtExprType>());
    default: return;
    }
}

// A Case stores only the pairs that follow its first two operands. Six operands give 6 / 2 - 1 = 2
// pairs, and reading 2 gives back 2 + 2 * 2 = 6. Families without a stored count keep the number
// of operands that the node already has.
size_t operandCount(Fields block, const ZtExprNode& node) {
    const size_t held = node.operands.size();
    switch (opcodeFamily(node.opcode)) {
    case Family::List: return block.count(4, held, 8, 4);
    case Family::External: return block.count(8, held, 12, 4);
    case Family::Case: return 2 + 2 * block.count(12, std::max<size_t>(held, 2) / 2 - 1, 16, 8);
    default: return held;
    }
}

// The gaps make room for other fields. The operands of a Case lie at 4, 8, 16, 20 and so on,
// around its count at 12 and type at 14. Those of a RankAggregate lie at 4, 16, 20, around the
// DISTINCT reference at 8 and the scope at 12.
size_t operandOffset(Family family, size_t index) {
    switch (family) {
    case Family::List: return 8 + 4 * index;
    case Family::External: return 12 + 4 * index;
    case Family::Case: return (index < 2 ? 4 : 8) + 4 * index;
    case Family::RankAggregate: return (index < 1 ? 4 : 12) + 4 * index;
    default: return 4 + 4 * index;
    }
}

}  // namespace

// A field that is yet to be followed: to a node, or else to the DISTINCT list of these clauses.
struct Transfer::Operand {
    Fields holder;
    size_t at;
    // Points into the vector that holds the operand or key, so that vector must have its final
    // size before this entry is made.
    NodeRef* node;
    AggregateClauses* clauses = nullptr;
};

// Nodes of a refused image may form a cycle, or a tree too deep to be freed from its root.
Transfer::~Transfer() {
    if (complete) return;
    for (ZtExprNode* node : nodes) {
        node->operands.clear();
        node->detail = {};
    }
}

// A block met for the first time is filled by topNode. One met again only has its sharing
// recorded: the reader sets the member, and the writer goes back to mark the block it has already
// written.
void Transfer::expr(Fields holder, size_t at, ExprRef& value) {
    const auto [block, isNew] = shared(holder, at, BlockType::Expression, value, [&](Fields stored) {
        return makeExpr(instance.memory(), static_cast<Kind>(opcodeOf(stored, true)));
    });
    if (!block) return;
    if (isNew) return topNode(*block, *value);
    if (blocks.reading()) value->shared = true;
    if (hasSharedMark(value->kind)) block->put<uint16_t>(sharedMarkAt, 1);
}

void Transfer::topNode(Fields block, ZtExpr& top) {
    // The count comes first, because a list being read has no elements until it is known, and the
    // size of the block is then asked for the filled node.
    if (top.kind == Kind::List) top.elements.resize(block.count(8, top.elements.size(), 12, 4));
    block.size(ztExprNodeSize(top));
    block.put<uint16_t>(0, static_cast<uint16_t>(top.kind));
    block.flags<uint16_t>(2, {{0x8000, top.isDefault}});
    if (hasSharedMark(top.kind)) block.field<uint16_t>(sharedMarkAt, top.shared);
    block.name(4, top.source);

    for (size_t index = 0; index < top.elements.size(); ++index) {
        const size_t at = 12 + 4 * index;
        if (blocks.reading()) {
            // Looks at the opcode without claiming the block, which expr does below. An absent
            // element or a list within a list is refused, so the recursion through expr goes only
            // one level down.
            const std::optional<Fields> element = block.peek(at, BlockType::Expression, 2);
            require(element && element->get<uint16_t>(0) != static_cast<uint16_t>(Kind::List));
        }
        expr(block, at, top.elements[index]);
    }
    // In a List, offset 8 holds the element count and not a root.
    if (top.kind != Kind::List && top.kind != Kind::AnyConstant) tree(block, 8, top.root);
    constant(block, top);
}

// Depth first, without recursion: a flat text of many operators makes a tree as deep as it is long.
void Transfer::tree(Fields holder, size_t at, NodeRef& root) {
    const auto make = [&](Fields stored) {
        NodeRef made = makeNode(instance.memory(), opcodeOf(stored, false));
        // Remembered for the checks after loading and for the destructor, which must reach nodes
        // that no sound tree holds.
        nodes.push_back(made.get());
        return made;
    };
    std::vector<Operand> waiting{{holder, at, &root}};
    while (!waiting.empty()) {
        // A copy, since the pushes below may move the vector's entries.
        const Operand next = waiting.back();
        waiting.pop_back();
        const size_t before = waiting.size();
        if (next.node) {
            const auto [block, isNew] = shared(next.holder, next.at, BlockType::Node, *next.node, make);
            // Operands are queued only at the first meeting, so a shared node is filled once and a
            // cycle ends here, to be dealt with by checkTree.
            if (isNew) node(*block, **next.node, waiting);
        } else if (auto list = next.holder.link(next.at, BlockType::DistinctList, next.clauses->distinct.has_value())) {
            // Each key takes 8 bytes after the count: key 1 has its node at 12 and its type at 16.
            auto& keys = blocks.reading() ? next.clauses->distinct.emplace() : *next.clauses->distinct;
            keys.resize(list->count(0, keys.size(), 4, 8));
            for (size_t index = 0; index < keys.size(); ++index) {
                list->field<int16_t>(8 + 8 * index, keys[index].type);
                waiting.push_back({*list, 4 + 8 * index, &keys[index].node});
            }
        }
        // The last entry is taken first, so operands A and B are turned round to have A on top.
        // All of A's tree is then done before B, which gives the blocks the same order in writing
        // and reading.
        std::reverse(waiting.begin() + before, waiting.end());
    }
    if (blocks.reading()) checkTree(root.get());
}

// The operands get their final number before the size is asked for and before pointers to them are
// queued. The DISTINCT list is queued last, so it is followed after all the operands.
void Transfer::node(Fields block, ZtExprNode& node, std::vector<Operand>& operands) {
    node.operands.resize(operandCount(block, node));
    block.size(ztExprNodeSize(node));
    block.put<uint16_t>(0, static_cast<uint16_t>(node.opcode));
    detail(block, node);

    for (size_t index = 0; index < node.operands.size(); ++index) {
        operands.push_back({block, operandOffset(opcodeFamily(node.opcode), index), &node.operands[index]});
    }
    if (auto* clauses = std::get_if<AggregateClauses>(&node.detail)) operands.push_back({block, 8, nullptr, clauses});
    if (blocks.reading() && isColumnRef(node.opcode) && !sourceColumns) tableColumns.push_back(&node.as<ColumnRef>());
}

void Transfer::exprs(Fields holder, size_t at, std::initializer_list<ExprRef*> values) {
    // Consecutive references are 4 bytes apart, and an absent expression still takes its place:
    // three values from offset 8 lie at 8, 12 and 16.
    for (ExprRef* value : values) expr(holder, std::exchange(at, at + 4), *value);
}

// An empty array is stored as no reference at all, and reading none leaves the values untouched.
void Transfer::exprArray(Fields holder, size_t at, std::vector<ExprRef>& values) {
    const std::optional<Fields> array = holder.link(at, BlockType::NodeArray, !values.empty());
    if (!array) return;
    values.resize(array->count(0, values.size(), 4, 4));
    for (size_t index = 0; index < values.size(); ++index) expr(*array, 4 + 4 * index, values[index]);
}

void Transfer::sortList(Fields holder, size_t at, ZtSortList& keys) {
    const std::optional<Fields> list = holder.link(at, BlockType::SortList, !keys.empty());
    if (!list) return;
    keys.resize(list->count(0, keys.size(), 4, 8));
    for (size_t index = 0; index < keys.size(); ++index) {
        // An entry takes 8 bytes, the expression first and the direction after it: the second key
        // has them at 12 and 16.
        expr(*list, 4 + 8 * index, keys[index].expr);
        list->field<uint8_t>(8 + 8 * index, keys[index].descending);
    }
}

void Transfer::aggregates(Fields holder, size_t at, Held<ZtAggregateList>& held,
                          std::span<const AggregateSlice> ofSource) {
    const std::optional<Fields> array = holder.link(at, BlockType::NodeArray, static_cast<bool>(held));
    if (!array) return;
    ZtAggregateList& list = held.get();
    const size_t count = array->count(0, list.size(), 4, 4);
    array->field<uint16_t>(2, list.cumulative);
    for (size_t index = 0; index < count; ++index) {
        const auto holds = [&](AggregateSlice slice) {
            return std::cmp_greater_equal(index, slice.first) && std::cmp_less(index, slice.end);
        };
        // Set for this aggregate's tree alone, so that its column references are left out of
        // tableColumns if a source slice holds its index. A slice from 2 to 4 covers 2 and 3.
        const support::Restore source{sourceColumns, std::ranges::any_of(ofSource, holds)};
        NodeRef aggregate = list.at(index);
        tree(*array, 4 + 4 * index, aggregate);
        if (!blocks.reading()) continue;
        // An empty entry passes and is appended like the others, because aggregates are referred
        // to by their index.
        require(!aggregate || isAggregateFunction(aggregate->opcode));
        list.appendLoaded(std::move(aggregate));
    }
}

// The reader takes the room only to know where the block ends.
void Transfer::aggregateResults(Fields holder, size_t at, Held<ZtAggregateList>& list) {
    const std::optional<Fields> results = holder.link(at, BlockType::ResultArray, static_cast<bool>(list));
    // The count asks for 4 bytes an entry, so three results take 16 bytes with the header. That
    // makes the block count as used to its end, which isSettled demands in a memory image. The
    // writer leaves the entries zero.
    if (results) results->count(0, list ? list.get().size() : 0, 4, 4);
}

}  // namespace zentable::image
