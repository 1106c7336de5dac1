// Paths (kind 16) through the element operations: setters, moves, reversal, transforms and the
// lowest and highest points.

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/path.h"
#include "engine/element/xform.h"

#include <gtest/gtest.h>

namespace {

constexpr double PI = 3.141592653589793;

// (0, 0) -> (10, 0) -> counter-clockwise half circle about (10, 5) to (10, 10) -> (0, 10).
class PathTest : public ::testing::Test {
protected:
    void SetUp() override {
        e_ = {ELEM_PATH, epath_new()};
        path_ = static_cast<epath_t*>(e_.data);
        epath_add_vertex(path_, {0, 0}, VTX_START);
        epath_add_vertex(path_, {10, 0}, VTX_LINE);
        epath_add_vertex(path_, {10, 5}, VTX_CCW_CENTRE);
        epath_add_vertex(path_, {10, 10}, VTX_CCW_END);
        epath_add_vertex(path_, {0, 10}, VTX_LINE);
        EXPECT_EQ(0, epath_update_box(path_));
    }
    void TearDown() override { elem_free_data(e_.flags, e_.data); }
    pt_t start() {
        pt_t s{};
        EXPECT_EQ(0, elem_start(e_.flags, e_.data, &s));
        return s;
    }
    pt_t end() {
        pt_t t{};
        EXPECT_EQ(0, elem_end(e_.flags, e_.data, &t));
        return t;
    }
    elem_t e_{};
    epath_t* path_ = nullptr;
};

TEST_F(PathTest, SettersMoveOnlyTheFirstOrLastPart) {
    EXPECT_EQ(0, elem_set_start(e_.flags, e_.data, -1, 0));
    EXPECT_EQ(start().x, -1);
    EXPECT_EQ(end().x, 0);
    EXPECT_EQ(0, elem_set_end_fit(e_.flags, e_.data, 0, 12));
    EXPECT_EQ(end().y, 12);
    EXPECT_EQ(start().x, -1);
}

TEST_F(PathTest, MoveShiftsEveryVertex) {
    elem_move(&e_, 1, 2);
    EXPECT_EQ(start().x, 1);
    EXPECT_EQ(start().y, 2);
    EXPECT_EQ(end().y, 12);
    EXPECT_EQ(elem_move_data(e_.flags, e_.data, -1, -2), ST_OK);
    EXPECT_EQ(start().x, 0);
}

TEST_F(PathTest, ReverseRunsFromTheEnd) {
    EXPECT_EQ(0, elem_reverse(e_.flags, e_.data));
    EXPECT_EQ(start().x, 0);
    EXPECT_EQ(start().y, 10);
    EXPECT_EQ(end().y, 0);
    int arcs = 0;
    for (elem_t* part = elem_first_part(&e_); part; part = elem_next_part(&e_))
        if (elem_kind(part->flags) == ELEM_ARC) {
            EXPECT_EQ(static_cast<arc_t*>(part->data)->dir, -1) << "now clockwise";
            ++arcs;
        }
    EXPECT_EQ(arcs, 1);
}

TEST_F(PathTest, OneMirrorTurnsTheArcsTwoKeepThem) {
    auto arc_dir = [this] {
        for (elem_t* part = elem_first_part(&e_); part; part = elem_next_part(&e_))
            if (elem_kind(part->flags) == ELEM_ARC)
                return static_cast<arc_t*>(part->data)->dir;
        return 0;
    };
    xform_t t = xform_identity();
    xform_set_mirror_x(&t);
    elem_transform(&e_, &t);
    EXPECT_EQ(end().x, 0);
    EXPECT_EQ(arc_dir(), -1);
    xform_set_mirror_y(&t);
    elem_transform(&e_, &t);
    EXPECT_EQ(arc_dir(), -1) << "both mirrors keep it";
}

TEST_F(PathTest, LowestAndHighestPointsOfParts) {
    pt_t p{};
    elem_lowest_point(&e_, &p);
    EXPECT_EQ(p.y, 0);
    elem_highest_point(&e_, &p);
    EXPECT_EQ(p.y, 10);
    elem_move(&e_, 0, 0); // nothing below the tolerance
}

TEST(LowestPoint, ArcsCirclesAndPlainElements) {
    arc_t lower{};
    EXPECT_EQ(0, arc_make({-1, 0}, {1, 0}, {0, 0}, 1, &lower)); // through the bottom
    elem_t ae{ELEM_ARC, &lower};
    pt_t p{};
    elem_lowest_point(&ae, &p);
    EXPECT_NEAR(p.y, -1, 1e-12);
    elem_highest_point(&ae, &p);
    EXPECT_NEAR(p.y, 0, 1e-12);
    circle_t c{1, {2, 2}, 3};
    elem_t ce{ELEM_CIRCLE, &c};
    elem_lowest_point(&ce, &p);
    EXPECT_EQ(p.y, -1);
    elem_highest_point(&ce, &p);
    EXPECT_EQ(p.y, 5);
    line_t flat{{0, 1}, {5, 1}};
    elem_t le{ELEM_LINE, &flat};
    elem_lowest_point(&le, &p);
    EXPECT_EQ(p.x, 5) << "the end on a tie";
    elem_highest_point(&le, &p);
    EXPECT_EQ(p.x, 5);
    (void)PI;
}

} // namespace
