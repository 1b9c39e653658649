// Small allocations and frees in mixed order, against the runtime's malloc and free; long texts built by small steps.
#include <zentable/storage.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <vector>

#include "measure.h"

namespace {

constexpr size_t operations = 10'000'000;
constexpr size_t workingSet = 100'000;
constexpr int rounds = 5;

uint32_t smallSize(std::minstd_rand& random) { return 4 + random() % 60; }

// Replaces chunks of a working set at random.
void churn(auto allocate, auto free) {
    std::minstd_rand random;
    std::vector<void*> live(workingSet);
    for (size_t i = 0; i < operations; ++i) {
        void*& chunk = live[random() % workingSet];
        free(chunk);
        chunk = allocate(smallSize(random));
    }
    for (void* chunk : live) free(chunk);
}

auto churningIn(QxstgHeap* heap) {
    return [heap] {
        churn([&](uint32_t size) { return qxstg_alloc(heap, size, 0); }, [&](void* chunk) { qxstg_free(heap, chunk); });
    };
}

// Builds `times` texts of `length` characters, each one character at a time, which grows it by a fixed step.
auto building(QxstgHeap* heap, uint32_t length, int times) {
    return [=] {
        for (int time = 0; time < times; ++time) {
            char* text = nullptr;
            uint32_t capacity = 0, size = 0;
            for (uint32_t i = 0; i < length; ++i) qxstg_str_build_char(heap, 0, &text, &capacity, &size, 'x');
            qxstg_free(heap, text);
        }
    };
}

}  // namespace

// The contenders take turns, so that a change in the machine's load falls on all of them alike.
int main() {
    QxstgHeap* empty = qxstg_begin(0);
    QxstgHeap* crowded = qxstg_begin(0);
    std::minstd_rand random;
    for (size_t i = 0; i < 10'000'000; ++i) qxstg_alloc(crowded, smallSize(random), 0);
    const auto [inEmpty, runtime, inCrowded] = bench::inTurns(
        rounds, churningIn(empty), [] { churn(std::malloc, std::free); }, churningIn(crowded));
    qxstg_end(empty);
    qxstg_end(crowded);

    bench::Figures figures;
    figures.ratio("heap against malloc", inEmpty, runtime, 1.5);
    figures.ratio("heap of ten million chunks against a hundred thousand", inCrowded, inEmpty, 2);

    // One text of 20 MB against ten of 2 MB, each in a heap of its own.
    QxstgHeap* forLong = qxstg_begin(0);
    QxstgHeap* forShort = qxstg_begin(0);
    const auto [ofLong, tenShort] =
        bench::inTurns(rounds, building(forLong, 20'000'000, 1), building(forShort, 2'000'000, 10));
    qxstg_end(forLong);
    qxstg_end(forShort);
    figures.ratio("text of 20 MB built a character at a time, against 2 MB", ofLong, tenShort, 2);
    return figures.exitCode();
}
