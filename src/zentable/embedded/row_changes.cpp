// What graphs and OLE objects do when the rows change.
#include "zentable/embedded/graph_object.h"
#include "zentable/embedded/report_ole.h"
#include "zentable/model/instance.h"
#include "zentable/rows/hooks.h"

namespace zentable {

void resetEmbeddedObjects(ZtInstance& instance) {
    if (instance.hasGraphs) ztGraphDestroyAll(instance);
    if (instance.hasOleObjects) markOleObjectsStale(instance);
}

}  // namespace zentable
