// The parameter pre-scan: the blocks between "%" characters handed out in order, whatever lies
// between them, in chunks of any size.

#include "engine/gerber/rs_prescan.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

void collect(void* user, const char* text) {
    static_cast<std::vector<std::string>*>(user)->push_back(text);
}

std::vector<std::string> prescan(const std::string& content, int32_t chunk) {
    const std::string path = std::string(::testing::TempDir()) + "prescan.gbr";
    std::ofstream(path, std::ios::binary) << content;
    rs_prescan_t* scanner = nullptr;
    EXPECT_EQ(rs_prescan_open(path.c_str(), &scanner), 0);
    std::vector<std::string> blocks;
    if (!scanner)
        return blocks;
    scanner->callback = collect;
    scanner->user_data = &blocks;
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
    for (const int32_t chunk : {1, 2, 3, 7, 64, 65536})
        EXPECT_EQ(prescan(text, chunk), expected) << "chunk " << chunk;
}
