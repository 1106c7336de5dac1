#include "engine/dimension/dim_records.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Styles that own every kind of data a copy must duplicate.
class DimStyles : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, dim_style_init(&style_));
        style_.text = str_dup("12.7");
        EXPECT_EQ(0, etext_set_text(&style_.text_elem, "old"));
        EXPECT_EQ(0, etext_set_name(&style_.text_elem, "font"));
        EXPECT_EQ(0, dim_tol_style_init(&tol_));
        tol_.upper = str_dup("0.1");
        tol_.lower = str_dup("0.05");
        tol_.sym_text = str_dup("0.2");
        EXPECT_EQ(0, etext_set_text(&tol_.pair_elem, "+0.1"));
    }
    void TearDown() override {
        EXPECT_EQ(0, dim_style_free(&style_));
        EXPECT_EQ(0, dim_tol_style_free(&tol_));
    }

    dim_style_t style_{};
    dim_tol_style_t tol_{};
};

TEST(DimStyleDefaults, DrawingAndToleranceStyles) {
    dim_style_t s;
    ASSERT_EQ(dim_style_init(&s), ST_OK);
    EXPECT_EQ(s.flags, 0x3Eu);
    EXPECT_DOUBLE_EQ(s.arrow_len, 1.27);
    EXPECT_DOUBLE_EQ(s.text_gap, 1.27);
    EXPECT_DOUBLE_EQ(s.ext_gap, 2.54);
    EXPECT_DOUBLE_EQ(s.ext_over, 1.27);
    EXPECT_DOUBLE_EQ(s.outside_ext, 3.81);
    EXPECT_EQ(s.filled_arrows, 0);
    EXPECT_DOUBLE_EQ(s.arrow_angle, 30.0);
    EXPECT_EQ(s.unit, 0);
    EXPECT_EQ(s.decimals, 4);
    EXPECT_EQ(s.keep_zeros, 0);
    EXPECT_EQ(s.text, nullptr);
    EXPECT_DOUBLE_EQ(s.text_elem.height, 2.54);
    EXPECT_DOUBLE_EQ(s.text_elem.width, 1.27);

    dim_tol_style_t t;
    ASSERT_EQ(dim_tol_style_init(&t), ST_OK);
    EXPECT_EQ(t.flags, 7u);
    EXPECT_EQ(t.mode, TOL_DEVIATION);
    EXPECT_DOUBLE_EQ(t.pair_percent, 50.0);
    EXPECT_DOUBLE_EQ(t.sym_percent, 100.0);
    EXPECT_EQ(t.upper, nullptr);
    EXPECT_DOUBLE_EQ(t.gap, 0.0);
    EXPECT_DOUBLE_EQ(t.sym_elem.height, 2.54);

    EXPECT_EQ(dim_style_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(dim_tol_style_init(nullptr), ST_BAD_ARG);
    EXPECT_EQ(dim_style_free(nullptr), ST_BAD_ARG);
    EXPECT_EQ(dim_tol_style_free(nullptr), ST_BAD_ARG);
}

TEST_F(DimStyles, CopiesAreDeepAndEqual) {
    dim_style_t s;
    ASSERT_EQ(dim_style_copy(style_, &s), ST_OK);
    EXPECT_NE(s.text, style_.text);
    EXPECT_NE(s.text_elem.text, style_.text_elem.text);
    EXPECT_EQ(dim_style_equal(&s, &style_), 1);
    dim_tol_style_t t;
    ASSERT_EQ(dim_tol_style_copy(tol_, &t), ST_OK);
    EXPECT_NE(t.upper, tol_.upper);
    EXPECT_NE(t.pair_elem.text, tol_.pair_elem.text);
    EXPECT_EQ(dim_tol_style_equal(&t, &tol_), 1);

    // The copies outlive their sources.
    EXPECT_EQ(0, dim_style_free(&style_));
    EXPECT_EQ(0, dim_tol_style_free(&tol_));
    EXPECT_STREQ(s.text, "12.7");
    EXPECT_STREQ(t.lower, "0.05");
    EXPECT_STREQ(t.pair_elem.text, "+0.1");
    EXPECT_EQ(0, dim_style_free(&s));
    EXPECT_EQ(0, dim_tol_style_free(&t));
    EXPECT_EQ(dim_style_copy(style_, nullptr), ST_BAD_ARG);
}

TEST_F(DimStyles, EmptyTextCopiesAsNone) {
    mem_release(style_.text);
    style_.text = static_cast<char*>(mem_realloc(nullptr, 1));
    style_.text[0] = '\0';
    dim_style_t s;
    ASSERT_EQ(dim_style_copy(style_, &s), ST_OK);
    EXPECT_EQ(s.text, nullptr);
    EXPECT_EQ(0, dim_style_free(&s));
}

TEST_F(DimStyles, LengthsWithinAMillionthCompareEqual) {
    dim_style_t s;
    EXPECT_EQ(0, dim_style_copy(style_, &s));
    s.arrow_len += 5e-7;
    s.outside_ext -= 5e-7;
    EXPECT_EQ(dim_style_equal(&s, &style_), 1);
    s.ext_over += 2e-6;
    EXPECT_EQ(dim_style_equal(&s, &style_), 0);
    EXPECT_EQ(0, dim_style_free(&s));

    dim_tol_style_t t;
    EXPECT_EQ(0, dim_tol_style_copy(tol_, &t));
    t.gap += 5e-7;
    EXPECT_EQ(dim_tol_style_equal(&t, &tol_), 1);
    t.line_gap += 2e-6;
    EXPECT_EQ(dim_tol_style_equal(&t, &tol_), 0);
    EXPECT_EQ(0, dim_tol_style_free(&t));
}

TEST_F(DimStyles, DifferingTextsAndSwitchesCompareUnequal) {
    struct Change {
        const char* what;
        void (*apply)(dim_style_t*, dim_tol_style_t*);
    };
    const Change changes[] = {
        {"value text", [](dim_style_t* s, dim_tol_style_t*) { s->text[0] = '9'; }},
        {"element text",
         [](dim_style_t* s, dim_tol_style_t*) {
             EXPECT_EQ(0, etext_set_text(&s->text_elem, "new"));
         }},
        {"flags", [](dim_style_t* s, dim_tol_style_t*) { s->flags ^= DIMF_OUTSIDE; }},
        {"decimals", [](dim_style_t* s, dim_tol_style_t*) { s->decimals = 2; }},
        {"filled", [](dim_style_t* s, dim_tol_style_t*) { s->filled_arrows = 1; }},
        {"upper", [](dim_style_t*, dim_tol_style_t* t) { t->upper[0] = '1'; }},
        {"sym text",
         [](dim_style_t*, dim_tol_style_t* t) {
             mem_release(t->sym_text);
             t->sym_text = nullptr;
         }},
        {"mode", [](dim_style_t*, dim_tol_style_t* t) { t->mode = TOL_SYMMETRIC; }},
        {"percent", [](dim_style_t*, dim_tol_style_t* t) { t->pair_percent = 60; }},
    };
    for (const Change& c : changes) {
        dim_style_t s;
        dim_tol_style_t t;
        EXPECT_EQ(0, dim_style_copy(style_, &s));
        EXPECT_EQ(0, dim_tol_style_copy(tol_, &t));
        c.apply(&s, &t);
        EXPECT_FALSE(dim_style_equal(&s, &style_) == 1 && dim_tol_style_equal(&t, &tol_) == 1)
            << c.what;
        EXPECT_EQ(0, dim_style_free(&s));
        EXPECT_EQ(0, dim_tol_style_free(&t));
    }
    EXPECT_EQ(dim_style_equal(&style_, nullptr), 0);
    EXPECT_EQ(dim_tol_style_equal(nullptr, &tol_), 0);
}

TEST_F(DimStyles, WorkRecordCopiesAndCompares) {
    dim_work_t w;
    ASSERT_EQ(dim_work_init(&w), ST_OK);
    EXPECT_EQ(w.type, 0);
    EXPECT_EQ(w.style.flags, DIM_STYLE_DEFAULT_FLAGS);
    w.type = DIM_ALIGNED;
    w.p0 = {1, 2};
    w.p1 = {3, 4};
    w.p2 = {5, 6};
    EXPECT_EQ(0, dim_style_free(&w.style));
    EXPECT_EQ(0, dim_style_copy(style_, &w.style));
    EXPECT_EQ(0, dim_tol_style_free(&w.tol));
    EXPECT_EQ(0, dim_tol_style_copy(tol_, &w.tol));

    dim_work_t c;
    ASSERT_EQ(dim_work_copy(w, &c), ST_OK);
    EXPECT_EQ(dim_work_equal(&c, &w), 1);
    EXPECT_NE(c.style.text, w.style.text);
    c.p2.x += 5e-7;
    EXPECT_EQ(dim_work_equal(&c, &w), 1);
    c.p2.x += 2e-6;
    EXPECT_EQ(dim_work_equal(&c, &w), 0);
    c.p2 = w.p2;
    c.type = DIM_HORIZONTAL;
    EXPECT_EQ(dim_work_equal(&c, &w), 0);
    EXPECT_EQ(dim_work_free(&c), ST_OK);
    EXPECT_EQ(dim_work_free(&w), ST_OK);
    EXPECT_EQ(dim_work_init(nullptr), ST_BAD_ARG);
}

TEST(DimPrims, ClearFreesAndBoxUnitesTheItems) {
    dim_t dim{};
    dim_prims_init(&dim.prims);
    box_t box{1, 1, 1, 1};
    ASSERT_EQ(dim_prims_box(&dim, &box), ST_OK);
    EXPECT_DOUBLE_EQ(box.xmin, 0.0);
    EXPECT_DOUBLE_EQ(box.xmax, 0.0);

    line_t a{{1, 2}, {3, 4}};
    line_t b{{-1, 5}, {0, 6}};
    for (line_t* l : {&a, &b}) {
        gnode_t* node = nullptr;
        ASSERT_EQ(glist_add(&dim.prims, &node), ST_OK);
        const elem_t e{ELEM_LINE, l};
        ASSERT_EQ(gitem_set_elem(&node->item, &e), ST_OK);
    }
    ASSERT_EQ(dim_prims_box(&dim, &box), ST_OK);
    EXPECT_NEAR(box.xmin, -1, 1e-6);
    EXPECT_NEAR(box.ymin, 2, 1e-6);
    EXPECT_NEAR(box.xmax, 3, 1e-6);
    EXPECT_NEAR(box.ymax, 6, 1e-6);

    dim_prims_clear(&dim.prims);
    EXPECT_EQ(dim.prims.count, 0);
    EXPECT_EQ(dim.prims.head, nullptr);
    dim_prims_clear(nullptr);
    dim_prims_init(nullptr);
    EXPECT_EQ(dim_prims_box(nullptr, &box), ST_OK);
    EXPECT_DOUBLE_EQ(box.xmax, 0.0);
}

} // namespace
