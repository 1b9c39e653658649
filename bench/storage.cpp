// Small allocations and frees in mixed order, against the runtime's malloc and free; long texts built by small steps.
#include <zentable/storage.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <random>
#include <vector>

#include "measure.h"

namespace {

constexpr size_t operations = 10'000'000;
constexpr size_t workingSet = 100'000;
constexpr int rounds = 4;

uint32_t smallSize(std::minstd_rand& random) { return 4 + random() % 60; }

// Replaces chunks of a working set at random.
double churn(auto allocate, auto free) {
    return bench::seconds(
        [&] {
            std::minstd_rand random;
            std::vector<void*> live(workingSet);
            for (size_t i = 0; i < operations; ++i) {
                void*& chunk = live[random() % workingSet];
                free(chunk);
                chunk = allocate(smallSize(random));
            }
            for (void* chunk : live) free(chunk);
        },
        1);
}

double churnInHeap(QxstgHeap* heap) {
    return churn([&](uint32_t size) { return qxstg_alloc(heap, size, 0); },
                 [&](void* chunk) { qxstg_free(heap, chunk); });
}

// Seconds for each character of a text built one character at a time, which grows it by a fixed step.
double perCharacter(uint32_t length) {
    QxstgHeap* heap = qxstg_begin(0);
    const double time = bench::seconds([&] {
        char* text = nullptr;
        uint32_t capacity = 0, size = 0;
        for (uint32_t i = 0; i < length; ++i) qxstg_str_build_char(heap, 0, &text, &capacity, &size, 'x');
        qxstg_free(heap, text);
    });
    qxstg_end(heap);
    return time / length;
}

}  // namespace

// The contenders take turns, so that a change in the machine's load falls on all of them alike.
int main() {
    QxstgHeap* empty = qxstg_begin(0);
    QxstgHeap* crowded = qxstg_begin(0);
    std::minstd_rand random;
    for (size_t i = 0; i < 10'000'000; ++i) qxstg_alloc(crowded, smallSize(random), 0);

    double inEmpty = std::numeric_limits<double>::max(), inCrowded = inEmpty, runtime = inEmpty;
    for (int round = 0; round < rounds; ++round) {
        inEmpty = std::min(inEmpty, churnInHeap(empty));
        runtime = std::min(runtime, churn(std::malloc, std::free));
        inCrowded = std::min(inCrowded, churnInHeap(crowded));
    }
    qxstg_end(empty);
    qxstg_end(crowded);

    bench::Figures figures;
    figures.ratio("heap against malloc", inEmpty, runtime, 1.5);
    figures.ratio("heap of ten million chunks against a hundred thousand", inCrowded, inEmpty, 2);
    figures.ratio("text of 20 MB built a character at a time, against 2 MB", perCharacter(20'000'000),
                  perCharacter(2'000'000), 2);
    return figures.exitCode();
}
