// Making, copying and destroying graphs.

#include "bgraph/graph.h"

using namespace bgraph;

namespace {

BgrGraph* lastGraph = nullptr;

// Each graph gets a pool of its own, in which the BgrGraph itself is placed, so BGR_DestroyGraph
// can release it by freeing that pool. When the allocation fails, the pool is freed here, as there
// is no graph to carry its number.
template <class... Arguments>
BgrGraph* makeGraph(QxstgHeap* heap, const Arguments&... arguments) {
    const uint32_t pool = heap ? qxstg_new_pool(heap) : 0;
    if (pool == 0) return nullptr;
    void* memory = qxstg_alloc(heap, sizeof(BgrGraph), pool);
    if (!memory) {
        qxstg_free_pool(heap, pool);
        return lastGraph = nullptr;
    }
    return lastGraph = new (memory) BgrGraph{GraphStorage{heap, pool}, arguments...};
}

}  // namespace

BgrGraph* ZTAPI BGR_CreateGraph(void* reportContext, QxstgHeap* heap, HWND owner, int32_t width, int32_t height) {
    BgrGraphDef definition{};
    definition.quick = 1;
    definition.ownerWindow = owner;
    definition.width = width;
    definition.height = height;
    definition.backColor = RGB(255, 255, 255);
    return makeGraph(heap, reportContext, definition);
}

BgrGraph* ZTAPI BGR_ReCreateGraph(void* reportContext, QxstgHeap* heap, const BgrGraphDef* definition) {
    return definition ? makeGraph(heap, reportContext, *definition) : nullptr;
}

BgrGraph* ZTAPI BGR_CopyGraph(BgrGraph* graph) { return graph ? makeGraph(graph->storage.heap, *graph) : nullptr; }

BgrGraph* ZTAPI BGR_GetLastGraph() { return lastGraph; }

int32_t ZTAPI BGR_DestroyGraph(BgrGraph* graph) {
    if (!graph) return -1;
    // Copied out first: the storage record lies inside the graph, whose memory goes with the pool.
    // The destructor is called by hand because the graph was built by placement new, and it must
    // run before the pool is freed.
    const GraphStorage storage = graph->storage;
    graph->~BgrGraph();
    qxstg_free_pool(storage.heap, storage.pool);
    return 0;
}

int32_t ZTAPI BGR_DumpStorage(BgrGraph* graph, const char* fileName) {
    return graph ? qxstg_write_debug(graph->storage.heap, graph->storage.pool, fileName) : -1;
}
