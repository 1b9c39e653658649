// Filling a graph: ten times the categories may take at most fourteen times as long.

#include "fixtures/graph.h"
#include "measure.h"

#include <random>
#include <vector>

namespace {

double fill(int count, BgrSort sort, bool shuffled) {
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) names.push_back(std::to_string(100'000 + index));
    if (shuffled) std::ranges::shuffle(names, std::mt19937{});

    double best = std::numeric_limits<double>::max();
    for (int run = 0; run < 9; ++run) {
        const fixtures::Graph graph;
        BGR_SetCategorySort(graph, sort);
        const auto insertAll = [&] {
            for (const std::string& name : names) graph.add("series", name.c_str(), 1);
        };
        best = std::min(best, bench::seconds(insertAll, 1));
    }
    return best;
}

}  // namespace

int main() {
    bench::Figures figures;
    const auto scale = [&](const char* name, BgrSort sort, bool shuffled) {
        figures.ratio(name, fill(30'000, sort, shuffled), fill(3'000, sort, shuffled), 14);
    };
    scale("30,000 categories to 3,000, unsorted", BGR_SORT_NONE, true);
    scale("30,000 categories to 3,000, each sorted to the end", BGR_SORT_ASCENDING, false);
    scale("30,000 categories to 3,000, each sorted to the front", BGR_SORT_DESCENDING, false);
    scale("30,000 categories to 3,000, sorted from a random order", BGR_SORT_ASCENDING, true);
    return figures.exitCode();
}
