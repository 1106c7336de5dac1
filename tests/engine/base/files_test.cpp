#include "engine/base/files.h"
#include "engine/base/memory.h"
#include "engine/base/paths.h"
#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/base/system.h"

#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using testing_support::ScopedEnv;
using testing_support::TempDir;

void write(const std::string& path, const std::string& content) {
    std::ofstream(path, std::ios::binary) << content;
}

class Files : public ::testing::Test {
protected:
    void SetUp() override { err_clear(); }
    TempDir dir;
};

TEST_F(Files, OpenReportsTheDirectionThatFailed) {
    const std::string path = dir.file("a.txt");
    write(path, "x\n");
    FILE* file = nullptr;
    EXPECT_EQ(file_open(path.c_str(), "R", &file), ST_READ_OPEN); // upper case is no mode
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(file_open(dir.file("missing/b.txt").c_str(), "a", &file), ST_WRITE_OPEN);
    EXPECT_EQ(file_open(path.c_str(), "r", &file), ST_OK);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file_close(file), 0);

    err_clear();
    EXPECT_EQ(fio_open(path.c_str(), "x"), nullptr);
    EXPECT_EQ(err_last(), ST_BAD_ARG);
    EXPECT_EQ(fio_close(nullptr), ST_BAD_ARG);
}

TEST_F(Files, LinesLoseTheirNewlineAndTheLastLineNeedsNone) {
    const std::string path = dir.file("lines.txt");
    write(path, "first\nsecond");
    FILE* file = nullptr;
    ASSERT_EQ(file_open(path.c_str(), "r", &file), ST_OK);
    char line[64];
    int32_t count = 0;
    EXPECT_EQ(file_read_line_n(line, sizeof line, file, &count), ST_OK);
    EXPECT_STREQ(line, "first");
    EXPECT_EQ(count, 6);
    EXPECT_EQ(file_read_line(line, sizeof line, file), ST_OK);
    EXPECT_STREQ(line, "second");
    EXPECT_EQ(file_read_line(line, sizeof line, file), -1);
    EXPECT_EQ(file_read_line(line, 0, file), ST_BAD_ARG);
    EXPECT_EQ(file_close(file), 0);
}

TEST_F(Files, ReadAllKeepsEveryByteAroundTheBlockGrowing) {
    // The block starts at 20 000 bytes and doubles: sizes on either side of where it fills.
    for (const size_t size : {19998u, 19999u, 20000u, 39997u, 39998u, 39999u, 80000u}) {
        std::string content(size, '\0');
        for (size_t i = 0; i < size; ++i)
            content[i] = static_cast<char>('a' + i % 26);
        const std::string path = dir.file("all.txt");
        write(path, content);
        char* all = file_read_all(path.c_str());
        ASSERT_NE(all, nullptr) << size;
        EXPECT_EQ(std::strlen(all), size);
        EXPECT_EQ(std::string(all, size), content) << size;
        mem_release(all);
    }
}

TEST_F(Files, CleanAndUnescapedLines) {
    char text[] = "a\x01\tb\xE3";
    txt_strip_controls(text);
    EXPECT_STREQ(text, "a\tb");
    char escaped[] = "one\\ntwo";
    txt_unescape_newlines(escaped);
    EXPECT_STREQ(escaped, "one\r\ntwo");
}

TEST_F(Files, CopyCompareAndReadAll) {
    const std::string a = dir.file("a.bin");
    const std::string b = dir.file("b.bin");
    std::string content(70000, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7);
    write(a, content);
    EXPECT_EQ(file_copy(a.c_str(), b.c_str()), ST_OK);
    int32_t differ = -1;
    EXPECT_EQ(file_compare(a.c_str(), b.c_str(), &differ), ST_OK);
    EXPECT_EQ(differ, 0);

    content[69999] ^= 1;
    write(b, content);
    EXPECT_EQ(file_compare(a.c_str(), b.c_str(), &differ), ST_OK);
    EXPECT_EQ(differ, 1);
    EXPECT_EQ(file_compare(a.c_str(), dir.file("none").c_str(), &differ), ST_READ_OPEN);
    EXPECT_EQ(file_copy(dir.file("none").c_str(), b.c_str()), ST_READ_OPEN);
    EXPECT_EQ(file_copy(a.c_str(), dir.file("no/dir").c_str()), ST_WRITE_OPEN);

    char* all = file_read_all(b.c_str());
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(std::string(all, content.size()), content);
    mem_release(all);
    write(a, "");
    all = file_read_all(a.c_str());
    ASSERT_NE(all, nullptr);
    EXPECT_STREQ(all, "");
    mem_release(all);
    EXPECT_EQ(file_read_all(dir.file("none").c_str()), nullptr);

    EXPECT_EQ(file_exists(a.c_str()), 1);
    EXPECT_EQ(file_exists(nullptr), 0);
    EXPECT_EQ(file_exists(dir.path().c_str()), 0);
    EXPECT_EQ(dir_exists(dir.path().c_str()), 1);
    EXPECT_EQ(dir_exists(a.c_str()), 0);
}

TEST(Paths, PartsOfAPath) {
    const struct {
        const char* path;
        const char* folder;
        const char* name;
        const char* stem;
        const char* ext;
    } cases[] = {
        {"/data/name.tar.gz", "/data/", "name.tar.gz", "name.tar", ".gz"},
        {"C:\\jobs\\top.gbr", "C:\\jobs\\", "top.gbr", "top", ".gbr"},
        {"dir.v2/readme", "dir.v2/", "readme", "readme", ""},
        {"plain", "", "plain", "plain", ""},
    };
    for (const auto& c : cases) {
        std::string out;
        path_folder(c.path, &out);
        EXPECT_EQ(out, c.folder) << c.path;
        path_name(c.path, &out);
        EXPECT_EQ(out, c.name) << c.path;
        path_stem(c.path, &out);
        EXPECT_EQ(out, c.stem) << c.path;
        path_ext(c.path, &out);
        EXPECT_EQ(out, c.ext) << c.path;
    }
}

TEST(Paths, ExtensionsAndNumberedNames) {
    std::string out;
    EXPECT_EQ(path_replace_ext("/data/name.tar.gz", ".txt", &out), ST_OK);
    EXPECT_EQ(out, "/data/name.txt");
    EXPECT_EQ(path_add_ext_if_none("a/b", ".gbr", &out), ST_OK);
    EXPECT_EQ(out, "a/b.gbr");
    EXPECT_EQ(path_add_ext_if_none("a/b.x", ".gbr", &out), ST_OK);
    EXPECT_EQ(out, "a/b.x");
    EXPECT_EQ(path_ext_differs("x/TOP.GBR", ".gbr"), 0);
    EXPECT_EQ(path_replace_ext(nullptr, ".x", &out), ST_BAD_ARG);

    const struct {
        const char* path;
        const char* separator;
        const char* number_template;
        const char* next;
    } cases[] = {
        {"/jobs/file_003.gbr", "_", "001", "/jobs/file_004.gbr"},
        {"/jobs/file.gbr", "_", "001", "/jobs/file_001.gbr"},
        {"/jobs/file3.gbr", nullptr, "001", "/jobs/file004.gbr"},
        {"/jobs/file_.gbr", "_", "01", "/jobs/file_01.gbr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(path_next_numbered(c.path, c.separator, c.number_template, &out), ST_OK);
        EXPECT_EQ(out, c.next) << c.path;
    }
}

TEST(Paths, WorkFolder) {
    std::string out;
    path_work_folder_set("/tmp/work");
    path_in_work_folder("a.txt", &out);
    EXPECT_EQ(out, "/tmp/work/a.txt");
    path_folder_of("\"/x y/z\" more", &out);
    EXPECT_EQ(out, "/x y/z/");
    path_folder_of("name.txt", &out);
    EXPECT_EQ(out, "/tmp/work/");
    path_work_folder_set("");
    EXPECT_EQ(path_work_folder(&out), ST_OK);
    EXPECT_EQ(out.back(), '/');
}

TEST(Paths, DigitTexts) {
    int32_t value = -1;
    EXPECT_EQ(txt_parse_uint_n("0123x", 4, &value), 1);
    EXPECT_EQ(value, 123);
    EXPECT_EQ(txt_parse_uint_n("12x4", 4, &value), 0);
    EXPECT_EQ(txt_parse_hex_n("fF", 2, &value), 1);
    EXPECT_EQ(value, 255);
    std::string out;
    txt_number_width(7, "000", &out);
    EXPECT_EQ(out, "007");
    txt_number_width(7, "", &out);
    EXPECT_EQ(out, "7");
    EXPECT_EQ(txt_is_all_digits(""), 1);
    EXPECT_EQ(txt_is_all_digits("12a"), 0);
}

TEST(SysSort, ChecksItsArgumentsBeforeSorting) {
    int32_t one[] = {5};
    err_clear();
    sys_sort(one, 1, sizeof(int32_t), nullptr);
    EXPECT_EQ(err_last(), ST_OK);
    int32_t values[] = {3, 1, 2};
    sys_sort(values, 3, sizeof(int32_t), nullptr);
    EXPECT_EQ(err_last(), ST_BAD_ARG);
    EXPECT_EQ(values[0], 3);
    sys_sort(values, 3, sizeof(int32_t), int_cmp);
    EXPECT_EQ(err_last(), ST_OK);
    EXPECT_EQ(values[0], 1);
}

TEST(SysSort, OwnSortOrdersRandomSortedReversedAndEqualRuns) {
    std::vector<std::vector<int32_t>> inputs;
    std::vector<int32_t> random(1000);
    uint32_t seed = 12345;
    for (int32_t& v : random)
        v = static_cast<int32_t>((seed = seed * 1103515245u + 12345u) >> 16) % 100;
    inputs.push_back(random);
    std::vector<int32_t> ascending(300);
    for (size_t i = 0; i < ascending.size(); ++i)
        ascending[i] = static_cast<int32_t>(i);
    inputs.push_back(ascending);
    inputs.emplace_back(ascending.rbegin(), ascending.rend());
    inputs.push_back(std::vector<int32_t>(150, 4));
    inputs.push_back({2, 1});
    inputs.push_back({3, 1, 2});
    for (auto values : inputs) {
        auto expected = values;
        std::sort(expected.begin(), expected.end());
        sys_sort_own(values.data(), static_cast<int32_t>(values.size()), sizeof(int32_t), int_cmp);
        EXPECT_EQ(values, expected);
    }
}

TEST(SysEnvironment, DeveloperSwitchIsSetEvenWhenEmpty) {
    {
        ScopedEnv set("HERE_IS_KRAY", std::string());
        EXPECT_EQ(sys_dev_switch(), 1);
    }
    ScopedEnv unset("HERE_IS_KRAY", std::nullopt);
    EXPECT_EQ(sys_dev_switch(), 0);
}

std::vector<std::string> console_lines;
int32_t scripted_line(int32_t, std::string* line) {
    if (console_lines.empty())
        return -1;
    *line = console_lines.front();
    console_lines.erase(console_lines.begin());
    return 0;
}

TEST(SysConsole, NumbersInThreeBasesAndFilePrompts) {
    con_set_line_source(scripted_line);
    const struct {
        const char* line;
        int32_t value;
    } cases[] = {{"x1F", 31}, {"o17", 15}, {"12", 12}, {"D9", 9}, {"", 0}};
    for (const auto& c : cases) {
        console_lines = {c.line};
        int32_t value = -1;
        EXPECT_EQ(con_ask_number(0, &value), 0);
        EXPECT_EQ(value, c.value) << c.line;
    }
    std::string name;
    console_lines = {"", "out"};
    EXPECT_EQ(con_ask_file(0, ".gbr", "w", &name), 0);
    EXPECT_EQ(name, "out.gbr");
    console_lines = {"/nonexistent/in"};
    EXPECT_EQ(con_ask_file(0, ".gbr", "r", &name), -1); // asks again, then input ends
    con_set_line_source(nullptr);
}

} // namespace
