// What expressions read from the property language.
#include "support/os/scope.h"
#include "zentable/expression/inputs.h"
#include "zentable/properties/describe/describe.h"
#include "zentable/properties/subject.h"

namespace zentable {

ExprString readProperties(ZtInstance& instance, const std::string& request) {
    const support::Restore inExpression{instance.modify->calledByExpression, true};
    return describe(instance, request);
}

}  // namespace zentable
