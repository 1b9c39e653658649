// Times an operation against its bare-platform counterpart and prints the ratio.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

namespace bench {

// Seconds that the fastest of a few runs takes.
template <class Work>
double seconds(Work&& work, int runs = 3) {
    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

// Keeps the optimiser from dropping the computation of a value.
template <class T>
void keep(const T& value) {
    asm volatile("" : : "g"(&value) : "memory");
}

// The figures of one program; `main` returns `exitCode()`.
class Figures {
public:
    void ratio(const char* name, double measured, double counterpart, double limit) {
        const double ratio = measured / counterpart;
        std::printf("%s: %.2f (limit %g)\n", name, ratio, limit);
        std::fflush(stdout);
        overLimit = overLimit || !(ratio <= limit);
    }

    int exitCode() const { return overLimit ? 1 : 0; }

private:
    bool overLimit = false;
};

}  // namespace bench
