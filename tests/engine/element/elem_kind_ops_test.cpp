// The kinds' operation table as the element operations reach it: the holder's marks never choose
// another row, kind numbers without a row are refused (or left alone where the operation says
// so), and the real and integer records of one figure agree.

#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_kind_ops.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_length.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

constexpr double PI = 3.141592653589793;
constexpr uint32_t MARKS = 0xABC00000;

// A half circle of radius 2 about (1, 1), counter-clockwise from (3, 1) to (-1, 1).
arc_t half_arc() {
    return {{3, 1}, {1, 3}, {-1, 1}, {1, 1}, 2, 1, 0, PI};
}

iarc_t half_iarc() {
    return {{3000000, 1000000}, {1000000, 3000000}, {-1000000, 1000000}, {1000000, 1000000},
            2000000, 1, 0, PI};
}

TEST(ElemKindOps, TheHoldersMarksDoNotChangeAnyOperation) {
    line_t line{{0, 0}, {3, 4}};
    arc_t arc = half_arc();
    circle_t circle{1, {5, 5}, 2};
    rect_t rect{1, {0, 0}, 4, 2, PI / 6};
    struct {
        const char* what;
        uint32_t kind;
        void* data;
        size_t size;
    } cases[] = {
        {"line", ELEM_LINE, &line, sizeof line},
        {"arc", ELEM_ARC, &arc, sizeof arc},
        {"circle", ELEM_CIRCLE, &circle, sizeof circle},
        {"rectangle", ELEM_RECT, &rect, sizeof rect},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(elem_kind_ops(c.kind), elem_kind_ops(c.kind | MARKS)) << c.what;
        box_t plain{}, marked{};
        ASSERT_EQ(elem_box(c.kind, c.data, &plain), ST_OK) << c.what;
        ASSERT_EQ(elem_box(c.kind | MARKS, c.data, &marked), ST_OK) << c.what;
        EXPECT_EQ(std::memcmp(&plain, &marked, sizeof plain), 0) << c.what;
        double length = 0, marked_length = 0;
        ASSERT_EQ(geo_length(c.kind, c.data, &length), ST_OK) << c.what;
        ASSERT_EQ(geo_length(c.kind | MARKS, c.data, &marked_length), ST_OK) << c.what;
        EXPECT_EQ(length, marked_length) << c.what;
        EXPECT_GT(length, 0) << c.what;
    }
    // Reversing through the marked flags turns the line round like the plain ones.
    ASSERT_EQ(elem_reverse(ELEM_LINE | MARKS, &line), ST_OK);
    EXPECT_EQ(line.start.x, 3);
    EXPECT_EQ(line.end.y, 0);
}

TEST(ElemKindOps, KindNumbersWithoutARowAreRefusedAndTheRecordStays) {
    for (uint32_t kind : {0u, 19u, 4096u, ELEM_KIND_MASK}) {
        EXPECT_EQ(elem_kind_ops(kind), nullptr) << kind;
        line_t line{{1, 2}, {3, 4}};
        const line_t before = line;
        box_t box{9, 9, 9, 9};
        ibox_t ibox{{9, 9}, {9, 9}};
        double length = 9;
        EXPECT_EQ(elem_box(kind, &line, &box), ST_BAD_ARG) << kind;
        EXPECT_EQ(box.xmax, 0) << "the box is cleared, " << kind;
        EXPECT_EQ(ielem_box(kind, &line, &ibox), ST_BAD_ARG) << kind;
        EXPECT_EQ(geo_length(kind, &line, &length), ST_BAD_ARG) << kind;
        EXPECT_EQ(length, 0) << kind;
        EXPECT_EQ(elem_move_data(kind, &line, 1, 1), ST_BAD_ARG) << kind;
        EXPECT_EQ(elem_reverse(kind, &line), ST_OK) << "nothing to turn, " << kind;
        EXPECT_EQ(std::memcmp(&line, &before, sizeof line), 0) << kind;
    }
    // Kinds with a row but without the operation keep their documented answers.
    pt_t p{1, 2};
    double length = 0;
    EXPECT_EQ(geo_length(ELEM_POINT, &p, &length), ST_BAD_ARG);
    EXPECT_EQ(elem_reverse(ELEM_POINT, &p), ST_OK);
    group_t group{};
    EXPECT_EQ(elem_move_data(ELEM_GROUP, &group, 1, 1), ST_OK) << "groups stay";
    box_t unused{};
    EXPECT_EQ(elem_box(4, nullptr, &unused), ST_OK) << "kind 4 has an empty box";
}

TEST(ElemKindOps, RealAndIntegerTwinsOfOneFigureAgree) {
    line_t line{{-1.5, 2}, {4, -3}};
    iline_t iline{{-1500000, 2000000}, {4000000, -3000000}};
    arc_t arc = half_arc();
    iarc_t iarc = half_iarc();
    circle_t circle{1, {5, -5}, 0.25};
    icircle_t icircle{1, {5000000, -5000000}, 250000};
    pt_t pts[] = {{0, 0}, {2, 1}, {-1, 3}};
    ipt_t ipts[] = {{0, 0}, {2000000, 1000000}, {-1000000, 3000000}};
    parray_t parray{1, 3, pts};
    iparray_t iparray{1, 3, ipts};
    struct {
        const char* what;
        uint32_t kind;
        void* real;
        void* integer;
    } cases[] = {
        {"line", ELEM_LINE, &line, &iline},
        {"arc", ELEM_ARC, &arc, &iarc},
        {"circle", ELEM_CIRCLE, &circle, &icircle},
        {"point array", ELEM_PARRAY, &parray, &iparray},
    };
    for (const auto& c : cases) {
        for (int turn = 0; turn < 2; ++turn) {
            box_t box{};
            ibox_t ibox{};
            ASSERT_EQ(elem_box(c.kind, c.real, &box), ST_OK) << c.what;
            ASSERT_EQ(ielem_box(c.kind, c.integer, &ibox), ST_OK) << c.what;
            EXPECT_NEAR(box.xmin * 1e6, ibox.min.x, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.ymin * 1e6, ibox.min.y, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.xmax * 1e6, ibox.max.x, 1) << c.what << " turn " << turn;
            EXPECT_NEAR(box.ymax * 1e6, ibox.max.y, 1) << c.what << " turn " << turn;
            // Turning round changes neither box, and both forms turn alike.
            ASSERT_EQ(elem_reverse(c.kind, c.real), ST_OK) << c.what;
            ASSERT_EQ(ielem_reverse(c.kind, c.integer), ST_OK) << c.what;
        }
    }
    EXPECT_EQ(iline.start.x, -1500000) << "twice turned is the start again";
    EXPECT_EQ(arc.dir, iarc.dir);
    EXPECT_EQ(pts[0].x * 1e6, ipts[0].x);
    ASSERT_EQ(elem_reverse(ELEM_ARC, &arc), ST_OK);
    ASSERT_EQ(ielem_reverse(ELEM_ARC, &iarc), ST_OK);
    EXPECT_EQ(arc.dir, -1);
    EXPECT_EQ(iarc.dir, -1);
    EXPECT_EQ(arc.start.x * 1e6, iarc.start.x);
    EXPECT_EQ(circle.dir_code, icircle.dir_code);
}

TEST(ElemKindOps, MovesShiftEveryPointOfTheRecord) {
    arc_t arc = half_arc();
    ASSERT_EQ(elem_move_data(ELEM_ARC | MARKS, &arc, 2, -1), ST_OK);
    for (pt_t p : {arc.start, arc.mid, arc.end, arc.centre})
        EXPECT_TRUE(std::fabs(p.y) < 1e-12 || std::fabs(p.y - 2) < 1e-12) << p.x << " " << p.y;
    EXPECT_EQ(arc.centre.x, 3);
    EXPECT_EQ(arc.start_angle, 0) << "angles stay";
    box_t b{0, 0, 1, 1};
    elem_t e{ELEM_BOX, &b};
    elem_move(&e, 5, 5);
    EXPECT_EQ(b.xmin, 5);
    EXPECT_EQ(b.ymax, 6);
}

} // namespace
