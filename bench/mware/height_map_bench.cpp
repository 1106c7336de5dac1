// Levelling real paths with a height map: each RS-274X file named on the command line is read
// and the outline of every chain, polygon and circle becomes a cut at 0.05 mm (entered and left
// by rapids), over a map of the paths' extent plus 2 mm, probed every 10 mm on a bowed blank.
// Without files a generated isolation path over a 100 x 80 mm board is levelled. Prints, per
// input (by file name), the moves in and out, the grid and the seconds of one levelling (the
// best of a few).
//
//   height_map_bench [file.gbr ...]

#include "bench/support/measures.h"
#include "mware/height_map_apply.h"
#include "mware/height_map_probe.h"
#include "platform/system_info.h"
#include "tests/mware/generated_cuts.h"
#include "tests/support/gerber_document.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace geo = usrcl::geometric;

constexpr double kDepth = -0.05;
constexpr double kClearance = 1.0;
constexpr double kMargin = 2.0;
constexpr int kRuns = 5;

// Collects a path and its extent.
class path_writer {
public:
    // Each figure is left at the clearance, so the rapid over the next start is level.
    void enter(const geo::dpoint2& p) {
        rapid(p.x(), p.y(), kClearance);
        cut(p);
    }
    void cut(const geo::dpoint2& p) {
        add({mware::path_move_kind::cut, {p.x(), p.y(), kDepth}, {}});
    }
    void arc(const geo::darc2& a) {
        add({mware::path_move_kind::cut, {a.point1().x(), a.point1().y(), kDepth}, a});
    }
    void leave() { rapid(last_.x, last_.y, kClearance); }

    // The chain's vertices: a corner is a point, an arc is run from its start to its end.
    void chain(const cutils::TComposite2Prim::chain_type& c) {
        if (c.arcs.empty())
            return;
        const geo::darc2& first = c.arcs.front();
        enter(first.radius > 0 ? first.point0() : first.center);
        for (const geo::darc2& v : c.arcs) {
            if (v.radius > 0) {
                cut(v.point0());
                arc(v);
            } else {
                cut(v.center);
            }
        }
        if (c.closed)
            cut(first.radius > 0 ? first.point0() : first.center);
        leave();
    }
    void polygon(const cutils::TComposite2Prim::polygon_type& p) {
        if (p.points.empty())
            return;
        enter(p.points.front());
        for (const geo::dpoint2& q : p.points)
            cut(q);
        cut(p.points.front());
        leave();
    }
    void circle(const cutils::TComposite2Prim::circle_type& c) {
        const geo::darc2 ring(c.center, c.radius, 0, usrcl::math::two_pi<double>);
        enter(ring.point0());
        arc(ring);
        leave();
    }

    mware::machining_path path;
    mware::height_map_area extent() const {
        return {low_x_, low_y_, std::max(0.0, high_x_ - low_x_), std::max(0.0, high_y_ - low_y_)};
    }

private:
    void rapid(double x, double y, double z) { add({mware::path_move_kind::rapid, {x, y, z}, {}}); }
    void add(const mware::path_move& m) {
        if (path.moves.empty())
            path.start = {m.to.x, m.to.y, kClearance};
        path.moves.push_back(m);
        last_ = m.to;
        low_x_ = std::min(low_x_, m.to.x);
        low_y_ = std::min(low_y_, m.to.y);
        high_x_ = std::max(high_x_, m.to.x);
        high_y_ = std::max(high_y_, m.to.y);
    }
    mware::path_point last_;
    double low_x_ = std::numeric_limits<double>::max(), low_y_ = low_x_;
    double high_x_ = std::numeric_limits<double>::lowest(), high_y_ = high_x_;
};

bool gerber_path(const std::string& file, path_writer& out) {
    testing_support::decoded_gerber decoded;
    if (!testing_support::decode_gerber_file(file, decoded))
        return false;
    for (const auto& list : decoded.lists)
        for (const auto& figure : list.figures) {
            const cutils::TComposite2Prim& f = figure.third;
            if (f.kind() == cutils::TComposite2Prim::kChain)
                out.chain(f.chain());
            else if (f.kind() == cutils::TComposite2Prim::kPolygon)
                out.polygon(f.polygon());
            else if (f.kind() == cutils::TComposite2Prim::kCircle)
                out.circle(f.circle());
        }
    return !out.path.moves.empty();
}

// A blank bowed 0.3 mm from its middle to its corners.
mware::probe_point_function bowed_blank(const mware::height_map_area& a) {
    const double cx = a.x + a.width / 2, cy = a.y + a.height / 2;
    const double k = 0.3 / std::max(1.0, (a.width * a.width + a.height * a.height) / 4);
    return [=](double x, double y) {
        const double dx = x - cx, dy = y - cy;
        return mware::probe_result{mware::probe_result_kind::surface, k * (dx * dx + dy * dy), {}};
    };
}

void level(const std::string& name, const mware::machining_path& path,
           const mware::height_map_area& extent) {
    mware::height_map map;
    const mware::height_map_area area = mware::with_margin(extent, kMargin);
    if (mware::height_map_problem p =
            mware::make_height_map(area, mware::kDefaultProbeSpacing, map);
        p || (p = mware::height_map_probe(map, bowed_blank(area), {}))) {
        std::printf("%s: %s\n", name.c_str(), mware::describe(p, platform::LANG_ENGLISH).c_str());
        return;
    }
    double best = std::numeric_limits<double>::max();
    mware::machining_path out;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = bench_support::Clock::now();
        const mware::height_map_problem p = mware::apply_height_map(map, path, {}, out);
        best = std::min(best, bench_support::seconds_since(start));
        if (p) {
            std::printf("%s: %s\n", name.c_str(),
                        mware::describe(p, platform::LANG_ENGLISH).c_str());
            return;
        }
    }
    std::printf("%-40s %10zu %10zu %5d x %-5d %10.6f\n", name.c_str(), path.moves.size(),
                out.moves.size(), map.columns(), map.rows(), best);
}

} // namespace

int main(int argc, char** argv) {
    std::printf("%-40s %10s %10s %13s %10s\n", "input", "moves in", "moves out", "grid", "seconds");
    if (argc < 2) {
        const generated_cuts::board_cuts board;
        level("generated 100 x 80 mm", generated_cuts::isolation_path(board),
              {0, 0, board.width, board.height});
        return 0;
    }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        path_writer writer;
        if (!gerber_path(argv[i], writer)) {
            std::printf("%s: nothing to level (not an RS-274X file, or no chain, polygon or "
                        "circle in it)\n",
                        argv[i]);
            ++failures;
            continue;
        }
        level(std::filesystem::path(argv[i]).filename().string(), writer.path, writer.extent());
    }
    return failures ? 1 : 0;
}
