// Region contours of a Gerber file split where they cross themselves, by the region options.

#include "engine/commands/commands.h"
#include "engine/gerber/gbr_load.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// A bow-tie region with unequal lobes: one contour crossing itself at (4/3, 4/3).
const char* kBowTie = "%FSLAX36Y36*%\n%MOMM*%\nG36*\nX0Y0D02*\nX2000000Y2000000D01*\n"
                      "X2000000Y0D01*\nX0Y4000000D01*\nX0Y0D01*\nG37*\nM02*\n";

int32_t regions_after_load(int32_t opt_a, int32_t opt_b, int32_t accept) {
    testing_support::TempDir dir;
    std::string path = dir.file("bowtie.gbr");
    std::ofstream(path) << kBowTie;
    EXPECT_EQ(0, engine_init());
    gbr_load_req_t req;
    EXPECT_EQ(0, gbr_load_req_init(&req));
    req.source = path.c_str();
    req.layer = 5;
    req.region_opt_a = opt_a;
    req.region_opt_b = opt_b;
    req.region_accept = accept;
    EXPECT_EQ(gbr_load_274x(&req), 0);
    int32_t regions = 0;
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(5, &layer));
    for (lshape_t* s = layer ? lshape_first_live(&layer->shapes) : nullptr; s;
         s = lshape_next_live(s))
        for (litem_t* it = lshape_first(s); it; it = litem_next(it))
            regions += litem_is_region(it);
    engine_term();
    return regions;
}

TEST(GerberRegionRepair, CrossingContourSplitsOnlyWhenAsked) {
    EXPECT_EQ(regions_after_load(1, 1, 1), 1); // as read
    EXPECT_EQ(regions_after_load(0, 0, 1), 1); // a crossing alone is accepted
    EXPECT_EQ(regions_after_load(0, 0, 0), 2); // split into its two loops
}

} // namespace
