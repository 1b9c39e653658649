// Times operations in turns with their counterparts and prints the ratios.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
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

// The seconds that each piece of work takes, from `turns` turns. In a turn each piece runs once, and the piece that
// goes first moves on by one from turn to turn, so that no piece always follows the same other (and what that one
// left in the caches or the heap). A piece that a run changes for the next one is `prepared`.
//
// A busy spell of the machine slows every piece of a turn alike, and it may last for some turns and not others. So
// each turn's times are first divided by how slow that turn ran as a whole, the geometric mean of its pieces' times,
// and each piece counts the median of its divided times, scaled back by the median turn. The ratio of two pieces is
// then the median of their ratios within a turn (exactly so where there are two), which a spell that lasts for half
// of the turns moves no more than one that lasts for one turn.
template <class... Work>
std::array<double, sizeof...(Work)> inTurns(int turns, Work&&... work) {
    constexpr size_t count = sizeof...(Work);
    const std::array<std::function<double()>, count> pieces{[&work] { return detail::timed(work); }...};
    turns = std::max(turns, 1);
    std::vector<std::array<double, count>> times(turns);
    for (int turn = 0; turn < turns; ++turn) {
        for (size_t step = 0; step < count; ++step) {
            const size_t piece = (turn + step) % count;
            times[turn][piece] = pieces[piece]();
        }
    }
    std::vector<double> slowness(turns);
    for (int turn = 0; turn < turns; ++turn) {
        double logs = 0;
        for (const double time : times[turn]) logs += std::log(std::max(time, 1e-9));
        slowness[turn] = std::exp(logs / count);
    }
    std::array<double, count> medians{};
    for (size_t piece = 0; piece < count; ++piece) {
        std::vector<double> divided(turns);
        for (int turn = 0; turn < turns; ++turn) divided[turn] = times[turn][piece] / slowness[turn];
        medians[piece] = detail::median(divided) * detail::median(slowness);
    }
    return medians;
}

// The work done `times` times over as one piece, where one run takes milliseconds: so that both sides of a figure
// last about as long, and one preemption weighs little.
template <class Work>
auto repeated(int times, Work work) {
    return [times, work] {
        for (int time = 0; time < times; ++time) work();
    };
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
        // A ratio just over its limit prints as the limit itself, so the line says so.
        const bool over = !(ratio <= limit);
        std::printf("%s: %.2f (limit %g)%s\n", name, ratio, limit, over ? ", over it" : "");
        std::fflush(stdout);
        overLimit = overLimit || over;
    }

    int exitCode() const { return overLimit ? 1 : 0; }

private:
    bool overLimit = false;
};

}  // namespace bench
