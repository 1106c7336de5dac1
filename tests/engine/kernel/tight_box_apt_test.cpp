// Boxes of elements drawn with apertures: by aperture type, paths part by part, and the tight
// box widened by the aperture's extents.

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_records.h"
#include "engine/element/path.h"
#include "engine/kernel/aperture_outline.h"
#include "engine/kernel/tight_box_apt.h"
#include "engine/layers/apt_init.h"
#include "tests/engine/geometry_expectations.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct AptBoxCase {
    const char* what;
    apt_t apt;
    box_t expected;
};

TEST(ElemAptBox, LineDrawnWithEachKindOfAperture) {
    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    const AptBoxCase cases[] = {
        {"round", test_aperture(APT_ROUND, 2), {-1, -1, 11, 1}},
        {"square", test_aperture(APT_SQUARE, 2), {-1, -1, 11, 1}},
        {"rectangle", test_aperture(APT_RECTANGLE, 2, 1), {-1, -0.5, 11, 0.5}},
        {"custom by its extent", test_aperture(APT_CUSTOM, 4, 2), {-2, -1, 12, 1}},
        {"no aperture type", test_aperture(APT_NONE, 5), {0, 0, 10, 0}},
    };
    for (const AptBoxCase& c : cases) {
        box_t b{9, 9, 9, 9};
        elem_apt_box(&e, &c.apt, &b);
        expect_box(b, c.expected.xmin, c.expected.ymin, c.expected.xmax, c.expected.ymax, c.what);
    }
}

TEST(ElemAptBox, OtherAperturesAreMeasuredOnTheirOutlineOrTheirExtents) {
    pt_t p{5, 5};
    const elem_t flash{ELEM_POINT, &p};
    // A donut flash has an exact outline: its outer circle.
    const apt_t donut = test_aperture(APT_DONUT, 2, 1);
    box_t b{};
    elem_apt_box1(&flash, &donut, &b);
    expect_box(b, 4, 4, 6, 6, "donut flash", 1e-9);
    // A thermal is measured on its outline, or on its extents while no general shape maker is
    // installed: within its outer diameter either way, and wider than its inner one.
    const apt_t thermal = test_aperture(APT_THERMAL, 3, 2);
    elem_apt_box1(&flash, &thermal, &b);
    EXPECT_GE(b.xmin, 3.5 - 1e-9);
    EXPECT_GE(b.ymin, 3.5 - 1e-9);
    EXPECT_LE(b.xmax, 6.5 + 1e-9);
    EXPECT_LE(b.ymax, 6.5 + 1e-9);
    EXPECT_GT(b.xmax - b.xmin, 2.0);
    EXPECT_GT(b.ymax - b.ymin, 2.0);
}

TEST(ElemAptBox, TurnedAperturesCoverTheirTurnedOutline) {
    // Slots from drill lists and library rows carry an angle, and their flashes are drawn
    // turned: the box of a flash is the box of its outline, not of the unturned aperture.
    pt_t p{5, 5};
    const elem_t flash{ELEM_POINT, &p};
    const apt_t cases[] = {
        test_aperture(APT_RECTANGLE, 2, 0.5, K_PI / 6),
        test_aperture(APT_RECTANGLE, 2, 0.5, K_PI / 2),
        test_aperture(APT_SQUARE, 2, 0, K_PI / 4),
        test_aperture(APT_OBLONG, 4, 1, K_PI / 2),
        test_aperture(APT_OBLONG, 4, 1, -K_PI / 3),
    };
    for (const apt_t& apt : cases) {
        const std::string what = std::to_string(apt.type) + " at " + std::to_string(apt.angle);
        int32_t count = 0;
        elem_t* parts = nullptr;
        ASSERT_EQ(geo_apt_outline(&flash, &apt, &count, &parts), 0) << what;
        ASSERT_GT(count, 0) << what;
        box_acc_t acc;
        box_acc_start(&acc);
        for (int32_t i = 0; i < count; ++i) {
            box_t b{};
            EXPECT_EQ(0, elem_box(parts[i].flags, parts[i].data, &b));
            box_acc_add(&acc, b.xmin, b.ymin);
            box_acc_add(&acc, b.xmax, b.ymax);
        }
        box_t drawn{};
        box_acc_end(&acc, &drawn);
        box_t b{};
        elem_apt_box(&flash, &apt, &b);
        expect_box(b, drawn.xmin, drawn.ymin, drawn.xmax, drawn.ymax, what.c_str(), 1e-9);
        elem_tight_box_apt(&flash, &apt, &b);
        expect_box(b, drawn.xmin, drawn.ymin, drawn.xmax, drawn.ymax, what.c_str(), 1e-9);
    }
}

TEST(ElemAptBox, MissingElementOrApertureAndPaths) {
    line_t line{{0, 0}, {10, 0}};
    const elem_t e{ELEM_LINE, &line};
    const apt_t round = test_aperture(APT_ROUND, 2);
    box_t b{9, 9, 9, 9};
    elem_apt_box(&e, nullptr, &b);
    expect_box(b, 0, 0, 10, 0, "no aperture: the element's box");
    elem_apt_box(nullptr, &round, &b);
    expect_box(b, -1, -1, 1, 1, "no element: the aperture about the origin");
    elem_apt_box(nullptr, nullptr, &b);
    expect_box(b, 0, 0, 0, 0, "neither");
    elem_apt_box(&e, &round, nullptr);

    elem_t path{};
    EXPECT_EQ(0, epath_elem_init(&path));
    line_t first{{0, 0}, {4, 0}};
    line_t second{{4, 0}, {4, 3}};
    const elem_t parts[] = {{ELEM_LINE, &first}, {ELEM_LINE, &second}};
    for (const elem_t& part : parts)
        ASSERT_EQ(epath_append(&path, &part), 0);
    const apt_t rect = test_aperture(APT_RECTANGLE, 2, 1);
    elem_apt_box(&path, &rect, &b);
    expect_box(b, -1, -0.5, 5, 3.5, "path part by part");
    EXPECT_EQ(0, epath_elem_free(&path));
}

TEST(ElemTightBoxApt, TightBoxGrownByTheExtents) {
    arc_t a{};
    EXPECT_EQ(0, arc_make({1, 0}, {0, 1}, {0, 0}, 1, &a)); // a quarter: tight box {0, 0, 1, 1}
    const elem_t e{ELEM_ARC, &a};
    apt_t oblong{};
    EXPECT_EQ(0, apt_init_oblong(&oblong, 4, 2));
    box_t b{};
    elem_tight_box_apt(&e, &oblong, &b);
    expect_box(b, -2, -1, 3, 2, "oblong 4 x 2", 1e-12);
    elem_tight_box_apt(&e, nullptr, &b);
    expect_box(b, 0, 0, 1, 1, "no aperture", 1e-12);
}

} // namespace
