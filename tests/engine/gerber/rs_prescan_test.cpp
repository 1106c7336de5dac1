// The parameter pre-scan: the blocks between "%" characters handed out in order, whatever lies
// between them, in chunks of any size.

#include "engine/gerber/rs_prescan.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

void collect(void* user, const char* text) {
    static_cast<std::vector<std::string>*>(user)->push_back(text);
}

// The file goes to the test's own folder: tests of this file run side by side under ctest, and
// a name shared in the system's temporary folder would let one overwrite another's file.
std::string write_file(const testing_support::TempDir& folder, const std::string& content) {
    const std::string path = folder.file("prescan.gbr");
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

// The blocks of `content` scanned in pieces of `chunk` bytes (0: the piece the scanner chose).
std::vector<std::string> prescan(const std::string& content, int32_t chunk) {
    const testing_support::TempDir folder;
    const std::string path = write_file(folder, content);
    rs_prescan_t* scanner = nullptr;
    EXPECT_EQ(rs_prescan_open(path.c_str(), &scanner), 0);
    std::vector<std::string> blocks;
    if (!scanner)
        return blocks;
    scanner->callback = collect;
    scanner->user_data = &blocks;
    if (chunk > 0)
        scanner->chunk = chunk;
    EXPECT_EQ(rs_prescan_run(scanner), 0);
    EXPECT_EQ(0, rs_prescan_free(scanner));
    return blocks;
}

} // namespace

TEST(RsPrescan, BlocksBetweenDataCommentsAndZeroBytesInAnyChunkSize) {
    std::string text = "G04 header % not a block*\n%FSLAX24Y24*%\nG01X100Y200D01*\n";
    text += std::string("X5Y5D02*") + '\0' + "G04 also % a comment*\n%MOMM*%";
    text += "G36*G1X0Y0D01*%ADD10C,0.5*\n%\n" + std::string(1, '\0') + "M02*";
    const std::vector<std::string> expected = {"FSLAX24Y24*", "MOMM*", "ADD10C,0.5*"};
    for (const int32_t chunk : {1, 2, 3, 7, 64, 65536, 0})
        EXPECT_EQ(prescan(text, chunk), expected) << "chunk " << chunk;
}

// A file smaller than the largest piece is read whole at once, so that the scan's buffer is no
// larger than the file; an empty one, whose size tells nothing, keeps the largest piece.
TEST(RsPrescan, ReadsASmallFileWholeAndALargeOneInPiecesOf64KB) {
    struct size_case {
        size_t bytes;
        int32_t chunk;
    };
    const size_case cases[] = {
        {0, 65536},     {1, 1},         {1982, 1982},    {65535, 65535},
        {65536, 65536}, {65537, 65536}, {300000, 65536},
    };
    const testing_support::TempDir folder;
    for (const size_case& c : cases) {
        const std::string path = write_file(folder, std::string(c.bytes, 'x'));
        rs_prescan_t* scanner = nullptr;
        ASSERT_EQ(rs_prescan_open(path.c_str(), &scanner), 0);
        ASSERT_NE(scanner, nullptr);
        EXPECT_EQ(scanner->chunk, c.chunk) << c.bytes << " bytes";
        EXPECT_EQ(0, rs_prescan_free(scanner));
    }
}

// A file of more than one piece gives the blocks it gives read in one: the second block is cut by
// the first piece's end (it starts two bytes before the 64 KB mark), the third lies in the third.
TEST(RsPrescan, BlocksAcrossPiecesOfALargeFile) {
    std::string text = "%FSLAX24Y24*%\n";
    const std::string draw = "G01X100Y200D01*\n";
    while (text.size() < 65530)
        text += draw;
    text += "%MOMM*%\n";
    while (text.size() < 140000)
        text += draw;
    text += "%ADD10C,0.5*%M02*";
    const std::vector<std::string> expected = {"FSLAX24Y24*", "MOMM*", "ADD10C,0.5*"};
    EXPECT_EQ(prescan(text, 0), expected);
    EXPECT_EQ(prescan(text, static_cast<int32_t>(text.size())), expected);
}
