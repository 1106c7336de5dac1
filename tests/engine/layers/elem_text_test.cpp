// One-line element records: the written form, reading back every kind, arcs without radius,
// angle normalisation and the two text forms.

#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_records.h"
#include "engine/element/etext.h"
#include "engine/layers/elem_text.h"
#include "tests/engine/geometry_expectations.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

// A failed read is reported with the record's text but does not stop the test, so the caller may
// get the zeroed element back with a null data pointer.
elem_t read(const char* record) {
    elem_t e{};
    EXPECT_EQ(elem_text_read(record, &e), 0) << record;
    return e;
}

TEST(ElemText, LineRecordHasItsFixedForm) {
    line_t line{{0, 0}, {1.5, 2}};
    const elem_t e{ELEM_LINE, &line};
    // Whole numbers keep one decimal in the record: 2 is written as 2.0 and 0 as 0.0.
    EXPECT_STREQ(elem_text(&e), "2|0.0,0.0,1.5,2.0");
    const elem_t back = read("2|0.0,0.0,1.5,2.0");
    ASSERT_EQ(elem_kind(back.flags), ELEM_LINE);
    const auto* l = static_cast<const line_t*>(back.data);
    expect_pt(l->start, 0, 0);
    expect_pt(l->end, 1.5, 2);
}

TEST(ElemText, EveryWrittenKindReadsBackTheSame) {
    pt_t point{-3.25, 4};
    circle_t circle{2, {1, -1}, 0.75};
    // Width 4 and height 1 differ on purpose of the check below: a reader that swapped the two
    // would be caught.
    rect_t rect{1, {5, 6}, 4, 1, 0.5};
    box_t box{-1, -2, 3, 4};
    arc_t arc{};
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &arc));
    const elem_t elems[] = {{ELEM_POINT, &point},
                            {ELEM_CIRCLE, &circle},
                            {ELEM_RECT, &rect},
                            {ELEM_BOX, &box},
                            {ELEM_ARC, &arc}};
    for (const elem_t& e : elems) {
        // The text is copied into a string first, so it stays as it was when elem_text runs again
        // on the element read back.
        const std::string text = elem_text(&e);
        const elem_t back = read(text.c_str());
        ASSERT_EQ(elem_kind(back.flags), elem_kind(e.flags)) << text;
        EXPECT_EQ(elem_text(&back), text) << "written again";
    }
    // The fixed indexes follow the order of elems: 2 is the rectangle and 4 the arc. Inserting a
    // kind before them would make these casts wrong.
    const auto* r = static_cast<const rect_t*>(read(elem_text(&elems[2])).data);
    EXPECT_EQ(r->width, 4.0); // the sizes travel height first and come back in place
    EXPECT_EQ(r->height, 1.0);
    const auto* a = static_cast<const arc_t*>(read(elem_text(&elems[4])).data);
    EXPECT_NEAR(a->start_angle, 0.0, 1e-12);
    EXPECT_NEAR(a->end_angle, K_PI_2, 1e-12);
    // The middle point lies at 0.7071... in size on both axes, which decimal text cannot carry
    // exactly. The angles follow from ends that the text does hold exactly, hence their narrower
    // 1e-12.
    expect_pt(a->mid, arc.mid.x, arc.mid.y, "middle point", 1e-6);
}

TEST(ElemText, ArcWithoutRadiusIsWrittenAsALine) {
    arc_t arc{};
    arc.start = {1, 1};
    arc.end = {2, 3};
    arc.radius = -1; // never completed: the straight line
    const elem_t e{ELEM_ARC, &arc};
    EXPECT_STREQ(elem_text(&e), "2|1.0,1.0,2.0,3.0");
    EXPECT_EQ(elem_kind(read(elem_text(&e)).flags), ELEM_LINE);
}

TEST(ElemText, ArcAnglesComeFromTheEndsAndANearFullTurnIsZero) {
    // The end lies a hair below the x axis: its angle is 2 pi - 1e-12, kept as 0.
    const elem_t e = read("3|0.0,1.0,1.0,-0.000000000001,-1.0,0.0,0.0,0.0,1.0,1,9,9");
    const auto* a = static_cast<const arc_t*>(e.data);
    // The start point (0, 1) seen from the centre (0, 0) gives a quarter turn. The 9,9 that closes
    // the record turns up in neither angle.
    EXPECT_NEAR(a->start_angle, K_PI_2, 1e-12);
    EXPECT_EQ(a->end_angle, 0.0);
    EXPECT_EQ(a->dir, 1);
}

TEST(ElemText, TextsInTheCurrentAndTheOlderForm) {
    etext_t t{};
    EXPECT_EQ(0, etext_init(&t));
    t.pos = {1, 2};
    t.height = 1.5;
    t.width = 1.0;
    t.angle = K_PI_2;
    t.tag = 7;
    t.flags = 3;
    t.extra = 0.25;
    // With ", with a comma" the text has 54 characters. That is long enough to overfill the name
    // field, and its comma shows that the text is not cut at a field separator.
    const std::string long_text(40, 'x');
    EXPECT_EQ(0, etext_set_text(&t, (long_text + ", with a comma").c_str()));
    const elem_t e{ELEM_TEXT, &t};
    const std::string record = elem_text(&e);
    // After the "!" come the flags 3 and the tag 7, then the position, the height and the width.
    EXPECT_EQ(record.rfind("15|!,3,7,1.0,2.0,1.5,1.0,", 0), 0u) << record;

    const auto* back = static_cast<const etext_t*>(read(record.c_str()).data);
    EXPECT_STREQ(back->text, t.text);
    EXPECT_EQ(std::strlen(back->name), sizeof back->name - 1); // what fits of it
    EXPECT_NEAR(back->angle, K_PI_2, 1e-12);
    EXPECT_EQ(back->extra, 0.25);
    EXPECT_EQ(back->tag, 7);
    // Cleared only now, because the comparison above still reads t.text.
    etext_clear(&t);

    // The older form has no "!" and no value after the angle.
    const auto* old =
        static_cast<const etext_t*>(read("15|1,2,3.0,4.0,2.0,1.0,0.0,0.0,90.0,").data);
    // Here the leading 1 is the flags, 3.0,4.0 the position and 90.0 the angle in degrees, which
    // is kept in radians. Nothing follows the last comma, and that gives a null text, not an empty
    // one.
    EXPECT_EQ(old->flags, 1u);
    expect_pt(old->pos, 3, 4);
    EXPECT_NEAR(old->angle, K_PI_2, 1e-12);
    EXPECT_EQ(old->text, nullptr);
}

TEST(ElemText, OtherKindsAndBadArguments) {
    parray_t pa{};
    const elem_t e{ELEM_PARRAY, &pa};
    EXPECT_STREQ(elem_text(&e), "");
    // The address of pa serves as a marker in a point element; it is compared and never read as a
    // point.
    elem_t untouched{ELEM_POINT, &pa};
    // A kind that is not read still returns 0 and leaves the element alone, so a status of 0 alone
    // does not mean that an element was filled.
    EXPECT_EQ(elem_text_read("8|1,2,3", &untouched), 0);
    EXPECT_EQ(untouched.data, &pa);
    EXPECT_EQ(elem_text_read("no bar at all", &untouched), 0);
    EXPECT_EQ(untouched.data, &pa);
    EXPECT_EQ(elem_text_read(nullptr, &untouched), ST_BAD_ARG);
    EXPECT_EQ(elem_text_read("1|0,0", nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_text(nullptr), nullptr);
    // Missing fields read as 0.
    const auto* p = static_cast<const pt_t*>(read("1|2.5").data);
    expect_pt(*p, 2.5, 0);
}

} // namespace
