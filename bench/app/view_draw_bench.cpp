// Full redraws of the main view: the Gerber files named on the command line (else every layer
// of the largest corpus board) read into one document, a board per file, then drawn into a
// 1920 x 1080 view in each draw style: the whole board, zoomed in four times about its centre,
// and panned across, and zooming in step by step (a new scale each frame, so every frame is
// drawn whole). Prints milliseconds a frame and frames a second (best of the runs, so that a
// busy machine disturbs the figures less).
//
//   view_draw_bench [--draw-style=N ...] [--synthetic] [--panel=N] [--save=PREFIX]
//                   [--only=TEXT ...] [--frames=N] [--runs=N] [file.gbr ...]
//
// --panel=N lays the boards read out again as a panel of N copies side by side, each layer
// holding the patterns of all copies: a board of a denser class from one of the corpus boards
// (two copies of the largest make a 7-layer board of about 16 000 patterns).
// --only=TEXT times only the rows whose name holds TEXT (any of those given), so that a
// profiler sees one kind of frame.
// --frames=N times only the first N frames of each row (at most 20) and --runs=N runs each
// row N times instead of three, so that an instruction count under a simulator takes minutes,
// not hours.
// --save=PREFIX times nothing: it writes the whole board and the zoomed view of each style,
// drawn afresh, to PREFIX_<style>.png and PREFIX_<style>z.png, so that the pixels of two builds
// can be compared.
// --synthetic adds the 20 000-figure board of the figure-drawing benchmark. "drawn afresh"
// rows draw every frame whole, without the image the view keeps between frames, in bands on
// several threads; the "one thread" row draws it whole in one pass on the calling thread.

#include "Utils/gerber274x.h"
#include "app/view_document_drawing.h"
#include "mware/aperture_pens.h"
#include "mware/board_building.h"
#include "platform/user_services.h"
#include "platform/vcl/application.h"
#include "usrcl/geometric2/composite2_transforms.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using figure = mware::db_cad2::figure_type;
using prim = cutils::TComposite2Prim;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// The frames of a pan or a zoom, and how many a run times unless --frames says fewer.
constexpr int kFrames = 20;
// Runs a row is timed (the best counts) unless --runs says otherwise.
constexpr int kRuns = 3;
int frames_a_run = kFrames;
int runs = kRuns;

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

// The layer of one benchmark board, in its colour.
mware::Prop_Layer layer_props(const std::string& name, int index) {
    mware::Prop_Layer prop(name);
    prop.line_color = prop.fill_color = prop.clear_color =
        static_cast<std::int32_t>(kLayerColours[index % 8]);
    return prop;
}

// The pattern's state from its figure: kind, closed and filled flags, polarity.
mware::Prop_Pattern pattern_props(mware::Prop_Layer& layer, const figure& f, std::uint32_t kind,
                                  bool clear) {
    mware::Prop_Pattern prop;
    prop.SetKind(kind);
    if (f.closed())
        prop.state |= mware::psClosed;
    if (f.filled())
        prop.state |= mware::psFilled;
    if (clear)
        prop.state &= ~mware::psPositive;
    layer.AssignPatternId(prop);
    return prop;
}

// A board of one layer with the patterns and pens, appended to the document.
void add_board(mware::mware_basis& db, mware::Prop_Layer& layer,
               const mware::patterns_type& patterns, const mware::pens_type& pens, int index) {
    mware::Prop_Board board_prop;
    mware::reset_board_props(board_prop);
    board_prop.handle = index + 1;
    mware::append_layer_props(board_prop, layer);
    mware::layers_type layers;
    layers.push_back(mware::make_layer(patterns, 0, false, layer));
    db.main_model.boards().push_back(mware::make_board(layers, pens, board_prop));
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

    mware::Prop_Layer layer_prop = layer_props(fs::path(file).stem().string(), index);
    mware::patterns_type patterns;
    for (const cutils::TGeometricDatasComposite& list : lists) {
        for (const cutils::TComposite2Triple& t : list.figures) {
            figure f;
            std::uint32_t kind = 0;
            if (!to_figure(t.third, f, kind))
                continue;
            const mware::Prop_Pattern prop =
                pattern_props(layer_prop, f, kind, t.second || f.negative());
            patterns.push_back(t.first < 0 ? mware::db_cad2::pattern_type(f, prop)
                                           : mware::db_cad2::pattern_type(
                                                 f, static_cast<std::uint32_t>(t.first), prop));
        }
    }
    count += patterns.size();
    add_board(db, layer_prop, patterns, pens, index);
    return true;
}

// The synthetic board of the figure-drawing benchmark as a document: 20 000 patterns on a
// 200 x 110 mm board (tracks of lines and arcs, rectangular pads, ring pads and copper pours)
// in a fixed pseudo-random arrangement, so that runs compare.
void add_synthetic_board(mware::mware_basis& db, int index, std::size_t& count) {
    namespace ug = usrcl::geometric;
    using point = ug::point2<double>;
    using chain = figure::polyarc_type;
    using polygon = figure::polygon_type;
    std::mt19937 random(12345);
    std::uniform_real_distribution<double> x(0, 200), y(0, 110), d(-8, 8);
    mware::pens_type pens;
    pens.push_back(mware::db_cad2::pen_type(ug::circle2<double>(point(0, 0), 0.15, true, false),
                                            mware::Prop_Pen()));
    pens.push_back(
        mware::db_cad2::pen_type(ug::rect2<double>(-0.8, -0.5, 0.8, 0.5), mware::Prop_Pen()));
    pens.push_back(mware::db_cad2::pen_type(ug::circle2<double>(point(0, 0), 0.2, true, false),
                                            mware::Prop_Pen()));
    pens.push_back(mware::db_cad2::pen_type(ug::circle2<double>(point(0, 0), 0.1, true, false),
                                            mware::Prop_Pen()));
    mware::Prop_Layer layer_prop = layer_props("synthetic", index);
    mware::patterns_type patterns;
    for (int i = 0; i < 20000; ++i) {
        const point p(x(random), y(random));
        figure f;
        std::uint32_t kind = mware::psKindChain;
        switch (i % 4) {
        case 0: {
            const ug::arc2<double> v[] = {
                ug::corner(p), ug::corner(point(p.x() + d(random), p.y())),
                ug::arc2<double>(point(p.x(), p.y() + 3), 3, -M_PI / 2, 0),
                ug::corner(point(p.x() + 3, p.y() + d(random)))};
            f = figure(chain(v, v + 4, false, false, false));
            break;
        }
        case 1:
            f = figure(ug::flush2<double>(p, 0.3, false));
            kind = mware::psKindFlash;
            break;
        case 2:
            f = figure(ug::circle2<double>(p, 0.4, false, false));
            kind = mware::psKindCircle;
            break;
        default: {
            const point q[] = {p, point(p.x() + 4, p.y()), point(p.x() + 4, p.y() + 3),
                               point(p.x(), p.y() + 3)};
            f = figure(polygon(q, q + 4, true, true, false));
            kind = mware::psKindPolygon;
            break;
        }
        }
        patterns.push_back(mware::db_cad2::pattern_type(f, static_cast<std::uint32_t>(i % 4),
                                                        pattern_props(layer_prop, f, kind, false)));
    }
    count += patterns.size();
    add_board(db, layer_prop, patterns, pens, index);
}

// The document's boards laid out again as a panel of copies side by side, a twentieth of a
// board's width apart: every layer holds the patterns of all copies, each copy's moved by
// its place in the row.
void make_panel(mware::mware_basis& db, int copies, std::size_t& count) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    if (copies < 2 || !db.GetDrawingExtents(x0, y0, x1, y1, 0, false))
        return;
    const double pitch = (x1 - x0) * 1.05;
    for (mware::db_cad2::board_type& board : db.main_model.boards()) {
        for (mware::db_cad2::layer_type& layer : board.layers()) {
            std::vector<mware::db_cad2::pattern_type> moved_copies;
            for (int copy = 1; copy < copies; ++copy) {
                const usrcl::geometric::point2<double> shift(copy * pitch, 0);
                for (const mware::db_cad2::pattern_type& p : layer.patterns()) {
                    figure moved;
                    usrcl::geometric::translate(p.figure(), shift, moved);
                    moved_copies.push_back(
                        p.without_pen()
                            ? mware::db_cad2::pattern_type(moved, p.prop())
                            : mware::db_cad2::pattern_type(moved, p.pen_index(), p.prop()));
                }
            }
            for (mware::db_cad2::pattern_type& p : moved_copies)
                layer.patterns().push_back(std::move(p));
            count += moved_copies.size();
        }
    }
}

// Processor time of every thread of the process so far, in milliseconds.
double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct FrameTimes {
    double ms;  // wall clock, best run
    double cpu; // processor time of all threads, same run
};

FrameTimes best_frame_ms(const std::function<void(int)>& frame) {
    FrameTimes best{1e300, 0};
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        const double cpu_start = cpu_ms();
        for (int i = 0; i < frames_a_run; ++i)
            frame(i);
        const double ms =
            std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames_a_run;
        if (ms < best.ms)
            best = {ms, (cpu_ms() - cpu_start) / frames_a_run};
    }
    return best;
}

// The rows asked for with --only (all when none was).
std::vector<std::string> only_rows;

bool row_wanted(const char* what) {
    if (only_rows.empty())
        return true;
    return std::any_of(only_rows.begin(), only_rows.end(), [what](const std::string& text) {
        return std::string(what).find(text) != std::string::npos;
    });
}

// The processor time shows what a frame costs on a machine busy with other work, where threads
// wait for a core: the wall clock then says less about the drawing.
void report(const char* what, int style, const FrameTimes& t) {
    std::printf("  %-28s style %d: %8.2f ms a frame, %7.1f frames a second, %8.2f ms processor\n",
                what, style, t.ms, 1000.0 / t.ms, t.cpu);
}

// Times frame as the row what and prints it, when the row is wanted.
void time_row(const char* what, int style, const std::function<void(int)>& frame) {
    if (row_wanted(what))
        report(what, style, best_frame_ms(frame));
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    Application->Initialize(argc, argv);
    std::vector<std::string> files;
    std::vector<int> styles;
    bool synthetic = false;
    int panel = 1;
    std::string save;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--synthetic")
            synthetic = true;
        else if (arg.rfind("--panel=", 0) == 0)
            panel = std::max(1, std::atoi(arg.c_str() + 8));
        else if (arg.rfind("--save=", 0) == 0)
            save = arg.substr(7);
        else if (arg.rfind("--only=", 0) == 0)
            only_rows.push_back(arg.substr(7));
        else if (arg.rfind("--frames=", 0) == 0)
            frames_a_run = std::clamp(std::atoi(arg.c_str() + 9), 1, kFrames);
        else if (arg.rfind("--runs=", 0) == 0)
            runs = std::max(1, std::atoi(arg.c_str() + 7));
        else if (arg.rfind("--draw-style=", 0) == 0)
            styles.push_back(std::atoi(arg.c_str() + 13));
        else
            files.push_back(arg);
    }
    if (styles.empty())
        styles = {2, 0, 1};
    if (files.empty() && !synthetic) {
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
        if (synthetic)
            add_synthetic_board(db, index++, patterns);
        for (const std::string& f : files) {
            if (load_layer(db, f, index, patterns))
                ++index;
            else
                std::printf("%s: not read\n", f.c_str());
        }
        make_panel(db, panel, patterns);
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
                time_row("whole board", style, [&](int) {
                    view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                });
                if (!save.empty()) {
                    view::DrawDocumentWhole(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                    image.save(QString("%1_%2.png").arg(save.c_str()).arg(style));
                    box.SetWindowRect(Usrvcl::rect2({cx - qw, cy - qh}, {cx + qw, cy + qh}));
                    view::DrawDocumentWhole(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                    image.save(QString("%1_%2z.png").arg(save.c_str()).arg(style));
                    box.SetWindowRect(whole);
                    continue;
                }
                time_row("whole board, drawn afresh", style, [&](int) {
                    view::DrawDocumentWhole(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                });
                time_row("whole board, one thread", style, [&](int) {
                    view::DrawDocumentOneThread(&box, &canvas, kWidth, kHeight, db, false, nullptr,
                                                0);
                    canvas.Flush();
                });
                // Frame i of a pan across the zoomed view.
                const auto pan_to = [&](int i) {
                    const double dx = (i - kFrames / 2) * qw / kFrames;
                    box.SetWindowRect(
                        Usrvcl::rect2({cx - qw + dx, cy - qh}, {cx + qw + dx, cy + qh}));
                };
                time_row("zoomed x4, panning", style, [&](int i) {
                    pan_to(i);
                    view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                });
                time_row("zoomed x4, drawn afresh", style, [&](int i) {
                    pan_to(i);
                    view::DrawDocumentWhole(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                });
                time_row("zooming, new scale a frame", style, [&](int i) {
                    const double f = 1.0 - 0.7 * i / kFrames;
                    const double hw = (x1 - x0) / 2 * f, hh = (y1 - y0) / 2 * f;
                    box.SetWindowRect(Usrvcl::rect2({cx - hw, cy - hh}, {cx + hw, cy + hh}));
                    view::DrawDocument(&box, &canvas, kWidth, kHeight, db, false, nullptr, 0);
                    canvas.Flush();
                });
            }
        }
    }
    Application->Finalize();
    return status;
}
