// A kept path's orientation and crossing edges against the plain walk of its kept vertices: the
// sign of the area summed edge by edge, and every edge visited in the fill's order (forward from
// each loop's first vertex, or backward from its last, then its closing edge unless that lies on
// its own start point) set up by rast_edge_setup, each with the tag of the point it ends at
// walking forward. Paths of both turns, several loops, loops left open or closed onto their start,
// flat edges on row lines and long indexed ones, and random polygons.
#include "engine/raster/paint_context.h"
#include "engine/raster/path_paint.h"
#include "engine/raster/raster_grid.h"
#include "engine/raster/vex_forms.h"

#include "engine/raster/path_paint_edges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr double CELL = 0.01;
constexpr double PI = 3.14159265358979323846;

using loop_pts_t = std::vector<pt_t>;

// The grid both tests draw on: cells of CELL over a box of 6 x 6 about the origin.
bool set_up_grid(rast_t* grid) {
    const box_t box{-3, -3, 3, 3};
    return rast_init(grid) == 0 && rast_setup(grid, 1 / CELL, 1 / CELL, 1, &box) == 0;
}

struct record_case_t {
    const char* name;
    std::vector<loop_pts_t> loops;
    bool closed; // each loop's last side drawn back to its first point
};

// The sign of the vertex list's area, each loop closed on itself, edge by edge.
int32_t plain_orientation(const rpath_record_t& r) {
    double sum = 0.0;
    const pt_t& o = r.pt[0];
    const auto loops = static_cast<int32_t>(r.loop_start.size());
    for (int32_t k = 0; k <= loops; ++k) {
        const int32_t first = k == 0 ? 0 : r.loop_start[static_cast<size_t>(k) - 1];
        const int32_t end =
            k == loops ? static_cast<int32_t>(r.pt.size()) : r.loop_start[static_cast<size_t>(k)];
        for (int32_t i = first; i < end; ++i) {
            const pt_t& a = r.pt[static_cast<size_t>(i)];
            const pt_t& b = r.pt[static_cast<size_t>(i + 1 < end ? i + 1 : first)];
            sum += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
        }
    }
    if (std::fabs(sum) < 1e-10)
        return 0;
    return sum > 0 ? 1 : -1;
}

// The crossing edges of the kept vertices, one edge at a time.
std::vector<rast_edge_t> plain_edges(const rast_t* grid, const rpath_record_t& r) {
    std::vector<rast_edge_t> out;
    const bool forward = r.orientation == 1;
    const auto loops = static_cast<int32_t>(r.loop_start.size());
    for (int32_t l = 0; l <= loops; ++l) {
        const int32_t first = l == 0 ? 0 : r.loop_start[static_cast<size_t>(l) - 1];
        const int32_t last = (l == loops ? static_cast<int32_t>(r.pt.size())
                                         : r.loop_start[static_cast<size_t>(l)]) -
                             1;
        for (int32_t k = first; k <= last; ++k) {
            const int32_t i = forward ? k : first + last - k;
            int32_t j = forward ? i + 1 : i - 1;
            const pt_t& pi = r.pt[static_cast<size_t>(i)];
            if (j < first || j > last) {
                j = forward ? first : last;
                const pt_t& pj = r.pt[static_cast<size_t>(j)];
                if (std::fabs(pi.x - pj.x) < 1e-6 && std::fabs(pi.y - pj.y) < 1e-6)
                    continue;
            }
            const pt_t& pj = r.pt[static_cast<size_t>(j)];
            rast_edge_t edge{};
            const bool crosses = r.near ? rast_edge_setup<true>(grid, pi, pj, &edge)
                                        : rast_edge_setup<false>(grid, pi, pj, &edge);
            if (!crosses)
                continue;
            edge.tag = r.tag[static_cast<size_t>(forward ? j : i)];
            out.push_back(edge);
        }
    }
    return out;
}

void expect_same_edge(const rast_edge_t& a, const rast_edge_t& b, size_t e) {
    EXPECT_EQ(0, std::memcmp(&a.x0, &b.x0, sizeof a.x0)) << "edge " << e << " x0";
    EXPECT_EQ(0, std::memcmp(&a.x1, &b.x1, sizeof a.x1)) << "edge " << e << " x1";
    EXPECT_EQ(a.lower, b.lower) << "edge " << e;
    EXPECT_EQ(a.upper, b.upper) << "edge " << e;
    EXPECT_EQ(a.tag, b.tag) << "edge " << e;
    EXPECT_EQ(a.falling, b.falling) << "edge " << e;
    EXPECT_EQ(a.steady, b.steady) << "edge " << e;
    EXPECT_EQ(a.flat, b.flat) << "edge " << e;
}

// The path of the loops' sides as lines, kept (with its vertices) and not filled.
rpath_record_t kept_path(const record_case_t& c, rast_t* grid) {
    rpaint_t ctx{};
    EXPECT_EQ(0, rpaint_init(&ctx));
    rctx_attach(&ctx, grid);
    rctx_carry_tags(&ctx);
    std::vector<rpath_record_t> kept;
    ctx.record = &kept;
    ctx.fill_off = 1;
    EXPECT_EQ(0, rpath_begin(&ctx, 1));
    for (const loop_pts_t& loop : c.loops) {
        EXPECT_EQ(0, rpath_next_loop(&ctx));
        const size_t sides = c.closed ? loop.size() : loop.size() - 1;
        for (size_t i = 0; i < sides; ++i) {
            line_t side{loop[i], loop[(i + 1) % loop.size()]};
            elem_t e{ELEM_LINE, &side};
            EXPECT_EQ(0, rast_path_elem(&ctx, &e));
        }
    }
    EXPECT_EQ(0, rpath_end(&ctx));
    EXPECT_EQ(0, rpaint_term(&ctx));
    EXPECT_EQ(1u, kept.size());
    return kept.empty() ? rpath_record_t{} : std::move(kept.front());
}

loop_pts_t reversed(loop_pts_t pts) {
    return {pts.rbegin(), pts.rend()};
}

// n points on a circle about `c`, counter-clockwise from angle `from`.
loop_pts_t ring(pt_t c, double radius, int32_t n, double from) {
    loop_pts_t pts;
    for (int32_t k = 0; k < n; ++k) {
        const double t = from + 2 * PI * k / n;
        pts.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
    return pts;
}

// A star-shaped polygon of random radii about a random centre, counter-clockwise.
loop_pts_t random_star(std::mt19937* rng) {
    std::uniform_real_distribution<double> centre(-1.0, 1.0), radius(0.05, 1.5);
    std::uniform_int_distribution<int32_t> count(3, 90);
    const pt_t c{centre(*rng), centre(*rng)};
    const int32_t n = count(*rng);
    loop_pts_t pts;
    for (int32_t k = 0; k < n; ++k) {
        const double t = 2 * PI * k / n;
        const double r = radius(*rng);
        pts.push_back({c.x + r * std::cos(t), c.y + r * std::sin(t)});
    }
    return pts;
}

const loop_pts_t kSquare{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};                 // counter-clockwise
const loop_pts_t kHole{{-0.5, -0.5}, {-0.5, 0.5}, {0.5, 0.5}, {0.5, -0.5}}; // clockwise
const loop_pts_t kApart{{1.5, 1.5}, {2.5, 1.5}, {2.5, 2.5}, {1.5, 2.5}};
// Vertices on row lines, flat sides along them and slanted sides between.
const loop_pts_t kFlatsOnRows{{-1.2, -0.8}, {0.3, -0.8}, {1.1, 0.03}, {1.1, 0.4},
                              {0.2, 0.4},   {-0.6, 1.0}, {-1.2, 0.2}};

std::vector<record_case_t> record_cases() {
    std::vector<record_case_t> cases = {
        {"square_counter_clockwise", {kSquare}, true},
        {"square_clockwise", {reversed(kSquare)}, true},
        {"square_left_open", {kSquare}, false},
        {"square_clockwise_left_open", {reversed(kSquare)}, false},
        {"outline_then_hole", {kSquare, kHole}, true},
        {"hole_then_outline", {kHole, kSquare}, true},
        {"clockwise_outline_and_hole_left_open", {reversed(kSquare), reversed(kHole)}, false},
        {"loops_apart", {kSquare, kApart}, true},
        {"flats_on_rows", {kFlatsOnRows}, true},
        {"flats_on_rows_clockwise", {reversed(kFlatsOnRows)}, false},
        {"long_ring_indexed", {ring({0, 0}, 2.5, 300, 0.1)}, true},
        // a stray far point: the box is not near, its rows take the saturating conversion
        {"far_point", {{{-1, -1}, {1, -1}, {4e9, 0.5}, {1, 1}, {-1, 1}}}, true},
        {"far_point_clockwise", {reversed({{-1, -1}, {1, -1}, {1, -3e9}, {1, 1}, {-1, 1}})}, true},
        {"long_ring_clockwise_with_hole",
         {reversed(ring({0, 0}, 2.5, 300, 0.1)), ring({0.2, 0}, 1.0, 70, 0.3)},
         false},
    };
    // Loops of three to eight vertices, both turns, one after another in a path: the area's
    // sum takes a loop's edges two at a time, a loop of an odd count ending on one alone.
    for (int32_t n = 3; n <= 8; ++n) {
        const loop_pts_t small = ring({-1.0, 0.5}, 0.8, n, 0.2);
        const loop_pts_t other = ring({1.2, -0.7}, 0.6, n + 1, 0.5);
        cases.push_back({"small_ring", {small}, true});
        cases.push_back({"small_ring_clockwise", {reversed(small)}, true});
        cases.push_back({"small_rings_odd_and_even", {small, other}, n % 2 == 0});
        cases.push_back({"small_rings_clockwise", {reversed(other), reversed(small)}, true});
    }
    std::mt19937 rng(20270101);
    for (int32_t k = 0; k < 60; ++k) {
        const loop_pts_t star = random_star(&rng);
        const bool clockwise = k % 2 == 1, closed = k % 3 != 0;
        std::vector<loop_pts_t> loops = {clockwise ? reversed(star) : star};
        if (k % 4 == 0)
            loops.push_back(random_star(&rng));
        cases.push_back({"random", loops, closed});
    }
    return cases;
}

TEST(KeptPathEdges, OrientationAndCrossingEdgesAreThoseOfThePlainWalk) {
    rast_t grid{};
    ASSERT_TRUE(set_up_grid(&grid));
    (void)rast_select_polarity(&grid, 0, SPAN_DARK);
    int32_t turns[3] = {0, 0, 0}, indexed = 0, flat = 0, far = 0;
    size_t n = 0;
    for (const record_case_t& c : record_cases()) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(n++));
        const rpath_record_t r = kept_path(c, &grid);
        ASSERT_FALSE(r.pt.empty());
        EXPECT_EQ(r.orientation, plain_orientation(r));
        ++turns[r.orientation + 1];
        const std::vector<rast_edge_t> plain = plain_edges(&grid, r);
        ASSERT_EQ(plain.size(), r.crossing_edges.size());
        for (size_t e = 0; e < plain.size(); ++e) {
            expect_same_edge(r.crossing_edges[e], plain[e], e);
            flat += plain[e].flat;
        }
        indexed += r.block_edges.empty() ? 0 : 1;
        far += r.near ? 0 : 1;
    }
    rast_term(&grid);
    EXPECT_GE(far, 2) << "paths whose box is not near";
    EXPECT_GT(turns[0], 20) << "paths walked backward";
    EXPECT_GT(turns[2], 20) << "paths walked forward";
    EXPECT_GE(indexed, 2) << "long paths indexed";
    EXPECT_GT(flat, 4) << "flat edges on row lines";
}

// The edge of p-q as its rows and their crossings are defined: the rows of both ends, a flat
// edge on a row line crossing it at both ends, every other edge its rows from the row above its
// lower end to that of its upper end, crossed where the line meets them (at its x when
// upright), steady where its first and last crossings lie together.
bool plain_setup(const rast_t* grid, pt_t p, pt_t q, int32_t row_p, int32_t row_q,
                 rast_edge_t* edge) {
    if (std::fabs(p.y - q.y) < 1e-6) {
        if (!(std::fabs(row_p / grid->sy - p.y) < 1e-6))
            return false;
        *edge = {std::fmin(p.x, q.x), std::fmax(p.x, q.x), row_p, row_p, 0, 0, 0, 1};
        return true;
    }
    const int32_t dir = p.y < q.y ? 1 : 0;
    const int32_t lower = dir ? row_p + 1 : row_q + 1;
    const int32_t upper = dir ? row_q : row_p;
    if (upper < lower)
        return false;
    auto x_at = [&](int32_t row) {
        if (std::fabs(q.x - p.x) < 1e-6)
            return p.x;
        const double y = row / grid->sy;
        return q.x - (q.y - y) * (q.x - p.x) / (q.y - p.y);
    };
    const double x0 = x_at(lower), x1 = x_at(upper);
    const bool steady = std::fabs(x1 - x0) < 1e-6 || upper == lower;
    *edge = {x0, x1, lower, upper, 0, static_cast<uint8_t>(dir), static_cast<uint8_t>(steady), 0};
    return true;
}

// p-q set up by rast_edge_setup_rows with the rows of the near or the far conversion (`near_rows`)
// against the plain definition: both cross or neither, and a crossing edge's record is the plain
// one's bit for bit. The plain record goes to `plain`; false where the edge crosses no row.
bool setup_is_plain(const rast_t* grid, pt_t p, pt_t q, bool near_rows, size_t e,
                    rast_edge_t* plain) {
    const int32_t row_p =
        near_rows ? rast_edge_row<true>(grid, p.y) : rast_edge_row<false>(grid, p.y);
    const int32_t row_q =
        near_rows ? rast_edge_row<true>(grid, q.y) : rast_edge_row<false>(grid, q.y);
    rast_edge_t made{};
    *plain = {};
    const bool crosses = plain_setup(grid, p, q, row_p, row_q, plain);
    EXPECT_EQ(crosses, rast_edge_setup_rows(grid, p, q, row_p, row_q, &made))
        << p.x << "," << p.y << " - " << q.x << "," << q.y;
    if (crosses)
        expect_same_edge(made, *plain, e);
    return crosses;
}

// Every kind of edge set up as the plain definition sets it up, with the rows of both the near
// and the far conversions: upright and nearly upright ones, edges within one row and across
// one row line, flat ones on row lines and beside them, rising and falling, and random ones.
TEST(KeptPathEdges, EdgeSetupIsThePlainDefinition) {
    rast_t grid{};
    ASSERT_TRUE(set_up_grid(&grid));
    std::vector<std::pair<pt_t, pt_t>> edges = {
        {{0.5, 0.1}, {0.5, 0.9}},           // upright, rising
        {{0.5, 0.9}, {0.5, 0.1}},           // upright, falling
        {{0.5, 0.1}, {0.5000004, 0.9}},     // upright within the tolerance
        {{0.5, 0.1}, {0.500002, 0.9}},      // nearly upright
        {{0.1, 0.1234}, {0.7, 0.1281}},     // within one row
        {{0.1, 0.1281}, {0.7, 0.1234}},     // and falling
        {{0.1, 0.1234}, {0.7, 0.1334}},     // across one row line
        {{0.2, 0.13}, {0.6, 0.2}},          // from a row line
        {{0.2, 0.2}, {0.6, 0.13}},          // down to a row line
        {{-0.3, 0.2}, {0.6, 0.2}},          // flat on a row line
        {{0.6, 0.2}, {-0.3, 0.2}},          // and the other way
        {{-0.3, 0.2043}, {0.6, 0.2043}},    // flat beside one
        {{-2.1, -2.0}, {2.3, 2.9}},         // long, slanted
        {{2.3, 2.9}, {-2.1, -2.0}},         // and falling
        {{-1.0, -0.004}, {1.0, 0.004}},     // across y = 0
        {{0.3, 0.4}, {0.3000001, 0.4100001}}, // short and upright
    };
    std::mt19937 rng(101);
    std::uniform_real_distribution<double> at(-2.9, 2.9), near(-0.03, 0.03);
    for (int32_t k = 0; k < 20000; ++k) {
        const pt_t p{at(rng), at(rng)};
        // Mostly short edges, as a path's are, some of them on whole cells.
        pt_t q = k % 5 == 0 ? pt_t{at(rng), at(rng)} : pt_t{p.x + near(rng), p.y + near(rng)};
        if (k % 7 == 0)
            q.x = p.x;
        if (k % 11 == 0)
            q.y = std::round(q.y / CELL) * CELL;
        pt_t from = p;
        if (k % 13 == 0) // flat, on a row line or (every other one) beside it
            from.y = q.y = std::round(q.y / CELL) * CELL + (k % 2 == 0 ? 0.0 : 0.3 * CELL);
        edges.push_back({from, q});
    }
    int32_t kinds[4] = {0, 0, 0, 0}; // flat, steady, over one row, slanted
    for (const auto& [p, q] : edges)
        for (const bool near_rows : {true, false}) {
            rast_edge_t plain{};
            if (!setup_is_plain(&grid, p, q, near_rows, 0, &plain))
                continue;
            kinds[0] += plain.flat;
            kinds[1] += !plain.flat && plain.steady ? 1 : 0;
            kinds[2] += !plain.flat && plain.lower == plain.upper ? 1 : 0;
            kinds[3] += !plain.flat && !plain.steady ? 1 : 0;
        }
    rast_term(&grid);
    EXPECT_GT(kinds[0], 500) << "flat edges";
    EXPECT_GT(kinds[1], 1000) << "steady edges";
    EXPECT_GT(kinds[2], 1000) << "edges over one row";
    EXPECT_GT(kinds[3], 1000) << "slanted edges";
}

// The set-up's crossings on grids of other scales (cells of a thousandth of an inch, of a
// micrometre, of an odd size), over the whole board and out to rows far past the grid's own,
// slanted edges of one row and of many: the plain definition's own bits.
TEST(KeptPathEdges, EdgeSetupOnOtherScalesIsThePlainDefinition) {
    const double scales[] = {1000 / 25.4, 1000.0, 300.0 / 1.0001};
    std::mt19937 rng(202);
    std::uniform_real_distribution<double> at(-2.9, 2.9), step(-0.05, 0.05), far(-9e3, 9e3);
    for (const double scale : scales) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        rast_t grid{};
        const box_t box{-3, -3, 3, 3};
        ASSERT_TRUE(rast_init(&grid) == 0 && rast_setup(&grid, scale, scale, 1, &box) == 0);
        int32_t slanted = 0, over_rows = 0;
        for (int32_t k = 0; k < 20000; ++k) {
            const pt_t p = k % 97 == 0 ? pt_t{far(rng), far(rng)} : pt_t{at(rng), at(rng)};
            const pt_t q =
                k % 3 == 0 ? pt_t{at(rng), at(rng)} : pt_t{p.x + step(rng), p.y + step(rng)};
            for (const bool near_rows : {true, false}) {
                rast_edge_t plain{};
                if (!setup_is_plain(&grid, p, q, near_rows, static_cast<size_t>(k), &plain))
                    continue;
                slanted += !plain.flat && !plain.steady ? 1 : 0;
                over_rows += !plain.flat && plain.upper > plain.lower ? 1 : 0;
            }
        }
        rast_term(&grid);
        EXPECT_GT(slanted, 10000) << "slanted edges";
        EXPECT_GT(over_rows, 10000) << "edges over several rows";
    }
}

// The forms' setting put back as it was, however the test ends.
struct vex_setting_t {
    int32_t was = rast_vex_set(1);
    ~vex_setting_t() { rast_vex_set(was); }
};

// Every case's path kept with the VEX forms and without (vex_forms.h): the same orientation,
// rows, shift, edges and edge index, bit for bit; flat edges on row lines, long indexed paths
// and both walks among them.
TEST(KeptPathEdges, TheVexFormsKeepThePlainFormsEdgesBitForBit) {
    const vex_setting_t setting;
    if (!rast_vex())
        GTEST_SKIP() << "the processor has no AVX encodings";
    // Each form on a grid of its own, whose sources (the edges' tags) are numbered from 1.
    auto kept_in_form = [](const record_case_t& c, int32_t form) {
        rast_vex_set(form);
        rast_t grid{};
        EXPECT_TRUE(set_up_grid(&grid));
        (void)rast_select_polarity(&grid, 0, SPAN_DARK);
        rpath_record_t r = kept_path(c, &grid);
        rast_term(&grid);
        return r;
    };
    size_t n = 0;
    for (const record_case_t& c : record_cases()) {
        SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(n++));
        const rpath_record_t plain = kept_in_form(c, 0);
        const rpath_record_t vex = kept_in_form(c, 1);
        EXPECT_EQ(plain.orientation, vex.orientation);
        EXPECT_EQ(plain.first_row, vex.first_row);
        EXPECT_EQ(plain.last_row, vex.last_row);
        EXPECT_EQ(plain.shift, vex.shift);
        EXPECT_EQ(plain.near, vex.near);
        ASSERT_EQ(plain.crossing_edges.size(), vex.crossing_edges.size());
        for (size_t e = 0; e < plain.crossing_edges.size(); ++e)
            expect_same_edge(vex.crossing_edges[e], plain.crossing_edges[e], e);
        EXPECT_EQ(plain.block_base, vex.block_base);
        EXPECT_EQ(plain.block_start, vex.block_start);
        EXPECT_EQ(plain.block_edges, vex.block_edges);
    }
}

} // namespace
