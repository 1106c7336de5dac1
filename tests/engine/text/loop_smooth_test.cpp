#include "engine/text/loop_smooth.h"

#include "../geometry_expectations.h"
#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

class LoopSmooth : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, loop_init(&in_));
        EXPECT_EQ(0, loop_init(&out_));
        EXPECT_EQ(0, tol_init(&tol_));
    }
    void TearDown() override {
        EXPECT_EQ(0, loop_clear(&in_));
        EXPECT_EQ(0, loop_clear(&out_));
    }

    void polyline(const std::vector<pt_t>& pts) {
        for (size_t i = 1; i < pts.size(); ++i) {
            line_t l{pts[i - 1], pts[i]};
            const elem_t e{ELEM_LINE, &l};
            ASSERT_EQ(loop_add_seg(&in_, &e, &tag_), ST_OK);
        }
    }

    // The arc from a to b through the point `height` left of the middle of their chord.
    void bulge(pt_t a, pt_t b, double height) {
        const pt_t m{(a.x + b.x) / 2, (a.y + b.y) / 2};
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        const pt_t top{m.x - (b.y - a.y) / len * height, m.y + (b.x - a.x) / len * height};
        arc_t arc;
        ASSERT_EQ(arc_from_3pts(a, top, b, &arc), ST_OK);
        const elem_t e{ELEM_ARC, &arc};
        ASSERT_EQ(loop_add_seg(&in_, &e, &tag_), ST_OK);
    }

    // 144 chords of the unit circle round (2, 1).
    void circle_of_chords() {
        std::vector<pt_t> pts;
        for (int i = 0; i <= 144; ++i)
            pts.push_back({2 + std::cos(i * 2.5 * kPi / 180), 1 + std::sin(i * 2.5 * kPi / 180)});
        polyline(pts);
    }

    std::vector<uint32_t> kinds() const {
        std::vector<uint32_t> k;
        for (const seg_t* s = out_.head; s; s = s->next)
            k.push_back(seg_kind(s));
        return k;
    }

    loop_t in_;
    loop_t out_;
    tol_t tol_;
    int tag_ = 0;
};

TEST_F(LoopSmooth, ChordsOfACircleBecomeOneCircle) {
    circle_of_chords();
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    ASSERT_EQ(kinds(), std::vector<uint32_t>{ELEM_CIRCLE});
    const auto* c = static_cast<const circle_t*>(out_.head->elem->data);
    expect_pt(c->centre, 2, 1, "centre", 1e-3);
    EXPECT_NEAR(c->radius, 1.0, 1e-3);
    EXPECT_EQ(out_.head->user, nullptr);
    EXPECT_EQ(in_.count, 144); // the input stays
}

struct FlatCase {
    const char* name;
    double arc_tol;
    double height;
    uint32_t kind; // of the bulging side afterwards
};

class LoopSmoothFlatArcs : public LoopSmooth, public ::testing::WithParamInterface<FlatCase> {};

// A triangle whose long side bulges by `height`.
TEST_P(LoopSmoothFlatArcs, LowArcsAreWrittenAsLines) {
    const FlatCase& c = GetParam();
    tol_.arc_tol = c.arc_tol;
    bulge({0, 0}, {4, 0}, -c.height); // the bulge points out of the triangle
    polyline({{4, 0}, {2, 3}, {0, 0}});
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    ASSERT_EQ(out_.count, 3);
    EXPECT_EQ(seg_kind(out_.head), c.kind);
    for (const seg_t* s = out_.head; s; s = s->next)
        EXPECT_EQ(s->user, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopSmoothFlatArcs,
                         ::testing::Values(FlatCase{"HalfTheArcTolerance", 0.005, 0.002, ELEM_LINE},
                                           FlatCase{"Higher", 0.005, 0.003, ELEM_ARC},
                                           FlatCase{"NoArcTolerance", 0.0, 2.5e-6, ELEM_LINE},
                                           FlatCase{"NoArcToleranceHigher", 0.0, 4e-6, ELEM_ARC}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoopSmooth, PiecesRunningBackOverBothNeighboursGo) {
    // The bottom side runs to 2, back to 1 and on to 3. A 0.001 gap at the top left keeps the
    // chain from merging anything, so the pieces come through as they are.
    polyline({{0, 0}, {2, 0}, {1, 0}, {3, 0}, {3, 3}, {0.001, 3}});
    polyline({{0, 3}, {0, 0}});
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    ASSERT_EQ(out_.count, 5);
    const auto* first = static_cast<const line_t*>(out_.head->elem->data);
    const auto* second = static_cast<const line_t*>(out_.head->next->elem->data);
    expect_pt(first->end, 1.5, 0); // both meet at the removed piece's middle
    expect_pt(second->start, 1.5, 0);
    expect_pt(second->end, 3, 0);
}

TEST_F(LoopSmooth, LoopOfTwoKeepsBoth) {
    polyline({{0, 0}, {2, 0}, {0, 0}});
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    EXPECT_EQ(out_.count, 2);
}

TEST_F(LoopSmooth, InPlaceKeepsFlagsAndPlaceInTheList) {
    loops_t list;
    EXPECT_EQ(0, loops_init(&list));
    loop_t* loops[3] = {};
    for (loop_t*& l : loops)
        ASSERT_EQ(loops_add(&list, &l), ST_OK);
    loop_t* middle = loops[1];
    pt_t from{0, 0};
    for (pt_t p : {pt_t{1, 0}, pt_t{2, 0}, pt_t{2, 2}, pt_t{0, 2}, pt_t{0, 0}}) {
        line_t l{from, p};
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(loop_add_seg(middle, &e, &tag_), ST_OK);
        from = p;
    }
    middle->flags = LOOP_CLOSED | LOOP_CCW | LOOP_CLASS2;
    ASSERT_EQ(loop_smooth_inplace(&tol_, middle), ST_OK);
    EXPECT_EQ(middle->count, 4); // the two bottom pieces merged
    EXPECT_EQ(middle->flags, LOOP_CLOSED | LOOP_CCW | LOOP_CLASS2);
    EXPECT_EQ(middle->prev, loops[0]);
    EXPECT_EQ(middle->next, loops[2]);
    EXPECT_EQ(middle->head->user, nullptr);
    EXPECT_EQ(loop_smooth_inplace(nullptr, middle), ST_OK);
    EXPECT_EQ(middle->count, 4);
    EXPECT_EQ(0, loops_clear(&list));
}

// The clean-up's distances as the program's isolation contour sets them (arcs to lines, the
// grid's step, pieces deleted), so that the result comes through the clean-up's own loop.
void clean_up_on(tol_t* tol) {
    tol->flat_arc_max = 0.001;
    tol->step_max = 0.001;
    tol->short_max = 0.001;
}

void expect_same_arc(const arc_t& got, const arc_t& want) {
    for (const auto& [g, w] : {std::pair{got.start, want.start}, std::pair{got.mid, want.mid},
                               std::pair{got.end, want.end}, std::pair{got.centre, want.centre}}) {
        EXPECT_EQ(g.x, w.x);
        EXPECT_EQ(g.y, w.y);
    }
    EXPECT_EQ(got.radius, want.radius);
    EXPECT_EQ(got.dir, want.dir);
    EXPECT_EQ(got.start_angle, want.start_angle);
    EXPECT_EQ(got.end_angle, want.end_angle);
}

// With the clean-up on, each piece it keeps is written as the chain read it: a line keeps its
// marks and points, an arc high over its chord its whole record, and an arc within half the arc
// tolerance of its chord (above the clean-up's own flat height) becomes that chord, unmarked.
TEST_F(LoopSmooth, TheCleanedResultIsWrittenPieceByPiece) {
    clean_up_on(&tol_);
    tol_.arc_tol = 0.01;                 // arcs at most 0.005 high are written as lines
    constexpr uint32_t kMark = 1u << 20; // a mark bit the pieces carry through
    const line_t marked{{0, 0}, {2, 0}};
    const elem_t marked_line{ELEM_LINE | kMark, const_cast<line_t*>(&marked)};
    ASSERT_EQ(loop_add_seg(&in_, &marked_line, &tag_), ST_OK);
    bulge({2, 0}, {4, 0}, -0.5);   // kept as the arc it is
    bulge({4, 0}, {4, 3}, -0.003); // above the clean-up's 0.001, below the writer's 0.005
    // A 0.001 gap at the top keeps the chain from merging anything.
    polyline({{4, 3}, {0.001, 3}});
    polyline({{0, 3}, {0, 0}});
    const arc_t high = *static_cast<const arc_t*>(in_.head->next->elem->data);
    const arc_t low = *static_cast<const arc_t*>(in_.head->next->next->elem->data);
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    ASSERT_EQ(kinds(),
              (std::vector<uint32_t>{ELEM_LINE, ELEM_ARC, ELEM_LINE, ELEM_LINE, ELEM_LINE}));
    const seg_t* s = out_.head;
    EXPECT_EQ(s->elem->flags, ELEM_LINE | kMark);
    expect_pt(static_cast<const line_t*>(s->elem->data)->end, 2, 0);
    s = s->next;
    EXPECT_EQ(s->elem->flags, static_cast<uint32_t>(ELEM_ARC));
    expect_same_arc(*static_cast<const arc_t*>(s->elem->data), high);
    s = s->next;
    EXPECT_EQ(s->elem->flags, static_cast<uint32_t>(ELEM_LINE)); // the chord, without marks
    const auto* chord = static_cast<const line_t*>(s->elem->data);
    EXPECT_EQ(chord->start.x, low.start.x);
    EXPECT_EQ(chord->start.y, low.start.y);
    EXPECT_EQ(chord->end.x, low.end.x);
    EXPECT_EQ(chord->end.y, low.end.y);
    for (s = out_.head; s; s = s->next)
        EXPECT_EQ(s->user, nullptr);
    EXPECT_EQ(in_.count, 5); // the input stays
}

// Each allocation of a smoothing through the clean-up may fail in turn: the smoothing then
// reports it, or (where a step goes without) gives the whole result; nothing is left behind
// (the sanitizer's leak check) and the input stays.
TEST_F(LoopSmooth, EachAllocationFailureThroughTheCleanUpIsReported) {
    clean_up_on(&tol_);
    tol_.arc_tol = 0.01;
    bulge({0, 0}, {4, 0}, -0.5);
    bulge({4, 0}, {4, 3}, -0.003);
    polyline({{4, 3}, {0.001, 3}});
    polyline({{0, 3}, {0, 0}});
    const int32_t pieces = in_.count;
    mem_fail_nth(1 << 30); // counts the requests without refusing one
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    const int32_t requests = mem_fail_counted();
    mem_fail_nth(0);
    const std::vector<uint32_t> whole = kinds();
    ASSERT_EQ(0, loop_clear(&out_));
    int32_t reported = 0;
    for (int32_t n = 1; n <= requests; ++n) {
        mem_fail_nth(n);
        const int32_t status = loop_smooth(&tol_, &in_, &out_);
        mem_fail_nth(0);
        mem_ok_set();
        sig_reset(); // a failure also asks the run to stop
        if (status == ST_NO_MEMORY)
            ++reported;
        else
            EXPECT_EQ(status == ST_OK ? kinds() : std::vector<uint32_t>{}, whole) << n;
        ASSERT_EQ(0, loop_clear(&out_));
        EXPECT_EQ(in_.count, pieces);
    }
    EXPECT_GT(reported, requests / 2);
}

// A circle of chords is still found whole when the result comes through the clean-up.
TEST_F(LoopSmooth, ACircleThroughTheCleanUpIsOneCircle) {
    clean_up_on(&tol_);
    circle_of_chords();
    ASSERT_EQ(loop_smooth(&tol_, &in_, &out_), ST_OK);
    ASSERT_EQ(kinds(), std::vector<uint32_t>{ELEM_CIRCLE});
    EXPECT_NEAR(static_cast<const circle_t*>(out_.head->elem->data)->radius, 1.0, 1e-3);
}

TEST_F(LoopSmooth, OpenPolylineThroughPoints) {
    const pt_t pts[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {3, 4}};
    ASSERT_EQ(pts_smooth(&tol_, 5, pts, &out_), ST_OK);
    ASSERT_EQ(kinds(), (std::vector<uint32_t>{ELEM_LINE, ELEM_LINE}));
    expect_pt(static_cast<const line_t*>(out_.head->elem->data)->end, 3, 3);
    EXPECT_EQ(pts_smooth(&tol_, 2, nullptr, &out_), ST_BAD_ARG);
    EXPECT_EQ(loop_smooth(nullptr, &in_, &out_), ST_BAD_ARG);
}

} // namespace
