// A region of many elements grown and walked into its path's points in stretches on several
// threads against the same region grown on one: the same pieces bit for bit, and the path built
// from them the same vertices, tags and sources as one thread's path of arcs at every join (the
// joins the grid surely paints as chords given as them), for long cycles of short steps turning
// both ways, arcs, steps too short to keep and a hole joined by a slit; a region of two loops
// is refused as one thread refuses it; and the same path with the caller's own threads lent to
// it, however the lender serves.
#include "engine/outline/region_stretches.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/raster/path_paint.h"
#include "tests/engine/outline/region_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

constexpr double D = 0.2;
constexpr double CELL = 0.005;
constexpr double RADIUS = 40.0;

pt_t on_circle(double r, double angle) {
    return {r * std::cos(angle), r * std::sin(angle)};
}

// A star of `points` tips around the origin: convex and concave corners in turn.
std::vector<pt_t> star(int32_t points, double outer, double inner, bool clockwise) {
    std::vector<pt_t> pts;
    const int32_t n = 2 * points;
    for (int32_t i = 0; i < n; ++i) {
        const double a = (clockwise ? -1 : 1) * 2 * M_PI * i / n;
        pts.push_back(on_circle(i % 2 ? inner : outer, a));
    }
    return pts;
}

void long_star_ccw(RegionShape& o) {
    o.poly(star(6000, RADIUS, RADIUS - 0.05, false));
}

// Tips so shallow that every corner turns a little: joins painted as their chords.
void gentle_star(RegionShape& o) {
    o.poly(star(6000, RADIUS, RADIUS - 1e-4, false));
}

void long_star_cw(RegionShape& o) {
    o.poly(star(5000, RADIUS, RADIUS - 0.3, true));
}

// Steps of a few nanometres between the star's edges, every 97th corner, some at the ends of
// the stretches: left out of the cycle, their length bridged.
void star_with_short_steps(RegionShape& o) {
    const std::vector<pt_t> pts = star(5000, RADIUS, RADIUS - 0.1, false);
    for (size_t i = 0; i < pts.size(); ++i) {
        const pt_t a = pts[i], b = pts[(i + 1) % pts.size()];
        if (i % 97 == 0) {
            const pt_t step{a.x + 3e-9, a.y - 2e-9};
            o.line(a, step);
            o.line(step, b);
            continue;
        }
        o.line(a, b);
    }
}

// Lines and arcs in turn around a wavy circle: arcs bulging out and cut in.
void lines_and_arcs(RegionShape& o) {
    const int32_t n = 5000;
    for (int32_t i = 0; i < n; ++i) {
        const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 0.5) / n,
                     a2 = 2 * M_PI * (i + 1) / n;
        const pt_t p0 = on_circle(RADIUS, a0), p1 = on_circle(RADIUS, a1),
                   p2 = on_circle(RADIUS, a2);
        o.line(p0, p1);
        const pt_t centre{(p1.x + p2.x) / 2, (p1.y + p2.y) / 2};
        o.arc(p1, p2, centre, i % 2 ? 1 : -1);
    }
}

// An outline of many steps with a hole of many steps, joined by a slit walked there and back.
void hole_by_slit(RegionShape& o) {
    const int32_t n = 4000;
    const double inner = RADIUS / 2;
    o.line(on_circle(RADIUS, 0), on_circle(inner, 0));
    for (int32_t i = 0; i < n; ++i) // the hole, clockwise
        o.line(on_circle(inner, -2 * M_PI * i / n), on_circle(inner, -2 * M_PI * (i + 1) / n));
    o.line(on_circle(inner, 0), on_circle(RADIUS, 0));
    for (int32_t i = 0; i < n; ++i)
        o.line(on_circle(RADIUS, 2 * M_PI * i / n), on_circle(RADIUS, 2 * M_PI * (i + 1) / n));
}

void two_loops(RegionShape& o) {
    o.poly(star(3000, RADIUS, RADIUS - 0.1, false));
    o.poly(star(3000, RADIUS / 4, RADIUS / 4 - 0.1, false));
}

struct StretchCase {
    const char* name;
    void (*outline)(RegionShape&);
    int32_t threads;
    bool grows;
    bool chords; // some joins are painted as their chords
};

class RegionStretches : public ::testing::TestWithParam<StretchCase> {};

struct Canvas {
    rast_t grid{};
    rpaint_t ctx{};
    Canvas() {
        EXPECT_EQ(0, rast_init(&grid));
        EXPECT_EQ(0, rpaint_init(&ctx));
        box_t box{-RADIUS - 1, -RADIUS - 1, RADIUS + 1, RADIUS + 1};
        EXPECT_EQ(rast_setup(&grid, 1 / CELL, 1 / CELL, 1, &box), 0);
        rctx_attach(&ctx, &grid);
        rctx_carry_tags(&ctx);
        EXPECT_EQ(0, rpath_begin(&ctx, 1));
    }
    ~Canvas() {
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
};

// Bit for bit, field by field: the records hold padding (after an int32_t before a double)
// that no copy has to keep, and a piece holds the records of every kind but uses one.
template <typename T> bool same_bits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool same_arc(const arc_t& a, const arc_t& b) {
    return same_bits(a.start, b.start) && same_bits(a.mid, b.mid) && same_bits(a.end, b.end) &&
           same_bits(a.centre, b.centre) && same_bits(a.radius, b.radius) && a.dir == b.dir &&
           same_bits(a.start_angle, b.start_angle) && same_bits(a.end_angle, b.end_angle);
}

bool same_circle(const circle_t& a, const circle_t& b) {
    return a.dir_code == b.dir_code && same_bits(a.centre, b.centre) &&
           same_bits(a.radius, b.radius);
}

bool same_line(const line_t& a, const line_t& b) {
    return same_bits(a.start, b.start) && same_bits(a.end, b.end);
}

bool same_piece(const rgrow_piece_t& a, const rgrow_piece_t& b) {
    if (a.kind != b.kind || a.loop_start != b.loop_start)
        return false;
    switch (a.kind) {
    case ELEM_LINE:
        return same_line(a.line, b.line);
    case ELEM_ARC:
        return same_arc(a.arc, b.arc);
    default:
        return same_circle(a.circle, b.circle);
    }
}

// A source of the grid's table: a line or an arc, the same bit for bit.
bool same_source(const elem_t& a, const elem_t& b) {
    if (a.flags != b.flags)
        return false;
    return elem_kind(a.flags) == ELEM_ARC
               ? same_arc(*static_cast<const arc_t*>(a.data), *static_cast<const arc_t*>(b.data))
               : same_line(*static_cast<const line_t*>(a.data),
                           *static_cast<const line_t*>(b.data));
}

// The path's vertices, tags, box and last source and the grid's sources the same bit for bit.
void expect_same_path(const Canvas& alone, const Canvas& made, size_t pieces) {
    const rast_vlist_t& a = alone.ctx.vlist;
    const rast_vlist_t& b = made.ctx.vlist;
    ASSERT_EQ(a.count, b.count);
    EXPECT_EQ(0, std::memcmp(a.pt, b.pt, sizeof(pt_t) * static_cast<size_t>(a.count)));
    EXPECT_EQ(0, std::memcmp(a.tag, b.tag, sizeof(int32_t) * static_cast<size_t>(a.count)));
    EXPECT_EQ(0, std::memcmp(&a.box, &b.box, sizeof a.box));
    EXPECT_EQ(a.source, b.source);
    const rast_sources_t& sa = alone.grid.sources;
    const rast_sources_t& sb = made.grid.sources;
    ASSERT_EQ(sa.count, sb.count);
    ASSERT_EQ(static_cast<int32_t>(pieces), sa.count);
    for (int32_t i = 0; i < sa.count; ++i)
        ASSERT_TRUE(same_source(sa.elem[i], sb.elem[i])) << "source " << i;
}

TEST_P(RegionStretches, GiveOneThreadsPiecesPathAndSources) {
    const StretchCase& c = GetParam();
    RegionShape outline;
    c.outline(outline);
    const std::vector<const elem_t*> elems = outline.list();
    const auto count = static_cast<int32_t>(elems.size());
    // The pieces of one thread for the grid (the joins it surely paints as chords given as
    // them) and without it (every join an arc): the paths painted from either are the same.
    Canvas stretched, runs;
    std::vector<rgrow_piece_t> one, arcs;
    ASSERT_EQ(c.grows, rgrow_cycles(elems.data(), count, D, &one, &stretched.grid));
    ASSERT_EQ(c.grows, rgrow_cycles(elems.data(), count, D, &arcs));
    ASSERT_EQ(arcs.size(), one.size());

    // The stretches as they come, each added to the path at once: element by element, and as
    // one run, as the painter adds them.
    size_t taken = 0, k = 0;
    const rstretch_result_t result =
        rstretch_grow(elems.data(), count, D, &stretched.grid, c.threads, [&](rstretch_t& stretch) {
            ++taken;
            ASSERT_EQ(stretch.pieces.size(), stretch.points.end.size());
            ASSERT_EQ(stretch.pieces.size(), stretch.elems.size());
            ASSERT_EQ(0, rpath_add_run(&runs.ctx, stretch.elems.data(), stretch.elems.size(),
                                       stretch.points));
            for (size_t j = 0; j < stretch.pieces.size(); ++j, ++k) {
                ASSERT_LT(k, one.size());
                ASSERT_TRUE(same_piece(one[k], stretch.pieces[j])) << "piece " << k;
                const elem_t e = stretch.pieces[j].elem();
                ASSERT_EQ(0, rpath_add_made(&stretched.ctx, &e, stretch.points, j));
            }
        });
    if (!c.grows) {
        EXPECT_EQ(RSTRETCH_NOT_LOOP, result);
        EXPECT_EQ(0u, taken);
        return;
    }
    ASSERT_EQ(RSTRETCH_GROWN, result);
    ASSERT_EQ(one.size(), k);
    // Several stretches a thread: every case has parts enough for them.
    EXPECT_GE(taken, static_cast<size_t>(c.threads));

    Canvas alone;
    size_t chords = 0;
    for (size_t j = 0; j < arcs.size(); ++j) {
        chords += arcs[j].kind != one[j].kind ? 1 : 0;
        const elem_t e = arcs[j].elem();
        ASSERT_EQ(0, rast_path_elem(&alone.ctx, &e));
    }
    EXPECT_EQ(c.chords, chords > 0) << "joins given as their chords";
    expect_same_path(alone, stretched, one.size());
    expect_same_path(alone, runs, one.size());
}

INSTANTIATE_TEST_SUITE_P(
    Regions, RegionStretches,
    ::testing::Values(StretchCase{"LongStarCcwOnTwo", long_star_ccw, 2, true, false},
                      StretchCase{"LongStarCcwOnFive", long_star_ccw, 5, true, false},
                      StretchCase{"GentleStarOnFour", gentle_star, 4, true, true},
                      StretchCase{"LongStarCwOnThree", long_star_cw, 3, true, false},
                      StretchCase{"ShortStepsOnFour", star_with_short_steps, 4, true, false},
                      StretchCase{"LinesAndArcsOnFour", lines_and_arcs, 4, true, false},
                      StretchCase{"HoleBySlitOnThree", hole_by_slit, 3, true, true},
                      StretchCase{"TwoLoopsRefused", two_loops, 4, false, false}),
    [](const ::testing::TestParamInfo<StretchCase>& info) { return info.param.name; });

// The region grown on one thread (every join an arc) into `pieces`, and its path painted from
// them on `alone`: what the stretches must give.
void grow_on_one_thread(const std::vector<const elem_t*>& elems, std::vector<rgrow_piece_t>* pieces,
                        Canvas* alone) {
    ASSERT_TRUE(rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), D, pieces));
    for (rgrow_piece_t& piece : *pieces) {
        const elem_t e = piece.elem();
        ASSERT_EQ(0, rast_path_elem(&alone->ctx, &e));
    }
}

// The caller's own threads lent to the region (rstretch_lend_t) in every way a lender may
// serve: each body on a thread of its own; none taken (the caller makes every stretch); only
// the first taken; every body held back until the region is done and run only then, when it
// must find the region gone and touch nothing of it. Each gives one thread's path.
enum class Lending { EACH_ON_A_THREAD, NONE, FIRST_ONLY, AFTER_THE_REGION };

class RegionStretchesLent : public ::testing::TestWithParam<Lending> {};

TEST_P(RegionStretchesLent, GiveOneThreadsPathWhateverTheLenderDoes) {
    RegionShape outline;
    long_star_ccw(outline);
    const std::vector<const elem_t*> elems = outline.list();
    const auto count = static_cast<int32_t>(elems.size());
    std::vector<rgrow_piece_t> arcs;
    Canvas alone;
    ASSERT_NO_FATAL_FAILURE(grow_on_one_thread(elems, &arcs, &alone));

    std::vector<std::thread> threads;
    std::vector<std::function<void()>> held;
    size_t offered = 0;
    const rstretch_lend_t lend = [&](std::function<void()> body) {
        ++offered;
        switch (GetParam()) {
        case Lending::EACH_ON_A_THREAD:
            threads.emplace_back(std::move(body));
            return true;
        case Lending::NONE:
            return false;
        case Lending::FIRST_ONLY:
            if (offered > 1)
                return false;
            threads.emplace_back(std::move(body));
            return true;
        case Lending::AFTER_THE_REGION:
            held.push_back(std::move(body));
            return true;
        }
        return false;
    };
    Canvas made;
    constexpr int32_t THREADS = 5;
    size_t taken = 0;
    const rstretch_result_t result = rstretch_grow(
        elems.data(), count, D, &made.grid, THREADS,
        [&](rstretch_t& stretch) {
            ++taken;
            ASSERT_EQ(0, rpath_add_run(&made.ctx, stretch.elems.data(), stretch.elems.size(),
                                       stretch.points));
        },
        &lend);
    for (std::thread& t : threads)
        t.join();
    for (std::function<void()>& body : held)
        body(); // the region is done: the body finds it closed
    ASSERT_EQ(RSTRETCH_GROWN, result);
    EXPECT_GE(taken, static_cast<size_t>(THREADS));
    EXPECT_GE(offered, 1u);
    EXPECT_LE(offered, static_cast<size_t>(THREADS - 1));
    expect_same_path(alone, made, arcs.size());
}

INSTANTIATE_TEST_SUITE_P(Lenders, RegionStretchesLent,
                         ::testing::Values(Lending::EACH_ON_A_THREAD, Lending::NONE,
                                           Lending::FIRST_ONLY, Lending::AFTER_THE_REGION),
                         [](const ::testing::TestParamInfo<Lending>& info) {
                             switch (info.param) {
                             case Lending::EACH_ON_A_THREAD:
                                 return "EachOnAThread";
                             case Lending::NONE:
                                 return "None";
                             case Lending::FIRST_ONLY:
                                 return "FirstOnly";
                             case Lending::AFTER_THE_REGION:
                                 return "AfterTheRegion";
                             }
                             return "Unknown";
                         });

// Every allocation of the engine's heap while a region is grown in stretches and added to its
// path made to fail in turn (on one thread, so that the faults fall on the same requests every
// run): each gives the path of one thread or a failure reported as no memory, never another
// path.
TEST(RegionStretchesMemory, EachAllocationFailureGivesOneThreadsPathOrNoMemory) {
    RegionShape outline;
    outline.poly(star(3000, RADIUS, RADIUS - 0.05, false));
    const std::vector<const elem_t*> elems = outline.list();
    const auto count = static_cast<int32_t>(elems.size());
    std::vector<rgrow_piece_t> one;
    Canvas alone;
    ASSERT_NO_FATAL_FAILURE(grow_on_one_thread(elems, &one, &alone));
    bool finished = false;
    int32_t failed = 0;
    for (int32_t n = 1; !finished && n < 5000; ++n) {
        Canvas made;
        err_hold_begin(); // no cancel request: the failure is only noted
        mem_fail_nth(n);
        int32_t status = 0;
        size_t taken = 0;
        const rstretch_result_t result =
            rstretch_grow(elems.data(), count, D, &made.grid, 1, [&](rstretch_t& stretch) {
                ++taken;
                const int32_t st = rpath_add_run(&made.ctx, stretch.elems.data(),
                                                 stretch.elems.size(), stretch.points);
                if (st && !status)
                    status = st;
            });
        finished = mem_fail_counted() < n;
        mem_fail_nth(0);
        const int32_t raised = err_hold_end();
        ASSERT_GT(taken, 1u) << "the region is grown in several stretches";
        if (result != RSTRETCH_GROWN || status != 0 || raised != 0) {
            ++failed;
            EXPECT_TRUE(result == RSTRETCH_NO_MEMORY || status == ST_NO_MEMORY ||
                        raised == ST_NO_MEMORY)
                << "failure " << n;
            continue;
        }
        expect_same_path(alone, made, one.size());
    }
    EXPECT_TRUE(finished) << "a run with no failure left";
    EXPECT_GT(failed, 0);
}

} // namespace
