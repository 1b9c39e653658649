// Times operations in turns with their counterparts and prints the ratios.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace bench {

// A piece of work with an untimed step before each of its runs, which puts back what the last run changed or makes
// what the next one uses up.
template <class Prepare, class Work>
struct Prepared {
    Prepare prepare;
    Work work;
};

template <class Prepare, class Work>
Prepared<Prepare, Work> prepared(Prepare prepare, Work work) {
    return {std::move(prepare), std::move(work)};
}

namespace detail {

template <class Work>
struct IsPrepared : std::false_type {};
template <class Prepare, class Work>
struct IsPrepared<Prepared<Prepare, Work>> : std::true_type {};

template <class Work>
double timed(Work& work) {
    if constexpr (IsPrepared<std::remove_cv_t<Work>>::value) {
        work.prepare();
        return timed(work.work);
    } else {
        const auto start = std::chrono::steady_clock::now();
        work();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
}

inline double median(std::vector<double> times) {
    const auto middle = times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2);
    std::ranges::nth_element(times, middle);
    return *middle;
}

}  // namespace detail

// The seconds that each piece of work takes, the median of its runs in `turns` turns. In a turn each piece runs once,
// and the piece that goes first moves on by one from turn to turn. So a busy spell of the machine weighs on every
// piece alike, no piece always follows the same other (and what that one left in the caches or the heap), and a
// spell that lasts less than half of the turns moves no median. A piece that a run changes for the next one is
// `prepared`.
template <class... Work>
std::array<double, sizeof...(Work)> inTurns(int turns, Work&&... work) {
    constexpr size_t count = sizeof...(Work);
    const std::array<std::function<double()>, count> pieces{[&work] { return detail::timed(work); }...};
    std::array<std::vector<double>, count> times;
    for (int turn = 0; turn < std::max(turns, 1); ++turn) {
        for (size_t step = 0; step < count; ++step) {
            const size_t piece = (turn + step) % count;
            times[piece].push_back(pieces[piece]());
        }
    }
    std::array<double, count> medians{};
    for (size_t piece = 0; piece < count; ++piece) medians[piece] = detail::median(times[piece]);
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
