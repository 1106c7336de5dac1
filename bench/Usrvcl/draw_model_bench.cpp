// Drawing throughput of the CAD view: every pattern of a large board drawn into a 1920 x 1080
// image, in the centre-line and fill displays, reported as figures per second.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "Usrvcl/Usrgrids.h"
#include "Usrvcl/composite2_drawing.h"
#include "Usrvcl/composite2_regions.h"
#include "platform/vcl/application.h"

namespace {

using namespace Usrvcl;
using namespace Usrvcl::Usrgeoms3;
namespace ug = usrcl::geometric;

struct Pattern {
    figure2 figure;
    pen_figure pen;
};

// A 200 x 110 mm board: tracks of lines and arcs, round and square pads, vias and copper pours,
// in a fixed pseudo-random arrangement so that runs compare.
std::vector<Pattern> MakeBoard(int count) {
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> x(0, 200), y(0, 110), d(-8, 8);
    std::vector<Pattern> board;
    board.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        const point2 p(x(random), y(random));
        switch (i % 4) {
        case 0: {
            const arc2 v[] = {ug::corner(p), ug::corner(point2(p.x() + d(random), p.y())),
                              arc2(point2(p.x(), p.y() + 3), 3, -M_PI / 2, 0),
                              ug::corner(point2(p.x() + 3, p.y() + d(random)))};
            board.push_back({figure2(polyarc2(v, v + 4, false, false, false)),
                             circle2(point2(0, 0), 0.15, true, false)});
            break;
        }
        case 1:
            board.push_back(
                {figure2(ug::flush2<double>(p, 0.3, false)), rect2(-0.8, -0.5, 0.8, 0.5)});
            break;
        case 2:
            board.push_back(
                {figure2(circle2(p, 0.4, false, false)), circle2(point2(0, 0), 0.2, true, false)});
            break;
        default: {
            const point2 q[] = {p, point2(p.x() + 4, p.y()), point2(p.x() + 4, p.y() + 3),
                                point2(p.x(), p.y() + 3)};
            board.push_back({figure2(polygon2(q, q + 4, true, true, false)),
                             circle2(point2(0, 0), 0.1, true, false)});
            break;
        }
        }
    }
    return board;
}

const std::vector<Pattern>& Board() {
    static const std::vector<Pattern> board = MakeBoard(20000);
    return board;
}

// The main view's transform: 9 pixels per millimetre, y mirrored.
const trsm2 kView(point2(60, 1040), 0.0, point2(9, -9));

void EnsureApplication() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize();
}

void BM_DrawBoard(benchmark::State& state) {
    EnsureApplication();
    const int mode = static_cast<int>(state.range(0));
    QImage image(1920, 1080, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Pen().SetColor(clLime);
    canvas.Brush().SetColor(clGreen);
    for (auto _ : state) {
        for (const Pattern& p : Board())
            DrawComposite2(kView, &canvas, p.figure, p.pen, mode);
        canvas.Flush();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Board().size()));
    state.SetLabel(mode == 0 ? "centre lines" : mode == 1 ? "stroke outlines" : "fill display");
}
BENCHMARK(BM_DrawBoard)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_BoardRegion(benchmark::State& state) {
    EnsureApplication();
    QImage image(1920, 1080, QImage::Format_RGB32);
    TCanvas canvas(&image);
    canvas.Brush().SetColor(clGreen);
    for (auto _ : state) {
        Usrrgns::TRgn copper;
        for (const Pattern& p : Board())
            CombineComposite2Rgn(kView, p.figure, p.pen, copper);
        canvas.FillRegion(copper.Region());
        canvas.Flush();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Board().size()));
}
BENCHMARK(BM_BoardRegion)->Unit(benchmark::kMillisecond);

// A tool table of 10 000 rows in a grid window of 640 x 480 pixels, painted whole, as every
// paint message of its window paints it; reported in paints per second.
void BM_PaintLongGrid(benchmark::State& state) {
    EnsureApplication();
    THintStringGrid grid(nullptr);
    grid.SetBounds(0, 0, 640, 480);
    grid.RowCount = 10000;
    for (int row = 0; row < grid.RowCount; ++row)
        for (int col = 0; col < grid.ColCount; ++col)
            grid.SetCells(col, row, "T" + std::to_string(row) + ":" + std::to_string(col));
    for (auto _ : state) {
        grid.Repaint();
        benchmark::DoNotOptimize(grid.Image().constBits());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintLongGrid)->Unit(benchmark::kMillisecond);

} // namespace
