#include "engine/base/data_signature.h"
#include "engine/base/file_helpers.h"
#include "engine/base/status.h"
#include "engine/base/string_list.h"
#include "engine/base/triple.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace {

using testing_support::file_contents;
using testing_support::TempDir;

TEST(DataSignature, TiesAFileToItsText) {
    for (const char* text : {"", "x", "a much longer text than twenty characters"}) {
        char signature[DSIG_SIZE];
        dsig_line_make(text, signature);
        EXPECT_EQ(std::strlen(signature), 19u) << text;
    }
    char a[DSIG_SIZE];
    char b[DSIG_SIZE];
    dsig_line_make("machine A", a);
    dsig_line_make("machine B", b);
    EXPECT_STRNE(a, b);

    TempDir dir;
    const std::string path = dir.file("data.txt");
    std::FILE* file = nullptr;
    ASSERT_EQ(dsig_file_open("machine A", path.c_str(), "w", &file), ST_OK);
    std::fputs("payload\n", file);
    std::fclose(file);
    ASSERT_EQ(dsig_file_open("machine A", path.c_str(), "r", &file), ST_OK);
    ASSERT_NE(file, nullptr);
    char line[64];
    EXPECT_NE(std::fgets(line, sizeof line, file), nullptr);
    EXPECT_STREQ(line, "payload\n");
    std::fclose(file);
    EXPECT_EQ(dsig_file_open("machine B", path.c_str(), "r", &file), ST_OK);
    EXPECT_EQ(file, nullptr);
    std::ofstream(dir.file("empty.txt"));
    EXPECT_EQ(dsig_file_open("machine A", dir.file("empty.txt").c_str(), "r", &file), ST_OK);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(dsig_file_open("x", dir.file("none").c_str(), "r", &file), ST_READ_OPEN);
}

TEST(Triple, TextForm) {
    const struct {
        const char* text;
        triple_t value;
    } cases[] = {{"1,2", {1, 2, 0}}, {"7", {7, 0, 0}}, {"4,5,6", {4, 5, 6}}, {"", {0, 0, 0}}};
    for (const auto& c : cases) {
        triple_t t{9, 9, 9};
        triple_parse(c.text, &t);
        EXPECT_EQ(t.a, c.value.a) << c.text;
        EXPECT_EQ(t.b, c.value.b) << c.text;
        EXPECT_EQ(t.c, c.value.c) << c.text;
    }
    triple_t t;
    triple_default(&t);
    char text[TRIPLE_TEXT_SIZE];
    triple_format(&t, text);
    EXPECT_STREQ(text, "3,3,3");
    triple_set(INT32_MIN, INT32_MIN, INT32_MIN, &t);
    triple_format(&t, text);
    EXPECT_STREQ(text, "-2147483648,-2147483648,-2147483648");
    EXPECT_EQ(triple_first(nullptr), -1);
}

TEST(FileHelpers, ExtensionsRenamesAndLineEnds) {
    std::string out;
    path_with_ext("C:\\d\\f.txt", ".bak", &out);
    EXPECT_EQ(out, "C:\\d\\f.bak");
    path_with_ext("C:\\d\\f.txt", "_old", &out);
    EXPECT_EQ(out, "C:\\d\\f_old.txt");
    path_with_mark("/a/b", nullptr, &out);
    EXPECT_EQ(out, "/a/b~~");

    TempDir dir;
    const std::string a = dir.file("a.txt");
    const std::string b = dir.file("b.txt");
    std::ofstream(a, std::ios::binary) << "one\r\ntwo\n";
    std::ofstream(b) << "old";
    EXPECT_EQ(file_rename(a.c_str(), b.c_str()), ST_OK); // replaces the target
    EXPECT_EQ(file_contents(b), "one\r\ntwo\n");
    EXPECT_EQ(file_to_unix_lines(b.c_str()), ST_OK);
    EXPECT_EQ(file_contents(b), "one\ntwo\n");
    EXPECT_EQ(file_to_dos_lines(b.c_str()), ST_OK);
    EXPECT_EQ(file_contents(b), "one\r\ntwo\r\n");
    EXPECT_EQ(file_rename(a.c_str(), b.c_str()), ST_BAD_ARG); // the source is gone

    EXPECT_EQ(file_can_write(a.c_str()), 1);
    EXPECT_EQ(std::ifstream(a).good(), false); // created and removed again
    EXPECT_EQ(file_can_write(dir.file("no/x").c_str()), 0);
    EXPECT_EQ(file_delete(b.c_str()), ST_OK);
    EXPECT_EQ(std::ifstream(b).good(), false);

    slist_t lines{};
    EXPECT_EQ(slist_append(&lines, "x"), ST_OK);
    EXPECT_EQ(slist_append(&lines, ""), ST_OK);
    EXPECT_EQ(slist_write_file(&lines, a.c_str()), ST_OK);
    slist_clear(&lines);
    EXPECT_EQ(file_contents(a), "x\n\n");
    ASSERT_EQ(slist_read_file(&lines, a.c_str()), ST_OK);
    EXPECT_EQ(lines.count, 2);
    slist_clear(&lines);
}

} // namespace
