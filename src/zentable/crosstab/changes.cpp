#include "zentable/crosstab/changes.h"

#include "zentable/model/table.h"

namespace zentable {

// TODO(crosstab): redefining the lists through Modify needs the model and the generated definition, and the copies of
// a changed template object are not followed yet.
bool ztModifyCrosstabList(ZtInstance&, ExprRef ZtCrosstabDef::*, const std::string&) { return false; }
bool ztModifyCrosstabDynamic(ZtInstance&) { return false; }
std::vector<ZtObject*> crosstabCopiesOf(const ZtObject&) { return {}; }
void ztCrosstabCopyObjectAttrs(ZtInstance&, ZtObject&, ZtObject&, ZtObject*) {}
void forgetCrosstabCopy(ZtInstance&, const ZtObject&) {}

}  // namespace zentable
