// Small allocations and frees in mixed order, against the runtime's malloc and free.
#include <zentable/storage.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "measure.h"

namespace {

constexpr size_t operations = 10'000'000;
constexpr size_t workingSet = 100'000;

uint32_t smallSize(std::minstd_rand& random) { return 4 + random() % 60; }

// Replaces chunks of a working set at random.
double churn(auto allocate, auto free) {
    return bench::seconds([&] {
        std::minstd_rand random;
        std::vector<void*> live(workingSet);
        for (size_t i = 0; i < operations; ++i) {
            void*& chunk = live[random() % workingSet];
            free(chunk);
            chunk = allocate(smallSize(random));
        }
        for (void* chunk : live) free(chunk);
    });
}

double churnInHeap(size_t otherChunks) {
    QxstgHeap* heap = qxstg_begin(0);
    std::minstd_rand random;
    for (size_t i = 0; i < otherChunks; ++i) qxstg_alloc(heap, smallSize(random), 0);
    const double time =
        churn([&](uint32_t size) { return qxstg_alloc(heap, size, 0); }, [&](void* chunk) { qxstg_free(heap, chunk); });
    qxstg_end(heap);
    return time;
}

}  // namespace

int main() {
    bench::Figures figures;
    const double small = churnInHeap(0);
    figures.ratio("heap against malloc", small, churn(std::malloc, std::free), 1.5);
    figures.ratio("heap of ten million chunks against a hundred thousand", churnInHeap(10'000'000), small, 2);
    return figures.exitCode();
}
