// Evaluating a flat chain of operators from the left, without recursing once for each of them.
#pragma once

#include <array>

#include "zentable/expression/expr.h"

namespace zentable {

// `first` evaluates the leftmost operand; `step(value, link)` applies one operator, with its second operand.
template <class First, class Step>
auto foldChain(const ZtExprNode& last, First first, Step step) {
    constexpr size_t usualLength = 16;
    std::array<const ZtExprNode*, usualLength> links;
    std::vector<const ZtExprNode*> furtherLinks;

    const Chain chain = chainOf(last.opcode);
    size_t count = 0;
    const ZtExprNode* node = &last;
    for (; node && chainOf(node->opcode) == chain; node = node->operand(0), ++count) {
        if (count < usualLength) {
            links[count] = node;
        } else {
            furtherLinks.push_back(node);
        }
    }

    auto value = first(node);
    while (count-- > 0) step(value, count < usualLength ? *links[count] : *furtherLinks[count - usualLength]);
    return value;
}

}  // namespace zentable
