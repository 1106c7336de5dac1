// An item painted and traced band by band against the same item painted whole and traced after:
// on the corpus's KiCad copper layers, on a board of clear regions, macros and arcs across many
// bands and on a generated board of hundreds of rings, the loops must agree element for element
// to the last bit (lines, arcs and circles compared by their exact numbers), with bands of many
// sizes, no item's fills leaving the rows of its box, the rings rebuilt on helper threads, and
// the trace's progress steps and cancel the same; and with the items painted ahead on helpers.
#include "engine/base/memory.h"
#include "engine/base/messages.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/element/elem_ends.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/band_pieces.h"
#include "engine/outline/banded_trace.h"
#include "engine/outline/item_paint.h"
#include "engine/outline/ring_rebuild.h"
#include "engine/raster/contour_rebuild.h"
#include "engine/raster/ring_cuts.h"
#include "engine/raster/run_tracer.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double OFFSET = 0.1;

// One element's kind and exact numbers.
std::string signature(const elem_t& e) {
    char text[512];
    switch (elem_kind(e.flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e.data);
        std::snprintf(text, sizeof text, "L %a %a %a %a", l->start.x, l->start.y, l->end.x,
                      l->end.y);
        break;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e.data);
        std::snprintf(text, sizeof text, "A %a %a %a %a %a %a %a %a %a %d %a %a", a->start.x,
                      a->start.y, a->mid.x, a->mid.y, a->end.x, a->end.y, a->centre.x, a->centre.y,
                      a->radius, a->dir, a->start_angle, a->end_angle);
        break;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(e.data);
        std::snprintf(text, sizeof text, "C %d %a %a %a", c->dir_code, c->centre.x, c->centre.y,
                      c->radius);
        break;
    }
    default:
        std::snprintf(text, sizeof text, "kind %d", elem_kind(e.flags));
    }
    return text;
}

// Every loop as the signatures of its elements (a path element spread into its parts), with a
// line between loops.
std::vector<std::string> signatures(const loops_t& loops) {
    std::vector<std::string> out;
    for (const loop_t* loop = loops.head; loop; loop = loop->next) {
        out.push_back("loop " + std::to_string(loop->count));
        for (const seg_t* s = loop->head; s; s = s->next) {
            if (!s->elem)
                continue;
            if (elem_kind(s->elem->flags) != ELEM_PATH) {
                out.push_back(signature(*s->elem));
                continue;
            }
            elem_t whole = *s->elem;
            for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
                out.push_back(signature(*part));
        }
    }
    return out;
}

struct trace_t {
    int32_t status = 0;
    int32_t missed = 0;
    std::vector<std::string> loops;
    std::string marks; // per item of the form's arrays, in order: 1 when marked painted
};

// The painted marks of the form's items, cleared for the next trace.
std::string take_marks(layer_t* layer, const arr_form_t* form) {
    int32_t count = 0;
    arr_t** arrays = nullptr;
    EXPECT_EQ(0, layer_form_arrays(layer, form, &count, &arrays));
    std::string marks;
    for (int32_t i = 0; i < count; ++i) {
        lshape_t* shape = arr_shape(arrays[i]);
        for (litem_t* item = shape ? lshape_first(shape) : nullptr; item; item = litem_next(item)) {
            marks += (item->flags & LITEM_PAINTED) ? '1' : '0';
            item->flags &= ~LITEM_PAINTED;
        }
    }
    arr_form_release(arrays);
    return marks;
}

otr_params_t params_of(layer_t* layer, const arr_form_t* form, double cell, double grow,
                       int32_t share = 0) {
    otr_params_t params{};
    otr_params_init(&params);
    params.layer = layer;
    params.cell = cell;
    params.item = form;
    params.progress_share = share;
    params.no_grow = grow > 0 ? 0 : 1;
    params.grow = grow;
    return params;
}

// The form painted whole, then traced; band_rows > 0: band by band instead. share: the progress
// percent of the painting and of the trace each.
trace_t trace(layer_t* layer, const arr_form_t* form, double cell, double grow, int32_t band_rows,
              int32_t share = 0) {
    otr_params_t params = params_of(layer, form, cell, grow, share);
    rpaint_t ctx{};
    rast_t grid{};
    rtov_ctx_t tracer;
    EXPECT_EQ(0, rpaint_init(&ctx));
    EXPECT_EQ(0, rast_init(&grid));
    rast_clear_rule_off(&grid);
    EXPECT_EQ(0, rtov_ctx_init(&tracer));
    rtov_mode_path(&tracer);
    loops_t loops{};
    EXPECT_EQ(0, loops_init(&loops));
    trace_t t;
    if (band_rows > 0) {
        t.status = otr_paint_trace(&params, &ctx, &grid, &tracer, band_rows, share, &loops);
    } else {
        t.status = rpaint_item(&params, &ctx, &grid);
        if (t.status == 0)
            t.status = rtov_trace(&tracer, &grid, &loops, share);
    }
    t.loops = signatures(loops);
    t.marks = take_marks(layer, form);
    EXPECT_EQ(0, loops_clear(&loops));
    EXPECT_EQ(0, rtov_ctx_term(&tracer));
    EXPECT_EQ(0, rpaint_term(&ctx));
    rast_term(&grid);
    return t;
}

// A form's items walked band by band over a grid of their own: begun when made (`begun`, the
// status), ended with the record.
struct band_walk_t {
    otr_params_t params;
    rpaint_t ctx{};
    rast_t grid{};
    otr_bands_t* bands = nullptr;
    int32_t begun = 0;

    band_walk_t(layer_t* layer, const arr_form_t* form, double cell, double grow)
        : params(params_of(layer, form, cell, grow)) {
        EXPECT_EQ(0, rpaint_init(&ctx));
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        begun = otr_bands_begin(&params, &ctx, &grid, &bands);
    }
    band_walk_t(const band_walk_t&) = delete;
    band_walk_t& operator=(const band_walk_t&) = delete;
    ~band_walk_t() {
        if (bands)
            otr_bands_end(bands);
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
};

// Paints the form band by band without tracing, and says whether an item left its box's rows.
int32_t bands_missed(layer_t* layer, const arr_form_t* form, double cell, double grow,
                     int32_t band_rows) {
    band_walk_t walk(layer, form, cell, grow);
    EXPECT_EQ(0, walk.begun);
    const int32_t rows = rast_rows(&walk.grid);
    for (int32_t from = 0; from < rows; from += band_rows) {
        const int32_t to = from + band_rows < rows ? from + band_rows : rows;
        EXPECT_EQ(0, otr_bands_paint(walk.bands, from, to));
        rast_release_rows(&walk.grid, from, to);
    }
    return otr_bands_missed(walk.bands);
}

// Loads a Gerber file into layer 1; false when it does not load.
bool load(const std::string& path) {
    if (!std::ifstream(path))
        return false;
    msg_list_t messages{};
    msg_list_init(&messages);
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    const int32_t status = cmd_load_gerber(1, path.c_str(), nullptr, &format, &messages);
    msg_list_clear(&messages);
    return status == 0;
}

// Layer 1 of the loaded board and its forms, at least one.
void first_layer_forms(layer_t** layer, arr_form_list_t* forms) {
    ASSERT_EQ(0, layer_find(1, layer));
    ASSERT_NE(*layer, nullptr);
    ASSERT_EQ(0, layer_forms(*layer, nullptr, 0, 0, forms));
    ASSERT_GT(forms->count, 0);
}

// A board's text written into `dir` and loaded into layer 1 of the engine, begun already, the
// layer's forms made.
void load_board(const testing_support::TempDir& dir, const std::string& text, layer_t** layer,
                arr_form_list_t* forms) {
    const std::string path = dir.file("board.gbr");
    std::ofstream(path) << text;
    ASSERT_TRUE(load(path));
    ASSERT_NO_FATAL_FAILURE(first_layer_forms(layer, forms));
}

// A board written from its text into a fresh engine and loaded, its layer 1's forms made.
class BoardTest : public ::testing::Test {
protected:
    virtual std::string board() const = 0;
    void SetUp() override {
        ASSERT_EQ(0, engine_init());
        ASSERT_NO_FATAL_FAILURE(load_board(dir_, board(), &layer_, &forms_));
    }
    void TearDown() override {
        EXPECT_EQ(0, arr_form_list_clear(&forms_));
        engine_term();
    }

    testing_support::TempDir dir_;
    layer_t* layer_ = nullptr;
    arr_form_list_t forms_{};
};

// Every form of layer 1 traced whole and band by band at each band height: the same loops.
void expect_bands_match(double cell, double grow, const std::vector<int32_t>& band_rows) {
    layer_t* layer = nullptr;
    arr_form_list_t forms{};
    ASSERT_NO_FATAL_FAILURE(first_layer_forms(&layer, &forms));
    for (arr_form_t* form = forms.head; form; form = form->next) {
        const trace_t whole = trace(layer, form, cell, grow, 0);
        ASSERT_EQ(whole.status, 0);
        ASSERT_FALSE(whole.loops.empty());
        for (int32_t rows : band_rows) {
            SCOPED_TRACE("bands of " + std::to_string(rows) + " rows");
            EXPECT_EQ(0, bands_missed(layer, form, cell, grow, rows));
            const trace_t banded = trace(layer, form, cell, grow, rows);
            EXPECT_EQ(banded.status, 0);
            ASSERT_EQ(banded.loops.size(), whole.loops.size());
            for (size_t i = 0; i < whole.loops.size(); ++i)
                ASSERT_EQ(banded.loops[i], whole.loops[i]) << "element " << i;
            EXPECT_EQ(banded.marks, whole.marks);
        }
    }
    EXPECT_EQ(0, arr_form_list_clear(&forms));
}

// A corpus layer, named under the corpus's kicad folder, loaded into layer 1 of a fresh engine;
// the test skips where the corpus is absent.
class KiCadLayer : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        ASSERT_EQ(0, engine_init());
        const std::string path = std::string(QX_CORPUS_DIR) + "/kicad/" + GetParam();
        if (!load(path))
            GTEST_SKIP() << "corpus file missing: " << path;
    }
    void TearDown() override { engine_term(); }
};

class BandedTrace : public KiCadLayer {};

TEST_P(BandedTrace, GrownCopperGivesTheLoopsOfTheWholeTrace) {
    // Bands of a prime height cut items at every place; the default height as the command runs.
    expect_bands_match(0.002, OFFSET, {61, OTR_BAND_ROWS / 2});
}

INSTANTIATE_TEST_SUITE_P(KiCad, BandedTrace,
                         ::testing::Values("carte_test/rs274x/carte_test-B_Cu.gbr",
                                           "complex_hierarchy/rs274x/complex_hierarchy-F_Cu.gbr",
                                           "ecc83-pp/rs274x/ecc83-pp-B_Cu.gbr",
                                           "interf_u/rs274x/interf_u-F_Cu.gbr",
                                           "kit-dev-coldfire-xilinx_5213/rs274x/"
                                           "kit-dev-coldfire-xilinx_5213-In1_Cu.gbr",
                                           "microwave/rs274x/microwave-F_Cu.gbr",
                                           "pic_programmer/rs274x/pic_programmer-B_Cu.gbr"));

TEST(BandedTraceCorpus, DenseLayerAtTheDefaultGrid) {
    const std::string path = std::string(QX_CORPUS_DIR) +
                             "/kicad/kit-dev-coldfire-xilinx_5213/rs274x/"
                             "kit-dev-coldfire-xilinx_5213-B_Cu.gbr";
    ASSERT_EQ(0, engine_init());
    if (!load(path)) {
        engine_term();
        GTEST_SKIP() << "corpus file missing: " << path;
    }
    // The heights the command takes by the grid's width (a board's: four times the base).
    expect_bands_match(0.001, OFFSET, {OTR_BAND_ROWS, 4 * OTR_BAND_ROWS});
    engine_term();
}

// A band holds at most OTR_BAND_CELLS cells, in heights from the base to four times it: a
// board's layer takes the tallest bands, panels of two and four boards across narrower ones.
TEST(BandedTraceRows, BandHeightFollowsTheGridsWidth) {
    const struct {
        int32_t cols, rows;
    } cases[] = {{0, 4 * OTR_BAND_ROWS},      {104688, 4 * OTR_BAND_ROWS},
                 {262144, 4 * OTR_BAND_ROWS}, {262145, 2 * OTR_BAND_ROWS},
                 {307271, 2 * OTR_BAND_ROWS}, {614242, OTR_BAND_ROWS},
                 {1535155, OTR_BAND_ROWS},    {2147483647, OTR_BAND_ROWS}};
    for (const auto& c : cases)
        EXPECT_EQ(otr_band_rows_for(c.cols), c.rows) << c.cols << " columns";
}

// The walking helpers fill the processors beside the calling thread, the tracer and the fillers
// (three fillers below eight processors, four from eight on); with four fillers, bands of
// OTR_MANY_ITEMS_A_BAND items or more each take one walker more, and no count passes the most.
// Items of a board's flashes and tracks draw one to three elements each.
TEST(BandedTraceWalkers, WalkersFillTheProcessorsBesideTheFillersUnlessThePaintingBoundsTheWalk) {
    constexpr int32_t MANY = OTR_MANY_ITEMS_A_BAND;
    const struct {
        int32_t cpus, items, bands, walkers;
    } cases[] = {
        {2, 1000, 10, 0},
        {5, 64, 100, 0},
        {6, 64, 100, 1},
        {7, 64, 100, 2},
        {7, 100 * MANY, 100, 2},
        {8, 500, 100, 2},
        {8, 100 * MANY - 1, 100, 2},
        {8, 100 * MANY, 100, 3},
        {8, 9367, 157, 3},
        {9, 500, 100, 3},
        {15, 500, 100, OTR_MAX_WALKERS},
        {15, 9367, 157, OTR_MAX_WALKERS},
        {8, MANY, 0, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(otr_walkers_for(c.cpus, c.items, c.bands, c.items * 3), c.walkers)
            << c.cpus << " processors, " << c.items << " items in " << c.bands << " bands";
}

// A layer of fewer than OTR_HELPED_ITEMS items is filled on helpers where its draws take
// OTR_HELPED_DRAWN_ELEMENTS elements or more (stroked outlines, long chains of draws), and keeps
// the calling thread where they take fewer, however many steps its regions take (they are not
// counted). Its drawn elements are counted only where the items do not decide.
TEST(BandedTraceHelpers, AFewItemsLayerIsHelpedByTheStepsItDraws) {
    constexpr int32_t DRAWN = OTR_HELPED_DRAWN_ELEMENTS;
    const struct {
        int32_t items, drawn;
        bool helped;
    } cases[] = {
        {16, 2938, true},            // four regions and their outlines stroked, four pads
        {8, 4 * 1024, true},         // four regions of 1 024 steps and their outlines
        {1, DRAWN, true},            // one chain of draws at the bound
        {1, DRAWN - 1, false},       // just under it
        {1, 256, false},             // a short chain
        {1, 0, false},               // one region of thousands of steps, nothing drawn
        {33, 33, false},             // a small board's front: pads
        {4, 4, false},               // a board's outline
        {60, 236, false},            // a small board's silkscreen
        {OTR_HELPED_ITEMS, 0, true}, // enough items whatever they draw
        {OTR_HELPED_ITEMS - 1, DRAWN - 1, false},
        {0, 0, false}, // nothing to paint
    };
    for (const auto& c : cases)
        EXPECT_EQ(otr_items_helped(c.items, c.drawn), c.helped)
            << c.items << " items drawing " << c.drawn << " elements";

    EXPECT_EQ(otr_helped_drawn_bound(16), DRAWN - 1);       // past it the count stops: helped
    EXPECT_EQ(otr_helped_drawn_bound(OTR_HELPED_ITEMS), 0); // the items decide
    EXPECT_EQ(otr_helped_drawn_bound(0), 0);
}

// A layer whose items draw OTR_POUR_ELEMENTS_AN_ITEM elements or more each (a ground pour's
// outline among a board's pads and tracks) is walked without walking helpers, unless its bands
// pass OTR_MANY_ITEMS_A_BAND items or more each (the walk then waits for the painting of many
// items, pour or not). The count of elements asked for stops at the bound that decides.
// Two processors help only a layer whose bands pass many items each or whose items draw a pour's
// elements: a board's front layer stays on the calling thread there; one processor never helps,
// three or more always do.
TEST(BandedTraceHelpers, TwoProcessorsHelpOnlyManyItemsABandOrAPour) {
    constexpr int32_t POUR = OTR_POUR_ELEMENTS_AN_ITEM;
    constexpr int32_t MANY = OTR_MANY_ITEMS_A_BAND;
    const struct {
        int32_t cpus, items, bands, elements;
        bool helped;
    } cases[] = {
        {1, 100 * MANY, 100, 0, false},     // one processor: never
        {2, 213, 41, 636, false},           // a board's front: pads and tracks
        {2, 89, 44, 89 * POUR - 1, false},  // just under a pour's elements
        {2, 89, 44, 89 * POUR, true},       // a small board's back with its pour
        {2, 100 * MANY - 1, 100, 0, false}, // just under many items a band
        {2, 100 * MANY, 100, 0, true},      // many items a band
        {2, 0, 10, 0, false},               // nothing to paint
        {3, 213, 41, 636, true},            // three processors and more: any layer
        {8, 213, 41, 636, true},
        {15, 0, 10, 0, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(otr_processors_pay(c.cpus, c.items, c.bands, c.elements), c.helped)
            << c.cpus << " processors, " << c.items << " items drawing " << c.elements
            << " elements in " << c.bands << " bands";
}

// Bands that draw fewer than OTR_HELPED_ELEMENTS_A_BAND elements each on average are sparse: a
// board's masks and sparse copper, whose fills are too short to pay for the helpers, are filled
// on the calling thread on any number of processors. The count asked for reaches that bound.
TEST(BandedTraceHelpers, SparseBandsAreFilledOnTheCallingThread) {
    constexpr int32_t A_BAND = OTR_HELPED_ELEMENTS_A_BAND;
    constexpr int32_t POUR = OTR_POUR_ELEMENTS_AN_ITEM;
    const struct {
        int32_t bands, elements;
        bool sparse;
    } cases[] = {
        {43, 90, true},              // long draws and a few pads
        {34, 85, true},              // a small board's solder mask
        {123, 334, true},            // a larger board's solder mask
        {36, 202, false},            // draws and pads, 5.6 elements a band
        {74, 426, false},            // a board's front
        {44, 89 * POUR, false},      // a small board's back with its pour
        {25, 25 * A_BAND - 1, true}, // just under the bound
        {25, 25 * A_BAND, false},    //   and at it
        {0, 0, true},                // nothing to paint
        {1, INT32_MAX - 1, false},   // a count stopped at the largest bound
    };
    for (const auto& c : cases)
        EXPECT_EQ(otr_bands_sparse(c.bands, c.elements), c.sparse)
            << c.elements << " elements in " << c.bands << " bands";

    // A few items over many bands: the count reaches the bands' bound, past the pour's.
    EXPECT_EQ(otr_walker_elements_bound(16, 57), 57 * A_BAND);
    EXPECT_EQ(otr_walker_elements_bound(89, 44), 89 * POUR);
    EXPECT_EQ(otr_walker_elements_bound(1, INT32_MAX), INT32_MAX - 1);
}

// The fillers take the processors beside the calling thread and the tracer: at most three below
// eight processors and four from eight on, where the walkers take the rest. A pour's layer is
// walked without walkers and takes every processor beside those two for its fills, up to six.
// Bands of many items that draw pours take no walker past those processors.
TEST(BandedTraceWalkers, APoursLayerOfFewItemsABandTakesNoWalkerAndFillsOnTheirProcessors) {
    constexpr int32_t POUR = OTR_POUR_ELEMENTS_AN_ITEM;
    constexpr int32_t MANY = OTR_MANY_ITEMS_A_BAND;
    const struct {
        int32_t cpus, items, bands, elements, walkers;
        size_t fillers;
    } cases[] = {
        {8, 89, 44, 2673, 0, 6}, // a small board's back: one pour, pads and a few tracks
        {2, 89, 44, 2673, 0, 1}, //   on fewer processors
        {3, 89, 44, 2673, 0, 1},
        {6, 89, 44, 2673, 0, 4},
        {7, 89, 44, 2673, 0, 5},
        {8, 494, 78, 12691, 0, 6},  // a board's back with pours
        {15, 452, 87, 27360, 0, 6}, // an inner plane: six fillers at most
        {8, 213, 41, 636, 2, 4},    // a board's front: pads and tracks
        {2, 213, 41, 636, 0, 1},    //   on fewer or more processors
        {3, 213, 41, 636, 0, 1},
        {5, 213, 41, 636, 0, 3},
        {7, 213, 41, 636, 2, 3},
        {15, 213, 41, 636, 3, 4},
        {8, 89, 44, 89 * POUR - 1, 2, 4}, // just under the bound
        {8, 89, 44, 89 * POUR, 0, 6},
        {8, 2205, 100, 98092, 2, 4},   // pours among many items a band: two walkers paint them
        {8, 12944, 777, 294480, 2, 4}, //   (a 4 x 4 panel of a board's back)
        {8, 100 * MANY, 100, 100 * MANY * POUR - 1, 3, 4}, // many items, no pours: one walker more
        {15, 2205, 100, 98092, 3, 4},
        {8, 100 * MANY - 1, 100, (100 * MANY - 1) * POUR, 0, 6},
        {8, 0, 10, 0, 2, 4}, // nothing to paint: the counts as before
    };
    for (const auto& c : cases) {
        EXPECT_EQ(otr_walkers_for(c.cpus, c.items, c.bands, c.elements), c.walkers)
            << c.cpus << " processors, " << c.items << " items drawing " << c.elements
            << " elements in " << c.bands << " bands";
        EXPECT_EQ(otr_fillers_for(c.cpus, c.items, c.bands, c.elements), c.fillers)
            << c.cpus << " processors, " << c.items << " items drawing " << c.elements
            << " elements in " << c.bands << " bands";
    }

    EXPECT_EQ(otr_walker_elements_bound(89, 1), 89 * POUR);
    EXPECT_EQ(otr_walker_elements_bound(100 * MANY, 100), 100 * MANY * POUR);
    EXPECT_EQ(otr_walker_elements_bound(INT32_MAX / 2, 1), INT32_MAX - 1);
    EXPECT_EQ(otr_walker_elements_bound(0, 0), 0);
}

// A board whose figures reach over many bands: a dark region with a clear region inside it,
// arcs drawn and in region outlines, a flashed macro and a circle, a track across the board.
const char* const CLEAR_BOARD = R"(%FSLAX46Y46*%
%MOMM*%
%AMPLUS*
21,1,1.2,0.3,0,0,0*
21,1,0.3,1.2,0,0,30*%
%ADD10C,0.25*%
%ADD11PLUS*%
%ADD12R,0.8X0.5*%
%LPD*%
G36*
X0Y0D02*
X8000000Y0D01*
G75*
G03X8000000Y6000000I0J3000000D01*
X0Y6000000D01*
X0Y0D01*
G37*
%LPC*%
G36*
X2000000Y1500000D02*
X5000000Y1500000D01*
G02X5000000Y4500000I0J1500000D01*
X2000000Y4500000D01*
X2000000Y1500000D01*
G37*
%LPD*%
D10*
X2500000Y2000000D02*
X4500000Y4000000D01*
G03X3500000Y4200000I-600000J-300000D01*
D11*
X3000000Y3000000D03*
D12*
X4200000Y2200000D03*
%LPC*%
D10*
X500000Y500000D02*
X7500000Y5500000D01*
M02*
)";

class ClearBoard : public BoardTest {
protected:
    std::string board() const override { return CLEAR_BOARD; }
};

TEST_F(ClearBoard, ClearFiguresAcrossBandsGiveTheLoopsOfTheWholeTrace) {
    expect_bands_match(0.002, OFFSET, {1, 7, 250});
    expect_bands_match(0.002, 0.0, {1, 7, 250});
}

// Handed out, the paths kept for later bands hold their crossing edges only, which the sweep
// reads and a fill into the grid cannot: painting a band after one was handed out is refused.
TEST_F(ClearBoard, NoBandIsPaintedAfterOneIsHandedOut) {
    band_walk_t walk(layer_, forms_.head, 0.002, OFFSET);
    ASSERT_EQ(0, walk.begun);
    const int32_t half = rast_rows(&walk.grid) / 2;
    std::vector<otr_fill_t> fills;
    std::vector<int32_t> passed;
    EXPECT_EQ(0, otr_bands_hand_out(walk.bands, 0, half, &fills, &passed));
    EXPECT_FALSE(fills.empty());
    EXPECT_EQ(ST_BAD_ARG, otr_bands_paint(walk.bands, half, rast_rows(&walk.grid)));
    fills.clear(); // the paths go before the bands' record
}

// The same board's few items with the helper threads made to take them: the clear figures that
// reach over bands filled on helpers and traced on another give the loops of the whole trace.
TEST_F(ClearBoard, ClearFiguresOnHelperThreadsGiveTheLoopsOfTheWholeTrace) {
    otr_set_helped_items(0);
    expect_bands_match(0.002, OFFSET, {7, 250});
    otr_set_helped_items(OTR_HELPED_ITEMS);
}

// Arcs as a CAD system that writes 1 mil coordinates and centre offsets writes them (two arcs of
// protel-pnp's SE_SG_IF_V2.GTL, at their places): the centre lies 13 um nearer the start than the
// end, and the painter sweeps the circle about that centre, whose end lies past the recorded
// one. Grown by the offset, such an arc's fill reached rows above its box's, and the whole item
// was painted and traced again at once (that board held six times its memory bound). A third
// arc is drawn clockwise over the top of its circle.
const char* const ROUNDED_CENTRES = R"(%FSLAX23Y23*%
%MOIN*%
G70*
G01*
G75*
%ADD10C,0.013*%
D10*
X664Y1286D02*
G03*
X672Y1286I0J32D01*
G01*
X3369Y1925D02*
G03*
X3374Y1925I-1J34D01*
G01*
X2000Y1500D02*
G02*
X2010Y1500I-2J-40D01*
G01*
M02*
)";

TEST(BandedTraceBoard, ArcsWhoseCentreMissesTheirEndsStayInTheirBands) {
    ASSERT_EQ(0, engine_init());
    testing_support::TempDir dir;
    const std::string path = dir.file("rounded_centres.gbr");
    std::ofstream(path) << ROUNDED_CENTRES;
    ASSERT_TRUE(load(path));
    expect_bands_match(0.001, OFFSET, {7, 250});
    expect_bands_match(0.001, 0.0, {7, 250});
    engine_term();
}

// A generated board of many items and arcs: rows of round and rectangular pads, each pair joined
// by a track that arcs over the gap between them (clear of the row above), and at the end of
// every row a region with an arced side. Every pair and region is a ring of its own, and every ring
// closes at the board's top, in the last band.
std::string many_rings_board(int32_t cols, int32_t rows) {
    constexpr int64_t PITCH = 1500000; // 1.5 mm, in the file's units of 1 nm
    std::string g = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.6*%\n%ADD11R,0.8X0.5*%\n%ADD12C,0.2*%\n";
    char text[256]; // room for the longest block at any coordinate the counts allow
    for (int32_t r = 0; r < rows; ++r) {
        const int64_t y = PITCH + r * PITCH;
        for (int32_t c = 0; c < cols; ++c) {
            const int64_t x = PITCH + c * PITCH;
            std::snprintf(text, sizeof text, "D%d*\nX%lldY%lldD03*\n", 10 + (r + c) % 2,
                          static_cast<long long>(x), static_cast<long long>(y));
            g += text;
            if (c % 2 == 0 && c + 1 < cols) {
                // A half circle over the gap to the next pad, drawn left to right clockwise or
                // right to left anticlockwise in turn.
                const bool rightwards = (c / 2) % 2 == 0;
                const int64_t from = rightwards ? x : x + PITCH, to = rightwards ? x + PITCH : x;
                std::snprintf(text, sizeof text,
                              "D12*\nG75*\nX%lldY%lldD02*\nG%02d*\nX%lldY%lldI%lldJ0D01*\nG01*\n",
                              static_cast<long long>(from), static_cast<long long>(y),
                              rightwards ? 2 : 3, static_cast<long long>(to),
                              static_cast<long long>(y),
                              static_cast<long long>(rightwards ? PITCH / 2 : -PITCH / 2));
                g += text;
            }
        }
        const int64_t x0 = PITCH + cols * PITCH, x1 = x0 + PITCH / 2;
        std::snprintf(text, sizeof text,
                      "G36*\nX%lldY%lldD02*\nX%lldY%lldD01*\nG75*\nG03X%lldY%lldI0J%lldD01*\n"
                      "G01*\nX%lldY%lldD01*\nX%lldY%lldD01*\nG37*\n",
                      static_cast<long long>(x0), static_cast<long long>(y - PITCH / 4),
                      static_cast<long long>(x1), static_cast<long long>(y - PITCH / 4),
                      static_cast<long long>(x1), static_cast<long long>(y + PITCH / 4),
                      static_cast<long long>(PITCH / 4), static_cast<long long>(x0),
                      static_cast<long long>(y + PITCH / 4), static_cast<long long>(x0),
                      static_cast<long long>(y - PITCH / 4));
        g += text;
    }
    return g + "M02*\n";
}

constexpr double MANY_RINGS_CELL = 0.005;

// The same rings inside a frame of four tracks: the frame's outer ring opens at the first row
// and closes at the last, so every ring inside waits for it, closed bands before it.
std::string framed_rings_board(int32_t cols, int32_t rows) {
    constexpr int64_t PITCH = 1500000, CLEAR = 1000000; // the frame 1 mm off the outer items
    const std::string inner = many_rings_board(cols, rows);
    const int64_t x0 = PITCH - CLEAR, y0 = PITCH - CLEAR;
    const int64_t x1 = PITCH + cols * PITCH + PITCH / 2 + CLEAR, y1 = rows * PITCH + CLEAR;
    char frame[512];
    std::snprintf(frame, sizeof frame,
                  "D10*\nX%lldY%lldD02*\nX%lldY%lldD01*\nX%lldY%lldD01*\nX%lldY%lldD01*\n"
                  "X%lldY%lldD01*\n",
                  static_cast<long long>(x0), static_cast<long long>(y0),
                  static_cast<long long>(x1), static_cast<long long>(y0),
                  static_cast<long long>(x1), static_cast<long long>(y1),
                  static_cast<long long>(x0), static_cast<long long>(y1),
                  static_cast<long long>(x0), static_cast<long long>(y0));
    return inner.substr(0, inner.size() - std::string("M02*\n").size()) + frame + "M02*\n";
}

class ManyRings : public BoardTest {
protected:
    std::string board() const override { return many_rings_board(24, 16); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(BoardTest::SetUp());
        ASSERT_EQ(forms_.count, 1);
    }
};

// The board traced band by band with helper threads (the rings of the last band rebuilt on
// several of them where the process may use more than one processor) gives the loops of the
// whole trace, bit for bit, at every band height.
TEST_F(ManyRings, BandsOnHelperThreadsGiveTheLoopsOfTheWholeTrace) {
    otr_set_helped_items(0);
    expect_bands_match(MANY_RINGS_CELL, OFFSET, {64, 512});
    otr_set_helped_items(OTR_HELPED_ITEMS);
}

// How the rebuilders of a test are set up: helpers of their own, and threads borrowed once an
// idle worker of that many threads has given its threads back.
struct rebuild_setup_t {
    size_t helpers;
    size_t borrowed;
};

// A form painted whole at a grid and traced, the rings it closed taken ready to be rebuilt; the
// grid and the tracer they read are held until the trace ends (end, or the record's end).
struct traced_rings_t {
    rpaint_t ctx{};
    rast_t grid{};
    rtov_ctx_t tracer;
    loops_t rest{};
    rtov_rings_t ready;
    bool begun = false;

    void take(layer_t* layer, const arr_form_t* form, double cell) {
        otr_params_t params = params_of(layer, form, cell, OFFSET);
        ASSERT_EQ(0, rpaint_init(&ctx));
        ASSERT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        ASSERT_EQ(0, rtov_ctx_init(&tracer));
        rtov_mode_path(&tracer);
        ASSERT_EQ(0, loops_init(&rest));
        ASSERT_EQ(0, rpaint_item(&params, &ctx, &grid));
        ASSERT_EQ(0, rtov_begin(&tracer, &grid, &rest, 0));
        begun = true;
        rtov_rows_quiet(&tracer, &grid, 0, grid.current ? grid.current->rows : 0);
        rtov_take_ready(&tracer, &ready);
    }
    // The trace ended: the loops it left beside the rings taken, released, and their count.
    int32_t end() {
        if (!begun)
            return 0;
        begun = false;
        EXPECT_EQ(0, rtov_end(&tracer, &grid, &rest, 0));
        const int32_t left = rest.count;
        EXPECT_EQ(0, loops_clear(&rest));
        return left;
    }
    ~traced_rings_t() {
        (void)end();
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
};

// The whole form painted and traced, its rings (at least `least_rings`) handed to the rebuilders
// as the last band hands them over, set up each way: the packed loops are those of the serial
// trace, in the same order, after a loop the list already held. The same rings are handed over
// twice, as two bands of one trace, to the same rebuilders, which keep the threads they borrowed
// for the first until they are told to end.
void expect_rebuilt_as_serial(layer_t* layer, const arr_form_t* form, size_t least_rings,
                              const std::vector<rebuild_setup_t>& setups) {
    const trace_t whole = trace(layer, form, MANY_RINGS_CELL, OFFSET, 0);
    ASSERT_EQ(whole.status, 0);
    traced_rings_t traced;
    ASSERT_NO_FATAL_FAILURE(traced.take(layer, form, MANY_RINGS_CELL));
    rtov_ctx_t& tracer = traced.tracer;
    rast_t& grid = traced.grid;
    const rtov_rings_t& ready = traced.ready;
    ASSERT_GE(ready.size(), least_rings);
    for (const rebuild_setup_t& setup : setups) {
        SCOPED_TRACE(std::to_string(setup.helpers) + " helpers, " + std::to_string(setup.borrowed) +
                     " borrowed");
        otr_worker_t idle; // a worker done with its jobs, whose threads the rebuild may borrow
        otr_rebuilders_t rebuilders;
        if (setup.helpers > 0) {
            ASSERT_TRUE(rebuilders.start(setup.helpers));
        }
        if (setup.borrowed > 0) {
            ASSERT_TRUE(idle.start(setup.borrowed));
            rebuilders.borrow_after(&idle, setup.borrowed);
        }
        for (int band = 0; band < 2; ++band) {
            SCOPED_TRACE("band " + std::to_string(band));
            rtov_rings_t rings = ready;
            lpack_t packed;
            loops_t out{};
            ASSERT_EQ(0, loops_init(&out));
            loop_t* first = nullptr; // an empty loop, held in the pack as it is
            ASSERT_EQ(0, loops_add(&out, &first));
            EXPECT_EQ(0, rebuilders.rebuild(&tracer, &grid, &rings, &out, &packed));
            EXPECT_TRUE(rings.empty());
            EXPECT_EQ(out.count, 0); // every loop packed
            ASSERT_EQ(0, lpack_unpack(&packed, &out));
            ASSERT_EQ(out.head, first) << "the list's loop before the rings'";
            ASSERT_EQ(0, loops_drop(&out, first));
            EXPECT_EQ(signatures(out), whole.loops);
            EXPECT_EQ(0, loops_clear(&out));
        }
        rebuilders.stop_soon();
    }
    EXPECT_EQ(traced.end(), 0); // the last row closed every ring
}

// Rebuilt on the calling thread alone, or with one or three helpers (waves of (helpers + 1) *
// OTR_RINGS_PER_THREAD rings, so that one helper takes two waves; each ring packed where it was
// rebuilt): the serial loops. Fewer rings than OTR_BORROWING_RINGS borrow no thread.
TEST_F(ManyRings, RingsRebuiltOnHelpersGiveTheSerialLoops) {
    expect_rebuilt_as_serial(layer_, forms_.head, 2 * OTR_RINGS_PER_THREAD,
                             {{0, 0}, {1, 0}, {3, 0}, {3, 2}});
}

class ManyMoreRings : public ManyRings {
protected:
    std::string board() const override { return many_rings_board(72, 16); }
};

// A band of OTR_BORROWING_RINGS rings or more, rebuilt with threads borrowed from a worker done
// with its jobs beside the helpers (or with borrowed threads where it has no helper, which then
// rebuilds on the calling thread alone): the serial loops.
TEST_F(ManyMoreRings, RingsRebuiltOnBorrowedThreadsGiveTheSerialLoops) {
    expect_rebuilt_as_serial(layer_, forms_.head, OTR_BORROWING_RINGS,
                             {{3, 0}, {3, 4}, {1, 2}, {0, 3}});
}

class FramedRings : public ManyRings {
protected:
    std::string board() const override { return framed_rings_board(24, 16); }
};

// Rings closed bands before the frame's outer ring closes wait for it, and are rebuilt (on the
// helpers where the process may use more than one processor) once the band that closes the
// frame hands them out: the loops of the whole trace in its order, at every band height.
TEST_F(FramedRings, RingsClosedBeforeTheFrameClosesGiveTheLoopsOfTheWholeTrace) {
    otr_set_helped_items(0);
    expect_bands_match(MANY_RINGS_CELL, OFFSET, {64, 512});
    otr_set_helped_items(OTR_HELPED_ITEMS);
}

// Every field of two loop lists that the rebuild sets: each loop's flags and count, each
// segment's element, and of a path its count, its box and every vertex's flags and exact point.
void expect_same_loops(const loops_t& a, const loops_t& b) {
    ASSERT_EQ(a.count, b.count);
    for (const loop_t *la = a.head, *lb = b.head; la && lb; la = la->next, lb = lb->next) {
        EXPECT_EQ(la->flags, lb->flags);
        ASSERT_EQ(la->count, lb->count);
        for (const seg_t *sa = la->head, *sb = lb->head; sa && sb; sa = sa->next, sb = sb->next) {
            ASSERT_EQ(sa->elem == nullptr, sb->elem == nullptr);
            if (!sa->elem)
                continue;
            ASSERT_EQ(sa->elem->flags, sb->elem->flags);
            if (elem_kind(sa->elem->flags) != ELEM_PATH) {
                EXPECT_EQ(signature(*sa->elem), signature(*sb->elem));
                continue;
            }
            const auto* pa = static_cast<const epath_t*>(sa->elem->data);
            const auto* pb = static_cast<const epath_t*>(sb->elem->data);
            ASSERT_EQ(pa->count, pb->count);
            for (int32_t k = 0; k < 4; ++k)
                EXPECT_EQ(pa->ibox[k], pb->ibox[k]);
            const vnode_t* va = pa->head;
            const vnode_t* vb = pb->head;
            for (int32_t v = 0; va && vb; va = va->next, vb = vb->next, ++v) {
                ASSERT_EQ(va->flags, vb->flags) << "vertex " << v;
                ASSERT_EQ(va->pt.x, vb->pt.x) << "vertex " << v;
                ASSERT_EQ(va->pt.y, vb->pt.y) << "vertex " << v;
            }
            EXPECT_EQ(va == nullptr, vb == nullptr);
        }
    }
}

// A fan that notes how many jobs each call gave, and runs them last to first on the calling
// thread (so that no part can lean on a part before it having run) or on FAN_THREADS threads
// of its own, each job on the first one free.
constexpr size_t FAN_THREADS = 4;

struct noted_fan_t {
    bool threads = false;
    std::vector<size_t> calls;

    rbld_fan_t fan() {
        return [this](size_t count, const std::function<void(size_t)>& job) {
            calls.push_back(count);
            if (!threads) {
                for (size_t k = count; k-- > 0;)
                    job(k);
                return;
            }
            std::atomic<size_t> next{0};
            std::vector<std::thread> runs;
            for (size_t t = 0; t < FAN_THREADS; ++t)
                runs.emplace_back([&] {
                    for (size_t k = next++; k < count; k = next++)
                        job(k);
                });
            for (std::thread& t : runs)
                t.join();
        };
    }
};

bool closed_source(const elem_t* e) {
    if (elem_kind(e->flags) == ELEM_CIRCLE)
        return true;
    if (elem_kind(e->flags) != ELEM_ARC)
        return false;
    const auto* a = static_cast<const arc_t*>(e->data);
    return a->start.x == a->end.x && a->start.y == a->end.y;
}

// The kinds of places the rebuild of a ring in `parts` parts is cut at, by the cuts' own rules
// on the ring as the rebuild takes it (its closing point left out).
struct cut_kinds_t {
    size_t inside_arc_runs = 0;  // the corners cut inside a run of an open arc's points
    size_t between_lines = 0;    // the pieces cut between two line sources
    size_t beside_closed = 0;    // the pieces cut beside a closed source's piece, at its seam
    size_t one_source_rings = 0; // rings of one source, whose pieces are never cut
};

void note_cut_kinds(const rast_t* grid, std::vector<rtov_cell_t> ring, size_t parts,
                    cut_kinds_t* kinds) {
    if (ring.size() > 1 && ring.front().x == ring.back().x && ring.front().y == ring.back().y &&
        ring.front().tag == ring.back().tag)
        ring.pop_back();
    const size_t n = ring.size();
    const auto source = [&](size_t k) { return rast_source(grid, ring[k % n].tag); };
    for (size_t at : rcut_pick(n, parts, [&](size_t k) { return rcut_corners_at(ring, k); })) {
        const elem_t* e = source(at);
        kinds->inside_arc_runs += e && elem_kind(e->flags) == ELEM_ARC && !closed_source(e);
    }
    size_t start = 0;
    while (start < n && ring[start].tag == ring[n - 1].tag)
        ++start;
    if (start == n) {
        ++kinds->one_source_rings;
        return;
    }
    for (size_t at :
         rcut_pick(n, parts, [&](size_t k) { return rcut_source_changes_at(ring, start, k); })) {
        const elem_t* before = source(start + at - 1);
        const elem_t* after = source(start + at);
        if (!before || !after)
            continue;
        kinds->between_lines +=
            elem_kind(before->flags) == ELEM_LINE && elem_kind(after->flags) == ELEM_LINE;
        kinds->beside_closed += closed_source(before) || closed_source(after);
    }
}

// The rings of a framed board with a lone round pad at each row's end: its frame's rings of
// lines and round corners, the pads' rings of circles, tracks' arcs and rectangles' lines,
// and the lone pads' rings of one circle each.
class PartedRings : public ManyRings {
protected:
    std::string board() const override { return framed_rings_board(25, 4); }
};

// What the parted rebuilds of a board's rings cut at.
struct parted_noted_t {
    cut_kinds_t kinds;
    size_t cut_thrice = 0; // rebuilds cut at their corners, their pieces and their chain
};

// Each ring of the form traced whole at `cell` rebuilt in parts (its corners cut inside runs of
// one source, its pieces where the source changes, their corners where the chain of corners
// breaks), the parts run in any order or on threads of their own, gives the loop of the ring
// rebuilt whole, field by field; a ring too short for any cut is rebuilt whole.
void expect_parted_as_whole(layer_t* layer, const arr_form_t* form, double cell,
                            parted_noted_t* noted) {
    traced_rings_t traced;
    ASSERT_NO_FATAL_FAILURE(traced.take(layer, form, cell));
    rtov_ctx_t& tracer = traced.tracer;
    rast_t& grid = traced.grid;
    const rtov_rings_t& ready = traced.ready;
    std::vector<std::vector<rtov_cell_t>> rings;
    for (const auto& ring : ready)
        rings.push_back(ring.second);
    ASSERT_FALSE(rings.empty());
    const auto by_size = [](const auto& a, const auto& b) { return a.size() < b.size(); };
    const auto largest = std::max_element(rings.begin(), rings.end(), by_size);
    const std::vector<rtov_cell_t> short_ring(largest->begin(), largest->begin() + 2);
    rings.push_back(short_ring);
    for (size_t r = 0; r < rings.size(); ++r) {
        SCOPED_TRACE("ring " + std::to_string(r) + " of " + std::to_string(rings[r].size()) +
                     " points");
        loops_t whole{};
        ASSERT_EQ(0, loops_init(&whole));
        const int32_t status = rtov_assemble_ring(&tracer, &grid, rings[r], &whole);
        // As many parts as points: every place a cut fits is taken.
        for (size_t parts : {size_t{2}, size_t{5}, size_t{16}, rings[r].size()}) {
            note_cut_kinds(&grid, rings[r], parts, &noted->kinds);
            for (bool threads : {false, true}) {
                SCOPED_TRACE(std::to_string(parts) + " parts" + (threads ? " on threads" : ""));
                noted_fan_t fan;
                fan.threads = threads;
                loops_t parted{};
                ASSERT_EQ(0, loops_init(&parted));
                EXPECT_EQ(status,
                          rbld_ring_in_parts(&tracer, &grid, rings[r], parts, fan.fan(), &parted));
                expect_same_loops(whole, parted);
                noted->cut_thrice += fan.calls.size() == 3;
                if (rings[r].size() == short_ring.size()) {
                    EXPECT_TRUE(fan.calls.empty()) << "a ring too short was cut";
                }
                EXPECT_EQ(0, loops_clear(&parted));
            }
        }
        EXPECT_EQ(0, loops_clear(&whole));
    }
    (void)traced.end();
}

// The framed board's rings in parts: their loops are the whole rings', and the cuts fall inside
// open arcs' runs, between lines, beside closed sources; rings of one source are never cut.
TEST_F(PartedRings, RingsRebuiltInPartsGiveTheWholeRingsLoops) {
    parted_noted_t noted;
    ASSERT_NO_FATAL_FAILURE(expect_parted_as_whole(layer_, forms_.head, MANY_RINGS_CELL, &noted));
    EXPECT_GT(noted.kinds.inside_arc_runs, 0u);
    EXPECT_GT(noted.kinds.between_lines, 0u);
    EXPECT_GT(noted.kinds.beside_closed, 0u);
    EXPECT_GT(noted.kinds.one_source_rings, 0u);
    EXPECT_GT(noted.cut_thrice, 0u);
}

// A ground pour's layer at the command's grid: its outline's ring (19 267 points on carte_test
// B_Cu) and every other ring rebuilt in parts give the whole rings' loops. Along a pour's
// outline two pieces' traced ends can lie farther apart than the near rule's reach while the
// line corner still joins their lines: the chain of corners is not cut there.
class PartedPour : public KiCadLayer {};

TEST_P(PartedPour, RingsRebuiltInPartsGiveTheWholeRingsLoops) {
    layer_t* layer = nullptr;
    arr_form_list_t forms{};
    ASSERT_NO_FATAL_FAILURE(first_layer_forms(&layer, &forms));
    parted_noted_t noted;
    for (arr_form_t* form = forms.head; form; form = form->next)
        ASSERT_NO_FATAL_FAILURE(expect_parted_as_whole(layer, form, 0.001, &noted));
    EXPECT_GT(noted.cut_thrice, 0u);
    EXPECT_EQ(0, arr_form_list_clear(&forms));
}

INSTANTIATE_TEST_SUITE_P(KiCad, PartedPour,
                         ::testing::Values("carte_test/rs274x/carte_test-B_Cu.gbr",
                                           "interf_u/rs274x/interf_u-B_Cu.gbr"));

// A board of one long track in a square wave, whose ring changes source at every bend
// (thousands of points) and runs along the wave's level stretches (where the corners' chain
// breaks), above a row of round pads, each a ring of its own.
std::string square_wave_board(int32_t waves, int32_t pads) {
    constexpr int64_t STEP = 500000, RISE = 500000, PAD_PITCH = 1500000; // in the file's 1 nm
    std::string g = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.6*%\n%ADD11C,0.2*%\nD11*\n";
    char text[96];
    const auto to = [&](int64_t x, int64_t y, int32_t d) {
        std::snprintf(text, sizeof text, "X%lldY%lldD0%d*\n", static_cast<long long>(x),
                      static_cast<long long>(y), d);
        g += text;
    };
    to(0, 2 * RISE, 2);
    for (int32_t k = 0; k < waves; ++k) {
        const int64_t y = 2 * RISE + (k % 2) * RISE;
        to(k * STEP + STEP, y, 1);
        to(k * STEP + STEP, 2 * RISE + ((k + 1) % 2) * RISE, 1);
    }
    g += "D10*\n";
    for (int32_t k = 0; k < pads; ++k) {
        std::snprintf(text, sizeof text, "X%lldY0D03*\n", static_cast<long long>(k * PAD_PITCH));
        g += text;
    }
    return g + "M02*\n";
}

constexpr double WAVE_CELL = 0.01;

// The rebuilders' helpers, whether their waits poll, and the threads they may borrow.
struct rebuild_way_t {
    size_t helpers;
    bool poll;
    size_t borrowed;
};

class SquareWave : public ManyRings {
protected:
    std::string board() const override { return square_wave_board(800, 24); }
};

// The board's rings handed to the rebuilders in one wave: its largest ring, holding more than a
// thread's share of the wave's points, rebuilt in parts on every thread and then the other
// rings, the packed loops are those of the rings rebuilt on the calling thread alone, field by
// field and in the same order.
TEST_F(SquareWave, LargestRingRebuiltInPartsOnHelpersGivesTheSerialLoops) {
    constexpr size_t HELPERS = 3;
    traced_rings_t traced;
    ASSERT_NO_FATAL_FAILURE(traced.take(layer_, forms_.head, WAVE_CELL));
    rtov_ctx_t& tracer = traced.tracer;
    rast_t& grid = traced.grid;
    const rtov_rings_t& ready = traced.ready;
    size_t points = 0;
    size_t largest = 0;
    for (const auto& ring : ready) {
        points += ring.second.size();
        largest = std::max(largest, ring.second.size());
    }
    ASSERT_GE(ready.size(), OTR_SHARED_RINGS);
    ASSERT_LE(ready.size(), (HELPERS + 1) * OTR_RINGS_PER_THREAD) << "one wave";
    ASSERT_GE(largest, OTR_PARTED_RING_POINTS);
    ASSERT_GT(largest * (HELPERS + 1), points);
    // On the calling thread alone, then with helpers that yield between the passes and with
    // helpers that poll (where every thread has a processor), and with threads borrowed from a
    // worker done with its jobs beside the helpers.
    const rebuild_way_t ways[] = {{0, false, 0}, {HELPERS, false, 0}, {HELPERS, true, 0},
                                  {1, true, 0},  {HELPERS, true, 4},  {HELPERS, false, 2},
                                  {1, false, 1}};
    loops_t loops[std::size(ways)] = {};
    for (size_t w = 0; w < std::size(ways); ++w) {
        SCOPED_TRACE(std::to_string(ways[w].helpers) + " helpers, " +
                     std::to_string(ways[w].borrowed) + " borrowed" +
                     (ways[w].poll ? ", polling" : ""));
        otr_worker_t idle; // a worker done with its jobs, whose threads the rebuild may borrow
        otr_rebuilders_t rebuilders;
        if (ways[w].helpers > 0) {
            ASSERT_TRUE(rebuilders.start(ways[w].helpers, ways[w].poll));
        }
        if (ways[w].borrowed > 0) {
            ASSERT_TRUE(idle.start(ways[w].borrowed));
            rebuilders.borrow_after(&idle, ways[w].borrowed);
        }
        rtov_rings_t rings = ready;
        lpack_t packed;
        ASSERT_EQ(0, loops_init(&loops[w]));
        EXPECT_EQ(0, rebuilders.rebuild(&tracer, &grid, &rings, &loops[w], &packed));
        ASSERT_EQ(0, lpack_unpack(&packed, &loops[w]));
        if (w > 0)
            expect_same_loops(loops[0], loops[w]);
    }
    EXPECT_GT(loops[0].count, 0);
    for (loops_t& l : loops)
        EXPECT_EQ(0, loops_clear(&l));
    (void)traced.end();
}

// A generated board of every kind of figure the walk paints, many of each, so that the items
// painted ahead on helpers reach every painter: round, rectangular and obround flashes, custom
// apertures of two rotated bars and of crosses of two sizes (their merged and grown contours
// made on the fillers before the walk needs them, or by whichever thread needs them first), tracks that arc, regions with an arced side, and clear tracks and regions of an array
// of their own across the dark ones; rows of items across many bands.
std::string walk_board(int32_t cols, int32_t rows) {
    constexpr int64_t PITCH = 1200000; // 1.2 mm, in the file's units of 1 nm
    std::string dark = "%FSLAX46Y46*%\n%MOMM*%\n%AMBARS*\n21,1,0.7,0.2,0,0,15*\n"
                       "21,1,0.2,0.7,0,0,15*%\n%AMCROSS*\n21,1,$1,0.2,0,0,0*\n"
                       "21,1,0.2,$1,0,0,0*%\n%ADD10C,0.5*%\n%ADD11R,0.6X0.4*%\n"
                       "%ADD12O,0.7X0.35*%\n%ADD13BARS*%\n%ADD14C,0.15*%\n%ADD15CROSS,0.6*%\n"
                       "%ADD16CROSS,0.8*%\n%LPD*%\n";
    std::string clear = "%LPC*%\n";
    char text[320]; // room for the longest block at any coordinate the counts allow
    auto ll = [](int64_t v) { return static_cast<long long>(v); };
    for (int32_t r = 0; r < rows; ++r) {
        const int64_t y = PITCH + r * PITCH;
        for (int32_t c = 0; c < cols; ++c) {
            const int64_t x = PITCH + c * PITCH;
            switch ((r * cols + c) % 5) {
            case 4: // a region with an arced side
                std::snprintf(text, sizeof text,
                              "G36*\nX%lldY%lldD02*\nX%lldY%lldD01*\nG75*\nG03X%lldY%lldI0J%lldD01*"
                              "\nG01*\nX%lldY%lldD01*\nX%lldY%lldD01*\nG37*\n",
                              ll(x - PITCH / 4), ll(y - PITCH / 4), ll(x + PITCH / 4),
                              ll(y - PITCH / 4), ll(x + PITCH / 4), ll(y + PITCH / 4),
                              ll(PITCH / 4), ll(x - PITCH / 4), ll(y + PITCH / 4),
                              ll(x - PITCH / 4), ll(y - PITCH / 4));
                break;
            case 3: // a flash of one of the custom apertures of crosses
                std::snprintf(text, sizeof text, "D%d*\nX%lldY%lldD03*\n", 15 + (r + c) % 2, ll(x),
                              ll(y));
                break;
            default: // a flash of one of the four apertures
                std::snprintf(text, sizeof text, "D%d*\nX%lldY%lldD03*\n", 10 + (r + c) % 4, ll(x),
                              ll(y));
            }
            dark += text;
        }
        // A track along the row that arcs up over every other gap.
        std::snprintf(text, sizeof text, "D14*\nX%lldY%lldD02*\n", ll(PITCH), ll(y + PITCH / 3));
        dark += text;
        for (int32_t c = 0; c + 1 < cols; ++c) {
            const int64_t x = PITCH + c * PITCH;
            if (c % 2 == 0)
                std::snprintf(text, sizeof text, "G75*\nG02X%lldY%lldI%lldJ0D01*\nG01*\n",
                              ll(x + PITCH), ll(y + PITCH / 3), ll(PITCH / 2));
            else
                std::snprintf(text, sizeof text, "X%lldY%lldD01*\n", ll(x + PITCH),
                              ll(y + PITCH / 3));
            dark += text;
        }
        // Clear figures across the dark ones: a track down the row and a small region.
        std::snprintf(text, sizeof text,
                      "D14*\nX%lldY%lldD02*\nX%lldY%lldD01*\nG36*\nX%lldY%lldD02*\nX%lldY%lldD01*\n"
                      "X%lldY%lldD01*\nX%lldY%lldD01*\nG37*\n",
                      ll(PITCH / 2), ll(y), ll(PITCH * cols), ll(y + PITCH / 5),
                      ll(PITCH + PITCH / 10), ll(y - PITCH / 10), ll(PITCH + PITCH / 3),
                      ll(y - PITCH / 10), ll(PITCH + PITCH / 3), ll(y + PITCH / 10),
                      ll(PITCH + PITCH / 10), ll(y - PITCH / 10));
        clear += text;
    }
    return dark + clear + "M02*\n";
}

// A cancel before the trace: the banded trace stops with -3 and no loop, as the whole one does.
TEST_F(ClearBoard, CancelStopsWithNoLoop) {
    sig_cancel_set(SIG_CANCEL);
    const trace_t whole = trace(layer_, forms_.head, 0.002, OFFSET, 0);
    const trace_t banded = trace(layer_, forms_.head, 0.002, OFFSET, 100);
    sig_cancel_set(0);
    EXPECT_EQ(whole.status, -3);
    EXPECT_EQ(banded.status, -3);
    EXPECT_TRUE(banded.loops.empty());
}

// What a host sees of a trace: the progress value at every tick, the number of cancel polls,
// and whether a tick or a poll came on another thread than the one that runs the trace.
struct host_view_t {
    std::vector<int32_t> ticks;
    int32_t polls = 0;
    int32_t cancel_at = 0; // the poll that asks to cancel, 0 for none
    bool other_thread = false;
    std::thread::id caller;
};
host_view_t* g_host = nullptr;

void host_poll() {
    g_host->other_thread |= std::this_thread::get_id() != g_host->caller;
    if (++g_host->polls == g_host->cancel_at)
        sig_cancel_set(SIG_CANCEL);
}

void host_tick() {
    g_host->other_thread |= std::this_thread::get_id() != g_host->caller;
    g_host->ticks.push_back(sig_progress_get());
}

struct hosted_t {
    trace_t trace;
    host_view_t host;
};

// The form traced under a host that watches the progress (cancelling at a poll when asked).
// alone: allocation faults are set (at a request never reached), which keeps the banded trace
// on the calling thread.
hosted_t hosted_trace(layer_t* layer, const arr_form_t* form, int32_t band_rows, bool alone,
                      int32_t cancel_at = 0) {
    hosted_t h;
    h.host.caller = std::this_thread::get_id();
    h.host.cancel_at = cancel_at;
    g_host = &h.host;
    sig_host_init(host_poll, host_tick);
    sig_set_poll_interval(0);
    if (alone)
        mem_fail_nth(std::numeric_limits<int32_t>::max());
    h.trace = trace(layer, form, 0.002, OFFSET, band_rows, 40);
    mem_fail_nth(0);
    sig_host_init(nullptr, nullptr);
    sig_cancel_set(0);
    g_host = nullptr;
    return h;
}

// Bands painted and traced on helper threads or on the calling thread alone: the loops of the
// whole trace, the same progress values tick for tick, every tick and cancel poll on the calling
// thread; a cancel in the middle of the trace stops each way with -3 and no loop.
TEST(BandedTraceCorpus, HelperThreadsChangeNeitherLoopsNorProgress) {
    const std::string path =
        std::string(QX_CORPUS_DIR) + "/kicad/interf_u/rs274x/interf_u-F_Cu.gbr";
    ASSERT_EQ(0, engine_init());
    if (!load(path)) {
        engine_term();
        GTEST_SKIP() << "corpus file missing: " << path;
    }
    layer_t* layer = nullptr;
    arr_form_list_t forms{};
    ASSERT_NO_FATAL_FAILURE(first_layer_forms(&layer, &forms));
    const hosted_t whole = hosted_trace(layer, forms.head, 0, false);
    ASSERT_EQ(whole.trace.status, 0);
    ASSERT_FALSE(whole.trace.loops.empty());
    ASSERT_GT(whole.host.ticks.size(), 50u);
    for (bool alone : {false, true}) {
        SCOPED_TRACE(alone ? "on the calling thread" : "with helpers");
        const hosted_t banded = hosted_trace(layer, forms.head, 97, alone);
        EXPECT_EQ(banded.trace.status, 0);
        EXPECT_EQ(banded.trace.loops, whole.trace.loops);
        EXPECT_EQ(banded.host.ticks, whole.host.ticks);
        EXPECT_FALSE(banded.host.other_thread);
        const hosted_t cancelled = hosted_trace(layer, forms.head, 97, alone, whole.host.polls / 2);
        EXPECT_EQ(cancelled.trace.status, -3);
        EXPECT_TRUE(cancelled.trace.loops.empty());
        EXPECT_FALSE(cancelled.host.other_thread);
    }
    EXPECT_EQ(0, arr_form_list_clear(&forms));
    engine_term();
}

// The walk's items painted ahead on one, two and four helpers (and on none), the bands filled and
// traced on helpers: the loops of the whole trace on the calling thread, bit for bit, whose
// elements are the sources their tags name (a tag off by one names another element), and every
// item marked painted as the whole trace marks it (the first band leaves the marks of the items
// painted ahead to the band that paints them first); under a
// host, the progress of the whole trace tick for tick, and every tick and cancel poll on the
// calling thread (the custom aperture's contour merge, which checks for cancel, runs on
// whichever helper needs it first).
TEST(BandedTraceBoard, ItemsPaintedAheadOnHelpersGiveTheLoopsOfTheWholeTrace) {
    ASSERT_EQ(0, engine_init());
    testing_support::TempDir dir;
    layer_t* layer = nullptr;
    arr_form_list_t forms{};
    ASSERT_NO_FATAL_FAILURE(load_board(dir, walk_board(30, 20), &layer, &forms));
    const hosted_t whole = hosted_trace(layer, forms.head, 0, false);
    ASSERT_EQ(whole.trace.status, 0);
    otr_set_helped_items(0);
    for (int32_t helpers : {0, 1, 2, 4}) {
        SCOPED_TRACE(std::to_string(helpers) + " walking helpers");
        otr_set_walk_helpers(helpers);
        expect_bands_match(0.004, OFFSET, {32, 256});
        const hosted_t banded = hosted_trace(layer, forms.head, 97, false);
        EXPECT_EQ(banded.trace.status, 0);
        EXPECT_EQ(banded.trace.loops, whole.trace.loops);
        EXPECT_EQ(banded.trace.marks, whole.trace.marks);
        EXPECT_EQ(banded.host.ticks, whole.host.ticks);
        EXPECT_FALSE(banded.host.other_thread);
    }
    otr_set_walk_helpers(-1);
    otr_set_helped_items(OTR_HELPED_ITEMS);
    EXPECT_EQ(0, arr_form_list_clear(&forms));
    engine_term();
}

// A ground pour, a region of `corners` straight sides whose edge waves in and out (some two
// sources a corner once grown, every one on the outline), among rows of pads before and after
// it in the walk's order, and a track across it.
std::string pour_board(int32_t corners) {
    constexpr int64_t MM = 1000000; // the file's units of 1 nm
    std::string text = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.5*%\n%ADD11R,0.6X0.4*%\n%LPD*%\n";
    char line[96];
    auto ll = [](int64_t v) { return static_cast<long long>(v); };
    auto pads = [&](int64_t y) {
        for (int32_t c = 0; c < 10; ++c) {
            std::snprintf(line, sizeof line, "D%d*\nX%lldY%lldD03*\n", 10 + c % 2,
                          ll(MM + c * 12 * MM / 10), ll(y));
            text += line;
        }
    };
    pads(MM / 2);
    // Its corners about the board's middle, at a radius that waves nine times round.
    constexpr double CENTRE = 6.5, RADIUS = 5.0, WAVE = 0.05, PI = 3.141592653589793;
    text += "G36*\n";
    for (int32_t k = 0; k <= corners; ++k) {
        const double a = 2 * PI * k / corners;
        const double r = RADIUS + WAVE * std::sin(9 * a);
        std::snprintf(line, sizeof line, "X%lldY%lldD0%d*\n",
                      ll(static_cast<int64_t>((CENTRE + r * std::cos(a)) * MM)),
                      ll(static_cast<int64_t>((CENTRE + r * std::sin(a)) * MM)), k == 0 ? 2 : 1);
        text += line;
    }
    text += "G37*\n";
    pads(12 * MM);
    std::snprintf(line, sizeof line, "D10*\nX%lldY%lldD02*\nX%lldY%lldD01*\n", ll(MM / 2), ll(MM),
                  ll(12 * MM), ll(12 * MM));
    text += line;
    return text + "M02*\n";
}

// The pour painted ahead on one, two and four helpers (its sources, more than a table of its own
// takes over whole, moved into the grid's, the pads' copied one by one on either side of it),
// and with no walking helper by the walk itself, the larger pour grown in stretches on the
// fillers lent to it (in the first band, and in a later one while other bands are filled): the
// loops of the whole trace, whose elements are the sources their tags name, and the marks.
TEST(BandedTraceBoard, PourPaintedAheadOnHelpersGivesTheLoopsOfTheWholeTrace) {
    for (int32_t corners : {2400, 6000}) {
        SCOPED_TRACE(std::to_string(corners) + " corners");
        ASSERT_EQ(0, engine_init()); // the board's layer the only one
        testing_support::TempDir dir;
        layer_t* layer = nullptr;
        arr_form_list_t forms{};
        ASSERT_NO_FATAL_FAILURE(load_board(dir, pour_board(corners), &layer, &forms));
        const trace_t whole = trace(layer, forms.head, 0.004, OFFSET, 0);
        ASSERT_EQ(whole.status, 0);

        otr_set_helped_items(0);
        for (int32_t helpers : {0, 1, 2, 4}) {
            SCOPED_TRACE(std::to_string(helpers) + " walking helpers");
            otr_set_walk_helpers(helpers);
            for (int32_t rows : {97, 1024}) {
                const trace_t banded = trace(layer, forms.head, 0.004, OFFSET, rows);
                EXPECT_EQ(banded.status, 0);
                EXPECT_EQ(banded.loops, whole.loops) << rows << " rows a band";
                EXPECT_EQ(banded.marks, whole.marks);
            }
        }
        otr_set_walk_helpers(-1);
        otr_set_helped_items(OTR_HELPED_ITEMS);
        EXPECT_EQ(0, arr_form_list_clear(&forms));
        engine_term();
    }
}

// Every band handed to the fillers in pieces of its rows, two, three, or one a row (more
// pieces asked than a band has rows), the walk's items painted ahead on two helpers: on the
// board of pads and tracks and on the pour, the loops of the whole trace, whose elements are the
// sources their tags name, the marks, and under a host the progress tick for tick with every
// tick and cancel poll on the calling thread; a cancel halfway stops with -3 and no loop.
TEST(BandedTraceBoard, BandsFilledInPiecesGiveTheLoopsOfTheWholeTrace) {
    const struct {
        const char* name;
        std::string text;
    } boards[] = {{"pads and tracks", walk_board(30, 20)}, {"a pour", pour_board(2400)}};
    for (const auto& b : boards) {
        SCOPED_TRACE(b.name);
        ASSERT_EQ(0, engine_init());
        testing_support::TempDir dir;
        layer_t* layer = nullptr;
        arr_form_list_t forms{};
        ASSERT_NO_FATAL_FAILURE(load_board(dir, b.text, &layer, &forms));
        const hosted_t whole = hosted_trace(layer, forms.head, 0, false);
        ASSERT_EQ(whole.trace.status, 0);
        ASSERT_FALSE(whole.trace.loops.empty());
        otr_set_helped_items(0);
        otr_set_walk_helpers(2);
        for (int32_t pieces : {2, 3, 100000}) {
            SCOPED_TRACE(std::to_string(pieces) + " pieces a band");
            otr_set_band_pieces(pieces);
            const hosted_t banded = hosted_trace(layer, forms.head, 97, false);
            EXPECT_EQ(banded.trace.status, 0);
            EXPECT_EQ(banded.trace.loops, whole.trace.loops);
            EXPECT_EQ(banded.trace.marks, whole.trace.marks);
            EXPECT_EQ(banded.host.ticks, whole.host.ticks);
            EXPECT_FALSE(banded.host.other_thread);
            const hosted_t cancelled =
                hosted_trace(layer, forms.head, 97, false, whole.host.polls / 2);
            EXPECT_EQ(cancelled.trace.status, -3);
            EXPECT_TRUE(cancelled.trace.loops.empty());
        }
        otr_set_band_pieces(0);
        otr_set_walk_helpers(-1);
        otr_set_helped_items(OTR_HELPED_ITEMS);
        EXPECT_EQ(0, arr_form_list_clear(&forms));
        engine_term();
    }
}

} // namespace
