// Full redraws of the main view: the Gerber files named on the command line (else every layer
// of the largest corpus board) read into one document, a board per file, then drawn into a
// 1920 x 1080 view in each draw style: the whole board, zoomed in four times about its centre,
// and panned across, and zooming in step by step (a new scale each frame, so every frame is
// drawn whole). Prints milliseconds a frame and frames a second (best of the runs, so that a
// busy machine disturbs the figures less).
//
//   view_draw_bench [--draw-style=N ...] [file.gbr ...]

#include "Utils/gerber274x.h"
#include "app/view_document_drawing.h"
#include "mware/aperture_pens.h"
#include "mware/board_building.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using figure = mware::db_cad2::figure_type;
using prim = cutils::TComposite2Prim;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 20;

const TColor kLayerColours[] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF,
                                0xFF00FF, 0xFFFF00, 0x0080FF, 0x808080};

bool to_figure(const prim& p, figure& out, std::uint32_t& kind) {
    switch (p.kind()) {
    case prim::kFlash:
        out = figure(p.flash());
        kind = mware::psKindFlash;
        return true;
    case prim::kCircle:
        out = figure(p.circle());
        kind = mware::psKindCircle;
        return true;
    case prim::kChain:
        out = figure(p.chain());
        kind = mware::psKindChain;
        return true;
    case prim::kPolygon:
        out = figure(p.polygon());
        kind = mware::psKindPolygon;
        return true;
    default:
        return false;
    }
}

// One board per file: its apertures as pens, one layer with the file's figures.
bool load_layer(mware::mware_basis& db, const std::string& file, int index, std::size_t& count) {
    cutils::TGerber274x set;
    if (!set.LoadFromFile(file))
        return false;
    set.ConvertGData();
    const double factor = set.Param().inch ? mware::inch_pen_factor : 1.0;
    std::vector<cutils::TGeometricDatasComposite> lists;
    std::vector<cutils::TRegionPair> pairs;
    set.BuildGeometry(factor, lists, pairs, false);
    std::vector<cutils::TAperture> apertures;
    set.CompleteApertures(0.0001, apertures);
    mware::pens_type pens;
    mware::apertures_to_pens(pens, apertures, factor);

    mware::Prop_Layer layer_prop(fs::path(file).stem().string());
    layer_prop.line_color = layer_prop.fill_color = layer_prop.clear_color =
        static_cast<std::int32_t>(kLayerColours[index % 8]);
    mware::Prop_Board board_prop;
    mware::reset_board_props(board_prop);
    board_prop.handle = index + 1;
    mware::append_layer_props(board_prop, layer_prop);
    mware::patterns_type patterns;
    for (const cutils::TGeometricDatasComposite& list : lists) {
        for (const cutils::TComposite2Triple& t : list.figures) {
            figure f;
            std::uint32_t kind = 0;
            if (!to_figure(t.third, f, kind))
                continue;
            mware::Prop_Pattern prop;
            prop.SetKind(kind);
            if (f.closed())
                prop.state |= mware::psClosed;
            if (f.filled())
                prop.state |= mware::psFilled;
            if (t.second || f.negative())
                prop.state &= ~mware::psPositive;
            layer_prop.AssignPatternId(prop);
            patterns.push_back(t.first < 0 ? mware::db_cad2::pattern_type(f, prop)
                                           : mware::db_cad2::pattern_type(
                                                 f, static_cast<std::uint32_t>(t.first), prop));
        }
    }
    count += patterns.size();
    mware::layers_type layers;
    layers.push_back(mware::make_layer(patterns, 0, false, layer_prop));
    db.main_model.boards().push_back(mware::make_board(layers, pens, board_prop));
    return true;
}

double best_frame_ms(const std::function<void(int)>& frame) {
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < kFrames; ++i)
            frame(i);
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kFrames;
        best = std::min(best, ms);
    }
    return best;
}

void report(const char* what, int style, double ms) {
    std::printf("  %-28s style %d: %8.2f ms a frame, %7.1f frames a second\n", what, style, ms,
                1000.0 / ms);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize(argc, argv);
    std::vector<std::string> files;
    std::vector<int> styles;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--draw-style=", 0) == 0)
            styles.push_back(std::atoi(arg.c_str() + 13));
        else
            files.push_back(arg);
    }
    if (styles.empty())
        styles = {2, 0, 1};
    if (files.empty()) {
        const fs::path board =
            fs::path(QX_CORPUS_DIR) / "kicad/kit-dev-coldfire-xilinx_5213/rs274x";
        if (fs::exists(board))
            for (const fs::directory_entry& e : fs::directory_iterator(board))
                files.push_back(e.path().string());
        std::sort(files.begin(), files.end());
    }
    int status = 0;
    {
        platform::ConsoleUserServices console;
        platform::ScopedUserServices scope(console);
        mware::mware_basis db;
        db.grid_shown = false;
        std::size_t patterns = 0;
        int index = 0;
        for (const std::string& f : files) {
            if (load_layer(db, f, index, patterns))
                ++index;
            else
                std::printf("%s: not read\n", f.c_str());
        }
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (patterns == 0 || !db.GetDrawingExtents(x0, y0, x1, y1, 0, false)) {
            std::printf("no patterns to draw\n");
            status = 1;
        } else {
            std::printf("%d layers, %zu patterns, %.1f x %.1f mm, view %d x %d\n", index, patterns,
                        x1 - x0, y1 - y0, kWidth, kHeight);
            Usrvcl::TAPCadBox box(nullptr);
            box.SetBounds(0, 0, kWidth, kHeight);
            box.SetMirror(false, true);
            QImage image(kWidth, kHeight, QImage::Format_RGB32);
            TCanvas canvas(&image);
            const Usrvcl::rect2 whole({x0, y0}, {x1, y1});
            const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            const double qw = (x1 - x0) / 8, qh = (y1 - y0) / 8;
            for (const int style : styles) {
                db.draw_style = style;
                box.SetWindowRect(whole);
                report("whole board", style, best_frame_ms([&](int) {
                           view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr,
                                              0);
                           canvas.Flush();
                       }));
                report("zoomed x4, panning", style, best_frame_ms([&](int i) {
                           const double dx = (i - kFrames / 2) * qw / kFrames;
                           box.SetWindowRect(
                               Usrvcl::rect2({cx - qw + dx, cy - qh}, {cx + qw + dx, cy + qh}));
                           view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr,
                                              0);
                           canvas.Flush();
                       }));
                report("zooming, new scale a frame", style, best_frame_ms([&](int i) {
                           const double f = 1.0 - 0.7 * i / kFrames;
                           const double hw = (x1 - x0) / 2 * f, hh = (y1 - y0) / 2 * f;
                           box.SetWindowRect(
                               Usrvcl::rect2({cx - hw, cy - hh}, {cx + hw, cy + hh}));
                           view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr,
                                              0);
                           canvas.Flush();
                       }));
            }
        }
    }
    Application->Finalize();
    return status;
}
