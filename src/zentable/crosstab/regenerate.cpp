#include "zentable/crosstab/regenerate.h"

#include <utility>

#include "resources/crosstab_ids.h"
#include "zentable/crosstab/design_structure.h"
#include "zentable/crosstab/generated_table.h"
#include "zentable/crosstab/group_layout.h"
#include "zentable/crosstab/header_data.h"
#include "zentable/crosstab/holder.h"
#include "zentable/crosstab/teardown.h"
#include "zentable/crosstab/template_copies.h"
#include "zentable/expression/scope.h"
#include "zentable/rows/hooks.h"
#include "zentable/rows/progress_text.h"

namespace zentable {
namespace {

// The header data that a static crosstab keeps is kept here too: the header values of the columns come from it, and
// a switch to static mode finds it.
void writeHeaderData(ZtInstance& instance, const CrosstabWork& work) {
    ZtTable& table = *instance.table;
    table.crosstabData = ztCrosstabWriteData(work);
    ztCrosstabReadData(table, work.rowColumnCount);
}

}  // namespace

bool ztCrosstabRegenerate(ZtInstance& instance, const CrosstabWork& work) {
    ZtInstance* design = ztCrosstabPrepareDesign(instance);
    if (!design || design->table->columnCount() < work.rowColumnCount + work.valueCount()) return false;
    const GroupLayout layout{instance, *design, work};
    ztCrosstabDestroyGenerated(instance);
    if (ZtCrosstabHolder* holder = instance.crosstab.find(); holder && std::exchange(holder->redefined, false)) {
        ztCrosstabCopyStructure(instance, *design);
    }
    ztCrosstabBuildTable(instance, *design, work);
    ztColumnScopeBuild(instance);
    ztCrosstabCopyTemplates(instance, *design, work, layout);
    ztNotifyMessageText(instance, IDS_CROSSTAB_POPULATING);
    ztCrosstabPopulateDynamic(instance, work);
    ztNotifyMessageText(instance, IDS_CROSSTAB_BUILDING);
    writeHeaderData(instance, work);
    // The retrieve leaves the drop-down reports of a crosstab alone: only now do their columns stand.
    ztDdztShareTrans(instance);
    return true;
}

}  // namespace zentable
