// Placement transforms: the accessors' normalisation, the order of the point transform, and
// elem_transform by kind.

#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_new.h"
#include "engine/element/group.h"
#include "engine/element/xform.h"
#include "engine/kernel/tagged_lists.h"
#include "tests/engine/geometry_expectations.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

constexpr double PI = 3.141592653589793;

TEST(XformSetAngle, NormalisesAndPicksTheRotationClass) {
    struct {
        double angle;
        double stored;
        int32_t cls;
    } cases[] = {
        {-PI / 2, 3 * PI / 2, 3},
        {1e-7, 1e-7, 0},
        {7 * PI / 2, 3 * PI / 2, 3},
        {PI / 2, PI / 2, 1},
        {-PI, PI, 2},
        {0.5, 0.5, 4},
        {2 * PI, 0, 0},
        {-1e-8, -1e-8, 0},
        // From damaged texts: far-off angles fold at once, non-finite ones turn nothing.
        {1e300, ang_norm(std::remainder(1e300, 2 * PI)), 4},
        {std::numeric_limits<double>::infinity(), 0, 0},
    };
    for (const auto& c : cases) {
        xform_t t = xform_identity();
        xform_set_angle(&t, c.angle);
        EXPECT_NEAR(t.angle, c.stored, 1e-12) << c.angle;
        EXPECT_EQ(xform_rotation(&t), c.cls) << c.angle;
    }
}

TEST(XformAccessors, RotationClassScaleAndMirrorRules) {
    xform_t t = xform_identity();
    xform_set_rotation(&t, 3);
    EXPECT_EQ(t.flags & XFORM_ROT_MASK, 0x4u);
    EXPECT_EQ(t.angle, 4.71238898038469);
    xform_set_rotation(&t, 7);
    EXPECT_EQ(xform_rotation(&t), 0);
    EXPECT_EQ(t.angle, 4.71238898038469) << "an unknown class leaves the angle";

    xform_set_scale(&t, 0, -1);
    EXPECT_EQ(t.scale_x, 1);
    EXPECT_EQ(t.scale_y, 1);
    EXPECT_EQ(xform_is_scaled(&t), 0);
    xform_set_scale(&t, 2, 1);
    double sx = 0, sy = 0;
    EXPECT_EQ(xform_scale(&t, &sx, &sy), 1);
    EXPECT_EQ(sx, 2);
    EXPECT_EQ(xform_scale(nullptr, &sx, &sy), ST_BAD_ARG);

    xform_set_mirror_x(&t);
    EXPECT_EQ(xform_mirror_dir(&t, 1), -1);
    EXPECT_EQ(xform_mirror_dir(&t, 0), 1);
    xform_set_mirror_y(&t);
    EXPECT_EQ(xform_mirror_mode(&t), 3);
    EXPECT_EQ(xform_mirror_dir(&t, 1), 1) << "two mirrors keep the direction";
    EXPECT_NEAR(xform_mirror_angle(&t, 0.25), -(PI - 0.25), 1e-15);
    EXPECT_EQ(xform_angle(nullptr), 0);
    EXPECT_EQ(xform_mirror_x(nullptr), 0);
}

struct PointCase {
    const char* what;
    void (*setup)(xform_t*);
    pt_t in;
    pt_t out;
};

TEST(XformPoint, ScaleMirrorRotateAndShiftInThatOrder) {
    const PointCase cases[] = {
        {"quarter turn", [](xform_t* t) { xform_set_rotation(t, 1); }, {1, 0}, {0, 1}},
        {"three quarters", [](xform_t* t) { xform_set_rotation(t, 3); }, {1, 0}, {0, -1}},
        {"half turn about a pivot",
         [](xform_t* t) {
             xform_set_rotation(t, 2);
             xform_set_pivot(t, 1, 1);
         },
         {2, 1},
         {0, 1}},
        {"any angle",
         [](xform_t* t) { xform_set_angle(t, PI / 4); },
         {1, 0},
         {std::sqrt(0.5), std::sqrt(0.5)}},
        {"mirror x about the pivot",
         [](xform_t* t) {
             xform_set_pivot(t, 1, 0);
             xform_set_mirror_x(t);
         },
         {3, 2},
         {-1, 2}},
        {"mirror x about its own axis",
         [](xform_t* t) {
             xform_set_mirror_x(t);
             xform_set_mirror_axis_x(t, 5);
         },
         {3, 2},
         {7, 2}},
        {"scale before the shift",
         [](xform_t* t) {
             xform_set_scale(t, 2, 3);
             xform_set_shift(t, 10, 0);
         },
         {1, 1},
         {12, 3}},
        {"scale, mirror y, quarter turn, shift",
         [](xform_t* t) {
             xform_set_scale(t, 2, 2);
             xform_set_mirror_y(t);
             xform_set_rotation(t, 1);
             xform_set_shift(t, 0, 5);
         },
         {1, 1},
         {2, 7}},
    };
    for (const auto& c : cases) {
        xform_t t = xform_identity();
        c.setup(&t);
        pt_t p = c.in;
        ASSERT_EQ(xform_point(&p, &t), ST_OK);
        expect_pt(p, c.out.x, c.out.y, c.what);
    }
}

TEST(XformText, IdentityWritesAndReadsBack) {
    xform_t id = xform_identity();
    char text[256];
    xform_to_text(&id, text, sizeof text);
    xform_t back{};
    xform_from_text(text, &back);
    EXPECT_EQ(back.flags, 0u);
    EXPECT_EQ(back.pivot_x, 0);
    EXPECT_EQ(back.angle, 0);
    EXPECT_EQ(back.scale_x, 1);
    EXPECT_EQ(back.scale_y, 1);

    xform_t t = xform_identity();
    xform_set_angle(&t, 0.75);
    xform_set_mirror_axis_y(&t, -2.5);
    xform_set_shift(&t, 3, 4.125);
    xform_set_scale(&t, 2, 0.5);
    xform_to_text(&t, text, sizeof text);
    xform_from_text(text, &back);
    EXPECT_EQ(back.flags, t.flags);
    EXPECT_EQ(back.mirror_y, -2.5);
    EXPECT_EQ(back.shift_y, 4.125);
    EXPECT_NEAR(back.angle, 0.75, 1e-7) << "degrees are written to millionths";
    EXPECT_EQ(back.scale_y, 0.5);

    xform_from_text("16,1", &back);
    EXPECT_EQ(back.flags, 16u);
    EXPECT_EQ(back.mirror_x, 1);
    EXPECT_EQ(back.scale_x, 1) << "missing items keep the identity";
    xform_to_text(nullptr, text, sizeof text);
    EXPECT_STREQ(text, "");
    char tiny[4];
    xform_to_text(&t, tiny, sizeof tiny);
    EXPECT_EQ(std::string(tiny).size(), 3u) << "cut to the buffer";
}

TEST(ElemTransform, NonUniformScaleKeepsCirclesAndArcsRound) {
    xform_t t = xform_identity();
    xform_set_scale(&t, 2, 1);
    rect_t r{1, {1, 1}, 4, 2, 0};
    circle_t c{1, {1, 1}, 1};
    elem_t re{ELEM_RECT, &r};
    elem_t ce{ELEM_CIRCLE, &c};
    elem_transform(&re, &t);
    elem_transform(&ce, &t);
    EXPECT_EQ(r.width, 8);
    EXPECT_EQ(r.height, 2);
    EXPECT_EQ(r.centre.x, 2);
    EXPECT_EQ(c.radius, 2);
    expect_pt(c.centre, 2, 2, "circle centre scaled with scale_x on both axes");
    EXPECT_EQ(t.scale_y, 1) << "the transform itself is unchanged";
}

TEST(ElemTransform, MirrorTurnsArcsAndMarksTexts) {
    xform_t t = xform_identity();
    xform_set_mirror_x(&t);
    arc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1, 1, 0, PI};
    elem_t ae{ELEM_ARC, &a};
    elem_transform(&ae, &t);
    EXPECT_EQ(a.dir, -1);
    expect_pt(a.start, -1, 0, "start");
    EXPECT_NEAR(a.start_angle, PI, 1e-12);
    EXPECT_NEAR(a.end_angle, 0, 1e-12);

    etext_t text;
    EXPECT_EQ(0, etext_init(&text));
    elem_t te{ELEM_TEXT, &text};
    xform_set_mirror_y(&t);
    elem_transform(&te, &t);
    EXPECT_EQ(text.flags, uint32_t{ETEXT_MIRROR_X | ETEXT_MIRROR_Y});
    elem_transform(&te, &t);
    EXPECT_EQ(text.flags, 0u) << "toggled back";
}

TEST(ElemTransform, RectangleAnglesAreNormalisedAndBoxesStayAxisParallel) {
    xform_t t = xform_identity();
    xform_set_rotation(&t, 3);
    rect_t r{1, {0, 0}, 2, 1, PI};
    elem_t re{ELEM_RECT, &r};
    elem_transform(&re, &t);
    EXPECT_NEAR(r.angle, PI / 2, 1e-12);

    box_t b{0, 0, 2, 1};
    elem_t be{ELEM_BOX, &b};
    elem_transform(&be, &t);
    EXPECT_NEAR(b.xmin, 0, 1e-12);
    EXPECT_NEAR(b.ymin, -2, 1e-12);
    EXPECT_NEAR(b.xmax, 1, 1e-12);
    EXPECT_NEAR(b.ymax, 0, 1e-12);
}

TEST(ElemTransform, GroupsAndPointKindsMoveEveryPoint) {
    xform_t t = xform_identity();
    xform_set_shift(&t, 1, 2);
    elem_t g{ELEM_GROUP, group_new()};
    line_t l{{0, 0}, {1, 0}};
    EXPECT_EQ(0, group_add(static_cast<group_t*>(g.data), ELEM_LINE, &l));
    elem_transform(&g, &t);
    auto* moved = static_cast<line_t*>(static_cast<group_t*>(g.data)->members.head->elem.data);
    expect_pt(moved->end, 2, 2, "group member");
    elem_free_data(g.flags, g.data);

    pchain_node_t second{{5, 5}, nullptr};
    pchain_node_t first{{0, 0}, &second};
    pchain_t chain{1, 2, &first};
    elem_t ce{ELEM_PCHAIN, &chain};
    elem_transform(&ce, &t);
    expect_pt(second.p, 6, 7, "chain node");

    rect_t r7{1, {0, 0}, 1, 1, 0};
    elem_t r7e{ELEM_RECT2, &r7};
    elem_transform(&r7e, &t);
    EXPECT_EQ(r7.centre.x, 0) << "kind 7 is not transformed";

    pt_t p{1, 1};
    elem_t pe{ELEM_POINT, &p};
    xform_t id = xform_identity();
    elem_transform(&pe, &id);
    elem_transform(nullptr, &t); // a missing element or transform changes nothing
    elem_transform(&pe, nullptr);
    expect_pt(p, 1, 1, "identity and null leave it");
}

TEST(XformToUelist, UnequalScalesTakeOnlyUnturnedRectanglesAndTexts) {
    uelist_t list{};
    EXPECT_EQ(0, uelist_init(&list));
    xform_t t = xform_identity();
    xform_set_scale(&t, 2, 1);
    line_t l{{0, 0}, {1, 1}};
    rect_t r{1, {1, 1}, 2, 2, 0};
    rect_t turned{1, {1, 1}, 2, 2, 0.5};
    elem_t le{ELEM_LINE, &l}, re{ELEM_RECT, &r}, te{ELEM_RECT, &turned};
    EXPECT_EQ(xform_to_uelist(&le, &t, &list), ST_OK);
    EXPECT_EQ(xform_to_uelist(&te, &t, &list), ST_OK);
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(0, xform_to_uelist(&re, &t, &list));
    ASSERT_EQ(list.count, 1);
    EXPECT_EQ(static_cast<rect_t*>(list.head->elem.data)->width, 4) << "the copy is transformed";
    EXPECT_EQ(r.width, 2) << "the source is not";
    xform_set_scale(&t, 2, 2);
    EXPECT_EQ(0, xform_to_uelist(&le, &t, &list));
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(0, rect_to_uelist(r, &list));
    EXPECT_EQ(list.count, 6);
    EXPECT_EQ(list.tail->elem.flags, ELEM_LINE);
    EXPECT_EQ(0, uelist_clear(&list));
}

} // namespace
