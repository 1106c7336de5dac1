#include "engine/base/dates.h"
#include "engine/base/status.h"

#include "support/scoped_env.h"

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

// Local time is pinned to UTC, so that a record and a time value mean the same moment anywhere.
class Dates : public ::testing::Test {
protected:
    void SetUp() override { tzset(); }
    void TearDown() override {
        tz.reset();
        tzset();
    }
    std::unique_ptr<testing_support::ScopedEnv> tz =
        std::make_unique<testing_support::ScopedEnv>("TZ", "UTC");
    const date_t wednesday{2024, 1, 31, 3, 14, 5, 9};
};

TEST_F(Dates, TextForms) {
    std::string text;
    date_text_log_of(&wednesday, &text);
    EXPECT_EQ(text, "14:05:09 31-Jan-2024");
    date_text_iso(2024, 1, 31, 3, 14, 5, 9, &text);
    EXPECT_EQ(text, "2024/01/31 14:05:09");
    date_text_fields(2024, 1, 31, 3, 14, 5, 9, &text);
    EXPECT_EQ(text, "2024|01|31|3|14|05|09");
    date_t back{};
    date_parse_fields(text.c_str(), &back);
    EXPECT_EQ(date_compare(&back, &wednesday), 0);
    EXPECT_EQ(back.weekday, 3);
    date_parse_fields("2024|02", &back);
    EXPECT_EQ(back.month, 2);
    EXPECT_EQ(back.second, 0);

    date_t bad = wednesday;
    bad.month = 13;
    date_text_log_of(&bad, &text);
    EXPECT_EQ(text, "14:05:09 31-Illegal-2024");
}

TEST_F(Dates, PatternForms) {
    const struct {
        const char* pattern;
        const char* text;
    } cases[] = {
        {"dd.Mmm.yy", "31.Jan.24"}, {"yyyy/mm/dd h:m:s", "2024/01/31 14:05:09"},
        {"MMM mmm", "JAN jan"},     {"hh", "1414"},
        {nullptr, "31/01/2024"},
    };
    for (const auto& c : cases) {
        std::string text;
        EXPECT_EQ(date_format(c.pattern, &wednesday, &text), ST_OK);
        EXPECT_EQ(text, c.text) << (c.pattern ? c.pattern : "null");
    }
    std::string text;
    EXPECT_EQ(date_format("x", nullptr, &text), ST_BAD_ARG);
}

TEST_F(Dates, NamesAndMonthArithmetic) {
    int32_t month = -1;
    EXPECT_EQ(month_from_name("MARCH", &month), 3);
    EXPECT_EQ(month_from_name("Xyz", &month), 0);
    int32_t weekday = -1;
    EXPECT_EQ(weekday_from_name("friday", &weekday), 5);
    std::string name;
    EXPECT_EQ(weekday_name_long(3, &name), ST_OK);
    EXPECT_EQ(name, "WEDNESDAY");
    EXPECT_EQ(month_name(0, &name), ST_BAD_ARG);
    EXPECT_EQ(name, "");

    const struct {
        int32_t year, month, n;
        bool add;
        int32_t year_out, month_out;
    } cases[] = {{2024, 1, 1, false, 2023, 12},
                 {2023, 12, 1, true, 2024, 1},
                 {2023, 12, 25, true, 2026, 1},
                 {2024, 3, 14, false, 2023, 1}};
    for (const auto& c : cases) {
        int32_t ym[2] = {c.year, c.month};
        c.add ? date_add_months(ym, c.n) : date_sub_months(ym, c.n);
        EXPECT_EQ(ym[0], c.year_out);
        EXPECT_EQ(ym[1], c.month_out);
    }
}

TEST_F(Dates, PackedMinuteStamps) {
    EXPECT_EQ(date_pack(&wednesday), 240311405);
    date_t back{};
    date_unpack(240311405, &back);
    const date_t minute{2024, 1, 31, 0, 14, 5, 0};
    EXPECT_EQ(date_compare(&back, &minute), 0);
    EXPECT_EQ(back.weekday, 0);
}

TEST_F(Dates, TimesAfter2038DoNotWrap) {
    date_t date{};
    const int64_t year_2100 = 4102444800; // 2100-01-01 00:00:00 UTC
    date_from_time(year_2100, &date);
    EXPECT_EQ(date.year, 2100);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.weekday, 5);
    int64_t seconds = 0;
    date_to_time(&date, &seconds);
    EXPECT_EQ(seconds, year_2100);
    const date_t later{2100, 1, 1, 5, 1, 0, 0};
    EXPECT_EQ(date_diff(&date, &later), 3600);
}

TEST_F(Dates, Comparisons) {
    const date_t earlier{2024, 1, 31, 3, 14, 5, 8};
    EXPECT_EQ(date_compare(&earlier, &wednesday), -1);
    EXPECT_EQ(date_compare_desc(&earlier, &wednesday), 1);
    EXPECT_EQ(date_compare_day(&earlier, &wednesday), 0);
    EXPECT_EQ(date_before(&earlier, &wednesday), 1);
    const date_t end{2024, 2, 1, 4, 0, 0, 0};
    EXPECT_EQ(date_outside(&wednesday, &end, &earlier), 1);
    EXPECT_EQ(date_outside(&earlier, &end, &wednesday), 0);
    date_t span{};
    date_from_seconds(3725, &span);
    EXPECT_EQ(span.hour, 1);
    EXPECT_EQ(span.minute, 2);
    EXPECT_EQ(span.second, 5);
    EXPECT_EQ(date_seconds_passed(&wednesday, 0), 1); // 2024 is in the past
    EXPECT_EQ(date_days_passed(nullptr, 1), 0);
}

} // namespace
