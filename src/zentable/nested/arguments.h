// The retrieval arguments that a nested report gets from its parent's row.
#pragma once

#include <zentable/arguments.h>

#include <list>
#include <optional>
#include <vector>

#include "zentable/expression/expr.h"
#include "zentable/model/table.h"

namespace zentable {

// The host's form of the arguments, with the values that it points to.
class NestArguments {
public:
    NestArguments(const NestArguments&) = delete;
    NestArguments(NestArguments&&) = default;
    NestArguments& operator=(NestArguments&&) = default;

    const ZtRetrieveArgs* get() const { return reinterpret_cast<const ZtRetrieveArgs*>(bytes.data()); }
    const ZtRetrieveArg& operator[](size_t index) const;
    size_t size() const { return count; }

private:
    friend std::optional<NestArguments> ztBuildNestArgs(ZtInstance&, const std::vector<ZtArgumentDef>&,
                                                        const std::vector<ExprRef>&);
    explicit NestArguments(size_t count);
    ZtRetrieveArg& at(size_t index);

    size_t count;
    std::vector<std::byte> bytes;
    std::list<std::string> texts;  // the values, at addresses that stay put
    std::list<double> numbers;
    std::list<ShDateTime> times;
};

// Evaluates each expression for the report's current row (ZtInstance::evalRow) with the evaluator of its argument's
// type; a null value gives a null pointer. None, after a message box that even a quiet report shows, when the
// expressions do not match the declarations in number or type.
std::optional<NestArguments> ztBuildNestArgs(ZtInstance& instance, const std::vector<ZtArgumentDef>& definitions,
                                             const std::vector<ExprRef>& expressions);

}  // namespace zentable
