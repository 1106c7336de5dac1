// A copper pour written as one region contour, its round pad clearances joined to the outline by
// cut-ins (a stretch up to the clearance and the same stretch back down), as older CAD programs
// wrote them. When one cut-in is retraced so that the contour crosses itself, the contour must
// be repaired, and the repair may hand the clearances back as loops of their own: they must stay
// clear, not be filled over the pads they surround (which would short those pads to the pour in
// the isolation contours).

#include "engine/element/loop_geom.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "tests/engine/outline/engine_fixture.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The pour: a 60 x 30 mm rectangle with five clearances of radius 1.5 along y = 15, each a
// polygon of 32 sides reached by a cut-in from the bottom edge; a round pad of 1 mm in each.
constexpr double kWidth = 60;
constexpr double kHeight = 30;
constexpr double kClearance = 1.5;
constexpr double kPad = 1.0;
constexpr int32_t kSides = 32;
const double kCentres[] = {10, 20, 30, 40, 50};
constexpr double kCentreY = 15;

double polygon_area(double radius) {
    return 0.5 * kSides * radius * radius * std::sin(2 * kPi / kSides);
}

// The file; `retraced` is the clearance whose cut-in comes back down across itself.
std::string pour_gerber(int retraced) {
    std::string text = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.1*%\n%ADD11C,1.0*%\nD10*\nG01*\nG36*\n";
    auto to = [&text](double x, double y, const char* op) {
        text += "X" + std::to_string(std::lround(x * 1e6)) + "Y" +
                std::to_string(std::lround(y * 1e6)) + op + "*\n";
    };
    to(0, 0, "D02");
    for (int k = 0; k < 5; ++k) {
        const double x = kCentres[k];
        const double bottom = kCentreY - kClearance;
        to(x, 0, "D01");
        to(x, bottom, "D01");
        // Once round the clearance, clockwise from its bottom point.
        for (int s = 1; s <= kSides; ++s) {
            const double a = -kPi / 2 - 2 * kPi * s / kSides;
            to(x + kClearance * std::cos(a), kCentreY + kClearance * std::sin(a), "D01");
        }
        if (k == retraced) {
            // Back down beside the cut-in and across it.
            to(x - 0.5, 6, "D01");
            to(x + 0.5, 3, "D01");
        }
        to(x, 0, "D01");
    }
    to(kWidth, 0, "D01");
    to(kWidth, kHeight, "D01");
    to(0, kHeight, "D01");
    to(0, 0, "D01");
    text += "G37*\nD11*\n";
    for (double x : kCentres)
        to(x, kCentreY, "D03");
    return text + "M02*\n";
}

struct region_t {
    double area;
    box_t box;
};

// The region items of a layer with their areas (negative in clear arrays) and boxes.
std::vector<region_t> layer_regions(int32_t number) {
    std::vector<region_t> regions;
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(number, &layer));
    if (!layer || !layer_root_group(layer))
        return regions;
    for (arr_t* a = layer_root_group(layer)->head; a; a = a->next) {
        for (litem_t* item = a->shape ? lshape_first(a->shape) : nullptr; item;
             item = litem_next(item)) {
            if (!litem_is_region(item))
                continue;
            region_t r{};
            EXPECT_EQ(0, litem_region_area(item, &r.area));
            if (arr_is_clear(a))
                r.area = -r.area;
            loop_t loop{};
            EXPECT_EQ(0, loop_init(&loop));
            gitem_iter_t it{};
            for (elem_t* e = litem_first_prim(&item->item, &it); e; e = litem_next_prim(&it))
                EXPECT_EQ(0, loop_add_seg(&loop, e, nullptr));
            EXPECT_EQ(0, loop_box(&loop, &r.box));
            EXPECT_EQ(0, loop_clear(&loop));
            regions.push_back(r);
        }
    }
    return regions;
}

double total_area(const std::vector<region_t>& regions) {
    double total = 0;
    for (const region_t& r : regions)
        total += r.area;
    return total;
}

class GerberRegionCutIn : public EngineFixture<::testing::Test> {
protected:
    // Into a layer of its own number.
    void load_pour(int32_t layer, int retraced) {
        const std::string path = dir.file("pour" + std::to_string(layer) + ".gbr");
        std::ofstream(path, std::ios::binary) << pour_gerber(retraced);
        ASSERT_TRUE(load_gerber_layer(layer, path, &messages));
    }
    testing_support::TempDir dir;
};

// Where the retrace crosses its own cut-in the contour leaves two slivers of 2.25 and 0.56 mm2
// between the stretches; either may count as copper, a clearance is 7 mm2.
constexpr double kSlivers = 3;

TEST_F(GerberRegionCutIn, EveryClearanceStaysClearInTheLoadedPour) {
    const double clean = kWidth * kHeight - 5 * polygon_area(kClearance);
    for (int retraced : {-1, 0, 2, 4}) {
        const int32_t layer = 10 + retraced;
        load_pour(layer, retraced);
        const double area = total_area(layer_regions(layer));
        if (retraced < 0)
            EXPECT_NEAR(area, clean, 1e-3);
        else
            EXPECT_NEAR(area, clean, kSlivers) << "cut-in " << retraced << " retraced";
    }
}

// The isolation contours see each pad apart from the pour: the outline of the layer holds every
// pad as a region of its own inside its clearance.
TEST_F(GerberRegionCutIn, EachPadIsOutlinedApartFromThePour) {
    load_pour(1, 2);
    ASSERT_EQ(0, outline_plain(0.005, 0, 2, &messages));
    const std::vector<region_t> regions = layer_regions(2);
    for (double x : kCentres) {
        int found = 0;
        for (const region_t& r : regions)
            if (r.box.xmin > x - kClearance && r.box.xmax < x + kClearance &&
                r.box.ymin > kCentreY - kClearance && r.box.ymax < kCentreY + kClearance) {
                ++found;
                EXPECT_NEAR(std::fabs(r.area), kPi * kPad * kPad / 4, 0.01) << "pad at " << x;
            }
        EXPECT_EQ(found, 1) << "pad at " << x;
    }
}

} // namespace
