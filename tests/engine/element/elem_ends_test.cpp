// Ends, directions, middle points and parts of elements.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/group.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double PI = 3.141592653589793;

// A path element of `n` lines along the x axis, from (0, 0) to (n, 0); owned by the caller.
elem_t line_path(int n) {
    elem_t e{ELEM_PATH, epath_new()};
    auto* p = static_cast<epath_t*>(e.data);
    // The start vertex makes no part by itself, so n lines need n + 1 vertices: line_path(3) adds
    // x = 0, 1, 2, 3 and walks as three parts.
    epath_add_vertex(p, {0, 0}, VTX_START);
    for (int i = 1; i <= n; ++i)
        epath_add_vertex(p, {double(i), 0}, VTX_LINE);
    return e;
}

// Kinds without stored ends get them by rule. The circle about (2, 3) of radius 1 starts and ends
// at angle 0, so both ends are (3, 3). The 4 by 2 rectangle about the origin gives its unturned
// corners (-2, -1) and (2, 1), although its angle is 0.7.
TEST(ElemEnds, EndsByKind) {
    circle_t c{1, {2, 3}, 1};
    rect_t r{1, {0, 0}, 4, 2, 0.7};
    pt_t pts[3] = {{1, 1}, {2, 2}, {3, 3}};
    parray_t a{1, 3, pts};
    parray_t empty{1, 0, nullptr};
    box_t b{-1, -2, 3, 4};
    ellarc_t el{{1, 0}, {0, 1}, {0, 0}, 1, 0, 0, 2, 2, 0};
    elem_t path = line_path(3);
    struct {
        const char* what;
        uint32_t kind;
        const void* data;
        pt_t start, end;
    } cases[] = {
        {"circle", ELEM_CIRCLE, &c, {3, 3}, {3, 3}},
        {"rectangle ignores its angle", ELEM_RECT, &r, {-2, -1}, {2, 1}},
        {"point array", ELEM_PARRAY, &a, {1, 1}, {3, 3}},
        {"empty point array", ELEM_PARRAY, &empty, {0, 0}, {0, 0}},
        {"box", ELEM_BOX, &b, {-1, -2}, {3, 4}},
        {"ellipse arc", ELEM_ELLARC, &el, {1, 0}, {0, 1}},
        {"path", ELEM_PATH, path.data, {0, 0}, {3, 0}},
    };
    for (const auto& k : cases) {
        // Both outputs begin at 9, a value no case expects, so the empty array passes only if (0,
        // 0) is really written.
        pt_t s{9, 9}, e{9, 9};
        EXPECT_EQ(elem_ends(k.kind, k.data, &s, &e), ST_OK) << k.what;
        EXPECT_EQ(s.x, k.start.x) << k.what;
        EXPECT_EQ(s.y, k.start.y) << k.what;
        EXPECT_EQ(e.x, k.end.x) << k.what;
        EXPECT_EQ(e.y, k.end.y) << k.what;
    }
    pt_t s{9, 9}, e{9, 9};
    // Kind 4 is refused with an error, yet the start is still cleared: a caller that ignores the
    // status reads 0 and not the old 9.
    EXPECT_EQ(elem_ends(4, &b, &s, &e), ST_BAD_ARG);
    EXPECT_EQ(s.x, 0);
    // The path's data alone came from the heap; the other records live on the stack and must not
    // go through elem_free_data.
    elem_free_data(path.flags, path.data);
}

// An end direction looks from the end point back into the figure, so it is the arriving heading
// turned by pi. The clockwise quarter reaches (1, 0) heading 3pi/2 and reports pi/2; the
// counter-clockwise one reaches (0, 1) heading pi and reports 0.
TEST(ElemDirections, ArcsLinesPathsAndKindsWithoutDirection) {
    arc_t cw{};
    EXPECT_EQ(0, arc_make({0, 1}, {1, 0}, {0, 0}, -1, &cw)); // clockwise quarter from pi/2 to 0
    double d = -1;
    elem_start_dir(ELEM_ARC, &cw, &d);
    EXPECT_NEAR(d, 0, 1e-12);
    elem_end_dir(ELEM_ARC, &cw, &d);
    EXPECT_NEAR(d, PI / 2, 1e-12) << "arrives going 3pi/2";
    arc_t ccw{};
    EXPECT_EQ(
        0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &ccw)); // counter-clockwise quarter from 0 to pi/2
    elem_start_dir(ELEM_ARC, &ccw, &d);
    EXPECT_NEAR(d, PI / 2, 1e-12);
    elem_end_dir(ELEM_ARC, &ccw, &d);
    EXPECT_NEAR(d, 0, 1e-12) << "arrives going pi";

    // The same rule for a path along +x: it leaves its start at 0, and from its end at (3, 0)
    // looks back along -x, which is PI.
    elem_t path = line_path(3);
    elem_start_dir(ELEM_PATH, path.data, &d);
    EXPECT_EQ(d, 0);
    elem_end_dir(ELEM_PATH, path.data, &d);
    EXPECT_EQ(d, PI);
    elem_free_data(path.flags, path.data);

    pt_t p{1, 1};
    box_t b{0, 0, 1, 1};
    group_t g{1, {}};
    etext_t t{};
    for (auto [kind, data] : {std::pair<uint32_t, const void*>{ELEM_POINT, &p},
                              {ELEM_BOX, &b},
                              {ELEM_GROUP, &g},
                              {ELEM_TEXT, &t}}) {
        // The value is reset to -1 before each call, so the 0 checked afterwards was written by
        // that call and is not left over from the one before.
        d = -1;
        elem_start_dir(kind, data, &d);
        EXPECT_EQ(d, 0) << kind;
        d = -1;
        elem_end_dir(kind, data, &d);
        EXPECT_EQ(d, 0) << kind;
    }
    line_t l{{0, 0}, {0, 2}};
    elem_mid_dir(ELEM_LINE, &l, &d);
    EXPECT_EQ(d, PI / 2);
}

// A circle's middle is half a turn from its start at angle 0, so the centre (2, 3) with radius 1
// gives (2 - 1, 3) = (1, 3).
TEST(ElemMidPoint, MiddlesByKind) {
    circle_t c{1, {2, 3}, 1};
    pt_t m{};
    EXPECT_EQ(0, elem_mid_point(ELEM_CIRCLE, &c, &m));
    EXPECT_EQ(m.x, 1);
    EXPECT_EQ(m.y, 3);

    // The angles differ by only 5e-7, which counts as a full turn and not as a tiny arc. The
    // middle is taken from the centre, radius and angles: 0.25 + pi gives (-cos 0.25, -sin 0.25).
    // The stored middle (-1, 0) would give y = 0 and fail.
    arc_t full{{1, 0}, {-1, 0}, {1, 0}, {0, 0}, 1, 1, 0.25, 0.25 + 5e-7};
    EXPECT_EQ(0, elem_mid_point(ELEM_ARC, &full, &m));
    EXPECT_NEAR(m.x, -std::cos(0.25), 1e-6) << "a full turn: opposite the start";
    EXPECT_NEAR(m.y, -std::sin(0.25), 1e-6);

    // Radius -1 stands for an arc whose circle was not computed. Its middle is then that of the
    // chord, (0, 0) to (4, 2) giving (2, 1), and the stored middle point is not used.
    arc_t degenerate{{0, 0}, {0, 0}, {4, 2}, {0, 0}, -1, 1, 0, 0};
    EXPECT_EQ(0, elem_mid_point(ELEM_ARC, &degenerate, &m));
    EXPECT_EQ(m.x, 2);
    EXPECT_EQ(m.y, 1);

    // Parts count from 0 and n / 2 is an integer division: one line takes part 0, from 0 to 1,
    // middle 0.5; four lines take part 2, from 2 to 3, middle 2.5 and not the path's half way
    // point 2.
    for (int n : {1, 4}) {
        elem_t path = line_path(n);
        EXPECT_EQ(0, elem_mid_point(ELEM_PATH, path.data, &m));
        EXPECT_EQ(m.x, n == 1 ? 0.5 : 2.5) << "part n / 2 of " << n;
        elem_free_data(path.flags, path.data);
    }
    parray_t a{1, 0, nullptr};
    etext_t t{};
    EXPECT_EQ(elem_mid_point(ELEM_PARRAY, &a, &m), ST_BAD_ARG);
    EXPECT_EQ(elem_mid_point(ELEM_TEXT, &t, &m), ST_BAD_ARG);
}

// One loop of elem_first_part and elem_next_part serves every kind: a plain line comes out once
// and then the walk ends, so callers need no separate case for paths. A null element gives no
// first part, so the loop body would not run.
TEST(ElemParts, PlainElementsOncePathsPartByPart) {
    line_t l{{0, 0}, {1, 0}};
    elem_t le{ELEM_LINE, &l};
    elem_t path = line_path(3);
    for (auto [e, expected] : {std::pair{&le, 1}, std::pair{&path, 3}}) {
        int n = 0;
        for (elem_t* part = elem_first_part(e); part; part = elem_next_part(e))
            ++n;
        EXPECT_EQ(n, expected);
    }
    elem_free_data(path.flags, path.data);
    EXPECT_EQ(elem_first_part(nullptr), nullptr);
}

TEST(ElemDirAt, CirclesAndPointsOnElements) {
    // The direction code decides the tangent: at (0, 1), the top of the circle, code 1 runs
    // counter-clockwise and heads along -x (pi), while code 2 runs clockwise and heads along +x
    // (0).
    circle_t ccw{1, {0, 0}, 1};
    circle_t cw{2, {0, 0}, 1};
    double d = 0;
    elem_dir_at(ELEM_CIRCLE, &ccw, 0, 1, &d);
    EXPECT_NEAR(d, PI, 1e-12);
    elem_dir_at(ELEM_CIRCLE, &cw, 0, 1, &d);
    EXPECT_NEAR(d, 0, 1e-12);
    line_t l{{0, 0}, {2, 2}};
    // At the end point this gives the heading of travel, pi/4, unlike elem_end_dir, which looks
    // back from the end.
    elem_dir_at(ELEM_LINE, &l, 2, 2, &d);
    EXPECT_NEAR(d, PI / 4, 1e-12) << "at the end: arriving direction";
    elem_dir_at(ELEM_LINE, &l, 1, 1, &d);
    EXPECT_NEAR(d, PI / 4, 1e-12);
    // The argument 1 asks for the backward tangent: pi/4 - pi = -3pi/4. The point (7, 7) lies
    // beyond the segment's end at (2, 2) and is still accepted.
    EXPECT_EQ(0, elem_tangent_at(ELEM_LINE, &l, 1, 7, 7, &d));
    EXPECT_NEAR(d, -3 * PI / 4, 1e-12) << "backward along the line whatever the point";
}

TEST(ElemCompare, KindEndThenKindFields) {
    line_t a{{0, 0}, {1, 1}};
    // The ends differ in x by 1e-3. With tol 1e-3 that is a tie and the starts decide, 0 before
    // 0.5; with tol 1e-4 the ends settle it before the starts are looked at.
    line_t b{{0.5, 0}, {1 + 1e-3, 1}};
    elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
    EXPECT_EQ(elem_compare(&ea, &eb, 1e-3), -1) << "ends tie at exactly tol: starts decide";
    EXPECT_EQ(elem_compare(&eb, &ea, 1e-3), 1);
    EXPECT_EQ(elem_compare(&ea, &eb, 1e-4), -1) << "ends decide";
    EXPECT_EQ(elem_compare(&ea, &ea, 0), 0);
    circle_t c{1, {0, 0}, 1};
    elem_t ec{ELEM_CIRCLE, &c};
    // The kind is compared before any coordinate, so a circle sorts after a line wherever the two
    // lie.
    EXPECT_EQ(elem_compare(&ec, &ea, 0), 1) << "kind 5 after kind 2";
    // Null elements have a place in the order: two nulls are equal, and a null comes before any
    // element, whichever side it is passed on.
    EXPECT_EQ(elem_compare(nullptr, nullptr, 0), 0);
    EXPECT_EQ(elem_compare(nullptr, &ea, 0), -1);
    EXPECT_EQ(elem_compare(&ea, nullptr, 0), 1);
}

// Radius -1 again means that no circle was computed, so a line from start to end replaces the arc.
// Once the radius is 1 the same call returns the caller's own element, so the result may be either
// a new element or an alias of the argument.
TEST(ElemArcAsLine, OnlyUncomputedArcsBecomeLines) {
    arc_t a{{0, 0}, {0, 0}, {3, 0}, {0, 0}, -1, 1, 0, 0};
    elem_t e{ELEM_ARC, &a};
    elem_t* l = elem_arc_as_line(&e);
    ASSERT_EQ(l->flags, ELEM_LINE);
    EXPECT_EQ(static_cast<line_t*>(l->data)->end.x, 3);
    a.radius = 1;
    EXPECT_EQ(elem_arc_as_line(&e), &e);
    // The end references are addresses of the arc's own fields, so writing through them would
    // change the arc itself.
    EXPECT_EQ(elem_start_ref(&e), &a.start);
    EXPECT_EQ(elem_end_ref(&e), &a.end);
}

TEST(ElemTmpCopy, PathCopiesOwnNoNodesAndWalkLikeTheSource) {
    elem_t path = line_path(3);
    // The bit 0x100000 above the kind is carried into the copy's flags, and the copy still walks
    // as a path.
    elem_t* copy = elem_tmp_copy(ELEM_PATH | 0x100000, path.data);
    EXPECT_EQ(copy->flags, ELEM_PATH | 0x100000);
    for (int i = 0; i < ELEM_TMP_RING; ++i) // ordinary temporaries do not touch it
        elem_tmp_point(0, 0);
    int n = 0;
    for (elem_t* part = elem_first_part(copy); part; part = elem_next_part(copy))
        ++n;
    EXPECT_EQ(n, 3);
    auto* p = static_cast<epath_t*>(copy->data);
    // The copy has its own chain of nodes, so walking it does not depend on the source's.
    EXPECT_NE(p->head, static_cast<epath_t*>(path.data)->head);
    EXPECT_EQ(p->tail->pt.x, 3);
    elem_free_data(path.flags, path.data);
    // The copy is never passed to elem_free_data: only the source is freed that way, and the nodes
    // behind temporary copies are given back together here.
    epath_nodes_release();
}

} // namespace
