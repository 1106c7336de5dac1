// The elements a form's items draw, as the banded trace counts them to tell a ground pour's layer:
// a region its contour's steps, a flash one, only the form's own arrays, and the count stopped
// past the bound asked for; the elements drawn with an aperture alone, regions left out.

#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/item_elements.h"
#include "tests/engine/outline/gerber_text_layers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Coordinates in millimetres, written in the file's millionths.
std::string coord(double x, double y) {
    return "X" + std::to_string(std::lround(x * 1e6)) + "Y" + std::to_string(std::lround(y * 1e6));
}

std::string gerber(const std::string& body) {
    return "%FSLAX46Y46*%\n%MOMM*%\n%ADD11C,1.000*%\n" + body + "M02*\n";
}

// `n` round pads in a row, `y` mm up.
std::string pads(int n, double y = 0) {
    std::string body = "D11*\n";
    for (int k = 0; k < n; ++k)
        body += coord(2.0 * k, y) + "D03*\n";
    return body;
}

// A region of a regular polygon of `sides` sides about (cx, 0).
std::string region(int sides, double cx = 0) {
    std::string body = "G36*\n" + coord(cx + 5, 0) + "D02*\n";
    for (int k = 1; k <= sides; ++k) {
        const double t = 2 * 3.14159265358979323846 * k / sides;
        body += coord(cx + 5 * std::cos(t), 5 * std::sin(t)) + "D01*\n";
    }
    return body + "G37*\n";
}

// A chain of `draws` round draws zigzagging up from (0, y).
std::string chain(int draws, double y = 0) {
    std::string body = "D11*\n" + coord(0, y) + "D02*\n";
    for (int k = 1; k <= draws; ++k)
        body += coord(2.0 * k, y + (k % 2 ? 1.0 : 0.0)) + "D01*\n";
    return body;
}

// A region's outline stroked with the round aperture: the polygon of region(sides) drawn.
std::string stroked(int sides) {
    std::string body = "D11*\n" + coord(5, 0) + "D02*\n";
    for (int k = 1; k <= sides; ++k) {
        const double t = 2 * 3.14159265358979323846 * k / sides;
        body += coord(5 * std::cos(t), 5 * std::sin(t)) + "D01*\n";
    }
    return body;
}

class ItemElements : public GerberTextLayers {
protected:
    void TearDown() override {
        (void)arr_form_list_clear(&forms); // never null
        GerberTextLayers::TearDown();
    }

    // The file loaded into a layer of its own, and its forms listed.
    void load(const std::string& text) {
        GerberTextLayers::load(text);
        if (HasFatalFailure())
            return;
        ASSERT_EQ(0, arr_form_list_clear(&forms));
        ASSERT_EQ(0, layer_forms(layer, nullptr, 0, 0, &forms));
        ASSERT_NE(forms.head, nullptr);
    }

    arr_form_list_t forms{};
};

// Bound enough to count every element of the fixtures.
constexpr int32_t kCountAll = 100000;

// A region counts its contour's steps whatever its items; flashes one each.
TEST_F(ItemElements, ARegionCountsItsStepsAndAFlashOne) {
    const struct Case { int sides, pads; } cases[] = {{0, 1}, {0, 33}, {4, 0}, {60, 0}, {2000, 8}};
    for (const Case& c : cases) {
        load(gerber((c.sides ? region(c.sides) : "") + pads(c.pads, 20)));
        const int32_t elements = otr_form_elements_up_to(layer, forms.head, kCountAll);
        // The loader may keep the region's start as a step of its own.
        EXPECT_GE(elements, c.sides + c.pads) << c.sides << " sides, " << c.pads << " pads";
        EXPECT_LE(elements, c.sides + c.pads + (c.sides ? 1 : 0))
            << c.sides << " sides, " << c.pads << " pads";
    }
}

// The drawn count leaves the regions out and counts the draws and flashes as the whole count
// does: a region with its outline stroked counts its stroke's steps alone.
TEST_F(ItemElements, TheDrawnCountLeavesRegionsOut) {
    const struct Case {
        int sides, stroked_sides, draws, pads;
    } cases[] = {{500, 0, 0, 0}, {0, 0, 300, 0}, {0, 0, 0, 12}, {400, 400, 0, 0}, {1000, 0, 20, 5}};
    for (const Case& c : cases) {
        load(gerber((c.sides ? region(c.sides) : "") +
                    (c.stroked_sides ? stroked(c.stroked_sides) : "") +
                    (c.draws ? chain(c.draws, 20) : "") + pads(c.pads, 40)));
        const int32_t drawn = otr_form_drawn_elements_up_to(layer, forms.head, kCountAll);
        const int32_t expected = c.stroked_sides + c.draws + c.pads;
        // A chain may keep its start as a step of its own, as a region does.
        const int32_t starts = (c.stroked_sides ? 1 : 0) + (c.draws ? 1 : 0);
        EXPECT_GE(drawn, expected) << c.sides << " sides, " << c.stroked_sides << " stroked";
        EXPECT_LE(drawn, expected + starts)
            << c.sides << " sides, " << c.stroked_sides << " stroked";
        EXPECT_LE(drawn, otr_form_elements_up_to(layer, forms.head, kCountAll));
    }
    load(gerber(region(500) + chain(300, 20)));
    EXPECT_EQ(otr_form_drawn_elements_up_to(layer, forms.head, 99), 100);
    EXPECT_EQ(otr_form_drawn_elements_up_to(nullptr, forms.head, kCountAll), 0);
}

// A large form is counted only past the bound asked for; nothing counts nothing.
TEST_F(ItemElements, TheCountStopsPastTheBound) {
    load(gerber(region(500) + pads(200, 20)));
    EXPECT_EQ(otr_form_elements_up_to(layer, forms.head, 8), 9);
    EXPECT_EQ(otr_form_elements_up_to(layer, forms.head, 0), 1);
    EXPECT_GE(otr_form_elements_up_to(layer, forms.head, kCountAll), 700);
    EXPECT_EQ(otr_form_elements_up_to(nullptr, forms.head, kCountAll), 0);
    EXPECT_EQ(otr_form_elements_up_to(layer, nullptr, kCountAll), 0);
}

// A step-and-repeat block is a form of its own: each form counts its own items' elements.
TEST_F(ItemElements, EachFormCountsItsOwnItems) {
    std::string body = region(100, 100) + "%SRX3Y3I10.0J10.0*%\n" + pads(4, 20) + "%SR*%\n";
    load(gerber(body));
    ASSERT_EQ(forms.count, 2);
    int32_t counts[2] = {otr_form_elements_up_to(layer, forms.head, kCountAll),
                         otr_form_elements_up_to(layer, forms.head->next, kCountAll)};
    if (counts[0] > counts[1])
        std::swap(counts[0], counts[1]);
    EXPECT_EQ(counts[0], 4);
    EXPECT_GE(counts[1], 100);
    EXPECT_LE(counts[1], 101);
}

} // namespace
