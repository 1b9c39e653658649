// Showing an unchanged graph against a bare copy of pixels, and how building a picture grows with the data.
#include "fixtures/canvas.h"
#include "fixtures/graph.h"
#include "measure.h"

namespace {

double secondsToBuild(BgrGraphType type, int points, HDC dc) {
    const fixtures::Graph graph{type};
    for (int point = 0; point < points; ++point)
        graph.add("Series", std::to_string(100'000 + point).c_str(), point % 97 + 1);
    return bench::seconds([&] { BGR_UpdateGraph(graph, dc); });
}

}  // namespace

int main() {
    bench::Figures figures;
    const fixtures::Canvas target{400, 300};
    const support::Bitmap bitmap{CreateCompatibleBitmap(target.dc(), 400, 300)};
    const auto repeated = [](auto work) {
        return bench::seconds([&] {
            for (int time = 0; time < 2000; ++time) work();
        });
    };
    const fixtures::Graph graph;
    BGR_CreateTestData(graph);
    const auto show = [&] { BGR_ShowGraph(graph, target.dc(), 0, 0, 400, 300); };
    const auto copy = [&] {
        const support::MemoryDc source{target.dc()};
        const support::Selected selection{source, bitmap};
        BitBlt(target.dc(), 0, 0, 400, 300, source, 0, 0, SRCCOPY);
    };
    figures.ratio("show an unchanged graph / copy a bitmap", repeated(show), repeated(copy), 2);

    for (const auto& [name, type] : {std::pair{"10,000 columns / 1,000", BGR_TYPE_COLUMN},
                                     {"10,000 points of a solid area / 1,000", BGR_TYPE_AREA_3D},
                                     {"10,000 solid slices / 1,000", BGR_TYPE_PIE_3D}}) {
        figures.ratio(name, secondsToBuild(type, 10'000, target.dc()), secondsToBuild(type, 1000, target.dc()), 14);
    }
    return figures.exitCode();
}
