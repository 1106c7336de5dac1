#include "engine/layers/text_lines.h"
#include "engine/layers/text_words.h"
#include "engine/layers/trace_file.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

void write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

std::vector<std::string> all_words(const char* text, int32_t size = TXT_WORD_SIZE) {
    std::vector<std::string> words;
    std::vector<char> word(static_cast<size_t>(size));
    while ((text = txt_word(text, size, word.data())) != nullptr && word[0])
        words.emplace_back(word.data());
    return words;
}

TEST(TextWords, BlanksAndTabsSeparateWords) {
    EXPECT_EQ(all_words("\t\tNO  10\tROUND 25"),
              (std::vector<std::string>{"NO", "10", "ROUND", "25"}));
}

TEST(TextWords, TrailingBlanksGiveOneEmptyWordThenTheEnd) {
    char word[16];
    const char* at = txt_word("AB  ", sizeof word, word);
    EXPECT_STREQ(word, "AB");
    at = txt_word(at, sizeof word, word);
    ASSERT_NE(at, nullptr);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(*at, '\0');
    EXPECT_EQ(txt_word(at, sizeof word, word), nullptr);
    EXPECT_EQ(txt_word(nullptr, sizeof word, word), nullptr);
}

TEST(TextWords, ALongWordIsCutAndItsRestSkipped) {
    EXPECT_EQ(all_words("ABCDEFG HI", 4), (std::vector<std::string>{"ABC", "HI"}));
}

TEST(TextWords, NoRoomLeavesThePositionWhereItWas) {
    const char* text = "A B";
    char word[4];
    EXPECT_EQ(txt_word(text, 0, word), text);
    EXPECT_EQ(txt_word(text, 4, nullptr), text);
}

TEST(TextWords, NumberWords) {
    int32_t i = -1;
    double r = -1;
    const char* at = txt_word_int(" 12.7 x", &i);
    EXPECT_EQ(i, 12);
    at = txt_word_real(" 2.5e1", &r);
    EXPECT_DOUBLE_EQ(r, 25.0);
    EXPECT_EQ(txt_word_int("", &i), nullptr);
    EXPECT_EQ(i, 0);
    (void)at;
}

class TextFiles : public ::testing::Test {
protected:
    void SetUp() override { err_clear(); }
    TempDir dir;
};

TEST_F(TextFiles, JoinedFileSkipsEmptyLinesAndReadsCrLf) {
    const std::string path = dir.file("a.txt");
    write(path, "A\r\n\r\n\nB C\n");
    char* text = nullptr;
    EXPECT_EQ(txt_file_joined(path.c_str(), &text), ST_OK);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "A B C");
    mem_release(text);
}

TEST_F(TextFiles, JoinedFileKeepsLongLinesWhole) {
    // A number that straddles the reader's 1024-byte pieces must not be split in two.
    const std::string path = dir.file("long.txt");
    const std::string line = std::string(1020, 'x') + " 123456789";
    write(path, line + "\nEND\n");
    char* text = nullptr;
    EXPECT_EQ(0, txt_file_joined(path.c_str(), &text));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text), line + " END");
    mem_release(text);
}

TEST_F(TextFiles, JoinedFileOfNothingIsNull) {
    const std::string empty = dir.file("empty.txt");
    write(empty, "\n\n");
    char* text = reinterpret_cast<char*>(1);
    EXPECT_EQ(txt_file_joined(empty.c_str(), &text), ST_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(txt_file_joined(dir.file("missing.txt").c_str(), &text), ST_OK);
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(txt_file_joined(nullptr, &text), ST_OK);
    EXPECT_EQ(txt_file_joined(empty.c_str(), nullptr), ST_BAD_ARG);
}

TEST_F(TextFiles, LineListIndexAndRoundTrip) {
    const std::string path = dir.file("lines.txt");
    const std::string long_line(3000, 'q');
    write(path, "first\n\n" + long_line + "\nlast");
    txt_lines_t* lines = nullptr;
    ASSERT_EQ(txt_lines_load(path.c_str(), &lines), ST_OK);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->count, 4);
    EXPECT_STREQ(lines->path, path.c_str());
    EXPECT_STREQ(txt_lines_text(lines, 0), "first");
    EXPECT_STREQ(txt_lines_text(lines, 1), ""); // an empty line is a text
    EXPECT_EQ(txt_lines_text(lines, 2), long_line);
    EXPECT_STREQ(txt_lines_text(lines, 3), "last");
    EXPECT_EQ(txt_lines_at(lines, 4), nullptr); // the count itself is out of range
    EXPECT_EQ(txt_lines_at(lines, -1), nullptr);

    const std::string copy = dir.file("copy.txt");
    EXPECT_EQ(txt_lines_save(lines, copy.c_str()), ST_OK);
    EXPECT_EQ(file_contents(copy), "first\n\n" + long_line + "\nlast\n");
    txt_lines_free(lines);
}

TEST_F(TextFiles, LineListOfAMissingFileIsEmpty) {
    txt_lines_t* lines = nullptr;
    EXPECT_EQ(txt_lines_load(dir.file("missing.txt").c_str(), &lines), ST_OK);
    ASSERT_NE(lines, nullptr);
    EXPECT_EQ(lines->count, 0);
    EXPECT_EQ(err_last(), ST_READ_OPEN);
    EXPECT_EQ(txt_lines_at(lines, 0), nullptr);
    EXPECT_EQ(txt_lines_save(lines, dir.file("no/such/folder.txt").c_str()), ST_WRITE_OPEN);
    txt_lines_free(lines);
    EXPECT_EQ(txt_lines_load(nullptr, &lines), ST_BAD_ARG);
    EXPECT_EQ(txt_lines_save(nullptr, "x"), ST_BAD_ARG);
}

TEST_F(TextFiles, TraceFileAppendsWhileActive) {
    const std::string path = dir.file("trace.txt");
    EXPECT_EQ(0, trace_line("before")); // no trace yet: nothing
    ASSERT_EQ(trace_start(path.c_str()), ST_OK);
    EXPECT_EQ(trace_start(dir.file("other.txt").c_str()), ST_OK); // one trace at a time
    EXPECT_EQ(0, trace_line("one"));
    EXPECT_EQ(0, trace_line(nullptr));
    EXPECT_EQ(0, trace_pair("unit", nullptr));
    trace_stop();
    EXPECT_EQ(0, trace_line("after"));
    EXPECT_EQ(file_contents(path), "one\n<null>\nunit: \n\n");
    EXPECT_EQ(file_contents(dir.file("other.txt")), "");
    EXPECT_EQ(trace_active(), 0);
}

} // namespace

TEST(IntCopy, CopiesOneValueAndRefusesANullSource) {
    const int32_t source = -42;
    int32_t target = 7;
    EXPECT_EQ(int_copy(&source, &target), 0);
    EXPECT_EQ(target, -42);
    EXPECT_EQ(int_copy(&source, nullptr), 0);
    EXPECT_EQ(int_copy(nullptr, &target), 0xF001);
    EXPECT_EQ(target, -42);
}
