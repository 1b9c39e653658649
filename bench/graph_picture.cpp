// Showing an unchanged graph against a bare copy of pixels, and how building a picture grows with the data.
#include "fixtures/canvas.h"
#include "fixtures/graph.h"
#include "measure.h"

#include <memory>
#include <string>
#include <utility>

namespace {

// Texts are numbers of equal width and values cycle through 1 to 97: point 0 adds "100000" with 1,
// point 97 adds "100097" with 1 again. So texts never repeat within a graph, while the range of
// values stays the same for both sizes.
std::unique_ptr<fixtures::Graph> graphOf(BgrGraphType type, int points) {
    auto graph = std::make_unique<fixtures::Graph>(type);
    for (int point = 0; point < points; ++point)
        graph->add("Series", std::to_string(100'000 + point).c_str(), point % 97 + 1);
    return graph;
}

}  // namespace

int main() {
    bench::Figures figures;
    const fixtures::Canvas target{400, 300};
    const support::Bitmap bitmap{CreateCompatibleBitmap(target.dc(), 400, 300)};
    const fixtures::Graph graph;
    BGR_CreateTestData(graph);
    const auto show = [&] { BGR_ShowGraph(graph, target.dc(), 0, 0, 400, 300); };
    // The memory DC and the selection are made anew in each run, so their cost counts towards the
    // copy.
    const auto copy = [&] {
        const support::MemoryDc source{target.dc()};
        const support::Selected selection{source, bitmap};
        BitBlt(target.dc(), 0, 0, 400, 300, source, 0, 0, SRCCOPY);
    };
    // Both sides repeat 2000 times, so the ratio of the totals is that of single runs.
    const auto [showing, copying] = bench::inTurns(11, bench::repeated(2000, show), bench::repeated(2000, copy));
    figures.ratio("show an unchanged graph / copy a bitmap", showing, copying, 2);

    // The pictures of 10,000 points and of 1,000 take turns.
    for (const auto& [name, type] : {std::pair{"10,000 columns / 1,000", BGR_TYPE_COLUMN},
                                     {"10,000 points of a solid area / 1,000", BGR_TYPE_AREA_3D},
                                     {"10,000 solid slices / 1,000", BGR_TYPE_PIE_3D}}) {
        const auto many = graphOf(type, 10'000), few = graphOf(type, 1000);
        const auto [ofMany, ofFew] = bench::inTurns(
            5, [&] { BGR_UpdateGraph(*many, target.dc()); }, [&] { BGR_UpdateGraph(*few, target.dc()); });
        // Growth in step with the points gives about 10, quadratic growth about 100; 14 leaves
        // room for the first only.
        figures.ratio(name, ofMany, ofFew, 14);
    }
    return figures.exitCode();
}
