// The loop command on layers drawn with zero-width outline strokes.

#include "engine/base/switches.h"
#include "engine/commands/commands.h"
#include "engine/element/apt_record.h"
#include "engine/layers/array_walk.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/loops/loop_command.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test draws zero-width strokes into layer 1 through shape_, runs the loop command on cmd_,
// then reads back the layer's arrays and the counters the command left in cmd_. The engine is set
// up afresh for every test, so layers and switches do not carry over from one test to the next.
class LoopCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, engine_init());
        // Without this the switch has no node to find; BlockedSwitchDoesNothing relies on it being
        // there and then changes its value.
        sw_allow("loop");
        ASSERT_EQ(layer_shape_of_number(1, &shape_), 0);
        EXPECT_EQ(0, lcmd_init(&cmd_));
        cmd_.layer = 1;
        cmd_.out_layer = 999;
        cmd_.dcode_inner = 9001;
        cmd_.dcode_end = 9002;
        cmd_.chain_tol = 0.001;
    }
    void TearDown() override {
        // The command is released while the engine is still up, the reverse of the order in SetUp.
        lcmd_term(&cmd_);
        engine_term();
    }
    // l and e are locals, so the pointer inside e is good only for the duration of the add call.
    void line(double x0, double y0, double x1, double y1, int32_t dcode = 10) {
        line_t l{{x0, y0}, {x1, y1}};
        elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(lshape_add_elem(shape_, dcode, &e, nullptr), 0);
    }
    // Counter-clockwise, each side starting on exactly the coordinates where the last one ended,
    // so the outline closes with no gap for chain_tol to bridge.
    void square(double x0, double y0, double s) {
        line(x0, y0, x0 + s, y0);
        line(x0 + s, y0, x0 + s, y0 + s);
        line(x0 + s, y0 + s, x0, y0 + s);
        line(x0, y0 + s, x0, y0);
    }
    // Per array of layer 1's root group: clear flag and the number of region items.
    struct array_info_t {
        bool clear;
        int32_t regions;
        int32_t others;
    };
    // A layer that is not found gives an empty list. An array without a shape still gets an entry
    // with zero counts, so indexes follow the group's order.
    std::vector<array_info_t> arrays(int32_t number) {
        std::vector<array_info_t> out;
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(number, &layer));
        if (!layer)
            return out;
        for (arr_t* a = arr_group_first(layer_root_group(layer)); a; a = arr_next(a)) {
            array_info_t info{(a->flags & ARR_CLEAR) != 0, 0, 0};
            for (litem_t* it = a->shape ? lshape_first(a->shape) : nullptr; it; it = litem_next(it))
                (litem_is_region(it) ? info.regions : info.others)++;
            out.push_back(info);
        }
        return out;
    }
    lshape_t* shape_ = nullptr;
    lcmd_t cmd_{};
};

TEST_F(LoopCommand, SquareBecomesADarkRegion) {
    square(0, 0, 10);
    ASSERT_EQ(lcmd_exec(&cmd_), 0);
    std::vector<array_info_t> a = arrays(1);
    // The array that held the strokes stays as a[0], emptied, and the region goes into a new array
    // behind it.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].regions + a[0].others, 0); // the lines are gone
    EXPECT_FALSE(a[1].clear);
    EXPECT_EQ(a[1].regions, 1);
    EXPECT_EQ(cmd_.even_loops, 1);
    EXPECT_EQ(cmd_.outputs, 0);
}

TEST_F(LoopCommand, NestedSquaresBecomeDarkAndClearArrays) {
    square(0, 0, 10);
    // Spans 3 to 5 inside 0 to 10, so it lies at depth one: it counts as odd and comes out clear,
    // after the dark outer one.
    square(3, 3, 2);
    ASSERT_EQ(lcmd_exec(&cmd_), 0);
    std::vector<array_info_t> a = arrays(1);
    ASSERT_EQ(a.size(), 3u);
    EXPECT_FALSE(a[1].clear);
    EXPECT_TRUE(a[2].clear);
    EXPECT_EQ(a[1].regions, 1);
    EXPECT_EQ(a[2].regions, 1);
    EXPECT_EQ(cmd_.even_loops, 1);
    EXPECT_EQ(cmd_.odd_loops, 1);
}

TEST_F(LoopCommand, OpenChainGoesToTheOutputLayer) {
    line(0, 0, 10, 0);
    line(10, 0, 10, 10);
    line(10, 10, 0, 10);
    // Ends 0.5 from the chain's start at (0, 0), far more than the chain_tol of 0.001, so the four
    // lines stay one open chain.
    line(0, 10, 0, 0.5); // a gap of 0.5
    ASSERT_EQ(lcmd_exec(&cmd_), 0);
    EXPECT_EQ(cmd_.outputs, 1);
    layer_t* out = nullptr;
    ASSERT_EQ(layer_find(999, &out), 0);
    ASSERT_NE(out, nullptr);
    std::vector<int32_t> dcodes;
    for (arr_t* a = arr_group_first(layer_root_group(out)); a; a = arr_next(a))
        for (litem_t* it = a->shape ? lshape_first(a->shape) : nullptr; it; it = litem_next(it))
            dcodes.push_back(it->dcode);
    // The chain's first and last lines carry dcode_end and the two between them dcode_inner;
    // comparing whole vectors checks the item order too.
    std::vector<int32_t> expected{9002, 9001, 9001, 9002, 9990112, 9990112};
    EXPECT_EQ(dcodes, expected);
    EXPECT_EQ(out->attr.display.colour[0][0], 5);
}

// Asks the pen check directly, without running the command: the 0.2 pen fails a limit of 1e-6 and
// passes 0.25, and a dcode selection then applies on top of the width.
TEST_F(LoopCommand, WidePensAndFlashesStay) {
    cmd_.pen_limit = 1e-6;
    cmd_.dcodes = nullptr;
    square(0, 0, 10); // D10 has no aperture: a zero-width pen
    cmd_.layer = 1;
    EXPECT_EQ(lcmd_pen_ok(&cmd_, nullptr, 10), 1);
    apt_t wide{};
    wide.type = APT_ROUND;
    wide.size[0] = 0.2;
    EXPECT_EQ(lcmd_pen_ok(&cmd_, &wide, 11), 0);
    cmd_.pen_limit = 0.25;
    EXPECT_EQ(lcmd_pen_ok(&cmd_, &wide, 11), 1);
    char sel[] = "12";
    cmd_.dcodes = sel;
    EXPECT_EQ(lcmd_pen_ok(&cmd_, &wide, 11), 0);
    EXPECT_EQ(lcmd_pen_ok(&cmd_, &wide, 12), 1);
    // sel dies with this test body, while TearDown still hands cmd_ to lcmd_term.
    cmd_.dcodes = nullptr;
}

TEST_F(LoopCommand, BlockedSwitchDoesNothing) {
    square(0, 0, 10);
    sw_list_t* list = sw_list();
    sw_node_t* node = nullptr;
    EXPECT_EQ(sw_find(list, "loop", &node), 0);
    ASSERT_NE(node, nullptr);
    node->value = 1;
    // A blocked command still returns 0, so the untouched layer, one array holding the four lines,
    // is what shows that nothing ran.
    ASSERT_EQ(lcmd_exec(&cmd_), 0);
    EXPECT_EQ(arrays(1).size(), 1u);
    EXPECT_EQ(arrays(1)[0].others, 4);
}

} // namespace
