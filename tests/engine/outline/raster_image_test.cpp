// Pictures of a painted raster: run lengths, the own run file read back, TIFF and BMP headers,
// T.4 codes and cancel.
#include "engine/base/progress.h"
#include "engine/outline/raster_image.h"
#include "support/temp_dir.h"
#include "tests/engine/outline/raster_image_painting.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Little-endian. Each byte passes through uint8_t first, since a signed char of 0x80 would
// otherwise widen to 0xFFFFFF80 and spoil the higher bytes.
uint32_t u32(const std::string& s, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(s[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

uint32_t u16(const std::string& s, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(s[at])) |
           static_cast<uint32_t>(static_cast<uint8_t>(s[at + 1])) << 8;
}

TEST(RasterImage, RowLengthsCoverTheWidthAndJoinTouchingRuns) {
    span_row_t row{};
    std::vector<int32_t> lengths;
    rimg_row_lengths(row, 10, &lengths);
    EXPECT_EQ(lengths, (std::vector<int32_t>{-10}));
    EXPECT_EQ(0, span_add_run(&row, 2, 4));
    EXPECT_EQ(0, span_add_run(&row, 7, 8));
    rimg_row_lengths(row, 10, &lengths);
    // Positive lengths are set cells, negative ones clear. Columns count from 1 and runs include
    // both ends: 1 clear, 2-4 set, 5-6 clear, 7-8 set, 9-10 clear, together the width of 10.
    EXPECT_EQ(lengths, (std::vector<int32_t>{-1, 3, -2, 2, -2}));
    // {+1,-3,+4,-6}: runs that touch give one set length.
    span_row_reset(&row);
    EXPECT_EQ(0, span_add_run(&row, 1, 3));
    EXPECT_EQ(0, span_row_insert(&row, 4));
    EXPECT_EQ(0, span_row_insert(&row, -6));
    rimg_row_lengths(row, 6, &lengths);
    EXPECT_EQ(lengths, (std::vector<int32_t>{6}));
    span_row_free(&row);
}

TEST(RasterImage, RunFileReadsBackRowByRow) {
    PaintedPicture p;
    testing_support::TempDir dir;
    std::string path = dir.file("picture.run");
    ASSERT_EQ(rimg_export(&p.grid, path.c_str(), 0, RIMG_RUNFILE), 0);
    runfile_t f{};
    ASSERT_EQ(runfile_open(path.c_str(), &f), 0);
    // Both bounds belong to the picture, hence the + 1.
    EXPECT_EQ(f.x1 - f.x0 + 1, p.width());
    int32_t y = 0;
    // Any nonzero result ends the loop, a read error too, so the row count checked afterwards is
    // what shows that the whole file was read.
    while (runfile_get_row(&f) == 0) {
        int32_t x = 0;
        for (int32_t v : f.line)
            for (int32_t k = 0; k < (v > 0 ? v : -v); ++k, ++x)
                ASSERT_EQ(v > 0, p.set(x, y)) << x << "," << y;
        EXPECT_EQ(x, p.width());
        ++y;
    }
    EXPECT_EQ(y, p.height());
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before runfile_open reads it.
    std::ofstream(dir.file("bad.run")) << "not a run file at all, not even close to it......";
    EXPECT_EQ(runfile_open(dir.file("bad.run").c_str(), &f), 0xF005);
    // Converted into a bitmap of the same size.
    std::string bmp = dir.file("converted.bmp");
    ASSERT_EQ(rimg_convert_runfile(path.c_str(), bmp.c_str(), RIMG_BMP_1BIT), 0);
    std::string bytes = read_all(bmp);
    EXPECT_EQ(static_cast<int32_t>(u32(bytes, 18)), p.width());
}

TEST(RasterImage, TiffHeadersNameTheCodingAndTheStrip) {
    PaintedPicture p;
    testing_support::TempDir dir;
    for (int32_t kind : {RIMG_TIFF_T6, RIMG_TIFF_T4}) {
        std::string path = dir.file("picture.tif");
        ASSERT_EQ(rimg_export(&p.grid, path.c_str(), 0, kind), 0);
        std::string s = read_all(path);
        ASSERT_GT(s.size(), 200u);
        EXPECT_EQ(s.substr(0, 2), "II");
        EXPECT_EQ(u16(s, 2), 42u);
        size_t ifd = u32(s, 4);
        uint32_t entries = u16(s, ifd);
        uint32_t last_tag = 0, strip = 0, bytes = 0, compression = 0;
        for (uint32_t i = 0; i < entries; ++i) {
            // A directory is a two-byte count followed by 12-byte entries: tag at 0, type at 2,
            // count at 4, value at 8. Entry 1 thus starts at ifd + 14.
            size_t e = ifd + 2 + 12 * i;
            uint32_t tag = u16(s, e);
            EXPECT_GT(tag, last_tag); // ascending, as readers expect
            last_tag = tag;
            // Type 3 is a 16-bit value held in the first two bytes of the four-byte field, so only
            // those two are read.
            uint32_t value = u16(s, e + 2) == 3 ? u16(s, e + 8) : u32(s, e + 8);
            if (tag == 256) {
                EXPECT_EQ(static_cast<int32_t>(value), p.width());
            }
            if (tag == 257) {
                EXPECT_EQ(static_cast<int32_t>(value), p.height());
            }
            if (tag == 259)
                compression = value;
            if (tag == 273)
                strip = value;
            if (tag == 279)
                bytes = value;
        }
        EXPECT_EQ(compression, kind == RIMG_TIFF_T6 ? 4u : 2u);
        // The strip's data runs exactly to the end of the file, so a wrong offset or byte count
        // shows here.
        EXPECT_EQ(strip + bytes, s.size());
    }
}

TEST(RasterImage, BitmapHeaderAndRowSizes) {
    PaintedPicture p;
    testing_support::TempDir dir;
    std::string path = dir.file("picture.bmp");
    ASSERT_EQ(rimg_export(&p.grid, path.c_str(), 0, RIMG_BMP_1BIT), 0);
    std::string s = read_all(path);
    EXPECT_EQ(s.substr(0, 2), "BM");
    EXPECT_EQ(u32(s, 2), s.size());
    EXPECT_EQ(u32(s, 10), 62u); // 54 + two palette entries
    // Bitmap rows are padded to whole 32-bit words: a width of 305 gives 336 / 32 = 10 words, 40
    // bytes.
    uint32_t row_bytes = (static_cast<uint32_t>(p.width()) + 31) / 32 * 4;
    EXPECT_EQ(u32(s, 34), row_bytes * static_cast<uint32_t>(p.height()));
    EXPECT_EQ(u32(s, 38), 100000u); // pixels per metre of 0.01 mm cells
}

TEST(RasterImage, ModifiedHuffmanCodesOfTheStandard) {
    EXPECT_EQ(ccitt_run_code(0, false), "00110101");
    EXPECT_EQ(ccitt_run_code(0, true), "0000110111");
    EXPECT_EQ(ccitt_run_code(63, true), "000001100111");
    // A run of 64 or more is a make-up code plus a terminating code, and the latter is written
    // even when nothing remains: 64 white is the code for 64, then that for 0.
    EXPECT_EQ(ccitt_run_code(64, false), "11011" + std::string("00110101"));
    EXPECT_EQ(ccitt_run_code(1792 + 3, true), "00000001000" + std::string("10"));
    // 2560 is the largest make-up code, so longer runs repeat it: 5121 is 2560 twice, then white
    // 1.
    EXPECT_EQ(ccitt_run_code(2560 + 2560 + 1, false),
              "000000011111" + std::string("000000011111") + "000111");
}

int g_polls = 0;
void cancel_soon() {
    // Cancels on the third poll exactly, so the export has already begun when the signal comes.
    if (++g_polls == 3)
        sig_cancel_set(SIG_CANCEL);
}

TEST(RasterImage, CancelWritesNoFileAndUnknownKindsAreRefused) {
    PaintedPicture p;
    testing_support::TempDir dir;
    std::string path = dir.file("cancelled.bmp");
    sig_host_init(cancel_soon, nullptr);
    sig_set_poll_interval(0);
    // The counter is a global compared with == 3, so without this reset a repeated run of the test
    // would start past 3 and never cancel.
    g_polls = 0;
    EXPECT_EQ(rimg_export(&p.grid, path.c_str(), 1, RIMG_BMP_8BIT), -3);
    EXPECT_FALSE(std::ifstream(path).good());
    // The hook and the signal outlive the export. Both are cleared before the next call, so that
    // its result comes from the unknown kind 8 and not from the earlier cancel.
    sig_host_init(nullptr, nullptr);
    sig_reset();
    EXPECT_EQ(rimg_export(&p.grid, path.c_str(), 0, 8), 0xF001);
}

} // namespace
