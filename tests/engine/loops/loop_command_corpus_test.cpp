// The loop command on the board outlines of the corpus: the Edge_Cuts layers of the KiCad
// boards, drawn with thin round apertures, read through the engine's Gerber load.

#include "engine/base/switches.h"
#include "engine/commands/commands.h"
#include "engine/gerber/gbr_load.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/loops/loop_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct outline_result_t {
    int32_t even;
    int32_t odd;
    int32_t open;
    int32_t strokes_left; // items of the layer that are not regions
    int32_t regions;
};

outline_result_t loop_outline(const std::string& path) {
    EXPECT_EQ(0, engine_init());
    sw_allow("loop");
    gbr_load_req_t req;
    EXPECT_EQ(0, gbr_load_req_init(&req));
    req.source = path.c_str();
    req.layer = 1;
    EXPECT_EQ(gbr_load_274x(&req), 0);
    lcmd_t cmd;
    EXPECT_EQ(0, lcmd_init(&cmd));
    cmd.layer = 1;
    cmd.out_layer = 999;
    cmd.pen_limit = 0.4; // the outlines are drawn with round apertures of 0.1 to 0.381 mm
    cmd.chain_tol = 0.001;
    EXPECT_EQ(lcmd_exec(&cmd), 0);
    outline_result_t r{cmd.even_loops, cmd.odd_loops, cmd.outputs, 0, 0};
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(1, &layer));
    for (lshape_t* s = layer ? lshape_first_live(&layer->shapes) : nullptr; s;
         s = lshape_next_live(s))
        for (litem_t* it = lshape_first(s); it; it = litem_next(it))
            (litem_is_region(it) ? r.regions : r.strokes_left)++;
    lcmd_term(&cmd);
    engine_term();
    return r;
}

TEST(LoopCommandCorpus, EdgeCutsCloseIntoBoardRegions) {
    namespace fs = std::filesystem;
    const fs::path kicad = fs::path(QX_CORPUS_DIR) / "kicad";
    if (!fs::exists(kicad))
        GTEST_SKIP() << "corpus not found at " << kicad;
    int32_t boards = 0;
    for (const auto& board : fs::directory_iterator(kicad)) {
        for (const auto& f : fs::directory_iterator(board.path() / "rs274x")) {
            std::string name = f.path().filename().string();
            if (name.find("Edge_Cuts") == std::string::npos)
                continue;
            SCOPED_TRACE(name);
            outline_result_t r = loop_outline(f.path().string());
            EXPECT_GE(r.even, 1);
            EXPECT_EQ(r.open, 0);
            EXPECT_EQ(r.strokes_left, 0); // every outline stroke went into the region
            EXPECT_EQ(r.regions, r.even + r.odd);
            ++boards;
        }
    }
    EXPECT_GT(boards, 0);
}

} // namespace
