#include "engine/base/engine_state.h"
#include "engine/base/messages.h"
#include "engine/base/progress.h"
#include "engine/base/switches.h"
#include "engine/commands/commands.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A call's message list, turned into the host's result list at the end of the test.
class Messages : public ::testing::Test {
protected:
    void SetUp() override { msg_list_init(&messages); }
    void TearDown() override {
        msg_list_clear(&messages);
        result_free(&result);
    }
    void to_result() { msg_list_to_result(&result, &messages); }

    msg_list_t messages{};
    plexam_result_t result{};
};

TEST_F(Messages, EveryInternalCodeMapsToItsPublicCode) {
    const struct {
        int32_t internal;
        int32_t expected;
    } cases[] = {
        {100000, 1000}, {9000, 1000},   {8000, 1100},   {8010, 1110},   {8020, 1120},
        {8100, 1130},   {100100, 1100}, {100130, 1130}, {100200, 1200}, {100210, 1210},
        {100220, 1300}, {42, 1999},     {100, 1999},
    };
    for (const auto& c : cases)
        msg_list_add(&messages, c.internal, std::to_string(c.internal).c_str());
    to_result();
    ASSERT_EQ(result.count, static_cast<int32_t>(std::size(cases)));
    for (int32_t i = 0; i < result.count; ++i)
        EXPECT_EQ(result.items[i].code, cases[i].expected) << cases[i].internal;
}

TEST_F(Messages, RepeatsAreCountedAndKeepTheFirstSpelling) {
    msg_list_add(&messages, MSG_FILE_MISSING, "/data/Top.gbr");
    msg_list_add(&messages, MSG_APT_UNDEFINED, "D12");
    msg_list_add(&messages, MSG_FILE_MISSING, "/DATA/TOP.GBR");
    msg_list_add(&messages, MSG_FILE_MISSING, nullptr);
    msg_list_add(&messages, MSG_FILE_MISSING, "");
    to_result();
    ASSERT_EQ(result.count, 3);
    EXPECT_STREQ(result.items[0].text, "/data/Top.gbr");
    EXPECT_EQ(result.items[0].count, 2);
    EXPECT_EQ(result.items[1].code, PLEXAM_RESULT_APERTURE_UNDEFINED);
    EXPECT_EQ(result.items[2].text, nullptr);
    EXPECT_EQ(result.items[2].count, 2);
}

TEST_F(Messages, EmptyListsGiveEmptyResultsAndFreeingIsIdempotent) {
    to_result();
    EXPECT_EQ(result.count, 0);
    EXPECT_EQ(result.items, nullptr);
    result_free(&result);
    result_free(nullptr);
    EXPECT_EQ(result.count, 0);
}

TEST_F(Messages, OutputLayerCountsOneItemPerLoop) {
    for (int i = 0; i < 4; ++i)
        msg_add_output_layer(&messages, 999);
    to_result();
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(result.items[0].code, PLEXAM_RESULT_LOOP_OUTPUT);
    EXPECT_EQ(result.items[0].count, 4);
    EXPECT_STREQ(result.items[0].text, "LAYER=999");
}

class Engine : public Messages {
protected:
    void SetUp() override {
        Messages::SetUp();
        ASSERT_EQ(0, engine_init());
    }
    void TearDown() override {
        engine_term();
        Messages::TearDown();
    }
    testing_support::TempDir dir;
};

TEST_F(Engine, SwitchesAfterStartAndStop) {
    EXPECT_EQ(sw_get("loop"), 0);
    EXPECT_EQ(sw_get("OUTLINE"), 0);
    EXPECT_EQ(sw_get("odb"), 1);
    EXPECT_EQ(sw_get("nothing"), -1);
    ASSERT_NE(sw_list(), nullptr);
    EXPECT_EQ(sw_list()->count, 7);
    ASSERT_EQ(0, engine_init()); // starting over releases the old entries and resets
    EXPECT_EQ(sw_list()->count, 7);
    engine_term();
    EXPECT_EQ(sw_get("loop"), -1);
    ASSERT_EQ(0, engine_init());

    sw_list_t copy{};
    EXPECT_EQ(sw_list_copy(&copy, sw_list()), 0);
    EXPECT_EQ(copy.count, 14);
    sw_list_clear(&copy);
}

TEST_F(Engine, MissingFilesAreReportedInOrderAndNothingLoads) {
    plexam_format_t format{};
    format_init(&format);
    format.extended = 0;
    const std::string gerber = dir.file("top.gbr");
    // The messages carry the outcome checked below.
    (void)cmd_load_gerber(1, gerber.c_str(), nullptr, &format, &messages);
    to_result();
    ASSERT_EQ(result.count, 2);
    EXPECT_EQ(result.items[0].code, PLEXAM_RESULT_FILE_MISSING);
    EXPECT_STREQ(result.items[0].text, gerber.c_str());
    EXPECT_EQ(result.items[1].text, nullptr);
    result_free(&result);

    std::ofstream(gerber) << "G04 empty*\nM02*\n";
    // The messages carry the outcome checked below.
    (void)cmd_load_gerber(1, gerber.c_str(), nullptr, &format, &messages);
    to_result();
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(result.items[0].text, nullptr);
    result_free(&result);

    format.extended = 1; // the aperture file is not needed
    // The messages carry the outcome checked below.
    (void)cmd_load_gerber(1, gerber.c_str(), nullptr, &format, &messages);
    to_result();
    EXPECT_EQ(result.count, 0);
}

TEST_F(Engine, OutlineOnAMissingLayerReportsItAndFillsTheTarget) {
    plexam_outline_t outline{};
    plexam_offset_t offset{};
    outline_init(&outline);
    offset_init(&offset);
    int32_t target = 0;
    sig_cancel_set(SIG_CANCEL);
    // The messages carry the outcome checked below.
    (void)cmd_outline(7, &target, &offset, &outline, &messages);
    EXPECT_EQ(sig_state()->cancel, 0); // the run starts by clearing earlier requests
    to_result();
    ASSERT_EQ(result.count, 1);
    EXPECT_EQ(result.items[0].code, PLEXAM_RESULT_LAYER_MISSING);
    EXPECT_EQ(result.items[0].count, 1);
    EXPECT_STREQ(result.items[0].text, "LAYER=7");
    EXPECT_EQ(target, 1);
}

TEST(Records, DefaultsOfTheHostRecords) {
    plexam_format_t format;
    std::memset(&format, 0x7F, sizeof format);
    format_init(&format);
    EXPECT_EQ(format.extended, 1);
    EXPECT_EQ(format.ebcdic, 0);
    EXPECT_EQ(format.incremental, 0);
    EXPECT_EQ(format.trailing_zeros, 0);
    EXPECT_EQ(format.inch, 0);
    EXPECT_EQ(format.int_digits, 3);
    EXPECT_EQ(format.dec_digits, 3);
    EXPECT_EQ(format.quarter_arcs, 0);
    EXPECT_EQ(format.has_eob, 0);
    EXPECT_EQ(format.eob, 0);
    EXPECT_EQ(format.read_mode, PLEXAM_READ_ZERO_FLASH);
    EXPECT_EQ(format.option_a, 0);
    EXPECT_EQ(format.option_b, 0);
    EXPECT_EQ(format.resolution, 0.0001);
    EXPECT_EQ(format.scale_a, 1.0);
    EXPECT_EQ(format.scale_b, 1.0);
    EXPECT_EQ(format.mirror, 0);

    plexam_outline_t outline;
    std::memset(&outline, 0x7F, sizeof outline);
    outline_init(&outline);
    const double reals[] = {outline.loop_tolerance, outline.loop_aperture, outline.smooth_line,
                            outline.smooth_arc,     outline.smooth_circle, outline.smooth_arc_max,
                            outline.arc_to_line,    outline.delete_size,   outline.outline_grid};
    const double expected[] = {0.001, 0.005, 0.0001, 0.001, 0.002, 0.1, 0.001, 0.001, 0.001};
    for (size_t i = 0; i < std::size(reals); ++i)
        EXPECT_EQ(reals[i], expected[i]) << i;
    EXPECT_EQ(outline.loop, 1);
    EXPECT_EQ(outline.loop_layer, 999);
    EXPECT_EQ(outline.loop_dcode_a, 9001);
    EXPECT_EQ(outline.loop_dcode_b, 9002);
    EXPECT_EQ(outline.smooth, 0);

    plexam_offset_t offset;
    std::memset(&offset, 0x7F, sizeof offset);
    offset_init(&offset);
    EXPECT_EQ(offset.mode, 0);
    EXPECT_EQ(offset.distance, 0.02);
    EXPECT_EQ(offset.extra, 0.0);
}

TEST(Records, ResolutionInMillionthsAndReadMode) {
    const struct {
        double resolution;
        int32_t units;
    } cases[] = {{0.0001, 100},  {0.00000049, 0}, {-0.0001, -100}, {0.001, 1000},
                 {0.0000005, 1}, {0.0, 0},        {0.00001, 10}};
    for (const auto& c : cases)
        EXPECT_EQ(format_resolution_units(c.resolution), c.units) << c.resolution;
    const int32_t modes[][2] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {-1, 1}};
    for (const auto& m : modes)
        EXPECT_EQ(format_read_mode(m[0]), m[1]) << m[0];
}

TEST(Records, OffsetSideAndDistance) {
    plexam_outline_t outline{};
    outline_init(&outline);
    const struct {
        double distance;
        int32_t no_offset;
        int32_t side;
        double offset_distance;
    } cases[] = {{5e-7, 1, 1, 0.01}, {-0.02, 0, 1, 0.02}, {0.02, 0, -1, 0.02}, {-5e-7, 1, 1, 0.01}};
    for (const auto& c : cases) {
        plexam_offset_t offset{1, c.distance, 0.3};
        outline_req_t request{};
        outline_req_init(&request);
        outline_req_make(&request, &offset, &outline);
        EXPECT_EQ(request.no_offset, c.no_offset) << c.distance;
        EXPECT_EQ(request.side, c.side) << c.distance;
        EXPECT_DOUBLE_EQ(request.offset_distance, c.offset_distance) << c.distance;
        EXPECT_EQ(request.offset_mode, c.no_offset ? 0 : 1);
        EXPECT_EQ(request.outline.loop_layer, 999); // the host's record wins
    }
}

} // namespace
