#include "engine/base/status.h"
#include "engine/commands/commands.h"
#include "engine/gerber_format/gbr_format.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Every test starts and ends with the process defaults, since some change them.
class GbrFormat : public ::testing::Test {
protected:
    void SetUp() override { gbr_defaults_reset(); }
    void TearDown() override { gbr_defaults_reset(); }
};

plexam_format_t host_defaults() {
    plexam_format_t host{};
    format_init(&host);
    return host;
}

TEST_F(GbrFormat, DefaultsGiveTheShortSummary) {
    gbr_format_t f;
    ASSERT_EQ(gbr_format_init(&f), ST_OK);
    EXPECT_STREQ(gbr_format_summary_scratch(&f), "ASCII,ABS,mm,LZ,3.3,*,-,G54");
    EXPECT_EQ(f.eob, f.eob_text);
    EXPECT_EQ(f.delim_a, f.delim_a_text);
    EXPECT_EQ(f.delim_b, f.delim_b_text);
    EXPECT_EQ(gbr_format_init(nullptr), ST_BAD_ARG);
}

TEST_F(GbrFormat, ProcessDefaultsReachNewRecordsUntilReset) {
    gbr_defaults_set_code(3);
    gbr_defaults_set_eob('\n');
    gbr_defaults_set_zero_draw(-1);
    gbr_defaults_set_multi_quadrant(0);
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    EXPECT_EQ(f.code, 3);
    EXPECT_STREQ(f.eob_text, "\n");
    EXPECT_EQ(f.zero_draw, -1);
    EXPECT_EQ(f.multi_quadrant, 0);
    gbr_defaults_set_eob(-1);
    EXPECT_EQ(0, gbr_format_init(&f));
    EXPECT_STREQ(f.eob_text, "");
    gbr_defaults_reset();
    EXPECT_EQ(0, gbr_format_init(&f));
    EXPECT_EQ(f.code, 1);
    EXPECT_STREQ(f.eob_text, "*");
}

TEST_F(GbrFormat, CopyPointsAtItsOwnTexts) {
    gbr_format_t a;
    EXPECT_EQ(0, gbr_format_init(&a));
    EXPECT_EQ(0, gbr_format_set_eob(&a, "$"));
    gbr_format_t b;
    ASSERT_EQ(gbr_format_copy(&b, &a), ST_OK);
    EXPECT_EQ(b.eob, b.eob_text);
    EXPECT_STREQ(b.eob, "$");
    EXPECT_EQ(0, gbr_format_set_eob(&a, "#"));
    EXPECT_STREQ(b.eob, "$");
}

TEST_F(GbrFormat, TextsAreCutToWhatTheRecordHolds) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    ASSERT_EQ(gbr_format_set_delim_a(&f, "0123456789abcdefghij"), ST_OK);
    EXPECT_STREQ(f.delim_a, "0123456789abcde");
    EXPECT_EQ(0, gbr_format_set_delim_b(&f, nullptr));
    EXPECT_STREQ(f.delim_b, "");
}

TEST_F(GbrFormat, SetMarksTextFormatOnlyForFileFormatOne) {
    gbr_format_args_t args{};
    args.file_format = 2;
    args.eob = "!";
    gbr_format_t f;
    ASSERT_EQ(gbr_format_set(&f, &args), ST_OK);
    EXPECT_EQ(f.text_flag, 0);
    EXPECT_STREQ(f.eob, "!");
    EXPECT_STREQ(f.delim_a, "%"); // a null text keeps the default
    args.file_format = 1;
    EXPECT_EQ(0, gbr_format_set(&f, &args));
    EXPECT_EQ(f.text_flag, 1);
}

TEST_F(GbrFormat, HostDefaultsConvertToTheDocumentedRecord) {
    const plexam_format_t host = host_defaults();
    gbr_format_t f;
    ASSERT_EQ(gbr_format_from_plexam(&f, &host), ST_OK);
    EXPECT_EQ(f.code, 1);
    EXPECT_EQ(f.incremental, 0);
    EXPECT_EQ(f.inch, GBR_UNIT_MM);
    EXPECT_EQ(f.zero_omit, GBR_ZERO_LEADING);
    EXPECT_EQ(f.integers, 3);
    EXPECT_EQ(f.decimals, 3);
    EXPECT_EQ(f.multi_quadrant, 1);
    EXPECT_EQ(f.zero_draw, 1); // zero-length draws flashed
    EXPECT_STREQ(f.eob, "");   // no end of block given: the reader finds it
    EXPECT_EQ(f.flatten, 0);
    EXPECT_EQ(f.flatten_limit, 100);
}

TEST_F(GbrFormat, HostFlagsAndValuesMapOneByOne) {
    plexam_format_t host = host_defaults();
    host.ebcdic = 1;
    host.incremental = 5;
    host.trailing_zeros = 1;
    host.inch = 1;
    host.int_digits = 2;
    host.dec_digits = 5;
    host.quarter_arcs = 1;
    host.has_eob = 1;
    host.eob = '#';
    host.option_a = 7;
    host.option_b = 1;
    host.resolution = 0.00005;
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_from_plexam(&f, &host));
    EXPECT_EQ(f.code, 2);
    EXPECT_EQ(f.incremental, 1);
    EXPECT_EQ(f.zero_omit, GBR_ZERO_TRAILING);
    EXPECT_EQ(f.inch, GBR_UNIT_INCH);
    EXPECT_EQ(f.integers, 2);
    EXPECT_EQ(f.decimals, 5);
    EXPECT_EQ(f.multi_quadrant, 0);
    EXPECT_STREQ(f.eob, "#");
    EXPECT_EQ(f.reserved, 7);
    EXPECT_EQ(f.flatten, 1);
    EXPECT_EQ(f.flatten_limit, 50);
    EXPECT_EQ(gbr_format_from_plexam(&f, nullptr), ST_BAD_ARG);
}

TEST_F(GbrFormat, HostReadModeChoosesTheZeroDrawRule) {
    const struct {
        int32_t mode;
        int32_t zero_draw;
    } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {-4, 1}};
    for (const auto& c : cases) {
        plexam_format_t host = host_defaults();
        host.read_mode = c.mode;
        gbr_format_t f;
        EXPECT_EQ(0, gbr_format_from_plexam(&f, &host));
        EXPECT_EQ(f.zero_draw, c.zero_draw) << "mode " << c.mode;
    }
}

TEST_F(GbrFormat, HostResolutionRoundsHalfAwayAndSaturates) {
    const struct {
        double resolution;
        int32_t limit;
    } cases[] = {{0.0001, 100},    {0.00005, 50}, {0.0000025, 3},
                 {-0.0000025, -3}, {0.0, 0},      {1e30, 2147483647}};
    for (const auto& c : cases) {
        plexam_format_t host = host_defaults();
        host.resolution = c.resolution;
        gbr_format_t f;
        EXPECT_EQ(0, gbr_format_from_plexam(&f, &host));
        EXPECT_EQ(f.flatten_limit, c.limit) << c.resolution;
    }
}

TEST_F(GbrFormat, SummaryNamesEveryValueAndLeavesUnknownOnesEmpty) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    f.code = 4;
    f.incremental = 1;
    f.inch = GBR_UNIT_NONE;
    f.zero_omit = GBR_ZERO_BOTH;
    f.integers = 2;
    f.decimals = 6;
    EXPECT_EQ(0, gbr_format_set_eob(&f, "*\r\n"));
    f.multi_quadrant = 0;
    f.no_g54 = 1;
    EXPECT_STREQ(gbr_format_summary_scratch(&f), "EIA,INC,none,BOTH,2.6,*<cr><lf>,1/4,-");
    f.code = 9;
    f.incremental = 2;
    f.inch = 17;
    f.zero_omit = 0;
    EXPECT_STREQ(gbr_format_summary_scratch(&f), ",,,,2.6,*<cr><lf>,1/4,-");
    char small[6];
    ASSERT_EQ(gbr_format_summary(&f, small, sizeof small), ST_OK);
    EXPECT_STREQ(small, ",,,,2");
}

TEST_F(GbrFormat, SummaryReadsBackIntoTheSameRecord) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    f.code = 3;
    f.incremental = 1;
    f.inch = GBR_UNIT_CM;
    f.zero_omit = GBR_ZERO_TRAILING;
    f.integers = 4;
    f.decimals = 2;
    EXPECT_EQ(0, gbr_format_set_eob(&f, "\n"));
    f.multi_quadrant = 0;
    f.no_g54 = 1;
    gbr_format_t back;
    ASSERT_EQ(gbr_format_parse_summary(&back, gbr_format_summary_scratch(&f)), ST_OK);
    EXPECT_STREQ(gbr_format_summary_scratch(&back), gbr_format_summary_scratch(&f));
    EXPECT_STREQ(back.eob, "\n");
}

TEST_F(GbrFormat, SummaryParserKeepsDefaultsForUnknownOrMissingItems) {
    gbr_format_t f;
    EXPECT_EQ(gbr_format_parse_summary(&f, "ebcdic,inc,um,xx,bad"), ST_OK);
    EXPECT_EQ(f.code, 2); // names compare without letter case
    EXPECT_EQ(f.incremental, 1);
    EXPECT_EQ(f.inch, GBR_UNIT_MM); // um is written but not read
    EXPECT_EQ(f.zero_omit, GBR_ZERO_LEADING);
    EXPECT_EQ(f.integers, 3);
    EXPECT_STREQ(f.eob, "*");
    EXPECT_EQ(f.multi_quadrant, 1);
    EXPECT_EQ(f.no_g54, 0);
    EXPECT_EQ(gbr_format_parse_summary(&f, nullptr), ST_OK);
    EXPECT_STREQ(gbr_format_summary_scratch(&f), "ASCII,ABS,mm,LZ,3.3,*,-,G54");
    // The fields it takes are checked below, whatever it makes of the odd ones.
    (void)gbr_format_parse_summary(&f, "ASCII,ABS,mm,LZ,3.3,0x0d,1/4x,g54");
    EXPECT_STREQ(f.eob, "\r");
    EXPECT_EQ(f.multi_quadrant, 1); // only exactly "1/4" means single quadrant
    EXPECT_EQ(f.no_g54, 1);         // only exactly "G54" keeps the G54 prefix
}

TEST_F(GbrFormat, SummaryWithAnOverlongEndOfBlockIsRefused) {
    gbr_format_t f;
    EXPECT_EQ(gbr_format_parse_summary(&f, "ASCII,ABS,mm,LZ,3.3,0123456789abcdefg,-,G54"),
              ST_RANGE);
    EXPECT_STREQ(f.eob, "*");
}

TEST_F(GbrFormat, FmtLineListsTwentyFiveNumbersFourSparesAndThreeTexts) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    EXPECT_STREQ(gbr_format_to_fmt_line(&f),
                 "$FMT,1,1,1,1,0,0,1,1,1,1,3,3,0,0,10,1,0,0,0,0,0,1,0,0,1,0,0,0,0,*,%,%");
}

TEST_F(GbrFormat, FmtLineReadsBackEveryWrittenField) {
    gbr_format_t f;
    EXPECT_EQ(0, gbr_format_init(&f));
    f.file_kind = 2;
    f.code = 4;
    f.inch = 1;
    f.zero_omit = 2;
    f.decimals = 5;
    f.integers = 2;
    f.word_b = -3;
    f.no_g54 = 1;
    f.drill_third = 81;
    f.zero_draw = -1;
    f.flatten = 1;
    f.flatten_limit = 50;
    f.number_variant = 1; // not part of the line
    EXPECT_EQ(0, gbr_format_set_eob(&f, ""));
    EXPECT_EQ(0, gbr_format_set_delim_a(&f, "&"));
    EXPECT_EQ(0, gbr_format_set_delim_b(&f, ""));
    gbr_format_t back;
    ASSERT_EQ(gbr_format_from_fmt_line(&back, gbr_format_to_fmt_line(&f)), ST_OK);
    f.number_variant = 0;
    EXPECT_STREQ(gbr_format_to_fmt_line(&back), gbr_format_to_fmt_line(&f));
    EXPECT_EQ(back.eob, back.eob_text);
    EXPECT_STREQ(back.delim_a, "&");
    EXPECT_STREQ(back.delim_b, "");
}

TEST_F(GbrFormat, MalformedFmtLinesKeepTheDefaults) {
    const char* const lines[] = {nullptr, "", "$FMT", "FMT,2,2", "$fmt,2,2"};
    for (const char* line : lines) {
        gbr_format_t f;
        ASSERT_EQ(gbr_format_from_fmt_line(&f, line), ST_OK);
        EXPECT_EQ(f.file_kind, 1) << (line ? line : "(null)");
    }
    gbr_format_t f;
    std::string line = "$FMT,1,2,x,99999999999,,4"; // items 1 to 6
    for (int i = 7; i <= 29; ++i)
        line += ",0";
    line += ",0123456789abcdefghij";
    EXPECT_EQ(0, gbr_format_from_fmt_line(&f, line.c_str()));
    EXPECT_EQ(f.file_kind, 2);
    EXPECT_EQ(f.file_format, 1); // not a number
    EXPECT_EQ(f.code, 1);        // beyond 32 bits
    EXPECT_EQ(f.incremental, 0); // empty
    EXPECT_EQ(f.inch, 4);
    EXPECT_STREQ(f.eob, "0123456789abcde");
    EXPECT_STREQ(f.delim_a, "%");
}

TEST_F(GbrFormat, StoredSettingsHoldFiveFormatsAndTheReplacementCodes) {
    gbr_settings_t s;
    ASSERT_EQ(gbr_settings_defaults(&s), ST_OK);
    EXPECT_EQ(s.dcode_region, 9001);
    EXPECT_EQ(s.dcode_internal, 9002);
    s.formats[4].code = 3;
    EXPECT_EQ(0, gbr_format_set_eob(&s.formats[4], "!"));
    s.dcode_internal = 7;
    gbr_settings_t copy;
    ASSERT_EQ(gbr_settings_assign(&copy, &s), ST_OK);
    EXPECT_EQ(copy.formats[4].code, 3);
    EXPECT_EQ(copy.formats[4].eob, copy.formats[4].eob_text);
    EXPECT_STREQ(copy.formats[4].eob, "!");
    EXPECT_EQ(copy.dcode_internal, 7);
    EXPECT_EQ(gbr_settings_assign(&copy, nullptr), ST_BAD_ARG);
}

TEST_F(GbrFormat, SwitchesStartOnAndChangeOneByOne) {
    gbr_switches_t sw;
    EXPECT_EQ(0, gbr_switches_init(&sw));
    EXPECT_EQ(gbr_switches_first(&sw), 1);
    EXPECT_EQ(gbr_switches_whole_arc(&sw), 1);
    EXPECT_EQ(0, gbr_switches_set_whole_arc(&sw, 0));
    EXPECT_EQ(gbr_switches_whole_arc(&sw), 0);
    EXPECT_EQ(gbr_switches_first(&sw), 1);
    EXPECT_EQ(0, gbr_switches_set(&sw, 0, 1));
    EXPECT_EQ(gbr_switches_first(&sw), 0);
    EXPECT_EQ(gbr_switches_set_first(nullptr, 1), ST_BAD_ARG);
}

} // namespace
