#include "engine/base/dates.h"
#include "engine/base/progress.h"
#include "engine/base/settings_file.h"
#include "engine/base/status.h"
#include "engine/base/text_buffer.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

class SettingsFile : public ::testing::Test {
protected:
    std::string write(const std::string& content) {
        std::ofstream(path) << content;
        return path;
    }
    std::string content() const {
        std::stringstream text;
        text << std::ifstream(path).rdbuf();
        return text.str();
    }
    setf_t* open_read() {
        setf_t* file = nullptr;
        EXPECT_EQ(setf_open(path.c_str(), "r", &file), ST_OK);
        return file;
    }

    testing_support::TempDir dir;
    std::string path = dir.file("settings.txt");
};

TEST_F(SettingsFile, WrittenSectionReadsBack) {
    setf_t* file = nullptr;
    ASSERT_EQ(setf_open(path.c_str(), "w", &file), ST_OK);
    setf_begin_section(file, 4, "QVS-Setup-Utils");
    setf_write(file, 100, "0.02");
    setf_write(file, 999, "x");
    setf_printf(file, 1200, "%s %d", "a", 7);
    setf_end_section(file, 4, "qvs-setup-utils");
    EXPECT_EQ(setf_close(file), 0);
    EXPECT_EQ(content(), "4\t:qvs-setup-utils\t(\n100\t:0.02\n999\t:x\n1200:a 7\n"
                         "5\t:qvs-setup-utils\t)\n");

    file = open_read();
    setf_line_t line;
    ASSERT_EQ(setf_find(file, 4, "qvs-setup-utils"), ST_OK);
    EXPECT_EQ(setf_enter(file, 4, "qvs-setup-utils"), ST_OK);
    std::vector<std::pair<int32_t, std::string>> items;
    while (setf_read(file, &line) == ST_OK)
        items.emplace_back(line.key, line.text);
    EXPECT_EQ(setf_pop_level(file), ST_OK);
    EXPECT_EQ(items, (std::vector<std::pair<int32_t, std::string>>{
                         {100, "0.02"}, {999, "x"}, {1200, "a 7"}, {5, "qvs-setup-utils\t)"}}));
    EXPECT_EQ(setf_read(file, &line), SETF_END_OF_FILE);
    EXPECT_EQ(setf_close(file), ST_OK);
}

TEST_F(SettingsFile, LineRules) {
    write("  12 \t: x\nx:y\n-3\t:skipped\n// 7\t:comment\n\nno colon here\n");
    setf_t* file = open_read();
    setf_line_t line;
    ASSERT_EQ(setf_read_any(file, &line), ST_OK);
    EXPECT_EQ(line.key, 12);
    EXPECT_STREQ(line.text, " x");
    ASSERT_EQ(setf_read_any(file, &line), ST_OK);
    EXPECT_EQ(line.key, 0);
    EXPECT_STREQ(line.text, "y");
    EXPECT_EQ(setf_read_any(file, &line), SETF_END_OF_FILE);
    EXPECT_EQ(file->lines_read, 6);
    EXPECT_EQ(setf_close(file), ST_OK);
}

TEST_F(SettingsFile, SectionEndIsHeldBackForTheEnclosingReader) {
    write("5\t:a\n100\t:b\n1200:c\n4\t:next\t(\n");
    setf_t* file = open_read();
    EXPECT_EQ(setf_enter(file, 4, "outer"), ST_OK);
    setf_line_t line;
    std::vector<int32_t> keys;
    while (setf_read(file, &line) == ST_OK)
        keys.push_back(line.key);
    EXPECT_EQ(keys, (std::vector<int32_t>{5, 100, 1200}));
    EXPECT_EQ(setf_read(file, &line), SETF_END_OF_SECTION); // still not part of the section
    EXPECT_EQ(setf_pop_level(file), ST_OK);
    ASSERT_EQ(setf_read(file, &line), ST_OK);
    EXPECT_EQ(line.key, 4);
    EXPECT_EQ(setf_line_differs(&line, 4, "NEXT"), 0);
    EXPECT_EQ(setf_close(file), ST_OK);
}

TEST_F(SettingsFile, LevelStackBounds) {
    setf_t* file = nullptr;
    (void)setf_open(nullptr, "w", &file);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(setf_pop_level(file), ST_RANGE);
    for (int i = 0; i < SETF_LEVELS; ++i)
        EXPECT_EQ(setf_push_level(file), ST_OK);
    EXPECT_EQ(setf_push_level(file), ST_RANGE);
    setf_write(file, 1, "goes nowhere");
    EXPECT_EQ(setf_close(file), 0);
}

TEST_F(SettingsFile, OpenFailures) {
    setf_t* file = reinterpret_cast<setf_t*>(1);
    EXPECT_EQ(setf_open(dir.file("none.txt").c_str(), "r", &file), ST_READ_OPEN);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(setf_open(dir.file("no/dir.txt").c_str(), "w", &file), ST_OK);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->file, nullptr);
    EXPECT_EQ(setf_close(file), 0);
    EXPECT_EQ(setf_open(path.c_str(), nullptr, &file), ST_BAD_ARG);
}

TEST_F(SettingsFile, AShortWriteMakesTheCloseFail) {
    setf_t* file = nullptr;
    ASSERT_EQ(setf_open("/dev/full", "w", &file), ST_OK);
    ASSERT_NE(file->file, nullptr);
    std::setvbuf(file->file, nullptr, _IONBF, 0); // every write reaches the device at once
    setf_write(file, 1, "x");
    EXPECT_EQ(file->write_ok, 0);
    EXPECT_EQ(setf_close(file), -1);
}

TEST_F(SettingsFile, RecognisedByItsFirstLine) {
    EXPECT_EQ(setf_file_is(write(";comment\n\n0\t:fap-file\t(\n").c_str(), 0, "fap-file"), 1);
    EXPECT_EQ(setf_file_is(write("").c_str(), 0, "fap-file"), 0);
    EXPECT_EQ(setf_file_is(write(";only\n;comments\n").c_str(), 0, "fap-file"), 0);
    EXPECT_EQ(setf_file_is(write("0\t:IAP_FILE\t(\n").c_str(), 0, "fap-file"), 0);
    EXPECT_EQ(setf_first_line_is("2:idr_file", 2, "IDR_FILE"), 1);
}

TEST_F(SettingsFile, FieldAccessors) {
    setf_line_t line{};
    std::snprintf(line.text, sizeof line.text, "12 -0.5 \"a b\" 2 TWFu_ 2024|01|31|3|14|05|09");
    int32_t number = -1;
    EXPECT_EQ(setf_line_int(&line, 0, &number), ST_OK);
    EXPECT_EQ(number, 12);
    double real = 0;
    EXPECT_EQ(setf_line_real(&line, 1, &real), ST_OK);
    EXPECT_EQ(real, -0.5);
    char word[SETF_LINE_SIZE];
    EXPECT_EQ(setf_line_word(&line, 2, word), ST_OK);
    EXPECT_STREQ(word, "a b");
    EXPECT_EQ(setf_line_word_decoded(&line, 4, word), ST_OK);
    EXPECT_STREQ(word, "Man");
    int32_t flag = 7;
    (void)setf_text_switch(line.text, 3, &flag); // 2 is no switch value: the default 1 stays
    EXPECT_EQ(flag, 1);
    (void)setf_text_switch_keep("-1", 0, &flag); // the value is checked below
    EXPECT_EQ(flag, -1);
    date_t date{};
    EXPECT_EQ(setf_line_date(&line, 5, &date), ST_OK);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.second, 9);
    char* owned = nullptr;
    EXPECT_EQ(setf_text_word_dup_to(line.text, 2, &owned), ST_OK);
    EXPECT_STREQ(owned, "a b");
    (void)setf_text_word_dup_to(line.text, 9, &owned); // a missing word: checked below
    EXPECT_EQ(owned, nullptr);
    number = 5;
    EXPECT_EQ(setf_text_int_keep(line.text, 9, &number), ST_OK);
    EXPECT_EQ(number, 5);
}

TEST_F(SettingsFile, LongRecordsWrapAt256AndJoinAgain) {
    setf_t* file = nullptr;
    ASSERT_EQ(setf_open(path.c_str(), "w", &file), ST_OK);
    const std::string long_text(300, 'q');
    setf_long_write(file, 5, long_text.c_str()); // key text "5\t:"
    setf_long_write(file, 1200, "short");
    EXPECT_EQ(setf_close(file), ST_OK);
    const std::string written = content();
    const size_t first_end = written.find('\n');
    EXPECT_EQ(first_end, 257u); // 256 characters and a backslash
    EXPECT_EQ(written.substr(first_end + 1, 48), std::string(47, 'q') + "\n");

    file = open_read();
    setf_long_t record{};
    ASSERT_EQ(setf_long_read_any(file, &record), ST_OK);
    EXPECT_EQ(record.key, 5);
    EXPECT_EQ(std::string(record.text), long_text);
    ASSERT_EQ(setf_long_read_any(file, &record), ST_OK);
    EXPECT_STREQ(record.text, "short");
    char word[SETF_LINE_SIZE];
    EXPECT_EQ(setf_long_word(&record, 0, word), ST_OK);
    EXPECT_STREQ(word, "short");
    setf_long_push_back(file, &record);
    file->level = 1200; // the held-back record is not above the level: end of section
    EXPECT_EQ(setf_long_read(file, &record), SETF_END_OF_SECTION);
    file->level = 0;
    ASSERT_EQ(setf_long_read(file, &record), ST_OK);
    EXPECT_EQ(record.key, 1200);
    EXPECT_EQ(setf_close(file), ST_OK);
}

TEST_F(SettingsFile, LongRecordsSkipCommentsAndJoinUntilAColon) {
    write("5\t:abc\\\n// a comment\ndef\nno colon \\\nyet\n7:end\n");
    setf_t* file = open_read();
    setf_long_t record{};
    ASSERT_EQ(setf_long_read_any(file, &record), ST_OK);
    EXPECT_EQ(record.key, 5);
    EXPECT_STREQ(record.text, "abcdef");
    ASSERT_EQ(setf_long_read_any(file, &record), ST_OK);
    EXPECT_EQ(record.key, 0); // "no colon yet7" is the key part
    EXPECT_STREQ(record.text, "end");
    file->level = 6;
    EXPECT_EQ(setf_long_read(file, &record), SETF_END_OF_FILE);
    EXPECT_EQ(setf_close(file), ST_OK);
}

TEST_F(SettingsFile, SinkCollectsLinesInMemory) {
    tbuf_t sink;
    EXPECT_EQ(tbuf_init(&sink), ST_OK);
    setf_t* file = nullptr;
    (void)setf_open(nullptr, "w", &file);
    EXPECT_EQ(setf_set_sink(file, &sink), ST_OK);
    setf_write(file, 3, "a");
    setf_long_write(file, 1000, "b");
    EXPECT_EQ(setf_close(file), ST_OK);
    EXPECT_STREQ(tbuf_text(&sink), "3\t:a\n1000:b\n");
    EXPECT_EQ(tbuf_free_text(&sink), ST_OK);
}

} // namespace
