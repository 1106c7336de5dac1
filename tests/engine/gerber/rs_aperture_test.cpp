// Aperture definitions and macros of the RS-274X library: templates with and without holes, the
// reuse rule for codes defined again, and macro evaluation with variables and exposures.

#include "engine/element/elist.h"
#include "engine/element/loop.h"
#include "engine/gerber/rs_aperture_define.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_macro.h"
#include "engine/kernel/shape.h"
#include "engine/layers/apt_content.h"
#include "engine/layers/apt_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class RsAperture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
        list = apt_list_t{};
        ctx.aperture_set = &list;
    }
    void TearDown() override {
        rs_ctx_release(&ctx);
        EXPECT_EQ(0, aptcontent_clear(&list));
    }
    apt_node_t* define(const char* text, int32_t minimum = 900) {
        int32_t code = -1;
        apt_node_t* node = nullptr;
        // The cases judge the node: a refused text gives none.
        (void)rs_aperture_define(&ctx, text, minimum, &code, &node);
        return node;
    }
    rs_ctx_t ctx{};
    apt_list_t list{};
};

TEST_F(RsAperture, ATurnedPolygonTurnsItsRectangularHole) {
    apt_node_t* node = define("ADD10P,2.0X4X90X1.0X0.2");
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->apt.shape, nullptr);
    // The hole is the last path, clear: 1.0 x 0.2 turned by 90 degrees, so 0.2 wide, 1.0 high.
    const shape_item_t* hole = node->apt.shape->tail;
    ASSERT_NE(hole, nullptr);
    ASSERT_EQ(hole->type, SITEM_PATH);
    EXPECT_NE(hole->polarity, SHAPE_DARK);
    const auto* loop = static_cast<const loop_t*>(hole->data);
    double xmax = 0, ymax = 0;
    for (const seg_t* s = loop->head; s; s = s->next) {
        const auto* line = static_cast<const line_t*>(s->elem->data);
        xmax = std::fmax(xmax, std::fabs(line->start.x));
        ymax = std::fmax(ymax, std::fabs(line->start.y));
    }
    EXPECT_NEAR(xmax, 0.1, 1e-9);
    EXPECT_NEAR(ymax, 0.5, 1e-9);
}

TEST_F(RsAperture, AThermalKeepsItsGapAndTheMoireItsRings) {
    ASSERT_EQ(0, rs_macro_define(&ctx, "AMTH*7,0,0,2.0,1.0,0.2,0*"));
    ASSERT_EQ(0, rs_macro_define(&ctx, "AMMO*6,0,0,1.0,0.1,0.2,2,0.01,1.0,0*"));
    apt_node_t* thermal = define("ADD10TH");
    ASSERT_NE(thermal, nullptr);
    EXPECT_EQ(thermal->apt.type, APT_THERMAL);
    EXPECT_DOUBLE_EQ(thermal->apt.size[0], 2.0);
    EXPECT_DOUBLE_EQ(thermal->apt.size[1], 1.0);
    EXPECT_DOUBLE_EQ(thermal->apt.size[2], 0.2);
    // The outer diameter is the outside of the first ring: the moiré is 1.0 across.
    apt_node_t* moire = define("ADD11MO");
    ASSERT_NE(moire, nullptr);
    EXPECT_EQ(moire->apt.type, APT_CUSTOM);
    EXPECT_NEAR(moire->apt.size[0], 1.0, 1e-9);
    EXPECT_NEAR(moire->apt.size[1], 1.0, 1e-9);
}

TEST_F(RsAperture, TemplatesByTheirValues) {
    const struct {
        const char* text;
        int32_t type;
        double first;
    } cases[] = {
        {"ADD10C,0.2", APT_ROUND, 0.2},         {"ADD11R,1X1", APT_SQUARE, 1},
        {"ADD12R,1X1.00001", APT_RECTANGLE, 1}, {"ADD13C,1X0.5", APT_DONUT, 1},
        {"ADD14C,1X0.5X0.3", APT_CUSTOM, 1},    {"ADD15O,1X2", APT_OBLONG, 1},
        {"ADD16P,2X6X30", APT_CUSTOM, 2},
    };
    for (const auto& c : cases) {
        apt_node_t* node = define(c.text);
        ASSERT_NE(node, nullptr) << c.text;
        EXPECT_EQ(node->apt.type, c.type) << c.text;
        EXPECT_DOUBLE_EQ(node->apt.size[0], c.first) << c.text;
    }
    apt_t* custom = nullptr;
    EXPECT_EQ(0, apt_list_find_apt(&list, 14, &custom));
    ASSERT_NE(custom, nullptr);
    EXPECT_STREQ(custom->shape_name, "D14");
}

TEST_F(RsAperture, InchValuesAndCodesDefinedAgain) {
    ctx.format.inch = GBR_UNIT_INCH;
    apt_node_t* first = define("ADD10C,0.2");
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(first->apt.size[0], 5.08, 1e-12);
    EXPECT_EQ(define("ADD10C,0.2"), first);   // equal: kept
    apt_node_t* other = define("ADD10C,0.3"); // different, no equal one from 900 up
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->dcode, -10);
}

TEST_F(RsAperture, MacroUsesNameTheirShapesAndSizeThemByTheirBoxes) {
    ASSERT_EQ(rs_macro_define(&ctx, "AMBOX*0 comment*21,1,$1,$2,0,0,0*"), 0);
    apt_node_t* a = define("ADD20BOX,2X1");
    apt_node_t* b = define("ADD21BOX,4X1");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->apt.type, APT_CUSTOM);
    EXPECT_STREQ(a->apt.shape_name, "BOX_D20");
    EXPECT_STREQ(b->apt.shape_name, "BOX_D21");
    EXPECT_NEAR(a->apt.size[0], 2, 1e-9);
    EXPECT_NEAR(b->apt.size[0], 4, 1e-9);
    EXPECT_STREQ(define("ADD22BOX")->apt.shape_name, "BOX");
    EXPECT_STREQ(define("ADD23BOX")->apt.shape_name, "BOX_1");
}

TEST_F(RsAperture, MacroVariablesExposuresAndThermals) {
    rs_macro_t macro;
    ASSERT_EQ(0, rs_macro_init(&macro));
    EXPECT_EQ(0, rs_mline_parse(&macro, "$4=$1x0.75"));
    EXPECT_EQ(0, rs_mline_parse(&macro, "0 a comment"));
    EXPECT_EQ(0, rs_mline_parse(&macro, "1,2,$4,0,0")); // toggles from clear: dark
    EXPECT_EQ(0, rs_mline_parse(&macro, "1,2,$1,0,0")); // toggles again: clear
    EXPECT_EQ(macro.count, 3);
    rs_macro_call_t call;
    rs_macro_call_init(&call);
    double values[] = {2.0};
    call.values = values;
    call.value_count = 1;
    int32_t thermal = -1;
    EXPECT_EQ(0, rs_macro_eval(&macro, &call, &thermal, 1.0));
    EXPECT_EQ(thermal, 0);
    ASSERT_EQ(call.elements.count, 2);
    const auto* dark = static_cast<const circle_t*>(call.elements.head->elem.data);
    const auto* clear = static_cast<const circle_t*>(call.elements.tail->elem.data);
    EXPECT_EQ(dark->dir_code, 1);
    EXPECT_DOUBLE_EQ(dark->radius, 0.75);
    EXPECT_EQ(clear->dir_code, 2);
    call.values = nullptr;
    rs_macro_call_clear(&call);
    EXPECT_EQ(0, rs_macro_clear(&macro));

    EXPECT_EQ(0, rs_mline_parse(&macro, "7,0,0,2,1.2,0.4,0"));
    rs_macro_call_init(&call);
    EXPECT_EQ(0, rs_macro_eval(&macro, &call, &thermal, 25.4));
    EXPECT_EQ(thermal, 1);
    EXPECT_NEAR(call.size_x, 50.8, 1e-9);
    rs_macro_call_clear(&call);
    EXPECT_EQ(0, rs_macro_clear(&macro));
}

} // namespace
