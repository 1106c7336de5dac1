// The section qvs-setup-fio: the stored Gerber formats, the Gerber file history with its
// times, the numbers, reading them back, and the section's place in the whole settings record.

#include "engine/layers/engine_settings.h"

#include "engine/commands/commands.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

constexpr char kFio[] = "qvs-setup-fio";

// Adds the opening and closing lines, so value lines start at index 1 of the result.
Lines section(const Lines& values) {
    return settings_test::section_lines(kFio, values);
}

// Only the day and the second vary. The fourth item stays 4 whatever the day is, so it is plain
// test data and not worked out from the date.
date_t time_of(int32_t day, int32_t second) {
    return date_t{2026, 12, day, 4, 9, 30, second};
}

// The record starts from setup_fio_init(), and its history owns its paths, so TearDown releases
// it. A local record in a test needs its own release.
class FioSection : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, setup_fio_init(&fio_)); }
    void TearDown() override { setup_fio_release(&fio_); }
    // The history is built anew by each call: HistoryLinesPairUp reads twice into the same record
    // and finds one entry both times.
    void read(const Lines& values) {
        file_.put(section(values));
        EXPECT_EQ(file_.read(kFio, [&](setf_t* f) { return setup_fio_read(f, &fio_); }), ST_OK);
    }
    // Returns the lines and also leaves them in file_, so a following file_.read() gets exactly
    // this text.
    Lines write(const setup_fio_t& record) {
        return file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_fio_write(f, &record)); });
    }

    settings_test::SectionFile file_;
    setup_fio_t fio_{};
};

TEST_F(FioSection, DefaultText) {
    const Lines lines = write(fio_);
    // One opening line, five formats under keys 100 to 140, nine numbers and one closing line make
    // 16. An empty history adds no 210 or 220 lines.
    ASSERT_EQ(lines.size(), 16u);
    const std::string fmt = std::string("100\t:") + gbr_format_to_fmt_line(&fio_.gerber.formats[0]);
    EXPECT_EQ(lines[1], fmt);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(lines[1].rfind("100\t:$FMT", 0), 0u);
    EXPECT_EQ(lines[5].rfind("140\t:$FMT", 0), 0u);
    EXPECT_EQ(Lines(lines.begin() + 6, lines.end()),
              (Lines{"200\t:16", "300\t:0", "310\t:0", "320\t:1.0", "350\t:0", "360\t:0.0",
                     "370\t:1.0", "400\t:0", "410\t:0", "5\t:qvs-setup-fio\t)"}));
    // These two numbers do not appear in the section's text, so they are checked on the record.
    EXPECT_EQ(fio_.gerber.dcode_region, 9001);
    EXPECT_EQ(fio_.gerber.dcode_internal, 9002);
}

TEST_F(FioSection, ReadsBackWithTheHistoryInOrder) {
    const date_t first = time_of(1, 5);
    const date_t second = time_of(2, 59);
    EXPECT_EQ(0, gbr_history_add(&fio_.history, "/jobs/top layer.gbr", &first));
    EXPECT_EQ(0, gbr_history_add(&fio_.history, "/jobs/bottom.gbr", &second));
    EXPECT_EQ(0, gbr_history_set_max(&fio_.history, 20));
    fio_.scale_320 = 1.5;
    fio_.value_410 = 3;
    fio_.gerber.formats[2].decimals = 5;
    const Lines written = write(fio_);
    EXPECT_EQ(written[6], "200\t:20");
    // The path is quoted because of its blank. Each history entry gives two lines, its path under
    // 210 and then its time under 220.
    EXPECT_EQ(written[7], "210\t:\"/jobs/top layer.gbr\"");
    // Day 1 and second 5 are padded to two digits, but the fourth item stays a single digit.
    EXPECT_EQ(written[8], "220\t:2026|12|01|4|09|30|05");
    // Two history entries take indexes 7 to 10, and keys 300 and 310 take 11 and 12, which puts
    // key 320 at 13.
    EXPECT_EQ(written[13], "320\t:1.5");

    setup_fio_t back{};
    EXPECT_EQ(0, setup_fio_init(&back));
    for (int pass = 0; pass < 2; ++pass) // the second read lets go of the first's paths
        ASSERT_EQ(file_.read(kFio, [&](setf_t* f) { return setup_fio_read(f, &back); }), ST_OK);
    ASSERT_EQ(back.history.count, 2);
    EXPECT_STREQ(back.history.entries[0].path, "/jobs/top layer.gbr");
    EXPECT_EQ(back.history.entries[1].time.second, 59);
    EXPECT_EQ(back.history.maximum, 20);
    EXPECT_DOUBLE_EQ(back.scale_320, 1.5);
    EXPECT_EQ(back.value_410, 3);
    EXPECT_EQ(back.gerber.formats[2].decimals, 5);
    // Comparing the full text also covers the second path and the other formats.
    EXPECT_EQ(write(back), written);
    setup_fio_release(&back);
}

TEST_F(FioSection, HistoryLinesPairUp) {
    // Two paths in a row: only the second, which the time follows, is entered; a time without
    // a path is skipped.
    read({"210\t:/a.gbr", "210\t:/b.gbr", "220\t:2026|01|02|5|10|11|12", "220\t:2026|01|03"});
    ASSERT_EQ(fio_.history.count, 1);
    EXPECT_STREQ(fio_.history.entries[0].path, "/b.gbr");
    EXPECT_EQ(fio_.history.entries[0].time.day, 2);
    // Missing items of a time read as 0.
    read({"210\t:/c.gbr", "220\t:2026|07"});
    ASSERT_EQ(fio_.history.count, 1);
    EXPECT_EQ(fio_.history.entries[0].time.month, 7);
    EXPECT_EQ(fio_.history.entries[0].time.day, 0);
}

TEST_F(FioSection, DamagedAndBoundaryValues) {
    const struct {
        const char* line;
        // A maximum of zero, below zero or unreadable gives the initial 16, and a small positive
        // value such as 5 is taken as it stands.
        int32_t maximum;
    } maxima[] = {{"200\t:0", 16}, {"200\t:-3", 16}, {"200\t:x", 16}, {"200\t:5", 5}};
    for (const auto& c : maxima) {
        read({c.line});
        EXPECT_EQ(fio_.history.maximum, c.maximum) << c.line;
    }
    // Only the call's success is checked for the oversized number under key 400. The unreadable
    // format must leave format 0 as init sets it, which the comparison with a fresh record shows.
    read({"320\t:inf", "360\t:nan", "400\t:99999999999", "100\t:garbage", "999\t:1"});
    EXPECT_DOUBLE_EQ(fio_.scale_320, 0.0);
    EXPECT_DOUBLE_EQ(fio_.value_360, 0.0);
    setup_fio_t plain{};
    EXPECT_EQ(0, setup_fio_init(&plain));
    EXPECT_STREQ(gbr_format_to_fmt_line(&fio_.gerber.formats[0]),
                 gbr_format_to_fmt_line(&plain.gerber.formats[0]));
    setup_fio_release(&plain);
}

// Works on the engine's current settings, so it sets the engine up again on both sides of the
// test.
class EngineFio : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { ASSERT_EQ(0, engine_init()); }
};

TEST_F(EngineFio, WholeRecordAndSnapshot) {
    const date_t when = time_of(3, 0);
    EXPECT_EQ(0, gbr_history_add(&setup_fio()->history, "/kept.gbr", &when));
    setup_fio()->value_300 = 4;
    setup_snapshot();
    setup_reset_all_cur();
    EXPECT_EQ(setup_fio()->history.count, 0);
    // Restore has to replace the history, not add to it. The count of 1 below would be 2 if this
    // entry stayed.
    EXPECT_EQ(0, gbr_history_add(&setup_fio()->history, "/dropped.gbr", &when));
    setup_restore();
    ASSERT_EQ(setup_fio()->history.count, 1);
    EXPECT_STREQ(setup_fio()->history.entries[0].path, "/kept.gbr");
    EXPECT_EQ(setup_fio()->value_300, 4);

    setup_t root{};
    setup_init_all(&root);
    EXPECT_EQ(0, gbr_history_add(&root.fio.history, "/one.gbr", &when));
    root.fio.gerber.formats[1].decimals = 6;
    setup_t copy{};
    setup_assign_all(root, &copy);
    ASSERT_EQ(copy.fio.history.count, 1);
    // The copy owns its paths, since both records are released at the end.
    EXPECT_NE(copy.fio.history.entries[0].path, root.fio.history.entries[0].path);
    EXPECT_EQ(copy.fio.gerber.formats[1].decimals, 6);
    // Compares the formats by their text, which covers more of them than the one changed field.
    EXPECT_STREQ(gbr_format_to_fmt_line(&copy.fio.gerber.formats[1]),
                 gbr_format_to_fmt_line(&root.fio.gerber.formats[1]));
    setup_release_all(&root);
    setup_release_all(&copy);
}

} // namespace
