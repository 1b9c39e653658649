#include "zentable/crosstab/changes.h"

#include "zentable/model/table.h"

namespace zentable {

// TODO(crosstab): following the changes of Modify.
bool ztModifyCrosstabList(ZtInstance&, ExprRef ZtCrosstabDef::*, const std::string&) { return false; }
bool ztModifyCrosstabDynamic(ZtInstance&) { return false; }
void releaseCrosstabHolder(ZtInstance&) {}
std::unique_ptr<ZtTable> reloadCrosstabSource(ZtInstance&) { return nullptr; }
std::vector<ZtObject*> crosstabCopiesOf(const ZtObject&) { return {}; }
void ztCrosstabCopyObjectAttrs(ZtInstance&, ZtObject&, ZtObject&, ZtObject*) {}
void forgetCrosstabCopy(ZtInstance&, const ZtObject&) {}

}  // namespace zentable
