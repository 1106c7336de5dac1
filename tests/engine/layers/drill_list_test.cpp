// Drill records in their text form, drill lists and lists of drill lists, and the aperture a
// D code's tool drills.

#include "engine/layers/drill_list.h"

#include "engine/base/status.h"
#include "engine/element/apt_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.141592653589793;

drill_rec_t slot(int32_t kind, double width, double length, double angle, const char* text) {
    drill_rec_t rec;
    EXPECT_EQ(0, dhole_set(5, kind, 7, width, length, angle, text, 1.5, 3, -2.25, 4.0, &rec));
    return rec;
}

// Every field the text form carries (word0 is not part of it).
void expect_same_record(const drill_rec_t& a, const drill_rec_t& b) {
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.count_a, b.count_a);
    EXPECT_NEAR(a.size_x, b.size_x, 1e-9);
    EXPECT_NEAR(a.size_y, b.size_y, 1e-9);
    EXPECT_NEAR(a.angle, b.angle, 1e-9);
    EXPECT_STREQ(a.text, b.text);
    EXPECT_NEAR(a.value_b, b.value_b, 1e-9);
    EXPECT_EQ(a.count_c, b.count_c);
    EXPECT_NEAR(a.value_d, b.value_d, 1e-9);
    EXPECT_NEAR(a.value_e, b.value_e, 1e-9);
}

TEST(DrillRecord, FormNamesIgnoreLetterCase) {
    struct Case {
        const char* name;
        int32_t form;
    };
    for (const Case& c : {Case{"normal", 0}, Case{"long-round", 1}, Case{"LONG-SQUARE", 2},
                          Case{"Long-Round", 1}, Case{"oval", 0}, Case{"", 0}, Case{nullptr, 0}})
        EXPECT_EQ(drill_form_code(c.name), c.form) << (c.name ? c.name : "null");
    EXPECT_STREQ(drill_form_name(2), "long-square");
    EXPECT_STREQ(drill_form_name(3), "?");
    EXPECT_STREQ(drill_form_name(-1), "?");
}

TEST(DrillRecord, SlotWritesDegreesAndReadsBackTheSameRecord) {
    drill_rec_t rec = slot(DHOLE_SLOT_ROUND, 0.8, 2.0, kPi / 2, "slot A");
    std::string text;
    drill_rec_text(&rec, &text);
    EXPECT_EQ(text, "long-round,7,0.8,2.0,90.0,slot A,1.5,3,-2.25,4.0");

    drill_rec_t back;
    dhole_init(&back);
    back.word0 = 99;
    ASSERT_EQ(drill_rec_parse(text.c_str(), &back), ST_OK);
    EXPECT_EQ(back.word0, 0);
    expect_same_record(rec, back);
    dhole_term(&back);
    dhole_term(&rec);
}

// The reader splits at commas and takes a pair of enclosing quotes off each piece: texts made of
// such pieces come back as they were.
TEST(DrillRecord, TextWithCommasOrQuotesSurvivesTheRoundTrip) {
    for (const char* note : {"a,b,,c", "\"\"", "\"quoted\"", "\"a\",b,\"\",\"", "\"", "say \"hi\"",
                             "\"\"\"\"", ",\"x\","}) {
        drill_rec_t rec = slot(DHOLE_SLOT_SQUARE, 1.0, 3.0, kPi / 4, note);
        std::string text;
        drill_rec_text(&rec, &text);
        drill_rec_t back;
        dhole_init(&back);
        ASSERT_EQ(drill_rec_parse(text.c_str(), &back), ST_OK) << note;
        expect_same_record(rec, back);
        std::string again;
        drill_rec_text(&back, &again);
        EXPECT_EQ(again, text) << note;
        dhole_term(&back);
        dhole_term(&rec);
    }
}

TEST(DrillRecord, MissingItemsReadAsZeroAndAnEmptyTextAsNone) {
    drill_rec_t rec = slot(DHOLE_SLOT_ROUND, 1, 2, 1, "old");
    ASSERT_EQ(drill_rec_parse("long-square,2,1.25", &rec), ST_OK);
    EXPECT_EQ(rec.kind, DHOLE_SLOT_SQUARE);
    EXPECT_EQ(rec.count_a, 2);
    EXPECT_DOUBLE_EQ(rec.size_x, 1.25);
    EXPECT_EQ(rec.size_y, 0.0);
    EXPECT_EQ(rec.angle, 0.0);
    EXPECT_EQ(rec.text, nullptr) << "the old text is released";
    EXPECT_EQ(rec.value_b, 0.0);
    EXPECT_EQ(rec.count_c, 0);

    ASSERT_EQ(drill_rec_parse("rubbish", &rec), ST_OK);
    EXPECT_EQ(rec.kind, DHOLE_ROUND);
    EXPECT_EQ(rec.size_x, 0.0);
    EXPECT_EQ(drill_rec_parse(nullptr, &rec), ST_OK);
    EXPECT_EQ(drill_rec_parse("normal", nullptr), ST_OK);

    std::string text = "kept";
    drill_rec_text(nullptr, &text);
    EXPECT_EQ(text, "");
}

// Two drill lists and a list of them, released with the fixture.
class DrillListTest : public ::testing::Test {
protected:
    void SetUp() override {
        idr_init(&a_);
        idr_init(&b_);
        idr_list_init(&lists_);
        idr_list_init(&copy_);
    }
    void TearDown() override {
        idr_clear(&a_);
        idr_clear(&b_);
        idr_list_clear(&lists_);
        idr_list_clear(&copy_);
    }
    static void add_tool(idr_t* list, int32_t dcode, double width) {
        drill_rec_t rec;
        dhole_init(&rec);
        rec.size_x = width;
        ASSERT_EQ(dhole_list_add(idr_by_dcode(list), dcode, &rec, nullptr), ST_OK);
    }

    idr_t a_;
    idr_t b_;
    idr_list_t lists_;
    idr_list_t copy_;
};

TEST_F(DrillListTest, CopiesCompareEqualUntilARecordOrTheNameDiffers) {
    EXPECT_EQ(0, idr_set_name(&a_.name, "Default"));
    add_tool(&a_, 10, 0.8);
    add_tool(&a_, 11, 1.0);
    EXPECT_EQ(dhole_list_add(idr_by_number(&a_), 3, nullptr, nullptr), ST_OK);

    ASSERT_EQ(idr_copy(&b_, a_.name, a_.list0.head, a_.list1.head), ST_OK);
    EXPECT_EQ(b_.list1.count, 2);
    EXPECT_EQ(b_.list0.count, 1);
    EXPECT_EQ(idr_equal(&a_, &b_), 1);

    EXPECT_EQ(0, idr_set_name(&b_.name, "default"));
    EXPECT_EQ(idr_equal(&a_, &b_), 0) << "names compare exactly";
    EXPECT_EQ(0, idr_set_name(&b_.name, "Default"));
    b_.list1.tail->hole.size_x = 1.1;
    EXPECT_EQ(idr_equal(&a_, &b_), 0);

    dtool_t* tool = nullptr;
    EXPECT_EQ(idr_tool_of_width(&a_, 1.0 + 1e-8, &tool), ST_OK);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->id, 11);
    EXPECT_EQ(idr_sort(&a_), ST_OK);
    EXPECT_EQ(idr_sort(nullptr), ST_BAD_ARG);
}

TEST_F(DrillListTest, ToolOfADcodeBecomesItsAperture) {
    drill_rec_t rec = slot(DHOLE_SLOT_SQUARE, 0.5, 2.0, kPi / 2, nullptr);
    EXPECT_EQ(dhole_list_add(idr_by_dcode(&a_), 12, &rec, nullptr), ST_OK);
    apt_t apt{};
    ASSERT_EQ(idr_apt_of_dcode(&a_, 12, &apt), ST_OK);
    EXPECT_EQ(apt.type, APT_RECTANGLE);
    EXPECT_DOUBLE_EQ(apt.size[0], 0.5);
    EXPECT_DOUBLE_EQ(apt.size[1], 2.0);
    EXPECT_STREQ(apt.name, "90.000000") << "the slot angle travels in the aperture's name";
    apt_free(&apt);

    apt_t untouched{};
    untouched.type = APT_ROUND;
    EXPECT_EQ(idr_apt_of_dcode(&a_, 13, &untouched), ST_NOT_FOUND);
    EXPECT_EQ(untouched.type, APT_ROUND);
    EXPECT_EQ(idr_apt_of_dcode(nullptr, 12, &untouched), ST_BAD_ARG);
    dhole_term(&rec);
}

TEST_F(DrillListTest, ListsFindByNameIgnoringCase) {
    idr_t* t1 = nullptr;
    ASSERT_EQ(idr_list_get(&lists_, "T1", &t1), ST_OK);
    idr_t* again = nullptr;
    ASSERT_EQ(idr_list_get(&lists_, "t1", &again), ST_OK);
    EXPECT_EQ(again, t1);
    idr_t* t2 = nullptr;
    EXPECT_EQ(0, idr_list_get(&lists_, "T2", &t2));
    EXPECT_EQ(lists_.count, 2);
    add_tool(t2, 10, 0.6);

    ASSERT_EQ(idr_list_copy(&copy_, lists_.head), ST_OK);
    EXPECT_EQ(idr_list_equal(&lists_, &copy_), 1);
    idr_reset(copy_.head); // emptied in place, the member keeps its links
    EXPECT_EQ(0, idr_copy(copy_.head, "T1", nullptr, nullptr));
    EXPECT_EQ(copy_.head->next, copy_.tail);
    EXPECT_EQ(idr_list_equal(&lists_, &copy_), 1);

    EXPECT_EQ(idr_list_remove(&lists_, "t2"), ST_OK);
    EXPECT_EQ(idr_list_equal(&lists_, &copy_), 0);
    EXPECT_EQ(idr_list_remove(&lists_, "T9"), ST_BAD_ARG);
    EXPECT_EQ(lists_.count, 1);

    EXPECT_EQ(idr_list_equal(nullptr, nullptr), 1);
    EXPECT_EQ(idr_list_equal(&lists_, nullptr), ST_BAD_ARG);
    EXPECT_EQ(idr_list_add(nullptr, &t1), ST_BAD_ARG);
    EXPECT_EQ(t1, nullptr);
    EXPECT_EQ(idr_set_name(nullptr, "x"), ST_BAD_ARG);
}

} // namespace
