// A Gerber load of many drawn objects stores the records of the later ones in the record pool,
// and leaves the pool shut when it ends; a load of few objects keeps to the C heap.

#include "engine/base/record_pool.h"
#include "engine/commands/commands.h"
#include "engine/gerber/gbr_load.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

struct stored_t {
    int32_t items = 0;
    int32_t pooled = 0;        // items whose record is a pool block
    int32_t first_pooled = -1; // the place of the first of them
};

// A layer of `flashes` flashes of one round aperture, loaded as layer 5.
stored_t load_flashes(int32_t flashes) {
    testing_support::TempDir dir;
    const std::string path = dir.file("flashes.gbr");
    {
        std::ofstream out(path);
        out << "%FSLAX24Y24*%\n%MOMM*%\n%ADD10C,0.5*%\nD10*\n";
        for (int32_t k = 0; k < flashes; ++k)
            out << "X" << (k % 100) * 10000 << "Y" << (k / 100) * 10000 << "D03*\n";
        out << "M02*\n";
    }
    EXPECT_EQ(0, engine_init());
    gbr_load_req_t req;
    EXPECT_EQ(0, gbr_load_req_init(&req));
    req.source = path.c_str();
    req.layer = 5;
    EXPECT_EQ(gbr_load_274x(&req), 0);
    EXPECT_FALSE(record_pool_open());
    stored_t s;
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(5, &layer));
    for (lshape_t* sh = layer ? lshape_first_live(&layer->shapes) : nullptr; sh;
         sh = lshape_next_live(sh))
        for (litem_t* it = lshape_first(sh); it; it = litem_next(it), ++s.items)
            if (record_pool_owns(it)) {
                if (s.first_pooled < 0)
                    s.first_pooled = s.items;
                ++s.pooled;
            }
    engine_term();
    return s;
}

TEST(GerberRecordPool, ALoadOfManyObjectsPoolsTheLaterRecords) {
    if (!record_pool_begin())
        GTEST_SKIP() << "the record pool stays shut in this build";
    record_pool_end();
    const stored_t few = load_flashes(1500);
    EXPECT_EQ(few.items, 1500);
    EXPECT_EQ(few.pooled, 0);
    const stored_t many = load_flashes(5000);
    EXPECT_EQ(many.items, 5000);
    // From the 2000th object on every record is the pool's.
    EXPECT_EQ(many.first_pooled, 1999);
    EXPECT_EQ(many.pooled, 5000 - 1999);
}

} // namespace
