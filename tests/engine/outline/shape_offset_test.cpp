// The shape offset of closed chains: sleeves united and the rings on the requested side kept,
// compared with the exact areas of offset squares, circles and chains of arcs, and with the
// vector offset on the traced outlines of a corpus copper layer.
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2.h"
#include "engine/outline/shape_offset.h"
#include "engine/outline/vector_offset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Loop {
    loop_t loop{};
    Loop() { EXPECT_EQ(0, loop_init(&loop)); }
    ~Loop() { EXPECT_EQ(0, loop_clear(&loop)); }
    void line(pt_t a, pt_t b) {
        line_t l{a, b};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    void arc(pt_t a, pt_t b, pt_t c, int32_t dir) {
        arc_t r{};
        ASSERT_EQ(0, arc_make(a, b, c, dir, &r));
        elem_t e{ELEM_ARC, &r};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    void polygon(const std::vector<pt_t>& pts) {
        for (size_t i = 0; i < pts.size(); ++i)
            line(pts[i], pts[(i + 1) % pts.size()]);
    }
};

struct Loops {
    loops_t l{};
    Loops() { EXPECT_EQ(0, loops_init(&l)); }
    ~Loops() { EXPECT_EQ(0, loops_clear(&l)); }
};

int32_t count_kind(const loop_t* loop, uint32_t kind) {
    int32_t n = 0;
    for (const seg_t* s = loop->head; s; s = s->next)
        n += s->elem && elem_kind(s->elem->flags) == kind;
    return n;
}

TEST(ShapeOffset, SquareOutwardHasRoundCornersAndTheInputsTurn) {
    for (int32_t orientation : {1, -1}) {
        Loop sq;
        std::vector<pt_t> pts{{0, 0}, {2, 0}, {2, 2}, {0, 2}};
        if (orientation < 0)
            pts = {{0, 0}, {0, 2}, {2, 2}, {2, 0}};
        sq.polygon(pts);
        Loops out;
        const double d = 0.25;
        ASSERT_EQ(0, soff_offset(&sq.loop, d, -orientation, 0.0001, &out.l)); // outward
        ASSERT_EQ(out.l.count, 1);
        loop_t* r = out.l.head;
        EXPECT_EQ(count_kind(r, ELEM_LINE), 4);
        EXPECT_EQ(count_kind(r, ELEM_ARC), 4);
        EXPECT_EQ(loop_orient(r), orientation);
        EXPECT_NEAR(std::fabs(mrg2_loop_area(r)), 4 + 4 * 2 * d + kPi * d * d, 1e-6);

        Loops in;
        ASSERT_EQ(0, soff_offset(&sq.loop, d, orientation, 0.0001, &in.l)); // inward
        ASSERT_EQ(in.l.count, 1);
        EXPECT_NEAR(std::fabs(mrg2_loop_area(in.l.head)), 1.5 * 1.5, 1e-6);
        EXPECT_EQ(count_kind(in.l.head, ELEM_ARC), 0);
    }
}

TEST(ShapeOffset, SingleCircleShrinksOrVanishes) {
    Loop c;
    c.arc({1, 0}, {1, 0}, {0, 0}, 1); // a counter-clockwise circle of radius 1
    Loops out;
    ASSERT_EQ(0, soff_offset(&c.loop, 0.25, 1, 0.0001, &out.l));
    ASSERT_EQ(out.l.count, 1);
    const auto* a = static_cast<const arc_t*>(out.l.head->head->elem->data);
    EXPECT_NEAR(a->radius, 0.75, 1e-12);
    EXPECT_NEAR(a->start.x, 0.75, 1e-12);
    EXPECT_NEAR(a->start.y, 0, 1e-12);
    Loops none;
    ASSERT_EQ(0, soff_offset(&c.loop, 1.0, 1, 0.0001, &none.l));
    EXPECT_EQ(none.l.count, 0);
    Loops grown;
    ASSERT_EQ(0, soff_offset(&c.loop, 0.5, -1, 0.0001, &grown.l));
    ASSERT_EQ(grown.l.count, 1);
    EXPECT_NEAR(static_cast<const arc_t*>(grown.l.head->head->elem->data)->radius, 1.5, 1e-12);
}

TEST(ShapeOffset, TwoHalfCirclesTakeTheGeneralWay) {
    Loop c;
    c.arc({1, 0}, {-1, 0}, {0, 0}, 1);
    c.arc({-1, 0}, {1, 0}, {0, 0}, 1);
    for (auto [side, radius] : std::vector<std::pair<int32_t, double>>{{-1, 1.3}, {1, 0.7}}) {
        Loops out;
        ASSERT_EQ(0, soff_offset(&c.loop, 0.3, side, 0.0001, &out.l));
        ASSERT_EQ(out.l.count, 1) << "side " << side;
        EXPECT_NEAR(mrg2_loop_area(out.l.head), kPi * radius * radius, 1e-6);
        EXPECT_EQ(count_kind(out.l.head, ELEM_LINE), 0) << "the offset of arcs is arcs";
    }
}

TEST(ShapeOffset, FlatArcsAreLinesAndTinyLinesVanish) {
    soff_t ctx;
    soff_init(&ctx);
    ctx.tolerance = 2.5e-5;
    arc_t flat{}, round{};
    ASSERT_EQ(0, arc_make({0, 0}, {1, 0}, {0.5, -1000}, -1, &flat)); // bulge about 1.25e-4
    ASSERT_EQ(0, arc_make({0, 0}, {1, 0}, {0.5, -2}, -1, &round));
    arc_t flatter{};
    ASSERT_EQ(0, arc_make({0, 0}, {0.1, 0}, {0.05, -1000}, -1, &flatter)); // bulge 1.25e-6
    line_t tiny{{3, 3}, {3 + 5e-7, 3}};
    for (elem_t e : {elem_t{ELEM_ARC, &flat}, elem_t{ELEM_ARC, &round}, elem_t{ELEM_ARC, &flatter},
                     elem_t{ELEM_LINE, &tiny}})
        soff_add_elem(&ctx, &e, nullptr);
    ASSERT_EQ(ctx.inputs.size(), 3u);
    EXPECT_EQ(ctx.inputs[0].kind, ELEM_ARC);
    EXPECT_EQ(ctx.inputs[1].kind, ELEM_ARC);
    EXPECT_EQ(ctx.inputs[2].kind, ELEM_LINE);
    soff_term(&ctx);
}

// A waisted outline offset inward falls apart into two loops: the shape offset gives both, and
// the fallback, which wants one loop, hands the loop to the raster offset.
TEST(ShapeOffset, TwoLoopsGoToTheRasterOffset) {
    Loop w;
    w.polygon({{0, 0}, {2, 0}, {2, 0.9}, {3, 0.9}, {3, 0}, {5, 0}, {5, 2}, {3, 2}, {3, 1.1},
               {2, 1.1}, {2, 2}, {0, 2}});
    Loops shape;
    ASSERT_EQ(0, soff_offset(&w.loop, 0.3, 1, 0.0001, &shape.l));
    EXPECT_EQ(shape.l.count, 2);
    Loops fallback;
    ASSERT_EQ(0, soff_offset_or_fallback(&w.loop, 0.3, 1, 0.002, &fallback.l));
    EXPECT_EQ(fallback.l.count, 2) << "the raster offset's loops";
    for (loop_t* r = fallback.l.head; r; r = r->next)
        EXPECT_EQ(loop_orient(r), 1) << "turned like the chain";
    EXPECT_NEAR(std::fabs(mrg2_loops_area(&fallback.l)), std::fabs(mrg2_loops_area(&shape.l)), 0.02);
}

// The chain offset's road for a raw offset that does not close: the shape offset's one loop,
// its segments appended in order without tags to what the loop held.
TEST(ShapeOffset, LoopOffsetAppendsTheUnionsSegments) {
    Loop sq;
    sq.polygon({{0, 0}, {2, 0}, {2, 2}, {0, 2}});
    for (seg_t* s = sq.loop.head; s; s = s->next)
        s->user = &sq; // tags of the chain are not handed on
    Loop out;
    out.line({-5, -5}, {-4, -5}); // kept in front
    const voff_param_t outward{-1, 0, 0.25, 0, 0.0};
    ASSERT_EQ(0, soff_loop_offset(&outward, &sq.loop, &out.loop));
    Loops direct;
    ASSERT_EQ(0, soff_offset(&sq.loop, 0.25, -1, 0.0001, &direct.l));
    ASSERT_EQ(direct.l.count, 1);
    ASSERT_EQ(out.loop.count, 1 + direct.l.head->count);
    EXPECT_EQ(count_kind(&out.loop, ELEM_ARC), 4);
    for (const seg_t* s = out.loop.head; s; s = s->next)
        EXPECT_EQ(s->user, nullptr);
    loop_t appended{};
    ASSERT_EQ(0, loop_init(&appended));
    for (const seg_t* s = out.loop.head->next; s; s = s->next)
        ASSERT_EQ(0, loop_add_seg(&appended, s->elem, nullptr));
    EXPECT_NEAR(mrg2_loop_area(&appended), mrg2_loop_area(direct.l.head), 1e-12);
    EXPECT_EQ(0, loop_clear(&appended));
    EXPECT_EQ(soff_loop_offset(nullptr, &sq.loop, &out.loop), ST_BAD_ARG);
}

// The shape offset and the vector offset of the same loops agree (one loop each, the same
// area), outward and inward, on convex, concave and rounded outlines.
TEST(ShapeOffset, AgreesWithTheVectorOffset) {
    std::vector<Loop> loops(3);
    loops[0].polygon({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}}); // an L
    loops[1].polygon({{0, 0}, {3, 0}, {3.5, 2}, {1.5, 0.8}, {0, 2.5}});
    loops[2].line({0, 0}, {2, 0});
    loops[2].arc({2, 0}, {2, 2}, {2, 1}, 1);
    loops[2].line({2, 2}, {0, 2});
    loops[2].arc({0, 2}, {0, 0}, {0, 1}, 1);
    for (size_t k = 0; k < loops.size(); ++k)
        for (int32_t side : {-1, 1}) {
            Loops shape, vec;
            ASSERT_EQ(0, soff_offset(&loops[k].loop, 0.2, side, 0.0001, &shape.l));
            ASSERT_EQ(0, voff_offset_loop_dist(0.2, side, 0, &loops[k].loop, &vec.l));
            ASSERT_EQ(shape.l.count, vec.l.count) << "loop " << k << " side " << side;
            EXPECT_NEAR(mrg2_loops_area(&shape.l), mrg2_loops_area(&vec.l), 1e-5)
                << "loop " << k << " side " << side;
        }
}

// A traced pad outline of kit-dev-coldfire's front layer that ends in a half circle of radius
// d whose end meets the first element, a line leaning by 0.016 degrees, too far off smooth to
// share corners: the last sleeve's end cap lies on the circle of the first sleeve's start cap,
// and the big outer arc of the half circle touches that circle where it meets the line's
// side. The union must lose both caps there, as the vector offset does.
TEST(ShapeOffset, LastEndCapOnTheFirstStartCapsCircle) {
    Loop w;
    w.line({105.37619, -92.95238}, {105.376, -93.648});
    w.line({105.376, -93.648}, {105.376, -93.65});
    w.line({105.376, -93.65}, {105.342, -93.752});
    w.line({105.342, -93.752}, {105.342, -93.754});
    w.line({105.342, -93.754}, {105.278, -93.818});
    w.line({105.278, -93.818}, {105.17, -93.854});
    w.line({105.17, -93.854}, {105.08, -93.854});
    w.arc({105.08, -93.854}, {105.088, -94.052}, {105.095254563, -93.95254527}, 1);
    w.line({105.088, -94.052}, {105.196, -94.052});
    w.arc({105.196, -94.052}, {105.22, -94.048}, {105.191677721, -93.952066326}, 1);
    w.line({105.22, -94.048}, {105.226, -94.046});
    w.line({105.226, -94.046}, {105.364954769, -93.999627666});
    w.arc({105.364954769, -93.999627666}, {105.398, -93.98}, {105.331577152, -93.905801564}, 1);
    w.line({105.398, -93.98}, {105.402, -93.978});
    w.line({105.402, -93.978}, {105.404, -93.976});
    w.line({105.404, -93.976}, {105.406, -93.974});
    w.line({105.406, -93.974}, {105.41, -93.97});
    w.line({105.41, -93.97}, {105.499280678, -93.880230678});
    w.arc({105.499280678, -93.880230678}, {105.524, -93.842}, {105.429535404, -93.808027651}, 1);
    w.line({105.524, -93.842}, {105.524, -93.84});
    w.line({105.524, -93.84}, {105.526, -93.836});
    w.line({105.526, -93.836}, {105.526, -93.834});
    w.line({105.526, -93.834}, {105.526, -93.83});
    w.line({105.526, -93.83}, {105.528, -93.83});
    w.line({105.528, -93.83}, {105.571057666, -93.698294769});
    w.arc({105.571057666, -93.698294769}, {105.576, -93.654}, {105.476342703, -93.665303523}, 1);
    w.line({105.576, -93.654}, {105.576, -93.652});
    w.line({105.576, -93.652}, {105.57619, -92.95238});
    w.arc({105.57619, -92.95238}, {105.37619, -92.95238}, {105.47619, -92.95238}, 1);
    Loops shape, vec;
    ASSERT_EQ(0, soff_offset(&w.loop, 0.1, -1, 0.0001, &shape.l));
    ASSERT_EQ(0, voff_offset_loop_dist(0.1, -1, 0, &w.loop, &vec.l));
    ASSERT_EQ(vec.l.count, 1);
    EXPECT_EQ(shape.l.count, 1);
    // The shape offset rounds its input to 1e-5.
    EXPECT_NEAR(mrg2_loops_area(&shape.l), mrg2_loops_area(&vec.l), 1e-4);
}

} // namespace
