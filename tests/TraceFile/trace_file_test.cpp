// The container of TRACE/PAD board files: the header, sections found by number in any order,
// one section per number, and damaged section lists that give nothing beyond the file.

#include "TraceFile/trace_file.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

using tracefile::TTraceFile;

std::string file_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string int32_bytes(std::int32_t value) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] =
            static_cast<char>((static_cast<std::uint32_t>(value) >> (8 * i)) & 0xff);
    return out;
}

class TraceFileContainer : public ::testing::Test {
protected:
    testing_support::TempDir dir;
    std::string path = dir.file("board.pcb");
};

TEST_F(TraceFileContainer, HeaderAndSectionsReadBackInAnyOrder) {
    {
        TTraceFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.WriteHeader(tracefile::kTracePadFormatName, 1, 0));
        EXPECT_TRUE(file.AppendSection(301, std::string(128, '\x07')));
        EXPECT_TRUE(file.AppendSection(101, std::string(210, '\0')));
        EXPECT_TRUE(file.AppendSection(203, "holes"));
        EXPECT_FALSE(file.AppendSection(101, "again")); // one section per number
        EXPECT_TRUE(file.AppendSection(205, ""));       // nothing to write
    }
    const std::string bytes = file_bytes(path);
    ASSERT_EQ(bytes.size(), 32u + 8 + 128 + 8 + 210 + 8 + 5);
    EXPECT_EQ(bytes.substr(0, 17), std::string("TRACE/PAD Ver1.0\0", 17));
    EXPECT_EQ(bytes.substr(24, 8), int32_bytes(1) + int32_bytes(0));
    EXPECT_EQ(bytes.substr(32, 8), int32_bytes(301) + int32_bytes(128));

    TTraceFile file;
    ASSERT_TRUE(file.Open(path, false));
    std::string name;
    std::int32_t format = 0, second = -1;
    ASSERT_TRUE(file.ReadHeader(&name, &format, &second));
    EXPECT_EQ(name, "TRACE/PAD Ver1.0");
    EXPECT_EQ(format, 1);
    EXPECT_EQ(second, 0);
    std::string data;
    std::int32_t length = 0;
    ASSERT_TRUE(file.ReadSection(203, &data, &length));
    EXPECT_EQ(data, "holes");
    EXPECT_EQ(length, 5);
    ASSERT_TRUE(file.ReadSection(101, nullptr, &length)); // a test for the section only
    EXPECT_EQ(length, 210);
    ASSERT_TRUE(file.ReadSection(301, &data, nullptr));
    EXPECT_EQ(data, std::string(128, '\x07'));
    EXPECT_FALSE(file.ReadSection(205, &data, &length));
    // Read only: nothing can be appended.
    EXPECT_FALSE(file.AppendSection(206, "tools"));
}

// The whole file in memory, as the export writes it, holds the bytes the open file gets.
TEST_F(TraceFileContainer, AnEncodedFileHasTheBytesOfOneWrittenSectionBySection) {
    const std::vector<tracefile::TTraceSection> sections = {
        {301, std::string(128, '\x07')}, {205, ""}, {101, std::string(210, '\0')}, {203, "holes"}};
    {
        TTraceFile file;
        ASSERT_TRUE(file.Open(path));
        ASSERT_TRUE(file.WriteHeader("A name longer than its field", 1, 7));
        for (const auto& section : sections)
            ASSERT_TRUE(file.AppendSection(section.number, section.data));
    }
    std::string bytes = "untouched";
    ASSERT_TRUE(tracefile::EncodeTraceFile("A name longer than its field", 1, 7, sections, bytes));
    EXPECT_EQ(bytes, file_bytes(path));

    std::int32_t failed = 0;
    std::string kept = "untouched";
    EXPECT_FALSE(
        tracefile::EncodeTraceFile("x", 1, 0, {{101, "a"}, {203, "b"}, {101, "c"}}, kept, &failed));
    EXPECT_EQ(failed, 101); // one section per number
    EXPECT_EQ(kept, "untouched");
}

TEST_F(TraceFileContainer, AnEmptySectionAndAHeaderOfAnotherFormatAreRead) {
    std::ofstream(path, std::ios::binary) << std::string("TRACE/PAD Ver1.0", 16) +
                                                 std::string(8, '\0') + int32_bytes(2) +
                                                 int32_bytes(9) + int32_bytes(301) + int32_bytes(0);
    TTraceFile file;
    ASSERT_TRUE(file.Open(path));
    std::int32_t format = 0;
    ASSERT_TRUE(file.ReadHeader(nullptr, &format, nullptr));
    EXPECT_EQ(format, 2); // the import refuses it; the container reads what is there
    std::string data = "stale";
    std::int32_t length = -1;
    ASSERT_TRUE(file.ReadSection(301, &data, &length));
    EXPECT_EQ(length, 0);
    EXPECT_TRUE(data.empty());
}

TEST_F(TraceFileContainer, DamagedFilesGiveNothingBeyondTheirBytes) {
    const std::string header = std::string("TRACE/PAD Ver1.0", 16) + std::string(8, '\0') +
                               int32_bytes(1) + int32_bytes(0);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"short header", header.substr(0, 31)},
        {"length past the end", header + int32_bytes(101) + int32_bytes(2000000000) + "abc"},
        {"negative length", header + int32_bytes(101) + int32_bytes(-8) + "abcdefgh"},
        {"head cut short", header + int32_bytes(101) + "ab"},
    };
    for (const Case& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        TTraceFile file;
        ASSERT_TRUE(file.Open(path)) << c.name;
        std::string data;
        EXPECT_FALSE(file.ReadSection(101, &data, nullptr)) << c.name;
        EXPECT_TRUE(data.empty()) << c.name;
        // Nothing is appended behind a list that cannot be walked to its end.
        EXPECT_FALSE(file.AppendSection(202, "apertures")) << c.name;
        file.Close();
        EXPECT_EQ(file_bytes(path), c.bytes) << c.name;
    }
    TTraceFile closed;
    EXPECT_FALSE(closed.ReadHeader(nullptr, nullptr, nullptr));
    EXPECT_FALSE(closed.AppendSection(101, "x"));
    EXPECT_FALSE(closed.Open(dir.file("no/such/folder/board.pcb")));
}

} // namespace
