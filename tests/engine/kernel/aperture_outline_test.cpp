/*
 * Checks how an element drawn or flashed with an aperture turns into an outline: which
 * combinations are built exactly, which go to the replaceable shape maker, and how long the
 * returned arrays stay valid. Tests read the result through arc_of and line_of, after first
 * checking the count. Those that replace or remove the maker restore it, because later tests rely
 * on the installed one. The closing tests cover array reuse across threads and the corner points
 * around a line.
 */
#include "engine/kernel/aperture_outline.h"

#include "engine/element/angles.h"

#include "tests/engine/layers/apt_test_support.h"

#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// The element's data pointer is untyped, so the kind is checked before the cast. The reference
// points into the outline's own storage and lasts no longer than that does.
const arc_t& arc_of(const elem_t& e) {
    EXPECT_EQ(elem_kind(e.flags), ELEM_ARC);
    return *static_cast<const arc_t*>(e.data);
}

const line_t& line_of(const elem_t& e) {
    EXPECT_EQ(elem_kind(e.flags), ELEM_LINE);
    return *static_cast<const line_t*>(e.data);
}

// Records what the outline hands to the general shape maker, and answers with one marker.
struct ShapeMakerSpy : ::testing::Test {
    // The maker is a plain function pointer with no context argument, so what it records has to be
    // static. The constructor resets the call count for each test.
    static inline int32_t calls = 0;
    static inline uint32_t kind = 0;
    static inline int32_t capacity = 0;
    static int32_t maker(uint32_t flags, const void*, const apt_t*, int32_t cap, int32_t* count,
                         elem_t* out) {
        ++calls;
        kind = elem_kind(flags);
        capacity = cap;
        // The marker has null data, so tests may look at its kind but must not follow its pointer.
        out[0] = elem_t{ELEM_BOX, nullptr};
        *count = 1;
        return 0;
    }
    ShapeMakerSpy() {
        calls = 0;
        apt_outline_set_shape_maker(&ShapeMakerSpy::maker);
    }
    ~ShapeMakerSpy() override { apt_outline_set_shape_maker(installed_); }
    // Initialised before the constructor body runs, so it holds the maker that was in place before
    // the spy, ready for the destructor.
    apt_shape_maker_fn installed_ = apt_outline_shape_maker();
};

TEST(AptOutline, LineWithRoundApertureIsABandWithHalfCircleEnds) {
    line_t line{{0, 0}, {10, 0}};
    elem_t e{ELEM_LINE, &line};
    const apt_t a = test_aperture(APT_ROUND, 2);
    int32_t n = 0;
    elem_t* out = nullptr;
    ASSERT_EQ(geo_apt_outline(&e, &a, &n, &out), 0);
    // Width 2 gives a radius of 1. The pieces run counterclockwise from (0, 1): the back half
    // circle, the lower side, the front half circle, then the upper side, which ends where the
    // first piece began.
    ASSERT_EQ(n, 4);
    const arc_t& back = arc_of(out[0]);
    expect_pt(back.centre, 0, 0);
    expect_pt(back.start, 0, 1);
    expect_pt(back.mid, -1, 0);
    expect_pt(back.end, 0, -1);
    expect_pt(line_of(out[1]).start, 0, -1);
    expect_pt(line_of(out[1]).end, 10, -1);
    const arc_t& front = arc_of(out[2]);
    expect_pt(front.mid, 11, 0);
    expect_pt(front.end, 10, 1);
    expect_pt(line_of(out[3]).end, 0, 1);
}

TEST(AptOutline, FlashesByApertureType) {
    pt_t p{3, 4};
    elem_t e{ELEM_POINT, &p};
    int32_t n = 0;
    elem_t* out = nullptr;

    const apt_t round = test_aperture(APT_ROUND, 2);
    EXPECT_EQ(0, geo_apt_outline(&e, &round, &n, &out));
    ASSERT_EQ(n, 1);
    ASSERT_EQ(elem_kind(out[0].flags), ELEM_CIRCLE);
    // The aperture size is a diameter, so 2 gives a radius of 1.
    EXPECT_EQ(static_cast<circle_t*>(out[0].data)->radius, 1);

    const apt_t rect = test_aperture(APT_RECTANGLE, 2, 0.5);
    EXPECT_EQ(0, geo_apt_outline(&e, &rect, &n, &out));
    ASSERT_EQ(elem_kind(out[0].flags), ELEM_RECT);
    const rect_t& r = *static_cast<rect_t*>(out[0].data);
    EXPECT_EQ(r.width, 2);
    EXPECT_EQ(r.height, 0.5);
    EXPECT_EQ(r.code, 3);
    EXPECT_EQ(r.angle, 0);

    // A slot turned by its aperture (drill lists, library rows) keeps the turn.
    apt_t turned = test_aperture(APT_RECTANGLE, 2, 0.5);
    turned.angle = K_PI_2;
    EXPECT_EQ(0, geo_apt_outline(&e, &turned, &n, &out));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(static_cast<rect_t*>(out[0].data)->angle, K_PI_2);

    const apt_t tiny = test_aperture(APT_ROUND, 5e-7);
    // An aperture this small succeeds with no elements and must leave the output pointer alone.
    // Presetting the pointer to &e makes a write visible, so callers have to go by the count.
    elem_t* untouched = &e;
    EXPECT_EQ(0, geo_apt_outline(&e, &tiny, &n, &untouched));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(untouched, &e);
}

TEST(AptOutline, ZeroLengthLineWithSquareApertureIsItsFlash) {
    line_t line{{1, 1}, {1, 1}};
    elem_t e{ELEM_LINE, &line};
    const apt_t a = test_aperture(APT_SQUARE, 0.5);
    int32_t n = 0;
    elem_t* out = nullptr;
    EXPECT_EQ(0, geo_apt_outline(&e, &a, &n, &out));
    // With no direction to sweep along, the line becomes the same single rectangle that a flash at
    // (1, 1) would give.
    ASSERT_EQ(n, 1);
    ASSERT_EQ(elem_kind(out[0].flags), ELEM_RECT);
    const rect_t& r = *static_cast<rect_t*>(out[0].data);
    EXPECT_EQ(r.width, 0.5);
    EXPECT_EQ(r.height, 0.5);
    expect_pt(r.centre, 1, 1);
}

struct RingCase {
    double width;
    int32_t count;
    // The radii are the circle's radius of 1 plus and minus half the width. Width 0.5 gives 1.25
    // and 0.75; width 2.5 would put the inner one at -0.25, so only a full circle of 2.25 is left.
    double outer, inner; // inner 0: the hole closes
};

class AptOutlineRing : public ::testing::TestWithParam<RingCase> {};

TEST_P(AptOutlineRing, CircleDrawnWithAnApertureCoversARing) {
    circle_t circle{1, {0, 0}, 1};
    elem_t e{ELEM_CIRCLE, &circle};
    const apt_t a = test_aperture(APT_ROUND, GetParam().width);
    int32_t n = 0;
    elem_t* out = nullptr;
    EXPECT_EQ(0, geo_apt_outline(&e, &a, &n, &out));
    ASSERT_EQ(n, GetParam().count);
    if (n == 1) {
        EXPECT_DOUBLE_EQ(static_cast<circle_t*>(out[0].data)->radius, GetParam().outer);
        return;
    }
    EXPECT_DOUBLE_EQ(arc_of(out[0]).radius, GetParam().outer);
    EXPECT_DOUBLE_EQ(arc_of(out[2]).radius, GetParam().inner);
    // The inner edge runs against the outer one, so that both can belong to a single loop around
    // the ring.
    EXPECT_EQ(arc_of(out[2]).dir, -1);
    for (int32_t i = 0; i < n; ++i) { // one closed loop
        pt_t end{}, next_start{};
        const elem_t& cur = out[i];
        // The modulo brings the last element back to the first, so the closing joint is checked
        // like the others.
        const elem_t& nxt = out[(i + 1) % n];
        end = elem_kind(cur.flags) == ELEM_ARC ? arc_of(cur).end : line_of(cur).end;
        next_start = elem_kind(nxt.flags) == ELEM_ARC ? arc_of(nxt).start : line_of(nxt).start;
        expect_pt(end, next_start.x, next_start.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AptOutlineRing,
                         ::testing::Values(RingCase{2.5, 1, 2.25, 0},
                                           RingCase{0.5, 6, 1.25, 0.75}));

TEST(AptOutline, ClosedArcCountsAsACircleUnlessTiny) {
    // Start and end coincide here, which is what makes the arc a circle; the open arc below ends
    // on the opposite side. The result is a yes or no, 1 or 0, not a status code.
    arc_t closed{{2, 0}, {-2, 0}, {2, 0}, {0, 0}, 2, 1, 0, 0};
    pt_t centre{};
    double radius = 0;
    EXPECT_EQ(elem_circle_of(ELEM_ARC, &closed, &centre, &radius), 1);
    EXPECT_EQ(radius, 2);
    closed.radius = 1e-6;
    EXPECT_EQ(elem_circle_of(ELEM_ARC, &closed, &centre, &radius), 0);
    arc_t open{{2, 0}, {0, 2}, {-2, 0}, {0, 0}, 2, 1, 0, 3.14159};
    EXPECT_EQ(elem_circle_of(ELEM_ARC, &open, &centre, &radius), 0);
}

TEST(AptOutline, NoApertureGivesTheElementItself) {
    pt_t p{1, 2};
    elem_t e{ELEM_POINT, &p};
    int32_t n = 0;
    elem_t* out = nullptr;
    EXPECT_EQ(0, geo_apt_outline(&e, nullptr, &n, &out));
    ASSERT_EQ(n, 1);
    EXPECT_EQ(out[0].data, &p);
    // A null element is not an error here: the call succeeds with an empty outline, whereas
    // elem_apt_pieces answers ST_BAD_ARG.
    EXPECT_EQ(geo_apt_outline(nullptr, nullptr, &n, &out), 0);
    EXPECT_EQ(n, 0);
}

TEST(AptOutline, OtherCombinationsNeedTheGeneralMaker) {
    line_t line{{0, 0}, {10, 0}};
    elem_t e{ELEM_LINE, &line};
    const apt_t a = test_aperture(APT_ROUND, 1e-6); // too thin for the exact band
    // The 7 is a value no result here has, so it shows whether the count was written, above all in
    // the failing call, which must set it to 0.
    int32_t n = 7;
    elem_t* out = nullptr;
    ASSERT_NE(apt_outline_shape_maker(), nullptr); // installed from the start
    EXPECT_EQ(geo_apt_outline(&e, &a, &n, &out), 0);
    EXPECT_EQ(n, 4);
    const apt_shape_maker_fn installed = apt_outline_shape_maker();
    apt_outline_set_shape_maker(nullptr);
    n = 7;
    EXPECT_EQ(geo_apt_outline(&e, &a, &n, &out), ST_BAD_STATE);
    EXPECT_EQ(n, 0);
    apt_outline_set_shape_maker(installed);
}

TEST_F(ShapeMakerSpy, ReceivesTheRealCapacityOfItsArray) {
    struct Case {
        elem_t e;
        apt_t a;
        uint32_t kind;
    };
    static line_t line{{0, 0}, {10, 0}};
    static arc_t tiny_closed{{1e-6, 0}, {-1e-6, 0}, {1e-6, 0}, {0, 0}, 1e-6, 1, 0, 0};
    static pt_t point{0, 0};
    // Each pair falls outside the exact outlines: a line too thin for the band, a square swept
    // along a line, a closed arc too small to count as a circle, and an octagon flash.
    const Case cases[] = {
        {{ELEM_LINE, &line}, test_aperture(APT_ROUND, 1e-6), ELEM_LINE},
        {{ELEM_LINE, &line}, test_aperture(APT_SQUARE, 1), ELEM_LINE},
        {{ELEM_ARC, &tiny_closed}, test_aperture(APT_ROUND, 1), ELEM_ARC},
        {{ELEM_POINT, &point}, test_aperture(APT_OCTAGON, 1), ELEM_POINT},
    };
    for (const Case& c : cases) {
        int32_t n = 0;
        elem_t* out = nullptr;
        const int32_t before = calls;
        EXPECT_EQ(geo_apt_outline(&c.e, &c.a, &n, &out), 0);
        // Comparing with the count before the call shows that the maker is asked exactly once per
        // outline.
        EXPECT_EQ(calls, before + 1);
        EXPECT_EQ(kind, c.kind);
        // The maker can bound its writes only by the capacity it is given, so this has to match
        // the array behind it.
        EXPECT_EQ(capacity, APT_OUTLINE_CAPACITY);
        ASSERT_EQ(n, 1);
        EXPECT_EQ(elem_kind(out[0].flags), ELEM_BOX);
    }
}

// Whether the outlines (without an aperture: the element itself) of `n` lines made in a row
// each still hold their own line once all are made.
bool ring_outlines_kept(int32_t n) {
    // The vector gets its full size at once because the outlines keep pointers to its lines, and
    // growing it later would move them.
    std::vector<line_t> lines(static_cast<size_t>(n));
    std::vector<const elem_t*> arrays;
    for (line_t& line : lines) {
        const elem_t e{ELEM_LINE, &line};
        int32_t count = 0;
        elem_t* out = nullptr;
        if (geo_apt_outline(&e, nullptr, &count, &out) != 0 || count != 1)
            return false;
        arrays.push_back(out);
    }
    // The comparison waits until all outlines exist. Had an array been reused too soon, an early
    // entry would now point at a later line.
    for (size_t i = 0; i < lines.size(); ++i)
        if (arrays[i][0].data != &lines[i])
            return false;
    return true;
}

// An outline keeps its array until 64 more have been made on its thread, and every thread has
// arrays of its own, from a helper's first outline on.
TEST(AptOutline, OutlinesKeepTheirArraysOnEveryThread) {
    constexpr int32_t kept = 64;
    EXPECT_TRUE(ring_outlines_kept(kept));
    bool helper_kept = false;
    // The helper fills its 64 outlines while this thread makes 64 more; if the two shared arrays,
    // one would overwrite the other's.
    std::thread helper([&] { helper_kept = ring_outlines_kept(kept); });
    EXPECT_TRUE(ring_outlines_kept(kept)); // while the helper makes its own
    // The join must come before helper_kept is read, since the helper writes it without any lock.
    helper.join();
    EXPECT_TRUE(helper_kept);
}

TEST(AptOutline, OffsetCornersOfALineAndOfAPoint) {
    const line_t line{{0, 0}, {4, 0}};
    pt_t c[4];
    // The first distance extends the line beyond both ends and the second goes sideways, so
    // (0,0)-(4,0) with 1 and 1 spans -1 to 5 in x and -1 to 1 in y.
    EXPECT_EQ(0, line_offset_corners(&line, 1, 1, c));
    expect_pt(c[0], -1, 1);
    expect_pt(c[1], -1, -1);
    expect_pt(c[2], 5, -1);
    expect_pt(c[3], 5, 1);
    const line_t dot{{2, 2}, {2, 2}};
    EXPECT_EQ(0, line_offset_corners(&dot, 0, 0.5, c));
    // For a point, c[1] and c[2] lie on opposite sides, while for the line above both are on the
    // lower side. Code that uses the corners cannot assume one order for both.
    expect_pt(c[1], 2, 1.5);
    expect_pt(c[2], 2, 2.5);
    EXPECT_EQ(line_offset_corners(nullptr, 0, 1, c), ST_BAD_ARG);
}

} // namespace
