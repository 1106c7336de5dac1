// The run-parameter sections qvs-setup-utils, qvs-setup-auto and qvs-setup-options: their
// texts in a settings file, reading them back, and damaged or unknown lines.

#include "engine/layers/engine_settings.h"

#include "engine/base/progress.h"
#include "engine/base/strings.h"
#include "settings_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// These tests drive the section readers and writers through a scratch settings file: a writer's
// output is compared line by line, or prepared lines are read into a record whose fields are then
// checked. In the text, key 4 opens a section and 5 closes it, while 6 and 7 do the same for a
// subsection. The fixture resets its three records to their defaults before each test, so a test
// states only the values it changes. The last test works on the engine's shared settings instead
// and has to put them back.
constexpr char kUtils[] = "qvs-setup-utils";
constexpr char kAuto[] = "qvs-setup-auto";
constexpr char kOptions[] = "qvs-setup-options";

class RunParams : public ::testing::Test {
protected:
    void SetUp() override {
        setup_utils_defaults(&utils_);
        setup_auto_defaults(&auto_);
        setup_options_defaults(&options_);
    }
    // The utils record owns its name string, so it is released here. The signal reset clears the
    // cancel that one test raises, which would otherwise still be set when the next test reads a
    // section.
    void TearDown() override {
        setup_utils_release(&utils_);
        sig_reset();
    }
    // Reads a utils section made of the given value lines into utils_.
    void read_utils(const Lines& values) {
        // The callers pass bare value lines; the opening and closing lines are put round them
        // here, so the reader always meets a complete section.
        Lines lines{"4\t:qvs-setup-utils\t("};
        lines.insert(lines.end(), values.begin(), values.end());
        lines.push_back("5\t:qvs-setup-utils\t)");
        file_.put(lines);
        EXPECT_EQ(file_.read(kUtils, [&](setf_t* f) { return setup_utils_read(f, &utils_); }),
                  ST_OK);
    }

    settings_test::SectionFile file_;
    setup_utils_t utils_{};
    setup_auto_t auto_{};
    setup_options_t options_{};
};

TEST_F(RunParams, DefaultUtilsText) {
    const Lines lines =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_utils_write(f, &utils_)); });
    EXPECT_EQ(lines, (Lines{"4\t:qvs-setup-utils\t(", "100\t:0.001", "101\t:0.000001", "110\t:1",
                            "120\t:0.0001,0.005,0.001,0.0", "180\t:0", "200\t:0.02", "210\t:-1",
                            "220\t:0", "300\t:0", "310\t:0", "320\t:1", "330\t:0.001", "400\t:0.01",
                            "410\t:0.1", "5\t:qvs-setup-utils\t)"}));
}

TEST_F(RunParams, UtilsReadBackWhole) {
    // Nearly every field gets a value other than its default, so a field lost in writing or
    // reading cannot pass by falling back to the default.
    utils_.step_a = 0.25;
    utils_.step_b = 0.5;
    // The name must be a heap copy, as releasing the record frees it.
    utils_.name = str_dup("trace");
    utils_.mode = 3;
    utils_.tolerances = {0.0002, 0.004, 0.003, 0.2, 0.0, 0.0, 0.0};
    utils_.flag_180 = 1;
    utils_.distance = -0.1;
    utils_.layer = 905;
    utils_.flag_220 = 2;
    utils_.switch_300 = 1;
    utils_.switch_310 = 1;
    utils_.switch_320 = 0;
    utils_.value_330 = 0.002;
    utils_.value_400 = 0.03;
    utils_.value_410 = 1.5;
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_utils_write(f, &utils_)); });
    // Index 3 follows the opening line and keys 100 and 101, so a name that is set goes in just
    // before key 110.
    EXPECT_EQ(written[3], "102\t:trace");

    setup_utils_t read{};
    setup_utils_defaults(&read);
    // Read twice: the reader starts from the defaults each time, and lets go of the old name.
    for (int pass = 0; pass < 2; ++pass) {
        // This receives the line the reader stopped at. The file holds one section, so nothing is
        // left after it; a closing line not consumed would show up here as key 5.
        setf_line_t next{};
        file_.read(
            kUtils, [&](setf_t* f) { return setup_utils_read(f, &read); }, &next);
        EXPECT_EQ(next.key, -1); // the closing line was taken as part of the section
    }
    // Writing the record again compares all the written fields at once, without a check for each.
    const Lines again = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_utils_write(f, &read)); });
    EXPECT_EQ(again, written);
    EXPECT_DOUBLE_EQ(read.tolerances.arc_piece_max, 0.2);
    // The fixture releases only its own record, so this local one has to let go of its name
    // itself.
    setup_utils_release(&read);
}

TEST_F(RunParams, AUtilsNameWithABlankReadsBackAsItsFirstWord) {
    utils_.name = str_dup("two words");
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_utils_write(f, &utils_)); });
    // The writer puts out the whole name, blank included; the loss happens in reading, so such a
    // name does not survive a round trip.
    EXPECT_EQ(written[3], "102\t:two words");
    setup_utils_release(&utils_);
    file_.read(kUtils, [&](setf_t* f) { return setup_utils_read(f, &utils_); });
    ASSERT_NE(utils_.name, nullptr);
    EXPECT_STREQ(utils_.name, "two");
}

TEST_F(RunParams, AnEmptyUtilsNameIsNotWritten) {
    utils_.name = str_dup("");
    const Lines written =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_utils_write(f, &utils_)); });
    // An empty name is treated like a null one: key 110 directly follows key 101, where key 102
    // would otherwise stand.
    EXPECT_EQ(written[3], "110\t:1");
}

TEST_F(RunParams, ToleranceLines) {
    // Each number belongs to its position. An unreadable or absent one leaves the default in that
    // place and the rest still count: "x,0.007" keeps 0.0001 for the first and sets the second to
    // 0.007. A fifth number is dropped.
    const struct {
        const char* text;
        tol_t expected;
    } cases[] = {
        {"0.0002", {0.0002, 0.005, 0.001, 0.0, 0, 0, 0}},
        {"0.0002,0.006", {0.0002, 0.006, 0.001, 0.0, 0, 0, 0}},
        {"0.1,0.2,0.3,0.4,0.5", {0.1, 0.2, 0.3, 0.4, 0, 0, 0}},
        {"x,0.007", {0.0001, 0.007, 0.001, 0.0, 0, 0, 0}},
        {"0.1,0.2 0.3", {0.1, 0.2, 0.001, 0.0, 0, 0, 0}}, // only the first word counts
        {"", {0.0001, 0.005, 0.001, 0.0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The nines match no default and no case, so any value the reader failed to reset would
        // show, including the three tolerances that the line cannot carry.
        utils_.tolerances = {9, 9, 9, 9, 9, 9, 9};
        read_utils({std::string("120\t:") + c.text});
        EXPECT_DOUBLE_EQ(utils_.tolerances.line_tol, c.expected.line_tol);
        EXPECT_DOUBLE_EQ(utils_.tolerances.arc_tol, c.expected.arc_tol);
        EXPECT_DOUBLE_EQ(utils_.tolerances.circle_tol, c.expected.circle_tol);
        EXPECT_DOUBLE_EQ(utils_.tolerances.arc_piece_max, c.expected.arc_piece_max);
        EXPECT_DOUBLE_EQ(utils_.tolerances.flat_arc_max, 0.0);
        EXPECT_DOUBLE_EQ(utils_.tolerances.step_max, 0.0);
        EXPECT_DOUBLE_EQ(utils_.tolerances.short_max, 0.0);
    }
}

TEST_F(RunParams, MalformedNumbersReadAsZero) {
    // Reals: a non-finite value never reaches the outline command's run record.
    for (const char* text : {"abc", "", "nan", "inf", "-inf", "1e999"}) {
        SCOPED_TRACE(text);
        const std::string value = std::string("\t:") + text;
        // Unlike an unreadable tolerance, a bad number on these lines does not fall back to the
        // default: key 100 becomes 0 and not 0.001, key 200 becomes 0 and not 0.02. 1e999 is too
        // large for a double and is treated like the infinities.
        read_utils({"100" + value, "200" + value, "410" + value});
        EXPECT_EQ(utils_.step_a, 0.0);
        EXPECT_EQ(utils_.distance, 0.0);
        EXPECT_EQ(utils_.value_410, 0.0);
        // Values the lines do not mention keep their defaults.
        EXPECT_DOUBLE_EQ(utils_.step_b, 0.000001);
        EXPECT_EQ(utils_.switch_320, 1);
    }
    for (const char* text : {"abc", "", "x12"}) {
        SCOPED_TRACE(text);
        const std::string value = std::string("\t:") + text;
        // The defaults here are 1 and -1, so a zero in both shows that the lines were taken and
        // not skipped.
        read_utils({"110" + value, "210" + value});
        EXPECT_EQ(utils_.mode, 0);
        EXPECT_EQ(utils_.layer, 0);
    }
    // An integer too large for 32 bits is read without harm, whatever it becomes.
    read_utils({"210\t:99999999999999999999", "200\t:0.3"});
    // The line after the oversized integer must still be read; what the integer itself turned into
    // is deliberately left unchecked.
    EXPECT_DOUBLE_EQ(utils_.distance, 0.3);
}

TEST_F(RunParams, UnknownKeysAndLinesAreSkipped) {
    utils_.name = str_dup("old");
    // Only key 200 is known among these lines. It comes last, so its value arrives only if the
    // reader passes over all the others without stopping.
    read_utils(
        {"103\t:x", "999\t:y", "// a comment", "no colon here", "-5\t:z", "1500:w", "200\t:0.4"});
    EXPECT_DOUBLE_EQ(utils_.distance, 0.4);
    EXPECT_EQ(utils_.name, nullptr); // the reader starts over from the defaults
    EXPECT_DOUBLE_EQ(utils_.step_a, 0.001);
}

TEST_F(RunParams, AReaderStopsAtTheNextSectionAndLeavesItsOpeningLine) {
    // The first section has no closing line, so only the opening of the next one can end it.
    file_.put({"4\t:qvs-setup-auto\t(", "100\t:950", "4\t:qvs-setup-utils\t(", "200\t:0.3",
               "5\t:qvs-setup-utils\t)"});
    setf_line_t next{};
    EXPECT_EQ(file_.read(
                  kAuto, [&](setf_t* f) { return setup_auto_read(f, &auto_); }, &next),
              ST_OK);
    EXPECT_EQ(auto_.first_layer, 950);
    // The opening line is handed back, not swallowed; its text is what follows the colon, with the
    // tab before the bracket kept.
    EXPECT_EQ(next.key, 4);
    EXPECT_STREQ(next.text, "qvs-setup-utils\t(");
}

TEST_F(RunParams, AFileEndingInsideASectionEndsTheReading) {
    file_.put({"4\t:qvs-setup-auto\t(", "110\t:3", "120\t:4"});
    // Running out of lines counts as success here, whereas the options reader reports the end of
    // the file with a code of its own.
    EXPECT_EQ(file_.read(kAuto, [&](setf_t* f) { return setup_auto_read(f, &auto_); }), ST_OK);
    EXPECT_EQ(auto_.first_layer, 900);
    EXPECT_EQ(auto_.number_110, 3);
    EXPECT_EQ(auto_.number_120, 4);
    // Keys 100 and 130 were not in the file, so both fields hold their default of 900.
    EXPECT_EQ(auto_.number_130, 900);
}

TEST_F(RunParams, AutoTextAndReadBack) {
    // The values are in key order, 100 to 130, and include a negative number, zero and the largest
    // 32-bit integer.
    auto_ = {1000, -1, 0, 2147483647};
    const Lines lines = file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_auto_write(f, &auto_)); });
    EXPECT_EQ(lines, (Lines{"4\t:qvs-setup-auto\t(", "100\t:1000", "110\t:-1", "120\t:0",
                            "130\t:2147483647", "5\t:qvs-setup-auto\t)"}));
    setup_auto_t read{};
    file_.read(kAuto, [&](setf_t* f) { return setup_auto_read(f, &read); });
    EXPECT_EQ(read.first_layer, 1000);
    EXPECT_EQ(read.number_110, -1);
    EXPECT_EQ(read.number_120, 0);
    EXPECT_EQ(read.number_130, 2147483647);
}

TEST_F(RunParams, NullFileOrRecord) {
    file_.put({"4\t:qvs-setup-auto\t("});
    // One open file serves all four calls, whatever section it stands at, since a null record is
    // refused in each case.
    setf_t* file = file_.open_at(4, kAuto);
    EXPECT_EQ(setup_auto_read(file, nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_utils_read(file, nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_options_read(file, nullptr), ST_BAD_ARG);
    EXPECT_EQ(setup_scmask_read(file, nullptr), ST_BAD_ARG);
    EXPECT_EQ(setf_close(file), 0);
    EXPECT_EQ(setup_auto_read(nullptr, &auto_), ST_BAD_ARG);
    EXPECT_EQ(setup_utils_write(nullptr, &utils_), ST_BAD_ARG);
    EXPECT_EQ(setup_options_write(nullptr, &options_), ST_BAD_ARG);
    EXPECT_EQ(setup_scmask_write(nullptr, nullptr), ST_OK); // a null record writes nothing
}

TEST_F(RunParams, DefaultOptionsText) {
    const Lines lines =
        file_.write([&](setf_t* f) { EXPECT_EQ(0, setup_options_write(f, &options_)); });
    // The subsections reuse the same keys for different fields: 110 is a real in the scmask part
    // and an integer count in the loopmask part, so a line has meaning only inside its subsection.
    EXPECT_EQ(lines,
              (Lines{"4\t:qvs-setup-options\t(", "6\t:qvs-setup-option_scmask\t(", "100\t:0.03",
                     "110\t:90.0", "7\t:qvs-setup-option_scmask\t)",
                     "6\t:qvs-setup-option_loopmask\t(", "100\t:0.03", "110\t:1", "120\t:2.0",
                     "7\t:qvs-setup-option_loopmask\t)", "5\t:qvs-setup-options\t)"}));
}

TEST_F(RunParams, OptionSubsectionsReadInEitherOrder) {
    const Lines scmask{"6\t:qvs-setup-option_scmask\t(", "100\t:0.05", "110\t:45.0",
                       "7\t:qvs-setup-option_scmask\t)"};
    // The opening name is in mixed case here, so this also checks that subsection names match
    // regardless of case.
    const Lines loopmask{"6\t:QVS-Setup-Option_Loopmask\t(", "100\t:0.07", "110\t:3", "120\t:4.5",
                         "7\t:qvs-setup-option_loopmask\t)"};
    for (const bool loopmask_first : {false, true}) {
        SCOPED_TRACE(loopmask_first);
        // A value line outside both subsections belongs to neither and must not disturb key 100 of
        // the one that follows.
        Lines lines{"4\t:qvs-setup-options\t(", "100\t:skipped"};
        const Lines& first = loopmask_first ? loopmask : scmask;
        const Lines& second = loopmask_first ? scmask : loopmask;
        lines.insert(lines.end(), first.begin(), first.end());
        lines.insert(lines.end(), second.begin(), second.end());
        // With another section behind it, the reader ends at its closing line and returns ST_OK;
        // the next line having key 4 shows that the closing line was consumed.
        lines.insert(lines.end(), {"5\t:qvs-setup-options\t)", "4\t:qvs-setup-utils\t("});
        file_.put(lines);

        setup_options_t read{};
        setf_line_t next{};
        EXPECT_EQ(file_.read(
                      kOptions, [&](setf_t* f) { return setup_options_read(f, &read); }, &next),
                  ST_OK);
        EXPECT_EQ(next.key, 4);
        EXPECT_DOUBLE_EQ(read.scmask.value_a, 0.05);
        EXPECT_DOUBLE_EQ(read.scmask.value_b, 45.0);
        EXPECT_DOUBLE_EQ(read.loopmask.value_a, 0.07);
        EXPECT_EQ(read.loopmask.count, 3);
        EXPECT_DOUBLE_EQ(read.loopmask.value_b, 4.5);
    }
}

TEST_F(RunParams, OptionsReadingResults) {
    // At the end of the file the options reader says so; the missing subsection keeps its
    // defaults.
    file_.put({"4\t:qvs-setup-options\t(", "6\t:qvs-setup-option_loopmask\t(", "110\t:2"});
    // A value other than the default of 0.03, so that the check below proves the absent subsection
    // was reset and not merely left alone.
    options_.scmask.value_a = 1.0;
    EXPECT_EQ(file_.read(kOptions, [&](setf_t* f) { return setup_options_read(f, &options_); }),
              SETF_END_OF_FILE);
    EXPECT_EQ(options_.loopmask.count, 2);
    EXPECT_DOUBLE_EQ(options_.scmask.value_a, 0.03);

    // A cancel requested by the host leaves the section unread.
    file_.put({"4\t:qvs-setup-options\t(", "6\t:qvs-setup-option_loopmask\t(", "110\t:2",
               "5\t:qvs-setup-options\t)"});
    sig_cancel_set(SIG_CANCEL);
    EXPECT_EQ(file_.read(kOptions, [&](setf_t* f) { return setup_options_read(f, &options_); }),
              SETF_CANCELLED);
    // The count was 2 after the first reading. It is now the default 1, so a cancelled reading
    // still resets the record and does not keep the earlier values.
    EXPECT_EQ(options_.loopmask.count, 1);
}

TEST_F(RunParams, EngineSectionsThroughTheirCurrentForms) {
    // The current settings are shared by the whole process, so they are copied here and restored
    // at the end. The checks between are EXPECTs, which do not leave the test on failure, so the
    // restoring is still reached.
    setup_t saved{};
    setup_assign_all(*setup_root(), &saved);
    setup_reset_all_cur();
    setup_utils()->layer = 77;
    setup_auto()->number_120 = 5;
    setup_loopmask()->count = 9;
    const Lines lines = file_.write([](setf_t* f) {
        EXPECT_EQ(0, setup_auto_write_cur(f));
        EXPECT_EQ(0, setup_options_write_cur(f));
        EXPECT_EQ(0, setup_utils_write_cur(f));
    });
    // Back to the defaults before reading, so the values checked below can only have come from the
    // file. The sections are read in another order than they were written, as each is found by its
    // name.
    setup_defaults_all_cur();
    file_.read(kUtils, setup_utils_read_cur);
    file_.read(kAuto, setup_auto_read_cur);
    file_.read(kOptions, setup_options_read_cur);
    EXPECT_EQ(setup_utils()->layer, 77);
    EXPECT_EQ(setup_auto()->number_120, 5);
    EXPECT_EQ(setup_loopmask()->count, 9);

    // A subsection on its own, as the options reader hands it over.
    setup_scmask()->value_b = 30.0;
    file_.write(setup_scmask_write_cur);
    setup_scmask_defaults_cur();
    // The last argument is the key of the opening line: 6, since this is a subsection and not a
    // section of its own.
    file_.read("qvs-setup-option_scmask", setup_scmask_read_cur, nullptr, 6);
    EXPECT_DOUBLE_EQ(setup_scmask()->value_b, 30.0);
    setup_assign_all(saved, setup_root());
    setup_release_all(&saved);
}

} // namespace
