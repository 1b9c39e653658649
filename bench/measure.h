// Times an operation against its bare-platform counterpart and prints the ratio.
#pragma once

#include <algorithm>
#include <array>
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

// Seconds that each piece of work takes, the median of `runs` runs. The pieces take turns, so that a busy spell of
// the machine weighs on each of them alike.
template <class... Work>
std::array<double, sizeof...(Work)> interleavedMedians(int runs, Work&&... work) {
    std::array<std::array<double, sizeof...(Work)>, 32> times{};
    runs = std::clamp(runs, 1, static_cast<int>(times.size()));
    for (int run = 0; run < runs; ++run) {
        size_t piece = 0;
        const auto time = [&](auto& one) {
            const auto start = std::chrono::steady_clock::now();
            one();
            times[run][piece++] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        (time(work), ...);
    }
    std::array<double, sizeof...(Work)> medians{};
    for (size_t piece = 0; piece < medians.size(); ++piece) {
        std::array<double, times.size()> column{};
        for (int run = 0; run < runs; ++run) column[run] = times[run][piece];
        std::nth_element(column.begin(), column.begin() + runs / 2, column.begin() + runs);
        medians[piece] = column[runs / 2];
    }
    return medians;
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
