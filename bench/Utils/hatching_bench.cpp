// Hatches the copper-free area of the copper layers named on the command line with a 0.2 mm
// tool (20 % overlap, horizontal lines) and prints, per file, the keep-outs, the hatch lines,
// their length and the time the fill took (best of three runs). Without files it takes the
// front copper of the largest corpus board.
//
//   hatching_bench [copper.gbr ...]

#include "Utils/copper_keepouts.h"
#include "Utils/gerber274x.h"
#include "Utils/inch_factor.h"
#include "Utils/scanline_fill.h"

#include "platform/user_services.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::drect2;

constexpr double kTool = 0.2;
constexpr double kPitch = kTool * 0.8;

// Returns at most one path. An empty result makes main stop with a message.
std::vector<std::string> default_files() {
    const fs::path dir = fs::path(QX_CORPUS_DIR) / "kicad";
    std::string best;
    std::uintmax_t best_size = 0;
    // Without this test the iterator, built with no error code, would throw on a directory that
    // does not exist.
    if (fs::is_directory(dir))
        for (const auto& e : fs::recursive_directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            const std::string suffix = "F_Cu.gbr";
            // The length test runs first because the subtraction below would wrap round for a name
            // shorter than the suffix. As best_size starts at 0, an empty file is never chosen,
            // and of equal sizes the first one met stays.
            if (e.is_regular_file() && name.size() > suffix.size() &&
                name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0 &&
                e.file_size() > best_size) {
                best = e.path().string();
                best_size = e.file_size();
            }
        }
    return best.empty() ? std::vector<std::string>{} : std::vector<std::string>{best};
}

// Unites the boxes of the layer's figures. A flash counts only as its centre point, without the
// size of its aperture; figures that give no box are skipped. Returns false, with box untouched,
// when none gave one.
bool hull_of(const cutils::TGeometricDatasComposite& layer, drect2& box) {
    bool have = false;
    for (const auto& f : layer.figures) {
        drect2 next;
        const auto& prim = f.third;
        if (prim.kind() == cutils::TComposite2Prim::kFlash)
            next = drect2(prim.flash().point, prim.flash().point);
        else if (prim.kind() != cutils::TComposite2Prim::kChain ||
                 !usrcl::geometric::rect_hull(prim.chain(), next))
            continue;
        if (have)
            usrcl::geometric::unite(box, next, box);
        else
            box = next;
        have = true;
    }
    return have;
}

// Loading and geometry are done once, outside the timing; only the keep-outs and the fill are
// repeated and timed.
void bench_file(const std::string& file) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    cutils::TGerber274x set;
    if (!set.LoadFromFile(file)) {
        std::printf("%s: not read\n", file.c_str());
        return;
    }
    set.ConvertGData();
    std::vector<cutils::TGeometricDatasComposite> layers;
    std::vector<cutils::TRegionPair> pairs;
    set.BuildGeometry(cutils::MillimetreFactor(set.Param().inch), layers, pairs, false);
    drect2 board;
    // Only the first layer is measured and hatched; the empty test must come first, since it
    // guards the index.
    if (layers.empty() || !hull_of(layers[0], board)) {
        std::printf("%s: no copper\n", file.c_str());
        return;
    }
    // The margin leaves room for copper reaching past the flash centres. The board size printed at
    // the end is that of this enlarged box.
    usrcl::geometric::inflate(board, 1.0, 1.0, board);

    double best = 1e30;
    std::size_t keepout_count = 0, line_count = 0;
    double length = 0;
    for (int run = 0; run < 3; ++run) {
        const auto start = Clock::now();
        // Built afresh in each run, so that every run does the same work and none adds to the
        // keep-outs of the last.
        cutils::keepouts_type keepouts;
        usrcl::geometric::polyarc2<double> outline;
        cutils::rect_to_polyarc2(board, true, false, outline);
        cutils::push_keepout(dcomposite2(outline), 0, 0.0, true, true, keepouts);
        // Half the tool is 0.1 mm, the distance from a hatch line's centre to its edge.
        cutils::copper_keepouts(layers[0], set.Apertures(), kTool / 2, 0.0, keepouts);
        dcomposite2 out;
        cutils::fill_xlines(keepouts, board, 0.0, kPitch, out, {},
                            cutils::fill_rule::outside_keepouts);
        // The clock is read before the lines are measured, so the counting below is not timed.
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        keepout_count = keepouts.size();
        const auto& group = boost::get<dcomposite2::group_type>(out.variant);
        line_count = group.size();
        // Reset per run, otherwise the printed length would be the sum of three runs.
        length = 0;
        for (const auto& m : group) {
            const auto& c = boost::get<usrcl::geometric::polyarc2<double>>(m.variant);
            // Distance between the starts of the first two arcs: a line from x = 10 to x = 40 adds
            // 30 mm.
            length += usrcl::geometric::norm(c.arcs[1].point0() - c.arcs[0].point0());
        }
    }
    std::printf("%s: board %.1f x %.1f mm, %zu keep-outs, %zu hatch lines, %.0f mm hatched, "
                "%.3f s\n",
                file.c_str(), board.corner1().x() - board.corner0().x(),
                board.corner1().y() - board.corner0().y(), keepout_count, line_count, length, best);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files = default_files();
    if (files.empty()) {
        std::fprintf(stderr, "hatching_bench: no copper file given and no corpus found\n");
        return 1;
    }
    for (const auto& f : files)
        bench_file(f);
    return 0;
}
