/*
 * Checks how codes are sorted into errors, warnings and normal ones, how conversions in a format
 * are counted, and how a message record writes reports to its log. The fixture logs to a temporary
 * file; log_text closes it before reading, so a test calls it after its last report. The code
 * ranges are shared state, so the test that changes them puts them back.
 */
#include "engine/base/message_record.h"
#include "engine/base/status.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::file_contents;

TEST(CodeKind, RangesWithWarningsWinningOverlaps) {
    const struct {
        int32_t code;
        int32_t kind;
    } cases[] = {{4999, CODE_ERROR},  {5000, CODE_WARNING},  {9001, CODE_NORMAL},
                 {49999, CODE_ERROR}, {90000, CODE_WARNING}, {999, CODE_NORMAL},
                 {1000, CODE_ERROR},  {90001, CODE_NORMAL}};
    for (const auto& c : cases)
        EXPECT_EQ(code_kind(c.code), c.kind) << c.code;
    EXPECT_STREQ(code_kind_word(1234), "error");

    code_ranges_t saved{};
    code_ranges_get_a(&saved);
    code_ranges_set_a(1, 100, 50, 60);
    // 55 lies in both the error range 1 to 100 and the warning range 50 to 60, and the warning
    // wins.
    EXPECT_EQ(code_kind(55), CODE_WARNING);
    code_ranges_set_a(saved.error_low, saved.error_high, saved.warning_low, saved.warning_high);
}

TEST(FmtCountArgs, DoubledPercentSignsAreNoConversions) {
    EXPECT_EQ(fmt_count_args("%d %% %s"), 2);
    EXPECT_EQ(fmt_count_args(nullptr), 0);
}

class MessageRecord : public ::testing::Test {
protected:
    void SetUp() override {
        msgrec_init(&record);
        record.log = std::fopen(path.c_str(), "w");
    }
    void TearDown() override { msgrec_free(&record); }
    std::string log_text() {
        // Closing flushes the buffered lines so that the read sees them; the null afterwards keeps
        // msgrec_free from meeting a closed stream.
        std::fclose(record.log);
        record.log = nullptr;
        return file_contents(path);
    }

    testing_support::TempDir dir;
    // Must stay declared after dir, which its initialiser uses.
    std::string path = dir.file("run.log");
    msgrec_t record{};
};

TEST_F(MessageRecord, EachDistinctLineIsWrittenAndCountedOnce) {
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(msgrec_report(&record, 1234, "x"), CODE_ERROR);
    msgrec_report(&record, 6000, "w");
    // The repeats still return their kind, but add neither a line nor an error.
    EXPECT_EQ(record.errors, 1);
    EXPECT_EQ(record.warnings, 1);
    EXPECT_EQ(log_text(), "%%(1234)-x\n%%(6000)-w\n");
}

TEST_F(MessageRecord, FormatsWithOneTwoAndThreeArguments) {
    // Lines may now repeat, so both refused formats below leave their empty line.
    record.once = 0;
    // The number of conversions picks the arguments: one takes the code, two the code and text,
    // three the kind word, code and text.
    const struct {
        const char* format;
        const char* line;
    } cases[] = {
        {"code %d", "code 1234"},
        {"%d: %s", "1234: text"},
        {"[%s] %05d %s", "[error] 01234 text"},
        {"%s %s", ""}, // the code cannot be a text: no line rather than a crash
        {"%d %d %d %d", ""},
    };
    std::string expected;
    for (const auto& c : cases) {
        record.format = const_cast<char*>(c.format);
        msgrec_report(&record, 1234, "text");
        expected += std::string(c.line) + "\n";
    }
    // The format pointed at a string literal, which the record must not still hold when it is
    // freed.
    record.format = nullptr;
    EXPECT_EQ(log_text(), expected);
}

TEST_F(MessageRecord, RunLogHeader) {
    runlog_header(record.log, "/jobs/top.gbr");
    const std::string text = log_text();
    // Searching backwards from position 0 can match only at the very start; the time itself varies
    // and is not compared.
    EXPECT_EQ(text.rfind("File: /jobs/top.gbr\nTime: ", 0), 0u);
    EXPECT_NE(text.find("\n" + std::string(43, '=') + "\n"), std::string::npos);
    runlog_header(nullptr, "ignored");
}

} // namespace
