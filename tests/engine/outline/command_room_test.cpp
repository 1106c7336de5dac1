// The storage an outline command prepares: the elements of the layer's items counted (a compact
// path by its steps, a flash or a draw as one, up to the bound asked for); nothing for a layer of
// a few of them, small pages in place by the element for a small board, a room past that.

#include "engine/layers/array_records.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/command_room.h"
#include "platform/heap_room.h"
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
    return "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.150*%\n%ADD11C,1.000*%\n" + body + "M02*\n";
}

// A board's outline: the four sides of a rectangle, each a draw of its own.
std::string outline_draws() {
    std::string body = "D10*\n";
    const double corners[][2] = {{0, 0}, {30, 0}, {30, 20}, {0, 20}};
    for (int k = 0; k < 4; ++k) {
        const double* a = corners[k];
        const double* b = corners[(k + 1) % 4];
        body += coord(a[0], a[1]) + "D02*\n" + coord(b[0], b[1]) + "D01*\n";
    }
    return gerber(body);
}

// `n` round pads in a row.
std::string pads(int n) {
    std::string body = "D11*\n";
    for (int k = 0; k < n; ++k)
        body += coord(2.0 * k, 0) + "D03*\n";
    return gerber(body);
}

// A region of a regular polygon of `sides` sides.
std::string region(int sides) {
    std::string body = "G36*\n" + coord(5, 0) + "D02*\n";
    for (int k = 1; k <= sides; ++k) {
        const double t = 2 * 3.14159265358979323846 * k / sides;
        body += coord(5 * std::cos(t), 5 * std::sin(t)) + "D01*\n";
    }
    return gerber(body + "G37*\n");
}

// Whether an array of the group's tree repeats five by five.
bool repeats_five_by_five(const arr_group_t* group) {
    for (const arr_t* a = group ? group->head : nullptr; a; a = a->next)
        if ((a->nx == 5 && a->ny == 5) || repeats_five_by_five(a->sub))
            return true;
    return false;
}

using CommandRoom = GerberTextLayers;

// Bound enough to count every element of the fixtures.
constexpr int32_t kCountAll = 1000;

// Whether the loader keeps the sides as draws or chains them into one path (its start and its
// four sides), they are a few elements.
TEST_F(CommandRoom, ABoardsOutlineOfAFewDrawsTakesNoRoom) {
    load(outline_draws());
    const int32_t sides = ocmd_elements_up_to(layer, kCountAll);
    EXPECT_GE(sides, 4);
    EXPECT_LE(sides, 5);
    EXPECT_EQ(ocmd_room_for(layer).room, 0u);
    EXPECT_EQ(ocmd_room_for(layer).pages, 0u);
}

// Flashes count one each: up to the first bound nothing, then small pages by the element up to
// the second, one more and the whole room instead.
TEST_F(CommandRoom, FlashesCountOneEachUpToTheBounds) {
    constexpr std::size_t kEach = OCMD_BYTES_PER_ELEMENT;
    const struct Case {
        int pads;
        std::size_t room;
        std::size_t pages;
    } cases[] = {
        {1, 0, 0},
        {OCMD_ROOMLESS_ELEMENTS, 0, 0},
        {OCMD_ROOMLESS_ELEMENTS + 1, 0, (OCMD_ROOMLESS_ELEMENTS + 1) * kEach},
        {33, 0, 33 * kEach}, // a small board's front copper
        {OCMD_SMALL_PAGES_ELEMENTS, 0, OCMD_SMALL_PAGES_ELEMENTS * kEach},
        {OCMD_SMALL_PAGES_ELEMENTS + 1, platform::heap_room_limit, 0},
    };
    for (const Case& c : cases) {
        load(pads(c.pads));
        EXPECT_EQ(ocmd_elements_up_to(layer, kCountAll), c.pads) << c.pads;
        const ocmd_room_t prepared = ocmd_room_for(layer);
        EXPECT_EQ(prepared.room, c.room) << c.pads;
        EXPECT_EQ(prepared.pages, c.pages) << c.pads;
    }
}

// A region counts its contour's steps: a small one takes no room, one of many sides does,
// whatever the number of its items.
TEST_F(CommandRoom, ARegionCountsItsSteps) {
    load(region(4));
    const int32_t square = ocmd_elements_up_to(layer, kCountAll);
    EXPECT_GE(square, 4);
    EXPECT_LE(square, OCMD_ROOMLESS_ELEMENTS);
    EXPECT_EQ(ocmd_room_for(layer).room, 0u);
    EXPECT_EQ(ocmd_room_for(layer).pages, 0u);

    load(region(20));
    const int32_t twenty = ocmd_elements_up_to(layer, kCountAll);
    EXPECT_GE(twenty, 20);
    EXPECT_LE(twenty, OCMD_SMALL_PAGES_ELEMENTS);
    EXPECT_EQ(ocmd_room_for(layer).room, 0u);
    EXPECT_EQ(ocmd_room_for(layer).pages,
              static_cast<std::size_t>(twenty) * OCMD_BYTES_PER_ELEMENT);

    load(region(60));
    EXPECT_GE(ocmd_elements_up_to(layer, kCountAll), 60);
    EXPECT_EQ(ocmd_room_for(layer).room, platform::heap_room_limit);
    EXPECT_EQ(ocmd_room_for(layer).pages, 0u);
}

// A step-and-repeat block's pattern is painted once and its regions stored as often as it
// repeats: its elements count once.
TEST_F(CommandRoom, ARepeatedPatternCountsOnce) {
    std::string text = pads(4);
    text.insert(text.find("D11*"), "%SRX5Y5I10.0J10.0*%\n");
    text.insert(text.find("M02*"), "%SR*%\n");
    load(text);
    ASSERT_TRUE(repeats_five_by_five(layer_root_group(layer)));
    EXPECT_EQ(ocmd_elements_up_to(layer, kCountAll), 4);
    EXPECT_EQ(ocmd_room_for(layer).room, 0u);
    EXPECT_EQ(ocmd_room_for(layer).pages, 0u);
}

// A large layer is counted only past the bound asked for.
TEST_F(CommandRoom, TheCountStopsPastTheBound) {
    load(pads(200));
    EXPECT_EQ(ocmd_elements_up_to(layer, 8), 9);
    EXPECT_EQ(ocmd_elements_up_to(layer, 0), 1);
    EXPECT_EQ(ocmd_elements_up_to(layer, kCountAll), 200);
}

} // namespace
