/*
 * Draws graphs into memory canvases and compares the results pixel by pixel, or asks what a click
 * at a point finds. A graph keeps a rendered picture and a dirty flag, and several tests depend on
 * the order of showing, changing and showing again: a change may be painted into the kept picture
 * or wait for the next drawing. Other tests take the picture through a metafile, the clipboard, a
 * stretched copy or another graph.
 */
#include "bgraph/graph.h"
#include "bgraph/keywords.h"
#include "bgraph/render/scene/painter.h"
#include "bgraph/render/show.h"
#include "drawing.h"

#include <cfloat>
#include <cmath>
#include <deque>

using namespace drawing;

TEST(Picture, EveryTypeLooksDifferentAndTheSameDirectly) {
    const Canvas gallery{5 * 400, 4 * 300};
    // A deque adds pictures at its end without moving those already there.
    std::deque<Shown> pictures;
    for (int type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) {
        const Graph graph{static_cast<BgrGraphType>(type)};
        BGR_CreateTestData(graph);
        const Canvas direct{400, 300};
        BGR_ShowGraphDirect(graph, direct.dc(), direct.dc(), 0, 0, 400, 300);
        // The comparison with earlier types comes before this type's own picture joins them; the
        // other way round it would meet its equal.
        for (const Shown& other : pictures) EXPECT_FALSE(direct == other) << type;
        EXPECT_TRUE(direct == pictures.emplace_back(graph)) << type;

        BGR_SetTitle(graph, bgraph::graphTypeNames.text(type)->c_str());
        for (int at = 0; const char* label : {"Region", "Shop", "Sales"}) BGR_SetAxisLabel(graph, at++, label);
        // Axes are counted from 0 here and series from 1, hence at++ above and ++at in this line.
        for (int at = 0; const char* name : {"East", "North", "West"}) BGR_SetSeriesLabel(graph, ++at, name);
        BGR_ShowGraph(graph, gallery.dc(), type % 5 * 400, type / 5 * 300, 400, 300);
    }
    gallery.save("graph_types");
}

TEST(Picture, OddDataAndSizesLeaveNothingBehind) {
    const Canvas canvas{400, 300};
    const auto drawAll = [&](BgrGraphType type) {
        for (const auto& values :
             {std::vector<double>{}, {5}, {1, -2, 0, 1e-300}, {DBL_MAX, -DBL_MAX, NAN, HUGE_VAL}}) {
            const Graph graph{type};
            // All three numbers start as -1 in click, so the zeros show that the call fills in
            // series and item even before anything has been drawn.
            EXPECT_EQ(click(graph, {5, 5}), (Click{-1, 0, 0}));
            for (const double value : values) {
                const double point[] = {value, value};
                BGR_InsertItemDouble(graph, BGR_CreateSeries(graph, "P", 0), 0, point, 2);
            }
            BGR_SetAxisMinorDivs(graph, BGR_AXIS_VALUES, INT16_MAX);
            BGR_SetAxisMinorGridLine(graph, BGR_AXIS_VALUES, BGR_LINE_SOLID);
            // The sizes go down to a single pixel and on to a negative width with no height; even
            // those must return 0.
            for (const SIZE size : {SIZE{400, 300}, {20, 20}, {1, 1}, {-5, 0}}) {
                EXPECT_EQ(BGR_ShowGraph(graph, canvas.dc(), 0, 0, size.cx, size.cy), 0);
                click(graph, {size.cx / 2, size.cy / 2});
            }
        }
    };
    // One round comes before the count, so that GDI objects created on first use and kept
    // afterwards do not look like leaks.
    drawAll(BGR_TYPE_COLUMN);
    EXPECT_EQ(BGR_ShowGraph(nullptr, canvas.dc(), 0, 0, 400, 300), -1);
    EXPECT_EQ(BGR_GetClickedObject(Graph{}, {5, 5}, nullptr, nullptr, nullptr), -1);
    const int objects = fixtures::liveGdiObjects();
    for (int type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) drawAll(static_cast<BgrGraphType>(type));
    EXPECT_EQ(fixtures::liveGdiObjects(), objects);
    EXPECT_EQ(FindWindowA("qxzt050", nullptr), nullptr);
}

// An old metafile keeps a symbol's mask but not its colour, so the symbols of lines and points come out black there.
TEST(Picture, AnOldMetafilePlaysTheSamePictures) {
    for (int type = BGR_TYPE_AREA; type <= BGR_TYPE_LINE_3D; ++type) {
        if (type == BGR_TYPE_LINE || type == BGR_TYPE_SCATTER) continue;
        const Graph graph{static_cast<BgrGraphType>(type)};
        BGR_CreateTestData(graph);
        const Canvas played{400, 300};
        const HDC recorder = CreateMetaFileA(nullptr);
        // An old metafile's device context cannot answer most questions about a device, so a real
        // one is passed along with it.
        BGR_ShowGraphDirect(graph, played.dc(), recorder, 0, 0, 400, 300);
        const HMETAFILE metafile = CloseMetaFile(recorder);
        PlayMetaFile(played.dc(), metafile);
        DeleteMetaFile(metafile);
        EXPECT_TRUE(played == Shown{graph}) << type;
    }
}

TEST(Picture, CoordinatesReachBeyondSixteenBits) {
    const BareGraph graph{BGR_TYPE_COLUMN, {{40}}};
    const Canvas canvas{10, 10};
    // The canvas shows the middle of a picture reaching from -50,000 to 50,000, past the 32,767 of
    // a signed 16-bit number. The single column covers that middle, so all 10 x 10 pixels are red.
    BGR_ShowGraphDirect(graph, canvas.dc(), canvas.dc(), -50'000, -150, 100'000, 300);
    EXPECT_EQ(canvas.count(red), 100);
}

TEST(Picture, ANewTitleChangesOnlyItsBand) {
    const Graph graph;
    BGR_CreateTestData(graph);
    BGR_SetTitle(graph, "Before");
    const Shown before{graph};
    BGR_SetTitle(graph, "Afterwards");
    // The new title has gone straight into the kept picture, so no full drawing is pending.
    EXPECT_FALSE(static_cast<BgrGraph*>(graph)->dirty);
    const Shown inPlace{graph};
    EXPECT_FALSE(before == inPlace);
    EXPECT_EQ(click(graph, {200, 12}), (Click{BGR_OBJECT_TITLE, 0, 0}));

    // Rendering the graph anew must give the same pixels as the title painted in place.
    BGR_UpdateGraph(graph, before.dc());
    EXPECT_TRUE(inPlace == Shown{graph});
    const RECT title{0, 0, 400, 40};
    // With the top 40 rows painted over in both pictures, anything that still differs lies outside
    // the title's band.
    for (const Canvas* picture : {&before, &inPlace}) FillRect(picture->dc(), &title, support::Brush{white});
    EXPECT_TRUE(before == inPlace);

    // A title with a line break takes the other path: the graph is marked dirty instead of being
    // painted in place.
    BGR_SetTitle(graph, "Two~nlines");
    EXPECT_TRUE(static_cast<BgrGraph*>(graph)->dirty);
}

TEST(Picture, IsStretchedOrTakenFromAnotherGraph) {
    const Graph pie{BGR_TYPE_PIE};
    const Graph columnGraph;
    BgrGraph* const columns = columnGraph;
    BGR_CreateTestData(pie);
    BGR_CreateTestData(columns);
    const Shown pieShown{pie};
    const Shown columnsShown{columns};

    const Canvas small{200, 150};
    const Canvas expected{200, 150};
    EXPECT_TRUE(bgraph::bgrStretchShow(*columns, small.dc(), small.dc(), {0, 0, 200, 150}));
    StretchBlt(expected.dc(), 0, 0, 200, 150, columnsShown.dc(), 0, 0, 400, 300, SRCCOPY);
    EXPECT_TRUE(small == expected);

    bgraph::bgrCopyPictureFrom(*columns, pieShown.dc(), *pie);
    // The columns now hold the pie's picture, and the dirty mark makes the next showing draw
    // columns again.
    EXPECT_TRUE(columns->dirty);
    const Canvas taken{400, 300};
    {
        // The block ends the selection before the graph is shown again, since a bitmap can be
        // selected into only one device context at a time.
        const support::MemoryDc source{taken.dc()};
        const support::Selected selection{source, columns->renderer->bitmap.get()};
        BitBlt(taken.dc(), 0, 0, 400, 300, source, 0, 0, SRCCOPY);
    }
    EXPECT_TRUE(taken == pieShown);
    EXPECT_TRUE(Shown{columns} == columnsShown);
}

TEST(Picture, GoesToTheClipboard) {
    const HWND owner = CreateWindowA("static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    const Graph graph{BGR_TYPE_PIE, owner};
    BGR_CreateTestData(graph);
    ASSERT_EQ(BGR_Clipboard(graph), 0);

    const Canvas pasted{400, 300};
    ASSERT_TRUE(OpenClipboard(owner));
    {
        // The bitmap belongs to the clipboard, so it is not deleted here, and it has to be
        // deselected before EmptyClipboard frees it.
        const support::MemoryDc source;
        const support::Selected selection{source, GetClipboardData(CF_BITMAP)};
        BitBlt(pasted.dc(), 0, 0, 400, 300, source, 0, 0, SRCCOPY);
    }
    EmptyClipboard();
    CloseClipboard();
    EXPECT_TRUE(pasted == Shown{graph});
    DestroyWindow(owner);
}

TEST(Picture, AnAreaIsInvertedInTheWindow) {
    const HWND window = CreateWindowA("static", "", WS_POPUP | WS_VISIBLE | SS_WHITERECT, 0, 0, 420, 320, nullptr,
                                      nullptr, nullptr, nullptr);
    UpdateWindow(window);
    const BareGraph graph{BGR_TYPE_COLUMN};
    const Shown shown{graph};

    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 10, 20, BGR_OBJECT_TITLE), 0);
    const Canvas inverted{420, 320};
    BitBlt(inverted.dc(), 0, 0, 420, 320, support::WindowDc{window}, 0, 0, SRCCOPY);
    // The exclusive-or gives the inverse of the background. The inverted area is 42 to 377 across
    // and 24 to 42 down, as outlined takes 1 off left and top; less the offset (10, 20), the title
    // lies at 32 to 367 and 4 to 22.
    EXPECT_EQ(outlined(inverted, inverted.pixel(0, 0) ^ white), (Edges{41, 23, 378, 43}));
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 12), 0);
    EXPECT_EQ(BGR_InvertPainterObject(graph, window, 0, 0, 13), -1);
    DestroyWindow(window);
}

TEST(Legend, KeysReportTheirSeriesWhileItExists) {
    // Values of 0 give columns without height, so the legend's keys are the only red and green
    // areas.
    const BareGraph graph{BGR_TYPE_COLUMN, {{0}, {0}}};
    BGR_SetLegend(graph, BGR_LEGEND_BOTTOM);
    const Shown shown{graph};
    EXPECT_EQ(outlined(shown, red), (Edges{30, 255, 46, 267}));
    EXPECT_EQ(outlined(shown, green), (Edges{195, 255, 211, 267}));
    EXPECT_EQ(click(graph, {200, 260}), (Click{BGR_OBJECT_SERIES, 2, 0}));
    EXPECT_EQ(painterAt(graph, {200, 260}), BGR_OBJECT_LEGEND);
    EXPECT_EQ(click(graph, {24, 247}), (Click{BGR_OBJECT_LEGEND, 0, 0}));

    BGR_DestroySeries(graph, 1);
    // The picture has not been drawn again and still shows both keys. The first now reports series
    // 0, and the second reports 1 because its series has moved up.
    EXPECT_EQ(click(graph, {35, 260}), (Click{BGR_OBJECT_SERIES, 0, 0}));
    EXPECT_EQ(click(graph, {200, 260}), (Click{BGR_OBJECT_SERIES, 1, 0}));
}

TEST(Monochrome, ColoursBecomeHatches) {
    using bgraph::BrushStyle;
    using bgraph::monochromeBrush;
    EXPECT_TRUE(bgraph::isMonochrome(1, 1, 2));
    EXPECT_FALSE(bgraph::isMonochrome(32, 1, -1));
    // The third argument decides: after the same 1 and 1, 2 is monochrome and 8 is not.
    EXPECT_FALSE(bgraph::isMonochrome(1, 1, 8));
    // Hatches are stored one above their GDI number, so HS_HORIZONTAL, which is 0, becomes 1 and
    // differs from the 0 of the transparent brush.
    EXPECT_EQ(monochromeBrush(red, 0), (BrushStyle{black, HS_VERTICAL + 1}));
    EXPECT_EQ(monochromeBrush(RGB(128, 128, 128), 0), (BrushStyle{black, HS_HORIZONTAL + 1}));
    // A hatch given by the caller wins over the one derived from the colour.
    EXPECT_EQ(monochromeBrush(red, 5), (BrushStyle{black, 5}));
    EXPECT_EQ(monochromeBrush(red | BGR_COLOR_TRANSPARENT, 5), (BrushStyle{white, 0}));
}
