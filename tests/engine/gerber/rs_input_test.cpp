// Block input of the RS-274X reader: blocks cut from files across the reader's pieces, comments
// ended at line ends, include files, and the data-block filter.

#include "engine/base/memory.h"
#include "engine/element/elem_records.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_input.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// One folder for this process's files, removed at its end: ctest runs these tests side by side,
// each in a process of its own, so a file name in the shared temporary folder could be written
// by two tests at once.
std::string temp_path(const char* name) {
    static const testing_support::TempDir folder;
    return folder.file(name);
}

void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The blocks of the file; *refused, when given, counts the include files not opened.
std::vector<std::string> read_blocks(const std::string& path, std::vector<int>* params = nullptr,
                                     int32_t* refused = nullptr) {
    rs_ctx_t ctx;
    EXPECT_EQ(0, rs_ctx_init_inplace(&ctx));
    EXPECT_EQ(0, rs_open_file(&ctx, path.c_str(), "r"));
    std::vector<std::string> blocks;
    char* text = nullptr;
    while (rs_next_block(&ctx, &text) == 0 && text) {
        blocks.emplace_back(text);
        if (params)
            params->push_back(rs_file_in_param(&ctx, 0));
    }
    if (refused)
        *refused = rs_message_count(&ctx, RS_MSG_OPEN_FAILED);
    rs_ctx_release(&ctx);
    return blocks;
}

void note_line(rs_sink_rec_t* rec) {
    auto* lines = static_cast<std::vector<std::vector<double>>*>(rec->user_data);
    if (elem_kind(rec->element->flags) == ELEM_LINE) {
        const auto* l = static_cast<const line_t*>(rec->element->data);
        lines->push_back({l->start.x, l->start.y, l->end.x, l->end.y});
    }
}

// The lines a file's data blocks draw.
std::vector<std::vector<double>> drawn_lines(const std::string& text) {
    const std::string path = temp_path("drawn.gbr");
    write_text(path, text);
    rs_ctx_t ctx;
    EXPECT_EQ(0, rs_ctx_init_inplace(&ctx));
    EXPECT_EQ(0, rs_open_file(&ctx, path.c_str(), "r"));
    std::vector<std::vector<double>> lines;
    ctx.element_hook = note_line;
    ctx.user_data = &lines;
    EXPECT_EQ(rs_read(&ctx), RS_END);
    rs_ctx_release(&ctx);
    return lines;
}

// Data blocks in lower case, with blanks and separators, or with two G codes in one block (cut
// in place before the second) draw what their plain form draws.
TEST(RsInput, DataBlocksDrawTheSameWhateverTheirSpelling) {
    const auto plain = drawn_lines("G01*X1000Y1000D02*X2000Y1000D01*X2000Y3000D01*");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_LT(plain[0][0], plain[0][2]);
    for (const char* other : {"g01*x1000y1000d02*x2000y1000d01*x2000y3000d01*",
                              "G01*X1000 Y1000 D02*X2000,Y1000D01*X 2000Y3000D01*",
                              "G01X1000Y1000D02G01X2000Y1000D01*X2000Y3000D01*",
                              "G01*X1000Y1000D02*G01X2000Y1000D01G01X2000Y3000D01*"})
        EXPECT_EQ(drawn_lines(other), plain) << other;
}

TEST(RsInput, BlocksSpanningPiecesComeBackWhole) {
    std::string text = "%FSLAX45Y45*%\n%MOMM*%\n";
    for (int k = 0; k < 5000; ++k)
        text += "X" + std::to_string(1000000 + k) + "Y-" + std::to_string(2000000 + k) + "D01*\n";
    const std::string path = temp_path("pieces.gbr");
    write_text(path, text);
    const std::vector<std::string> blocks = read_blocks(path);
    ASSERT_EQ(blocks.size(), 5002u);
    EXPECT_EQ(blocks[0], "FSLAX45Y45*");
    EXPECT_EQ(blocks[1], "MOMM*");
    for (int k = 0; k < 5000; ++k)
        ASSERT_EQ(blocks[static_cast<size_t>(k) + 2],
                  "X" + std::to_string(1000000 + k) + "Y-" + std::to_string(2000000 + k) + "D01")
            << k;
}

TEST(RsInput, CommentsEndAtLineEndsAndParametersAreMarked) {
    const std::string path = temp_path("comments.gbr");
    write_text(path, "G04 title with % sign\nX100Y200D02*\n%LPC*%\n\n*X1Y1D01*");
    std::vector<int> params;
    const std::vector<std::string> blocks = read_blocks(path, &params);
    ASSERT_EQ(blocks.size(), 4u);
    EXPECT_EQ(blocks[0], "G04 title with % sign");
    EXPECT_EQ(blocks[1], "X100Y200D02");
    EXPECT_EQ(blocks[2], "LPC*");
    EXPECT_EQ(params[2], 1);
    EXPECT_EQ(blocks[3], "X1Y1D01");
}

// Control bytes and bytes from 0x80 up go, and comments end at line ends, wherever they fall
// in the words of eight bytes the input is cleaned by: each case is read behind every number of
// leading line ends from 0 to 16.
TEST(RsInput, CleaningDoesNotDependOnWhereBytesFall) {
    const struct {
        std::string text;
        std::vector<std::string> blocks;
    } cases[] = {
        {"X1\tY2\r\nD01*", {"X1Y2D01"}},
        {"X123456789Y\x01\x1f\x80\xff"
         "987654321D01*",
         {"X123456789Y987654321D01"}},
        {"G04 a\x01\xff"
         "bc*d\nX3*",
         {"G04 abc", "dX3"}},
        {"G04 a comment long enough to span words\nX4Y4D02*",
         {"G04 a comment long enough to span words", "X4Y4D02"}},
        {"G4 x\ny*G01X5*", {"G4 x", "y", "G01X5"}},
        {"XG1Y2*G0X1*", {"XG1Y2", "G0X1"}},
    };
    const std::string path = temp_path("cleaning.gbr");
    for (const auto& c : cases)
        for (int32_t lead = 0; lead <= 16; ++lead) {
            write_text(path, std::string(static_cast<size_t>(lead), '\n') + c.text);
            EXPECT_EQ(read_blocks(path), c.blocks) << c.text << " behind " << lead;
        }
}

TEST(RsInput, IncludeFilesAreReadInPlace) {
    const std::string inner = temp_path("inner.gbr");
    const std::string outer = temp_path("outer.gbr");
    write_text(inner, "X2Y2D01*");
    write_text(outer, "X1Y1D02*%IFinner.gbr*%X3Y3D01*%IFinner.gbr*%");
    int32_t refused = -1;
    EXPECT_EQ(read_blocks(outer, nullptr, &refused),
              (std::vector<std::string>{"X1Y1D02", "X2Y2D01", "X3Y3D01", "X2Y2D01"}));
    EXPECT_EQ(refused, 0);
}

// A file is never opened inside itself, under any name, and the files of one reading are
// bounded, so includes that name each other cannot branch into thousands of opens.
TEST(RsInput, IncludesIntoTheirOwnChainAndBeyondTheBoundAreRefused) {
    const std::string folder = temp_path("");
    write_text(folder + "self.gbr", "X1Y1D02*%IFself.gbr*%");
    write_text(folder + "twice.gbr", "X1Y1D02*%IFtwice.gbr*%%IFtwice.gbr*%");
    write_text(folder + "renamed.gbr", "X1Y1D02*%IF" + folder + "./renamed.gbr*%");
    write_text(folder + "ping.gbr", "X1Y1D02*%IFpong.gbr*%%IFpong.gbr*%");
    write_text(folder + "pong.gbr", "X2Y2D02*%IFping.gbr*%%IFping.gbr*%");
    // Distinct files, each naming the next twice: 2^10 opens within the depth limit.
    for (int32_t k = 0; k < RS_MAX_INCLUDE_DEPTH; ++k)
        write_text(folder + "tree" + std::to_string(k) + ".gbr",
                   "X1Y1D02*%IFtree" + std::to_string(k + 1) + ".gbr*%%IFtree" +
                       std::to_string(k + 1) + ".gbr*%");
    write_text(folder + "tree" + std::to_string(RS_MAX_INCLUDE_DEPTH) + ".gbr", "X1Y1D02*");
    const struct {
        const char* file;
        size_t blocks;
        int32_t refused; // -1: at least one
    } cases[] = {
        {"self.gbr", 1, 1},
        {"twice.gbr", 1, 2},
        {"renamed.gbr", 1, 1},
        {"ping.gbr", 3, 4},
        {"tree0.gbr", 1 + RS_MAX_INCLUDE_FILES, -1},
    };
    for (const auto& c : cases) {
        int32_t refused = -1;
        const std::vector<std::string> blocks = read_blocks(folder + c.file, nullptr, &refused);
        EXPECT_EQ(blocks.size(), c.blocks) << c.file;
        if (c.refused < 0)
            EXPECT_GT(refused, 0) << c.file;
        else
            EXPECT_EQ(refused, c.refused) << c.file;
    }
}

// An include name is outside input: one that leaves the main file's folder (absolute, climbing
// out by "..") is not opened, though the file exists; one below the folder is read.
TEST(RsInput, IncludesOutsideTheMainFilesFolderAreRefused) {
    const std::string folder = temp_path("rs_input_outside/");
    std::filesystem::create_directories(folder + "board/parts");
    write_text(folder + "far.gbr", "X9Y9D03*");
    write_text(folder + "board/parts/near.gbr", "X2Y2D01*");
    write_text(folder + "board/main.gbr", "X1Y1D02*%IF../far.gbr*%%IF" + folder +
                                              "far.gbr*%%IFparts/../../far.gbr*%"
                                              "%IFparts/near.gbr*%X3Y3D01*");
    int32_t refused = -1;
    EXPECT_EQ(read_blocks(folder + "board/main.gbr", nullptr, &refused),
              (std::vector<std::string>{"X1Y1D02", "X2Y2D01", "X3Y3D01"}));
    EXPECT_EQ(refused, 3);
}

TEST(RsInput, DataFilterKeepsWordsOnly) {
    char a[] = "x100y-2.5d01";
    EXPECT_EQ(rs_filter_data_block(a, 12), 12);
    EXPECT_STREQ(a, "X100Y-2.5D01");
    char b[] = "N10G01X5,Y6";
    rs_filter_data_block(b, 11);
    EXPECT_STREQ(b, "10G01X5Y6");
}

// Every byte value in a block: letters of words (either case, as capitals), signs, the point and
// digits stay in their order; everything else goes.
TEST(RsInput, DataFilterOverEveryByte) {
    std::string block;
    std::string kept;
    for (int32_t c = 1; c < 256; ++c) {
        block += static_cast<char>(c);
        const char upper =
            c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : static_cast<char>(c);
        if ((upper >= '0' && upper <= '9') ||
            std::string("GMDTXYZIJ+-.").find(upper) != std::string::npos)
            kept += upper;
    }
    const int32_t length = rs_filter_data_block(&block[0], static_cast<int32_t>(block.size()));
    EXPECT_EQ(std::string(block.c_str()), kept);
    EXPECT_EQ(length, static_cast<int32_t>(kept.size()));
}

// A data block is cut before its second G or D code, unless a comment code keeps it whole.
TEST(RsInput, DataBlocksSplitBeforeTheSecondCode) {
    const struct {
        const char* text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"X1Y2D01", {"X1Y2D01"}},
        {"G01X1Y2D01", {"G01X1Y2D01"}},
        {"G01G36", {"G01", "G36"}},
        {"X1D02Y2D01", {"X1D02Y2", "D01"}},
        {"G01X1G02Y2D01D03", {"G01X1", "G02Y2D01", "D03"}},
        {"G04 G01 D01 D02", {"G04 G01 D01 D02"}},
        {"G01X1G4 D01 D02", {"G01X1G4 D01 D02"}},
        {"G01G0", {"G01", "G0"}},
        {"G", {"G"}},
    };
    for (const auto& c : cases) {
        char* storage = nullptr;
        int32_t capacity = 0;
        std::vector<std::string> pieces;
        for (const char* rest = c.text; rest && *rest;) {
            rest = rs_split_block(rest, &storage, &capacity);
            ASSERT_NE(storage, nullptr);
            pieces.emplace_back(storage);
        }
        EXPECT_EQ(pieces, c.pieces) << c.text;
        mem_release(storage);
    }
}

} // namespace
