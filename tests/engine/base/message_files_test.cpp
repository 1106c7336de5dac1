/*
 * Checks how message files are parsed into a table, looked up by class and number, formatted with
 * checked arguments and dumped in a normal form. The lookups take no table but read the one set by
 * msf_use, so the fixture installs its own before each test and restores the earlier one
 * afterwards. Most tests write a file into a temporary folder, load it and then compare texts. Bad
 * input is expected to leave a record or a fallback text while the rest stays usable.
 */
#include "engine/base/message_files.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Copies the list into a vector that can be compared whole; a node without text counts as an empty
// string.
std::vector<std::string> texts(const slist_t& list) {
    std::vector<std::string> out;
    for (const snode_t* node = list.head; node; node = node->next)
        out.emplace_back(node->text ? node->text : "");
    return out;
}

// Each test loads into a table of its own and gives the static one back afterwards.
class MessageFiles : public ::testing::Test {
protected:
    void SetUp() override {
        previous = msf_current();
        msf_use(&table);
    }
    // The table is a member and dies with the fixture, so it must not stay the current one.
    void TearDown() override {
        msf_clear(&table);
        msf_use(previous);
    }
    // Writes name.msf but passes name.dll: the loader takes a module's path and finds the message
    // file beside it.
    int32_t load(const std::string& content, const char* language = nullptr,
                 const std::string& name = "engine") {
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the load reads it.
        std::ofstream(dir.file(name + ".msf")) << content;
        return msf_load(dir.file(name + ".dll").c_str(), language, nullptr);
    }
    void write(const std::string& name, const std::string& content) {
        std::ofstream(dir.file(name)) << content;
    }

    testing_support::TempDir dir;
    msf_table_t table{nullptr, MSF_LANG_JAPANESE, {}, {}, {}, {}, 0, {}, nullptr, {}, nullptr};
    msf_table_t* previous = nullptr;
};

TEST_F(MessageFiles, NumberAndTextForms) {
    ASSERT_EQ(load("#class test\n12: hello\n13 hello\n14:\"a b\"c\nhello\n5 first\n5 second\n"
                   "; comment\n! comment\n15 one\\ntwo\n"),
              0);
    // A colon ends the number and leaves the space after it in the text, while a plain space is
    // dropped. A quoted text stops at its closing quote, so the c is lost. A line without a number
    // gets 0, the first of two equal numbers wins, and an escaped n becomes a carriage return and
    // line feed.
    const struct {
        int32_t number;
        const char* text;
    } cases[] = {{12, " hello"}, {13, "hello"}, {14, "a b"},
                 {0, "hello"},   {5, "first"},  {15, "one\r\ntwo"}};
    for (const auto& c : cases)
        EXPECT_STREQ(msf_text("TEST", c.number), c.text) << c.number;
    // An unknown number and an unknown class both give null, not a placeholder as msf_format does.
    EXPECT_EQ(msf_text("test", 99), nullptr);
    EXPECT_EQ(msf_text("other", 12), nullptr);
}

TEST_F(MessageFiles, EnumerationsAndUnplacedLines) {
    // The first line comes before any class, so it has no place. An enum class, unlike a plain
    // one, keeps both lines numbered 1, in file order.
    ASSERT_EQ(load("7 text\n#class -enum colours\n1 red\n1 dark red\n2 blue\n"), 0);
    msf_values_t values{};
    msf_enum("Colours", 1, &values);
    ASSERT_EQ(values.count, 2);
    EXPECT_STREQ(values.values[0], "red");
    EXPECT_STREQ(msf_enum_value(&values, 1), "dark red");
    // Valid indexes are 0 and 1 here; one past the end gives a text naming the index instead of
    // reading outside the values.
    EXPECT_STREQ(msf_enum_value(&values, 2), "menu[2] none msf files.\n");
    EXPECT_STREQ(msf_enum_value(nullptr, 0), "(null)");
    // The one stray line is recorded in two forms, as written and with a comma after the number.
    EXPECT_EQ(texts(table.unplaced), (std::vector<std::string>{"7 text", "7,text"}));
}

TEST_F(MessageFiles, LanguageLoadsIncludesAndFolders) {
    write("en.msf", "#class lang\n1 english\n");
    std::filesystem::create_directory(dir.file("sub"));
    write("sub/inc.msf", "#class inc\n1 included\n");
    // The table starts in Japanese, so the first load of en.msf is skipped and the one after the
    // language line takes effect. That second load comes after the path is popped, because en.msf
    // lies in the outer folder and only inc.msf in sub.
    ASSERT_EQ(load("#load -English en.msf\n#class x\n#path_push\n#path " + dir.path() +
                   "/sub\n#include inc.msf\n2 after include\n#path_pop\n#lang ENGLISH\n"
                   "#load -english en.msf\n#include missing.msf\n#include engine.msf\n"),
              0);
    EXPECT_STREQ(msf_text("lang", 1), "english"); // only after the language changed
    EXPECT_STREQ(msf_text("inc", 1), "included");
    EXPECT_STREQ(msf_text("x", 2), "after include"); // the include gave the class back
    EXPECT_EQ(table.lang_code, 1001);
    EXPECT_EQ(msf_foreign(), 1);
    // The missing file is recorded; the file that includes itself stops at the nesting limit.
    ASSERT_GE(table.missing.count, 2);
    // Every nested pass meets missing.msf before it includes engine.msf again, so the first record
    // names the one and the last record the other.
    EXPECT_NE(std::string(table.missing.head->text).find("missing.msf"), std::string::npos);
    EXPECT_NE(std::string(table.missing.tail->text).find("engine.msf"), std::string::npos);
}

TEST_F(MessageFiles, SourceFilesCountOnlyTheirMarkedPart) {
    // The markers are matched whatever their case, and the code before the start marker is not
    // read as messages.
    write("texts.cpp", "int x;\n#MSF_START\n#class src\n1 inside\n#msf_end\n2 outside\n");
    ASSERT_EQ(load("#include texts.cpp\n"), 0);
    EXPECT_STREQ(msf_text("src", 1), "inside");
    EXPECT_EQ(msf_text("src", 2), nullptr);
}

// The arguments are checked against the conversions of the loaded text before it is used; a
// mismatch gives the same placeholder as a missing message.
TEST_F(MessageFiles, FormatsFallBackAndNeverMisuseTheirArguments) {
    ASSERT_EQ(load("#class f\n1 \"%d of %d\"\n2 \"name %s\"\n3 \"%s\"\n4 \"%5.2f mm\"\n"), 0);
    EXPECT_STREQ(msf_format("f", 1, 2, 5), "2 of 5");
    EXPECT_STREQ(msf_format("f", 2, "top"), "name top");
    EXPECT_STREQ(msf_format("f", 3, 42), "@f,3 msf undefined"); // "%s" fed a number
    // 1.5 with two decimals is 1.50, four characters, padded to the width of five by one space.
    EXPECT_STREQ(msf_format("f", 4, 1.5), " 1.50 mm");
    EXPECT_STREQ(msf_format("a/b", 3), "@a/b,3 msf undefined");
    // The caller's default text takes the same arguments when the message is missing.
    EXPECT_STREQ(msf_format_def("default %d", "a/b", 3, 7), "default 7");
    const msf_ref_t missing{"a/b", 3};
    EXPECT_STREQ(msf_format_pair(&missing), "message [a/b,3] undefined");
    EXPECT_STREQ(msf_format_pair(nullptr), "message undefined");
}

// Conversions the C library would read differently from the check (a flag after the width or
// the dot), or that would make it allocate or pad gigabytes, are refused as a whole.
TEST_F(MessageFiles, MalformedOrHugeConversionsAreRefused) {
    ASSERT_EQ(load("#class f\n1 %2 d %s\n2 %. i %s\n3 %.999999999f\n4 %999999999d\n"
                   "5 \"%-8.3f|%+05d|%lld|%hd|%%\"\n6 %*d\n7 %Lf\n"),
              0);
    EXPECT_STREQ(msf_format("f", 1, 7, "x"), "@f,1 msf undefined");
    EXPECT_STREQ(msf_format("f", 2, 7, "x"), "@f,2 msf undefined");
    EXPECT_STREQ(msf_format("f", 3, 1.5), "@f,3 msf undefined");
    EXPECT_STREQ(msf_format("f", 4, 7), "@f,4 msf undefined");
    // The well-formed line still works: 1.500 is filled to eight on the right, 3 becomes +0003,
    // and the doubled percent sign takes no argument, so four arguments serve five conversions.
    EXPECT_STREQ(msf_format("f", 5, 1.5, 3, 4LL, 5), "1.500   |+0003|4|5|%");
    // A width taken from the arguments is refused even though both integers are given.
    EXPECT_STREQ(msf_format("f", 6, 3, 4), "@f,6 msf undefined");
    EXPECT_STREQ(msf_format("f", 7, 1.5), "@f,7 msf undefined");
}

// A file that includes itself three times would branch into tens of millions of opens within
// the depth limit; one load opens a bounded number of files and says which it skipped.
TEST_F(MessageFiles, SelfIncludesAreBoundedInCount) {
    ASSERT_EQ(load("#include engine.msf\n#include engine.msf\n#include engine.msf\n"
                   "#class x\n1 one\n"),
              0);
    // This line follows the three includes, so reaching the bound skips files without ending the
    // load.
    EXPECT_STREQ(msf_text("x", 1), "one");
    EXPECT_FALSE(texts(table.missing).empty());
}

TEST_F(MessageFiles, AMissingFileLeavesTheTableAndSaysWhy) {
    std::string error;
    EXPECT_EQ(msf_load(dir.file("none.dll").c_str(), nullptr, &error), MSF_NOT_FOUND);
    // The reason names the .msf file that was looked for, not the module path passed in.
    EXPECT_EQ(error, "message file " + dir.file("none.msf") + " is not found.");
}

TEST_F(MessageFiles, DumpWritesTheNormalForm) {
    write("in.msf", "#class \"two words\"\n1 a\\nb\n#class -enum e\n3 x\n3 y\n");
    const std::string out = dir.file("out.msf");
    ASSERT_EQ(msf_dump(dir.file("in.msf").c_str(), "english", out.c_str()), 0);
    std::stringstream text;
    text << std::ifstream(out).rdbuf();
    // The normal form opens with the language, keeps the quotes a class name with a space needs,
    // writes the line break as an escape again and keeps both enum values numbered 3.
    EXPECT_EQ(text.str(),
              "#lang english\n#class \"two words\"\n1 a\\nb\n#class -enum e\n3 x\n3 y\n");
}

TEST(EngineMessageFile, HoldsTheEngineClasses) {
    msf_table_t table{nullptr, MSF_LANG_JAPANESE, {}, {}, {}, {}, 0, {}, nullptr, {}, nullptr};
    msf_table_t* previous = msf_current();
    msf_use(&table);
    const std::string module = std::string(QX_TEST_DATA_DIR) + "/../../data/plexam.so";
    ASSERT_EQ(msf_load(module.c_str(), "english", nullptr), 0);
    EXPECT_NE(msf_text("wqd/util/outline_v1", 10), nullptr);
    // Comparing with the placeholder leaves the wording free to change, yet fails if the message
    // is gone or its conversions no longer fit this argument.
    EXPECT_STRNE(msf_format("wqd/util/outline_v1", 12, "2/5"),
                 "@wqd/util/outline_v1,12 msf undefined");
    EXPECT_NE(msf_text("wqd/util/loop", 40), nullptr);
    EXPECT_STRNE(msf_format("vrk/274x", 50, 12), "@vrk/274x,50 msf undefined");
    EXPECT_STRNE(msf_format("vrk/gbr", 40, "/x.gbr"), "@vrk/gbr,40 msf undefined");
    msf_clear(&table);
    msf_use(previous);
}

} // namespace
