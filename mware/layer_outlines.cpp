#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/pen_placement.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/chain_conversion.h" // polygons as chains, for the loop decomposition
#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/move_rotate_figure.h"
#include "usrcl/geometric2/oval2.h"
#include "usrcl/math/pi.h"
#include "usrcl/utility/shared_runs.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

using figure = db_cad2::figure_type;
using chain = figure::polyarc_type;
using point = usrcl::geometric::point2<double>;
using arc = usrcl::geometric::arc2<double>;
using line = usrcl::geometric::line2<double>;
using rect = usrcl::geometric::rect2<double>;

constexpr double full_turn = usrcl::math::kTwoPi;
constexpr double shortest_stroke = 0.001;

// Codes of the loops.
enum : int {
    code_part = 0,
    code_stroke_line = 1,
    code_stroke_arc = 2,
    code_single_line = 3,
    code_single_arc = 4,
    code_round = 5,
    code_rectangle_flash = 6,
};

// The six outputs, kept parallel per loop.
struct outline_sink {
    std::vector<chain>& loops;
    std::vector<cutils::TutilsLine>& segments;
    std::vector<std::pair<long, int>>& sources;
    std::vector<unsigned>& part_counts;
    std::vector<long>& group_numbers;
    std::vector<int>& codes;

    void reserve_more(std::size_t n) {
        loops.reserve(loops.size() + n);
        segments.reserve(segments.size() + n);
        sources.reserve(sources.size() + n);
        part_counts.reserve(part_counts.size() + n);
        group_numbers.reserve(group_numbers.size() + n);
        codes.reserve(codes.size() + n);
    }

    void add(const chain& loop, const cutils::TutilsLine& segment, long id, int edge,
             unsigned parts, int code) {
        loops.push_back(loop);
        segments.push_back(segment);
        sources.emplace_back(id, edge);
        part_counts.push_back(parts);
        codes.push_back(code);
    }
};

// A segment holding the centre, the full turn and three values, as round and rectangular
// outlines describe themselves.
cutils::TutilsLine centred_segment(double x, double y, double a, double b, double c) {
    return cutils::TutilsLine(x, y, 0.0, full_turn, a, b, c);
}

// A closed figure of four line edges that runs round an axis-parallel rectangle, starting with
// a horizontal side: its centre, width and height.
bool IsAxisRectangle(const db_cad2::pattern_type& pattern, double& cx, double& cy, double& width,
                     double& height) {
    std::vector<point> starts;
    for (const auto& edge : pattern.edges()) {
        if (const auto* l = boost::get<line>(&edge))
            starts.push_back(l->point0());
    }
    if (starts.size() != 4)
        return false;
    const point &p0 = starts[0], &p1 = starts[1], &p2 = starts[2], &p3 = starts[3];
    if (!(p0.x() == p3.x() && p0.y() == p1.y() && p1.x() == p2.x() && p3.y() == p2.y()))
        return false;
    cx = (p0.x() + p2.x()) / 2;
    cy = (p0.y() + p2.y()) / 2;
    width = std::fabs(p0.x() - p2.x());
    height = std::fabs(p0.y() - p2.y());
    return true;
}

// A filled figure (or a single closed edge): its loops, a rectangle described as one.
void add_closed_figure(const db_cad2::pattern_type& pattern, outline_sink& out) {
    out.group_numbers.back() = pattern.prop().GroupNo();
    std::vector<chain> parts;
    usrcl::geometric::transform_to_polyarc2s(pattern.figure(), parts);
    const long id = static_cast<long>(pattern.prop().Id());
    const unsigned n = static_cast<unsigned>(parts.size());
    double cx = 0, cy = 0, w = 0, h = 0;
    const bool rectangle = pattern.edges().size() == 4 && IsAxisRectangle(pattern, cx, cy, w, h);
    for (const chain& part : parts) {
        if (rectangle)
            out.add(part, centred_segment(cx, cy, 0, w, h), id, -1, n, code_round);
        else
            out.add(part, cutils::TutilsLine(), id, -1, n, code_part);
    }
}

// What the pen tells about a stroke: the width and height values of its source segments.
void pen_values(const db_cad2::pen_type& pen, double& width, double& height) {
    width = height = 0;
    if (const auto* c = boost::get<usrcl::geometric::circle2<double>>(&pen.figure())) {
        width = height = c->radius;
    } else if (const auto* r = boost::get<rect>(&pen.figure())) {
        width = std::fabs(r->corners[1].x() - r->corners[0].x());
        height = std::fabs(r->corners[1].y() - r->corners[0].y());
    }
}

// A pen-drawn open figure: one outline per edge long enough to draw. The stroke's half width
// is half the first size of its aperture; a pattern whose pen has no aperture gives nothing.
void add_stroke(const db_cad2::pattern_type& pattern, const db_cad2::board_type& board,
                outline_sink& out) {
    const db_cad2::pen_type* pen = pattern.pen();
    const std::vector<cutils::TAperture>& apertures = board.prop().apertures;
    if (pen == nullptr || pattern.pen_index() >= apertures.size())
        return;
    const double half = apertures[pattern.pen_index()].size1 / 2;
    double pen_w = 0, pen_h = 0;
    pen_values(*pen, pen_w, pen_h);
    const auto& edges = pattern.edges();
    const bool single = edges.size() == 1;
    const long id = static_cast<long>(pattern.prop().Id());
    const unsigned parts = static_cast<unsigned>(edges.size());
    for (std::size_t j = 0; j < edges.size(); ++j) {
        if (const auto* l = boost::get<line>(&edges[j])) {
            const point &p0 = l->point0(), &p1 = l->point1();
            if (cutils::calc_distance(p0.x(), p0.y(), p1.x(), p1.y()) < shortest_stroke)
                continue;
            const usrcl::geometric::oval2<double> stroke(*l, half, true, false, true, true);
            out.add(stroke.polyarc(),
                    cutils::TutilsLine(p0.x(), p0.y(), p1.x(), p1.y(), pen_w, pen_h), id,
                    static_cast<int>(j), parts, single ? code_single_line : code_stroke_line);
            continue;
        }
        const arc& a = boost::get<arc>(edges[j]);
        double length = 0;
        if (!cutils::calc_arc_length(a.radius, a.angle0(), a.angle1(), length) ||
            length < shortest_stroke)
            continue;
        const usrcl::geometric::bean2<double> stroke(a, half, true, false, true, true);
        out.add(stroke.polyarc(),
                cutils::TutilsLine(a.center.x(), a.center.y(), a.angle0(), a.angle1(), a.radius,
                                   pen_w, pen_h),
                id, static_cast<int>(j), parts, single ? code_single_arc : code_stroke_arc);
    }
}

// The closed loops of `shape`, each with a zero source segment and `parts` as its part count
// (0: the number of loops).
void add_loops(const figure& shape, long id, unsigned parts, outline_sink& out) {
    std::vector<chain> loops;
    usrcl::geometric::transform_to_polyarc2s(shape, loops);
    const unsigned n = parts != 0 ? parts : static_cast<unsigned>(loops.size());
    for (const chain& loop : loops)
        out.add(loop, cutils::TutilsLine(), id, -1, n, code_part);
}

// A flash drawn with its pen: the pen's shape placed at the flash.
void add_flash(const db_cad2::pattern_type& pattern, outline_sink& out) {
    const db_cad2::pen_type* pen = pattern.pen();
    double x = 0, y = 0, angle = 0;
    if (pen == nullptr || !get_point(pattern.figure(), x, y, angle))
        return;
    const bool positive = pattern.prop().IsPositive();
    const long id = static_cast<long>(pattern.prop().Id());
    const double c = std::cos(angle), s = std::sin(angle);
    if (const auto* circle = boost::get<usrcl::geometric::circle2<double>>(&pen->figure())) {
        const double r = circle->radius;
        const chain loop(arc(point(x, y), r, 0.0, full_turn), true, true, !positive);
        out.add(loop, centred_segment(x, y, r, r, 0), id, -1, 1, positive ? code_round : code_part);
    } else if (const auto* r = boost::get<rect>(&pen->figure())) {
        const chain loop = placed_rectangle(*r, x, y, !positive);
        const double w = std::fabs(r->corners[1].x() - r->corners[0].x());
        const double h = std::fabs(r->corners[1].y() - r->corners[0].y());
        if (angle == 0) {
            out.add(loop, centred_segment(x, y, std::max(w, h), w, h), id, -1, 1,
                    positive ? code_rectangle_flash : code_part);
            return;
        }
        figure turned;
        if (rotate_figure(x, y, c, s, angle, figure(loop), turned))
            add_loops(turned, id, 1, out);
    } else if (const auto* shape = boost::get<figure>(&pen->figure())) {
        figure turned = *shape;
        if (angle != 0) {
            figure t;
            if (!rotate_figure(0.0, 0.0, c, s, angle, *shape, t))
                return;
            turned = t;
        }
        figure placed;
        if (move_figure(0.0, 0.0, x, y, turned, placed))
            add_loops(placed, id, 0, out);
    }
}

void add_pattern(const db_cad2::pattern_type& pattern, const db_cad2::board_type& board,
                 outline_sink& out) {
    out.group_numbers.push_back(0);
    const Prop_Pattern& prop = pattern.prop();
    const int kind = prop.Kind();
    if (kind == 7 || kind == 6)
        return;
    const bool has_edges = !pattern.edges().empty();
    if (kind != 2 && !has_edges)
        return;
    if (has_edges && prop.IsClosed()) {
        if (prop.IsFilled() || pattern.edges().size() == 1)
            add_closed_figure(pattern, out);
    } else if (has_edges) {
        if (!pattern.without_pen())
            add_stroke(pattern, board, out);
    } else if (!pattern.without_pen()) {
        add_flash(pattern, out);
    }
}

void add_patterns(const db_cad2::layer_type& layer, const db_cad2::board_type& board,
                  std::size_t first, std::size_t end, outline_sink& out) {
    for (std::size_t k = first; k < end; ++k) {
        const db_cad2::pattern_type& pattern = layer.patterns()[k];
        if (is_live(pattern.prop()))
            add_pattern(pattern, board, out);
    }
}

// Fewer patterns than this are converted by the calling thread alone; the most threads that
// convert a layer's patterns, and the runs each of them gets on average.
constexpr std::size_t kSharedOutlinePatterns = 2048;
constexpr int kMostOutlineThreads = 8;
constexpr std::size_t kOutlineRunsPerThread = 4;

// The six lists of one run of patterns.
struct outline_lists {
    std::vector<chain> loops;
    std::vector<cutils::TutilsLine> segments;
    std::vector<std::pair<long, int>> sources;
    std::vector<unsigned> part_counts;
    std::vector<long> group_numbers;
    std::vector<int> codes;

    outline_sink sink() {
        return outline_sink{loops, segments, sources, part_counts, group_numbers, codes};
    }
};

// Moves a run's list into its place in the layer's, [at, at + part.size()).
template <class T> void move_into(std::vector<T>& part, std::vector<T>& whole, std::size_t at) {
    std::move(part.begin(), part.end(), whole.begin() + static_cast<std::ptrdiff_t>(at));
    std::vector<T>().swap(part);
}

// The outlines of a layer's live patterns, in pattern order. Each pattern's outlines depend on
// it and its board's pens alone (its caches are its own), so a large layer's patterns are
// converted in runs on helper threads, each run into lists of its own, which are then moved
// into place after those before them: the same lists as one thread makes.
void add_layer_patterns(const db_cad2::layer_type& layer, const db_cad2::board_type& board,
                        outline_sink& out) {
    const std::size_t n = layer.patterns().size();
    const int helpers = usrcl::utility::helpers_for(n, kSharedOutlinePatterns, kMostOutlineThreads);
    if (helpers == 0) {
        add_patterns(layer, board, 0, n, out);
        return;
    }
    using usrcl::utility::index_run;
    const std::vector<index_run> runs =
        usrcl::utility::even_runs(n, static_cast<std::size_t>(helpers + 1) * kOutlineRunsPerThread);
    const auto run_of = [&runs](std::size_t first) {
        return static_cast<std::size_t>(
            std::lower_bound(runs.begin(), runs.end(), first,
                             [](const index_run& r, std::size_t f) { return r.first < f; }) -
            runs.begin());
    };
    std::vector<outline_lists> parts(runs.size());
    usrcl::utility::work_runs_shared(runs, helpers, [&](std::size_t first, std::size_t end) {
        outline_sink sink = parts[run_of(first)].sink();
        add_patterns(layer, board, first, end, sink);
    });

    // Where each run's loops and patterns go.
    std::vector<std::size_t> loop_at(parts.size()), pattern_at(parts.size());
    std::size_t loops = out.loops.size(), patterns = out.group_numbers.size();
    for (std::size_t r = 0; r < parts.size(); ++r) {
        loop_at[r] = loops;
        pattern_at[r] = patterns;
        loops += parts[r].loops.size();
        patterns += parts[r].group_numbers.size();
    }
    out.loops.resize(loops);
    out.segments.resize(loops);
    out.sources.resize(loops);
    out.part_counts.resize(loops);
    out.codes.resize(loops);
    out.group_numbers.resize(patterns);
    usrcl::utility::work_runs_shared(runs, helpers, [&](std::size_t first, std::size_t) {
        const std::size_t r = run_of(first);
        outline_lists& part = parts[r];
        move_into(part.loops, out.loops, loop_at[r]);
        move_into(part.segments, out.segments, loop_at[r]);
        move_into(part.sources, out.sources, loop_at[r]);
        move_into(part.part_counts, out.part_counts, loop_at[r]);
        move_into(part.codes, out.codes, loop_at[r]);
        move_into(part.group_numbers, out.group_numbers, pattern_at[r]);
    });
}

} // namespace

bool mware_basis::GetLayerPolygonOutlineSegments(int board_handle, int layer_handle,
                                                 std::vector<chain_type>& loops,
                                                 std::vector<cutils::TutilsLine>& source_segments,
                                                 std::vector<std::pair<long, int>>& sources,
                                                 std::vector<unsigned>& part_counts,
                                                 std::vector<long>& group_numbers,
                                                 std::vector<int>& codes) const {
    outline_sink out{loops, source_segments, sources, part_counts, group_numbers, codes};
    const db_cad2& model = preview_source ? process_model : main_model;
    for (const db_cad2::board_type& board : model.boards()) {
        if (board.prop().handle != board_handle || !is_live(board.prop()))
            continue;
        for (const db_cad2::layer_type& layer : board.layers()) {
            if (layer.prop().handle != layer_handle || !is_live(layer.prop()))
                continue;
            out.reserve_more(static_cast<std::size_t>(std::max(0, layer.prop().element_count)));
            add_layer_patterns(layer, board, out);
        }
    }
    return !loops.empty();
}

} // namespace mware
