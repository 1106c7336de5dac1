// The vertex list's points added one at a time and in runs (an arc's points at once): both
// give what the list promises, held against a plain reading of it here: each point rounded to
// 1e-5, one within 1e-6 of the last point of its loop dropped, a loop's first point tagged 0
// and every other one with the source current when it came, the box over the points kept.
#include "engine/raster/paint_context.h"
#include "engine/raster/vex_forms.h"

#include "engine/element/rounding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

struct expected_t {
    std::vector<pt_t> pt;
    std::vector<int32_t> tag;
    std::vector<int32_t> loop_start;
};

// One step of a case: points added with a source, or (empty points) a loop break.
struct step_t {
    std::vector<pt_t> points;
    int32_t source;
};

double rounded(double v) {
    return std::round(v * 1e5) / 1e5; // no case has a value on a half
}

expected_t expected_of(const std::vector<step_t>& steps) {
    expected_t e;
    size_t first = 0;
    for (const step_t& s : steps) {
        if (s.points.empty()) {
            if (e.pt.size() > first) {
                e.loop_start.push_back(static_cast<int32_t>(e.pt.size()));
                first = e.pt.size();
            }
            continue;
        }
        for (const pt_t& p : s.points) {
            const pt_t r{rounded(p.x), rounded(p.y)};
            if (e.pt.size() > first && std::fabs(e.pt.back().x - r.x) < 1e-6 &&
                std::fabs(e.pt.back().y - r.y) < 1e-6)
                continue;
            e.tag.push_back(e.pt.size() == first ? 0 : s.source);
            e.pt.push_back(r);
        }
    }
    return e;
}

// The points of a quarter circle of radius r walked in n steps, each repeated `twice` times
// and nudged below the rounding, so that runs hold points the list drops.
std::vector<pt_t> arc_points(double r, int32_t n, int32_t twice) {
    std::vector<pt_t> pts;
    for (int32_t i = 0; i <= n; ++i) {
        const double a = 1.5707963267948966 * i / n;
        for (int32_t k = 0; k < twice; ++k)
            pts.push_back({r * std::cos(a) + k * 2e-7, r * std::sin(a) - k * 2e-7});
    }
    return pts;
}

const std::vector<std::vector<step_t>>& cases() {
    static const std::vector<std::vector<step_t>> table = {
        // a single point, then the same point again
        {{{{1.0, 2.0}}, 3}, {{{1.0, 2.0}}, 4}},
        // an arc with every point doubled, then a line back to its start
        {{arc_points(2.5, 40, 2), 7}, {{{2.5, 0}, {2.5, 0}}, 8}},
        // two loops, the second starting on the first one's last point (kept: a new loop)
        {{{{0, 0}, {1, 0}, {1, 1}}, 1}, {{}, 0}, {{{1, 1}, {0, 1}, {0, 1.000000001}}, 2}},
        // breaks with no point between them, then a long arc past the list's first block
        {{{}, 0}, {{}, 0}, {arc_points(40.0, 3000, 1), 5}, {{}, 0}, {arc_points(1.0, 7, 3), 6}},
        // negative and far coordinates
        {{{{-1e4, -3.333333333}, {-1e4, -3.333333339}, {1e4, 7.0000001}}, 9}},
        // elements joined end to start, as a path's are: each run's first point its last one's
        {{{{0.1, 0.2}, {1.234567, 0.2}}, 1},
         {{{1.234567, 0.2}, {1.234567, 2.000005}}, 2},
         {{{1.234567, 2.000005}, {0.1, 0.2}}, 3},
         {{{0.1, 0.2}, {0.3, 0.2}}, 4}},
        // a run ending on a point dropped against the one before it, the next run from there
        {{{{1.0, 1.0}, {1.0000003, 1.0}}, 1}, {{{1.0000003, 1.0}, {2.0, 2.0}}, 2}},
        // the zeros of both signs, and a run from the last point across a break (kept)
        {{{{1.0, 1.0}, {0.0, -0.0}}, 1},
         {{{-0.0, 0.0}, {1.0, 0.0}}, 2},
         {{}, 0},
         {{{1.0, 0.0}, {2.0, 0.5}, {2.0, 1.0}}, 3}},
    };
    return table;
}

// The case added to a fresh list: each run whole (chunk 0) or in pieces of `chunk` points.
void add_case(rast_vlist_t* v, const std::vector<step_t>& steps, int32_t chunk) {
    for (const step_t& s : steps) {
        if (s.points.empty()) {
            ASSERT_EQ(0, rast_vlist_break(v));
            continue;
        }
        v->source = s.source;
        const auto n = static_cast<int32_t>(s.points.size());
        const int32_t step = chunk > 0 ? chunk : n;
        for (int32_t i = 0; i < n; i += step) {
            const int32_t take = std::min(step, n - i);
            if (chunk == 1)
                ASSERT_EQ(0, rast_vlist_add(v, s.points[static_cast<size_t>(i)]));
            else
                ASSERT_EQ(0, rast_vlist_add_all(v, s.points.data() + i, take));
        }
    }
}

TEST(VertexList, PointsAddedOneByOneOrInRunsAreTheListsOwn) {
    for (size_t c = 0; c < cases().size(); ++c)
        for (const int32_t chunk : {1, 3, 0}) {
            rpaint_t ctx{};
            ASSERT_EQ(0, rpaint_init(&ctx));
            rast_vlist_t& v = ctx.vlist;
            rast_vlist_reset(&v);
            add_case(&v, cases()[c], chunk);
            const expected_t e = expected_of(cases()[c]);
            SCOPED_TRACE(testing::Message() << "case " << c << ", chunk " << chunk);
            ASSERT_EQ(static_cast<size_t>(v.count), e.pt.size());
            ASSERT_EQ(static_cast<size_t>(v.loop_breaks), e.loop_start.size());
            box_t box{e.pt[0].x, e.pt[0].y, e.pt[0].x, e.pt[0].y};
            for (size_t i = 0; i < e.pt.size(); ++i) {
                EXPECT_EQ(v.pt[i].x, e.pt[i].x) << i;
                EXPECT_EQ(v.pt[i].y, e.pt[i].y) << i;
                EXPECT_EQ(v.tag[i], e.tag[i]) << i;
                box = {std::min(box.xmin, e.pt[i].x), std::min(box.ymin, e.pt[i].y),
                       std::max(box.xmax, e.pt[i].x), std::max(box.ymax, e.pt[i].y)};
            }
            for (size_t k = 0; k < e.loop_start.size(); ++k)
                EXPECT_EQ(v.loop_start[k], e.loop_start[k]) << k;
            EXPECT_EQ(v.box.xmin, box.xmin);
            EXPECT_EQ(v.box.ymin, box.ymin);
            EXPECT_EQ(v.box.xmax, box.xmax);
            EXPECT_EQ(v.box.ymax, box.ymax);
            EXPECT_EQ(0, rpaint_term(&ctx));
        }
}

uint64_t bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The box as the list defines it, over the points it kept: set from the first, then each side
// taking a coordinate as std::fmin and std::fmax answer for numbers (the side where it is less
// or greater, the coordinate otherwise: a tie of zeros takes the later zero's sign, a NaN side
// the next coordinate).
box_t box_of(const std::vector<pt_t>& pts) {
    box_t b{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const pt_t& p : pts)
        b = {b.xmin < p.x ? b.xmin : p.x, b.ymin < p.y ? b.ymin : p.y,
             b.xmax > p.x ? b.xmax : p.x, b.ymax > p.y ? b.ymax : p.y};
    return b;
}

TEST(VertexList, TheBoxIsTheKeptPointsBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::vector<step_t>> table = {
        // zeros of both signs tying each side, in both orders, over two runs and a break
        {{{{0.0, -0.0}, {-0.0, 0.0}, {1.0, 1.0}}, 1}, {{{-0.0, -0.0}, {0.0, 0.0}}, 2}},
        {{{{-0.0, 0.0}, {2.0, -3.0}}, 1}, {{}, 0}, {{{0.0, -0.0}, {-0.0, 0.0}}, 2}},
        // a NaN first, in the middle and last, and the infinities
        {{{{nan, 1.0}, {2.0, nan}, {-1.0, -2.0}}, 1}, {{{3.0, 4.0}, {nan, nan}}, 2}},
        {{{{inf, -inf}, {1.0, 2.0}}, 1}, {{{-inf, inf}}, 2}},
        // coordinates either side of the rounding's reach
        {{{{-7e10, 5e10}, {7e10, -5e10}, {1e-9, -1e-9}}, 3}},
    };
    for (size_t c = 0; c < table.size(); ++c)
        for (const int32_t chunk : {1, 2, 0}) {
            rpaint_t ctx{};
            ASSERT_EQ(0, rpaint_init(&ctx));
            rast_vlist_t& v = ctx.vlist;
            rast_vlist_reset(&v);
            add_case(&v, table[c], chunk);
            const expected_t e = expected_of(table[c]);
            SCOPED_TRACE(testing::Message() << "case " << c << ", chunk " << chunk);
            ASSERT_EQ(static_cast<size_t>(v.count), e.pt.size());
            for (size_t i = 0; i < e.pt.size(); ++i) {
                EXPECT_EQ(bits(v.pt[i].x), bits(e.pt[i].x)) << i;
                EXPECT_EQ(bits(v.pt[i].y), bits(e.pt[i].y)) << i;
            }
            const box_t want = box_of(e.pt);
            EXPECT_EQ(bits(v.box.xmin), bits(want.xmin));
            EXPECT_EQ(bits(v.box.ymin), bits(want.ymin));
            EXPECT_EQ(bits(v.box.xmax), bits(want.xmax));
            EXPECT_EQ(bits(v.box.ymax), bits(want.ymax));
            EXPECT_EQ(0, rpaint_term(&ctx));
        }
}

// Coordinates whose scaled value lies on a half, a hair either side of one, at the ends of the
// rounding's reach and anywhere: each point in a loop of its own (never dropped), held to the
// rounding rule itself, bit for bit.
std::vector<double> rounding_cases(int32_t* ties) {
    constexpr double SCALE = 100000.0;
    std::vector<double> v = {0.0, -0.0, std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             0.49999999999999994 / SCALE, 0.5 / SCALE, 1.5 / SCALE};
    *ties = 0;
    for (const double whole : {0.0, 1.0, 2.0, 7.0, 12345.0, 1048576.0, 99999999.0, 1e12,
                               2251799813685247.0, 4503599627370494.0, 4503599627370495.0,
                               4503599627370496.0, 9007199254740991.0}) {
        double x = (whole + 0.5) / SCALE;
        for (int32_t k = 0; k < 4; ++k)
            x = std::nextafter(x, 0.0);
        for (int32_t k = 0; k < 9; ++k) {
            for (const double signed_x : {x, -x}) {
                v.push_back(signed_x);
                const double scaled = signed_x * SCALE;
                *ties += std::fabs(scaled - std::trunc(scaled)) == 0.5 ? 1 : 0;
            }
            x = std::nextafter(x, 1e300);
        }
    }
    std::mt19937_64 random(11);
    constexpr int32_t ANY = 20000;
    for (int32_t k = 0; k < ANY; ++k) {
        // A random significand and sign over magnitudes from 1e-12 to 1e13.
        const double m = std::uniform_real_distribution<double>(1.0, 2.0)(random);
        const int32_t e = std::uniform_int_distribution<int32_t>(-40, 43)(random);
        v.push_back((k % 2 ? -1.0 : 1.0) * std::ldexp(m, e));
    }
    return v;
}

TEST(VertexList, EachPointIsRoundedByTheRuleBitForBit) {
    int32_t ties = 0;
    const std::vector<double> values = rounding_cases(&ties);
    ASSERT_GT(ties, 0) << "the cases reach no exact half";
    rpaint_t ctx{};
    ASSERT_EQ(0, rpaint_init(&ctx));
    rast_vlist_t& v = ctx.vlist;
    rast_vlist_reset(&v);
    v.source = 1;
    for (size_t i = 0; i < values.size(); ++i) {
        // x the value and y its neighbour case, so both lanes see every case.
        const pt_t p{values[i], values[(i + 1) % values.size()]};
        ASSERT_EQ(0, rast_vlist_add_all(&v, &p, 1));
        ASSERT_EQ(0, rast_vlist_break(&v));
    }
    ASSERT_EQ(static_cast<size_t>(v.count), values.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const double x = values[i], y = values[(i + 1) % values.size()];
        EXPECT_EQ(bits(v.pt[i].x), bits(round_exact_half_away(x * 100000.0) / 100000.0)) << x;
        EXPECT_EQ(bits(v.pt[i].y), bits(round_exact_half_away(y * 100000.0) / 100000.0)) << y;
    }
    EXPECT_EQ(0, rpaint_term(&ctx));
}

} // namespace

namespace {

// The case's runs added as lines: each run's points in turn as the ends of lines, a line from
// each point to the next (the two-point form, or a run of two), as a path's lines join.
void add_as_lines(rast_vlist_t* v, const std::vector<step_t>& steps, bool two_point_form) {
    for (const step_t& s : steps) {
        if (s.points.empty()) {
            ASSERT_EQ(0, rast_vlist_break(v));
            continue;
        }
        v->source = s.source;
        if (s.points.size() == 1) {
            ASSERT_EQ(0, rast_vlist_add_all(v, s.points.data(), 1));
            continue;
        }
        for (size_t i = 0; i + 1 < s.points.size(); ++i) {
            const pt_t* ends = &s.points[i];
            ASSERT_EQ(0, two_point_form ? rast_vlist_add_two(v, ends[0], ends[1])
                                        : rast_vlist_add_all(v, ends, 2));
        }
    }
}

// Every field of two lists the same, bit for bit.
void expect_same_lists(const rast_vlist_t& a, const rast_vlist_t& b) {
    ASSERT_EQ(a.count, b.count);
    ASSERT_EQ(a.loop_breaks, b.loop_breaks);
    for (int32_t i = 0; i < a.count; ++i) {
        EXPECT_EQ(bits(a.pt[i].x), bits(b.pt[i].x)) << i;
        EXPECT_EQ(bits(a.pt[i].y), bits(b.pt[i].y)) << i;
        EXPECT_EQ(a.tag[i], b.tag[i]) << i;
    }
    for (int32_t k = 0; k < a.loop_breaks; ++k)
        EXPECT_EQ(a.loop_start[k], b.loop_start[k]) << k;
    EXPECT_EQ(bits(a.box.xmin), bits(b.box.xmin));
    EXPECT_EQ(bits(a.box.ymin), bits(b.box.ymin));
    EXPECT_EQ(bits(a.box.xmax), bits(b.box.xmax));
    EXPECT_EQ(bits(a.box.ymax), bits(b.box.ymax));
    EXPECT_EQ(bits(a.last_given.x), bits(b.last_given.x));
    EXPECT_EQ(bits(a.last_given.y), bits(b.last_given.y));
    EXPECT_EQ(a.given_count, b.given_count);
}

TEST(VertexList, TheTwoPointFormMakesTheRunFormsListBitForBit) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::vector<step_t>> table = cases();
    // lines joined end to start over breaks, a NaN end, zeros of both signs and a repeat
    table.push_back({{{{0.0, -0.0}, {-0.0, 0.0}, {1.0, 1.0}, {1.0000004, 1.0}}, 1},
                     {{}, 0},
                     {{{1.0000004, 1.0}, {nan, 2.0}, {nan, 2.0}, {3.0, 4.0}}, 2},
                     {{{3.0, 4.0}, {3.0, 4.0}, {-5.0, 6.0}}, 3}});
    for (size_t c = 0; c < table.size(); ++c) {
        SCOPED_TRACE(testing::Message() << "case " << c);
        rast_vlist_t lists[2] = {};
        for (int32_t form = 0; form < 2; ++form) {
            rast_vlist_reset(&lists[form]);
            add_as_lines(&lists[form], table[c], form == 1);
        }
        expect_same_lists(lists[0], lists[1]);
        const rast_vlist_t& two = lists[1];
        // and both as the list promises for the same lines' points
        std::vector<step_t> as_points;
        for (const step_t& s : table[c]) {
            step_t e{{}, s.source};
            for (size_t i = 0; i < s.points.size(); ++i) {
                e.points.push_back(s.points[i]);
                if (i > 0 && i + 1 < s.points.size())
                    e.points.push_back(s.points[i]);
            }
            as_points.push_back(e);
        }
        EXPECT_EQ(static_cast<size_t>(two.count), expected_of(as_points).pt.size());
        rast_vlist_free(&lists[0]);
        rast_vlist_free(&lists[1]);
    }
}

// The runs of the list's cases, and of points on and about the rounding's halves, its reach's
// ends, the zeros of both signs, NaNs and infinities (runs of seven, so that points follow
// their neighbours and repeats are dropped), added with the VEX forms and without: the same
// lists bit for bit.
// The forms' setting put back as it was, however the test ends.
struct vex_setting_t {
    int32_t was = rast_vex_set(1);
    ~vex_setting_t() { rast_vex_set(was); }
};

TEST(VertexList, TheVexFormsMakeThePlainFormsListBitForBit) {
    const vex_setting_t setting;
    if (!rast_vex())
        GTEST_SKIP() << "the processor has no AVX encodings";
    std::vector<std::vector<step_t>> table = cases();
    int32_t ties = 0;
    const std::vector<double> values = rounding_cases(&ties);
    std::vector<step_t> edges;
    for (size_t i = 0; i + 7 <= values.size(); i += 7) {
        step_t s{{}, static_cast<int32_t>(i % 5) + 1};
        for (size_t k = 0; k < 7; ++k)
            s.points.push_back({values[i + k], values[(i + 3 * k + 1) % values.size()]});
        s.points.push_back(s.points.back()); // a repeat, dropped
        edges.push_back(s);
        if (i % 49 == 0)
            edges.push_back({{}, 0});
    }
    table.push_back(edges);
    for (size_t c = 0; c < table.size(); ++c)
        for (const int32_t chunk : {1, 3, 0}) {
            SCOPED_TRACE(testing::Message() << "case " << c << ", chunk " << chunk);
            rast_vlist_t lists[2] = {};
            for (int32_t vex = 0; vex < 2; ++vex) {
                rast_vex_set(vex);
                rast_vlist_reset(&lists[vex]);
                add_case(&lists[vex], table[c], chunk);
            }
            expect_same_lists(lists[0], lists[1]);
            rast_vlist_free(&lists[0]);
            rast_vlist_free(&lists[1]);
        }
}

} // namespace
