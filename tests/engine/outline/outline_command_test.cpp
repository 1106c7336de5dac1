// The outline command through the engine's command bodies: Gerber artwork loaded into a layer,
// outlined (and offset) into a target layer, whose regions are checked against the analytic
// copper.
#include "engine/base/kept_threads.h"
#include "engine/base/memory.h"
#include "engine/base/message_files.h"
#include "engine/base/messages.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/element/loop_geom.h"
#include "engine/element/segment_distance.h"
#include "engine/items/prim_walk.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_arrays.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shape_arrays.h"
#include "engine/layers/layer_shapes.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/banded_trace.h"
#include "platform/processor_count.h"
#include "support/temp_dir.h"
#include "tests/engine/engine_message_texts.h"
#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

// The copper of a fixture: round pads and tracks drawn with round apertures.
struct Copper {
    struct Pad {
        pt_t at;
        double d;
    };
    struct Track {
        pt_t a, b;
        double w;
    };
    std::vector<Pad> pads;
    std::vector<Track> tracks;

    double distance(pt_t p) const {
        double best = 1e300;
        for (const Pad& pad : pads)
            best = std::fmin(best, std::hypot(p.x - pad.at.x, p.y - pad.at.y) - pad.d / 2);
        for (const Track& t : tracks) {
            double d = 0;
            pt_seg_distance(p.x, p.y, t.a.x, t.a.y, t.b.x, t.b.y, &d);
            best = std::fmin(best, d - t.w / 2);
        }
        return best;
    }

    std::string gerber() const {
        std::string text = "%FSLAX46Y46*%\n%MOMM*%\n";
        int32_t code = 10;
        auto coord = [](double v) { return std::to_string(std::lround(v * 1e6)); };
        for (const Pad& pad : pads) {
            text += "%ADD" + std::to_string(code) + "C," + std::to_string(pad.d) + "*%\n";
            text += "D" + std::to_string(code++) + "*\n";
            text += "X" + coord(pad.at.x) + "Y" + coord(pad.at.y) + "D03*\n";
        }
        for (const Track& t : tracks) {
            text += "%ADD" + std::to_string(code) + "C," + std::to_string(t.w) + "*%\n";
            text += "D" + std::to_string(code++) + "*\n";
            text += "X" + coord(t.a.x) + "Y" + coord(t.a.y) + "D02*\n";
            text += "X" + coord(t.b.x) + "Y" + coord(t.b.y) + "D01*\n";
        }
        return text + "M02*\n";
    }
};

class OutlineCommand : public ::testing::Test {
protected:
    void SetUp() override {
        msg_list_init(&messages);
        ASSERT_EQ(0, engine_init());
        outline_init(&outline);
        offset_init(&offset);
        outline.loop = 0;
        outline.smooth = 0;
        outline.outline_grid = 0.001;
    }
    void TearDown() override {
        engine_term();
        msg_list_clear(&messages);
    }

    void load(const Copper& copper, int32_t layer = 1) {
        const std::string file = dir.file("copper.gbr");
        std::ofstream(file) << copper.gerber();
        plexam_format_t format{};
        format_init(&format);
        format.extended = 1;
        ASSERT_EQ(cmd_load_gerber(layer, file.c_str(), nullptr, &format, &messages), 0);
    }

    int32_t run(double distance, int32_t* target) {
        offset.distance = distance;
        return cmd_outline(1, target, &offset, &outline, &messages);
    }

    // The layer's regions: signed area (clear arrays negative), count, and the contour loops.
    struct Regions {
        double area = 0;
        int32_t dark = 0, clear = 0;
        loops_t loops{};
    };

    Regions regions(int32_t number) {
        Regions r;
        EXPECT_EQ(0, loops_init(&r.loops));
        layer_t* layer = nullptr;
        EXPECT_EQ(0, layer_find(number, &layer));
        if (!layer || !layer_root_group(layer))
            return r;
        for (arr_t* a = layer_root_group(layer)->head; a; a = a->next) {
            if (!a->shape)
                continue;
            for (litem_t* item = lshape_first(a->shape); item; item = litem_next(item)) {
                if (!litem_is_region(item))
                    continue;
                double area = 0;
                EXPECT_EQ(0, litem_region_area(item, &area));
                r.area += arr_is_clear(a) ? -area : area;
                (arr_is_clear(a) ? r.clear : r.dark) += 1;
                loop_t* loop = nullptr;
                EXPECT_EQ(0, loops_add(&r.loops, &loop));
                gitem_iter_t it{};
                for (elem_t* e = litem_first_prim(&item->item, &it); e; e = litem_next_prim(&it))
                    EXPECT_EQ(0, loop_add_seg(loop, e, nullptr));
            }
        }
        return r;
    }

    msg_list_t messages{};
    plexam_outline_t outline{};
    plexam_offset_t offset{};
    testing_support::TempDir dir;
};

Copper board() {
    Copper c;
    c.pads = {{{0, 0}, 1.0}, {{3, 0}, 1.2}, {{3.7, 0.2}, 0.8}, {{0, 3}, 0.6}};
    c.tracks = {{{0, 0}, {3, 0}, 0.25}, {{0, 3}, {2, 3.5}, 0.3}};
    return c;
}

TEST_F(OutlineCommand, RoundFlashBecomesOneExactCircle) {
    Copper c;
    c.pads = {{{0.5, 0.25}, 1.0}};
    load(c);
    int32_t target = 5;
    ASSERT_EQ(run(0.0, &target), 0);
    Regions r = regions(5);
    EXPECT_EQ(r.dark, 1);
    EXPECT_NEAR(r.area, PI * 0.25, 1e-5); // the area is summed over chords within 1e-6
    EXPECT_EQ(0, loops_clear(&r.loops));
}

TEST_F(OutlineCommand, OffsetKeepsTheToolDistanceFromTheCopper) {
    Copper c = board();
    load(c);
    int32_t target = 0; // a vacant layer is chosen and written back
    ASSERT_EQ(run(0.1, &target), 0);
    EXPECT_GT(target, 1);
    Regions r = regions(target);
    ASSERT_GE(r.dark, 2); // two connected copper groups
    EXPECT_EQ(r.dark, 2);
    expect_sound_loops(&r.loops);
    double cell = outline.outline_grid;
    int32_t samples = 0;
    for (loop_t* loop = r.loops.head; loop; loop = loop->next) {
        for (const pt_t& p : loop_polyline(loop)) {
            EXPECT_GE(c.distance(p), 0.1 - 2 * cell) << p.x << "," << p.y;
            EXPECT_LE(c.distance(p), 0.1 + 2 * cell) << p.x << "," << p.y;
            ++samples;
        }
    }
    EXPECT_GT(samples, 100);
    EXPECT_EQ(0, loops_clear(&r.loops));
}

// The shapes the command stores its regions in carry the boxes a measure of their regions gives,
// bit for bit, and the target's extent is theirs: the command measures only the shapes the
// target held before (kept here as they were, with a shape of a point far away).
TEST_F(OutlineCommand, TheStoredShapesBoxesAreTheirRegionsMeasured) {
    Copper c = board();
    load(c);
    layer_t* target_layer = nullptr;
    ASSERT_EQ(layer_get_or_new(6, &target_layer), 0);
    arr_t* before = nullptr;
    ASSERT_EQ(layer_new_array(target_layer, &before), 0);
    pt_t far{40, 30};
    elem_t point{ELEM_POINT, &far};
    litem_t* item = nullptr;
    ASSERT_EQ(lshape_add_elem(before->shape, -1, &point, &item), 0);
    int32_t target = 6;
    ASSERT_EQ(run(0.1, &target), 0);

    int32_t stored = 0;
    box_t all = before->shape->box;
    for (lshape_t* s = lshape_first_live(&target_layer->shapes); s; s = lshape_next_live(s)) {
        box_t measured{};
        ASSERT_EQ(lshape_box(s, 1, &measured), 0);
        EXPECT_EQ(std::memcmp(&measured, &s->box, sizeof measured), 0) << s->name;
        all = {std::fmin(all.xmin, measured.xmin), std::fmin(all.ymin, measured.ymin),
               std::fmax(all.xmax, measured.xmax), std::fmax(all.ymax, measured.ymax)};
        stored += s == before->shape ? 0 : 1;
    }
    EXPECT_GE(stored, 1);
    box_t extent{};
    ASSERT_EQ(layer_extent(target_layer, &extent), 0);
    EXPECT_EQ(std::memcmp(&extent, &all, sizeof all), 0);
    EXPECT_DOUBLE_EQ(extent.xmax, 40);
}

TEST_F(OutlineCommand, TheSourceAsTargetReplacesThePaintedItems) {
    Copper c;
    c.pads = {{{0, 0}, 1.0}, {{0.6, 0}, 1.0}};
    load(c);
    int32_t target = 1;
    ASSERT_EQ(run(0.0, &target), 0);
    Regions r = regions(1);
    EXPECT_EQ(r.dark, 1);
    double lens = 2 * 0.25 * std::acos(0.6) - 0.3 * std::sqrt(1 - 0.36);
    EXPECT_NEAR(r.area, 2 * PI * 0.25 - lens, 0.05 * 0.001 * 2 * PI);
    layer_t* layer = nullptr;
    EXPECT_EQ(0, layer_find(1, &layer));
    int32_t flashes = 0;
    for (arr_t* a = layer_root_group(layer)->head; a; a = a->next)
        for (litem_t* item = a->shape ? lshape_first(a->shape) : nullptr; item;
             item = litem_next(item))
            flashes += litem_is_region(item) ? 0 : 1;
    EXPECT_EQ(flashes, 0);
    EXPECT_EQ(0, loops_clear(&r.loops));
}

// A board of two polarities, one form of three arrays: a dark square, a clear draw across it
// narrower than twice the offset, a dark pad on top. Such a form is traced first and its loops
// offset after (no grow folds into a trace of several arrays): the two halves' offsets join
// across the draw, and the outline keeps the offset from the copper everywhere.
TEST_F(OutlineCommand, AFormOfTwoPolaritiesIsOffsetAfterItsTrace) {
    const std::string file = dir.file("polarities.gbr");
    std::ofstream(file) << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.15*%\n%ADD11C,0.5*%\n%LPD*%\n"
                           "G36*\nX0Y0D02*\nG01X4000000Y0D01*\nX4000000Y4000000D01*\n"
                           "X0Y4000000D01*\nX0Y0D01*\nG37*\n%LPC*%\nD10*\n"
                           "X-1000000Y2000000D02*\nX5000000Y2000000D01*\n%LPD*%\nD11*\n"
                           "X2000000Y2000000D03*\nM02*\n";
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    ASSERT_EQ(cmd_load_gerber(1, file.c_str(), nullptr, &format, &messages), 0);
    const double d = 0.1;
    int32_t target = 5;
    ASSERT_EQ(run(d, &target), 0);
    Regions r = regions(5);
    EXPECT_EQ(r.dark, 1);
    EXPECT_EQ(r.clear, 0);
    expect_sound_loops(&r.loops);
    // The grown square's box less its rounded corners and the two notches where the draw's
    // ends leave the discs about the halves' corners apart (width w = 0.15 of the draw).
    const double w = 0.15, a = w / 2;
    const double notch =
        2 * (a * d - (a * std::sqrt(d * d - a * a) + d * d * std::asin(a / d)) / 2);
    const double exact = 4.2 * 4.2 - d * d * (4 - PI) - 2 * notch;
    const double cell = outline.outline_grid;
    EXPECT_NEAR(r.area, exact, cell * 4 * 4.2);
    // Every traced point lies the offset away from the copper: the halves or the pad.
    auto copper_distance = [&](pt_t p) {
        auto rect = [&](double y0, double y1) {
            const double dx = std::fmax(std::fmax(-p.x, p.x - 4), 0);
            const double dy = std::fmax(std::fmax(y0 - p.y, p.y - y1), 0);
            return std::hypot(dx, dy);
        };
        const double pad = std::hypot(p.x - 2, p.y - 2) - 0.25;
        return std::fmin(std::fmin(rect(0, 2 - a), rect(2 + a, 4)), pad);
    };
    int32_t samples = 0;
    for (loop_t* loop = r.loops.head; loop; loop = loop->next) {
        for (const pt_t& p : loop_polyline(loop)) {
            EXPECT_NEAR(copper_distance(p), d, 2 * cell) << p.x << "," << p.y;
            ++samples;
        }
    }
    EXPECT_GT(samples, 8);
    EXPECT_EQ(0, loops_clear(&r.loops));
}

int g_polls = 0;
void cancel_after_polls() {
    if (++g_polls == 40)
        sig_cancel_set(SIG_CANCEL);
}

TEST_F(OutlineCommand, CancelLeavesTheTargetLayerAsItWas) {
    load(board());
    sig_host_init(cancel_after_polls, nullptr);
    g_polls = 0;
    sig_set_poll_interval(0);
    int32_t target = 7;
    EXPECT_EQ(run(0.1, &target), -3);
    Regions r = regions(7);
    EXPECT_EQ(r.dark + r.clear, 0);
    sig_host_init(nullptr, nullptr);
    EXPECT_EQ(0, loops_clear(&r.loops));
}

// The loops are stored last: with the run's last block of memory refused, the command fails
// instead of answering success for loops it could not store.
TEST_F(OutlineCommand, LoopsThatCannotBeStoredMakeTheCommandFail) {
    Copper c;
    c.pads = {{{0.5, 0.25}, 1.0}};
    load(c);
    int32_t target = 5;
    mem_fail_nth(1 << 30); // counts the blocks without refusing any
    ASSERT_EQ(run(0.0, &target), 0);
    const int32_t blocks = mem_fail_counted();
    mem_fail_nth(0);
    ASSERT_GT(blocks, 0);

    TearDown();
    SetUp();
    load(c);
    target = 5;
    mem_fail_nth(blocks);
    const int32_t status = run(0.0, &target);
    mem_fail_nth(0);
    EXPECT_EQ(status, ST_NO_MEMORY);
}

TEST_F(OutlineCommand, MissingSourceIsReported) {
    int32_t target = 3;
    EXPECT_EQ(run(0.1, &target), 0);
    EXPECT_EQ(messages.count, 1);
}

// A damaged file (found by fuzzing) whose arc ends off its circle: its paint goes round the whole
// turn, and the contour's rebuild fitted its cut pieces into circles of a hundred metres and more
// that ran the long way round. The outline stays about what the layer draws.
TEST_F(OutlineCommand, ADamagedArcsContourStaysAboutItsDrawing) {
    static const char damaged[] = "G04*\n"
                                  "G\377\000\207|36*\n"
                                  "\n"
                                  "G1Y5*-G02a-11085*\n"
                                  "b02X1\014100J-D01\n"
                                  "\010Gi2\267140G02X0Y1400IJ1*01*\n"
                                  "\n"
                                  "Y0D02*\n"
                                  "G0D01*\n"
                                  "G0";
    const std::string file = dir.file("damaged.gbr");
    std::ofstream(file, std::ios::binary).write(damaged, sizeof damaged - 1);
    plexam_format_t format{};
    format_init(&format);
    (void)cmd_load_gerber(1, file.c_str(), nullptr, &format, &messages); // damaged: it complains
    layer_t* source = nullptr;
    ASSERT_EQ(0, layer_find(1, &source));
    box_t extent{};
    ASSERT_EQ(0, layer_extent(source, &extent));
    outline_init(&outline); // the command's own defaults, as the file was found with
    outline.outline_grid = 0.2;
    int32_t target = 5;
    ASSERT_EQ(run(0.4, &target), 0);
    Regions r = regions(5);
    EXPECT_GT(r.dark, 0);
    const double margin = 0.4 + 3 * outline.outline_grid;
    for (const loop_t* loop = r.loops.head; loop; loop = loop->next) {
        box_t b{};
        ASSERT_EQ(0, loop_box(loop, &b));
        EXPECT_GE(b.xmin, extent.xmin - margin);
        EXPECT_GE(b.ymin, extent.ymin - margin);
        EXPECT_LE(b.xmax, extent.xmax + margin);
        EXPECT_LE(b.ymax, extent.ymax + margin);
    }
    EXPECT_EQ(0, loops_clear(&r.loops));
}

} // namespace

namespace {

TEST_F(OutlineCommand, FittedContoursKeepTheirAreaAndStayClosed) {
    Copper c;
    c.pads = {{{0, 0}, 1.0}, {{0.6, 0}, 1.0}};
    c.tracks = {{{0.6, 0}, {2.5, 1.0}, 0.3}};
    load(c);
    outline.smooth = 1; // the host's tolerance set: lines within 1e-5, arcs within 1e-4
    outline.smooth_line = 1e-5;
    outline.smooth_arc = 1e-4;
    outline.smooth_circle = 1e-4;
    int32_t plain_target = 8, fitted_target = 9;
    outline.smooth = 0;
    ASSERT_EQ(run(0.0, &plain_target), 0);
    outline.smooth = 1;
    ASSERT_EQ(run(0.0, &fitted_target), 0);
    Regions plain = regions(8), fitted = regions(9);
    EXPECT_EQ(fitted.dark, 1);
    EXPECT_NEAR(fitted.area, plain.area, 1e-3);
    expect_sound_loops(&fitted.loops);
    EXPECT_EQ(0, loops_clear(&plain.loops));
    EXPECT_EQ(0, loops_clear(&fitted.loops));
}

// With helper threads for any item the bands' loops come back packed: stored from the pack as
// they are, or unpacked first for the fit. Either way the regions are those of one thread.
TEST_F(OutlineCommand, HelpedTracesStoreTheRegionsOfOneThread) {
    Copper c;
    c.pads = {{{0, 0}, 1.0}, {{0.6, 0}, 1.0}, {{3, 0.5}, 0.8}};
    c.tracks = {{{0.6, 0}, {2.5, 1.0}, 0.3}, {{-0.5, -1}, {3, -1}, 0.2}};
    load(c);
    outline.smooth_line = 1e-5;
    outline.smooth_arc = 1e-4;
    outline.smooth_circle = 1e-4;
    for (int32_t smooth : {0, 1}) {
        outline.smooth = smooth;
        int32_t alone_target = 8 + 2 * smooth, helped_target = 9 + 2 * smooth;
        ASSERT_EQ(run(0.05, &alone_target), 0);
        otr_set_helped_items(0);
        const int32_t helped_status = run(0.05, &helped_target);
        otr_set_helped_items(OTR_HELPED_ITEMS);
        ASSERT_EQ(helped_status, 0);
        Regions alone = regions(alone_target), helped = regions(helped_target);
        EXPECT_GT(alone.dark, 1) << "smooth " << smooth;
        EXPECT_EQ(helped.dark, alone.dark) << "smooth " << smooth;
        EXPECT_EQ(helped.clear, alone.clear) << "smooth " << smooth;
        EXPECT_EQ(helped.area, alone.area) << "smooth " << smooth;
        EXPECT_EQ(helped.loops.count, alone.loops.count) << "smooth " << smooth;
        EXPECT_EQ(0, loops_clear(&alone.loops));
        EXPECT_EQ(0, loops_clear(&helped.loops));
    }
}

// A program outlines layer after layer, and the helpers' threads are kept from one command to
// the next: the commands after the first, and after one cancelled while its helpers ran, take
// the threads the first parked (none started) and store its regions bit for bit.
TEST_F(OutlineCommand, LaterCommandsOnKeptHelpersStoreTheFirstOnesRegions) {
    if (platform::cpu_usable_count() < OTR_HELPED_CPUS)
        GTEST_SKIP() << "fewer than " << OTR_HELPED_CPUS
                     << " processors: the command starts no helper thread on this board";
    load(board());
    otr_set_helped_items(0);
    int32_t target = 8;
    ASSERT_EQ(run(0.1, &target), 0);
    const size_t parked = kept_threads_parked();
    EXPECT_GT(parked, 0u);
    Regions first = regions(8);
    ASSERT_GT(first.dark, 0);

    sig_host_init(cancel_after_polls, nullptr);
    g_polls = 0;
    sig_set_poll_interval(0);
    target = 9;
    EXPECT_EQ(run(0.1, &target), -3);
    sig_host_init(nullptr, nullptr);

    for (int32_t later : {10, 11}) {
        target = later;
        ASSERT_EQ(run(0.1, &target), 0);
        Regions again = regions(later);
        EXPECT_EQ(again.dark, first.dark) << "layer " << later;
        EXPECT_EQ(again.clear, first.clear) << "layer " << later;
        EXPECT_EQ(again.area, first.area) << "layer " << later;
        EXPECT_EQ(again.loops.count, first.loops.count) << "layer " << later;
        EXPECT_EQ(kept_threads_parked(), parked) << "layer " << later;
        EXPECT_EQ(0, loops_clear(&again.loops));
    }
    otr_set_helped_items(OTR_HELPED_ITEMS);
    EXPECT_EQ(0, loops_clear(&first.loops));
}

} // namespace

namespace {

std::vector<std::string> g_notes;
void collect_note(const sig_note_t* note) {
    g_notes.push_back(note && note->text ? note->text : "");
}

TEST_F(OutlineCommand, EachItemSendsItsStatusText) {
    EngineMessageTexts texts;
    Copper c;
    c.pads = {{{0, 0}, 1.0}};
    load(c);
    g_notes.clear();
    sig_set_notify(collect_note);
    int32_t target = 4;
    ASSERT_EQ(run(0.0, &target), 0);
    sig_set_notify(nullptr);
    ASSERT_EQ(g_notes.size(), 1u);
    EXPECT_EQ(g_notes[0], "Making the outline");
}

} // namespace

namespace {

TEST_F(OutlineCommand, LoopPassTurnsThinOutlinesIntoRegionsFirst) {
    // A square drawn with a thin pen, an open stroke of the same pen, and a pad beside them.
    const std::string text = "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.001*%\n%ADD11C,1.0*%\n"
                             "D10*\nX0Y0D02*\nX2000000Y0D01*\nX2000000Y2000000D01*\n"
                             "X0Y2000000D01*\nX0Y0D01*\n"
                             "X5000000Y0D02*\nX6000000Y0D01*\n"
                             "D11*\nX4000000Y4000000D03*\nM02*\n";
    const std::string file = dir.file("loops.gbr");
    std::ofstream(file) << text;
    plexam_format_t format{};
    format_init(&format);
    format.extended = 1;
    ASSERT_EQ(cmd_load_gerber(1, file.c_str(), nullptr, &format, &messages), 0);
    outline.loop = 1;
    outline.loop_aperture = 0.005;
    outline.loop_layer = 999;
    int32_t target = 6;
    ASSERT_EQ(run(0.0, &target), 0);
    Regions r = regions(6);
    EXPECT_EQ(r.dark, 2); // the square region and the pad
    EXPECT_NEAR(r.area, 4.0 + PI * 0.25, 1e-3);
    bool output_message = false;
    for (msg_node_t* m = messages.head; m; m = m->next)
        output_message = output_message || m->code == MSG_OUTPUT_LAYER;
    EXPECT_TRUE(output_message); // the open stroke went to the loop output layer
    EXPECT_EQ(0, loops_clear(&r.loops));
}

} // namespace
