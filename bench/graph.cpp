// Filling a graph: ten times the categories may take at most fourteen times as long.

#include "fixtures/graph.h"
#include "measure.h"

#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> namesOf(int count, bool shuffled) {
    std::vector<std::string> names;
    for (int index = 0; index < count; ++index) names.push_back(std::to_string(100'000 + index));
    if (shuffled) std::ranges::shuffle(names, std::mt19937{});
    return names;
}

// Fills `graphs` new graphs with the names as categories; the graphs are made before each run and freed after it,
// neither counted.
class Filling {
public:
    Filling(std::vector<std::string> names, BgrSort sort, int graphs)
        : names{std::move(names)}, sort{sort}, count{graphs} {}

    auto inTurn() {
        return bench::prepared(
            [this] {
                graphs.clear();
                for (int graph = 0; graph < count; ++graph) {
                    BGR_SetCategorySort(*graphs.emplace_back(std::make_unique<fixtures::Graph>()), sort);
                }
            },
            [this] {
                for (const auto& graph : graphs) {
                    for (const std::string& name : names) graph->add("series", name.c_str(), 1);
                }
            });
    }

private:
    const std::vector<std::string> names;
    const BgrSort sort;
    const int count;
    std::vector<std::unique_ptr<fixtures::Graph>> graphs;
};

}  // namespace

int main() {
    bench::Figures figures;
    // A fill of 30,000 and ten of 3,000 take turns, so that both sides last about as long.
    const auto scale = [&](const char* name, BgrSort sort, bool shuffled) {
        Filling many{namesOf(30'000, shuffled), sort, 1}, few{namesOf(3'000, shuffled), sort, 10};
        const auto [ofMany, tenOfFew] = bench::inTurns(11, many.inTurn(), few.inTurn());
        figures.ratio(name, ofMany, tenOfFew / 10, 14);
    };
    scale("30,000 categories to 3,000, unsorted", BGR_SORT_NONE, true);
    scale("30,000 categories to 3,000, each sorted to the end", BGR_SORT_ASCENDING, false);
    scale("30,000 categories to 3,000, each sorted to the front", BGR_SORT_DESCENDING, false);
    scale("30,000 categories to 3,000, sorted from a random order", BGR_SORT_ASCENDING, true);
    return figures.exitCode();
}
