// The image state a layer keeps from its file is written back by the save: a negative image, the
// image rotation in the header, the image offset as the offset of the figures it moved, the axis
// order, justification and layer rotation that viewers apply, the offset and scale of the data
// before the items they were read with, and the layer loads back with the same extent. A save whose
// caller leaves the digits open writes those of the file the layer was read from.

#include "engine/plexam.h"

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

class GerberSaveImage : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, plexam_init()); }
    void TearDown() override { plexam_terminate(); }

    plexam_layer_info_t load(int number, const std::string& path) {
        plexam_format_t format;
        plexam_format_init(&format);
        plexam_result_t result = {0, nullptr};
        EXPECT_EQ(plexam_load_gerber(number, path.c_str(), nullptr, &format, &result), 0);
        plexam_error_term(&result);
        plexam_layer_info_t* info = nullptr;
        plexam_layer_search(number, &info);
        EXPECT_NE(info, nullptr);
        return info ? *info : plexam_layer_info_t{};
    }

    // Loads the text, saves the layer and loads the saved file: the saved text, and both layers'
    // extents in `first` and `second`.
    std::string round_trip(const std::string& text, plexam_layer_info_t* first,
                           plexam_layer_info_t* second) {
        const std::string source = dir.file("source.gbr");
        const std::string saved = dir.file("saved.gbr");
        std::ofstream(source, std::ios::binary) << text;
        *first = load(1, source);
        plexam_format_t format;
        plexam_format_init(&format);
        format.int_digits = 4;
        format.dec_digits = 6;
        EXPECT_EQ(plexam_save_gerber(1, saved.c_str(), &format), 0);
        *second = load(2, saved);
        plexam_layer_delete(1);
        plexam_layer_delete(2);
        std::ifstream in(saved, std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        return written.str();
    }

    testing_support::TempDir dir;
};

void expect_same_extent(const plexam_layer_info_t& a, const plexam_layer_info_t& b) {
    EXPECT_NEAR(a.xmin, b.xmin, 1e-6);
    EXPECT_NEAR(a.ymin, b.ymin, 1e-6);
    EXPECT_NEAR(a.xmax, b.xmax, 1e-6);
    EXPECT_NEAR(a.ymax, b.ymax, 1e-6);
}

const char* const kDraws = "%ADD10C,0.1*%D10*X0Y0D02*X1000Y500D01*X2000Y0D03*M02*";

TEST_F(GerberSaveImage, ImageParametersTheLayerKeptAreWrittenBack) {
    const struct {
        const char* params;
        const char* written; // the layer is saved in millimetres
    } cases[] = {
        {"%IPNEG*%", "%IPNEG*%"},
        {"%IPPOS*%", "%IPPOS*%"},
        // The image offset moves the figures when they are read, so it is written as their
        // offset.
        {"%IOA1.0B-0.5*%", "%OFA25.400000B-12.700000*%"},
        {"%IR90*%", "%IR90*%"},
        {"%IR270*%", "%IR270*%"},
        {"%OFA-2.0B1.0*%", "%OFA-50.800000B25.400000*%"},
        {"%SFA2.0B0.5*%", "%SFA2.000000B0.500000*%"},
        // Placement the figures do not show, kept with the layer for viewers that apply it.
        {"%ASAYBX*%", "%ASAYBX*%"},
        {"%IJB.5*%", "%IJB12.700000*%"},
        {"%IJACBC*%", "%IJACBC*%"},
        {"%IJAL0.25BC*%", "%IJAL6.350000BC*%"},
        {"%RO45*%", "%RO45.000000*%"},
        {"%RO-12.5*%", "%RO-12.500000*%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        plexam_layer_info_t first{}, second{};
        const std::string text = std::string("%FSLAX23Y23*%%MOIN*%") + c.params + kDraws;
        const std::string written = round_trip(text, &first, &second);
        EXPECT_NE(written.find(c.written), std::string::npos) << written;
        EXPECT_EQ(first.lines, second.lines);
        EXPECT_EQ(first.points, second.points);
        expect_same_extent(first, second);
    }
}

// The image offset moves every figure, as a layer offset does, and the two add up: the layer's
// extent shows the image where the file puts it.
TEST_F(GerberSaveImage, TheImageOffsetMovesTheFigures) {
    const struct {
        const char* params;
        double dx, dy; // millimetres
    } cases[] = {
        {"%IOA1.0B-0.5*%", 25.4, -12.7},
        {"%IOA-2.0B-1.0*%", -50.8, -25.4},
        {"%IOA1.0B-0.5*%%OFA1.0B1.0*%", 50.8, 12.7},
        {"%OFA1.0B1.0*%%IOA1.0B-0.5*%", 50.8, 12.7},
    };
    const std::string plain = dir.file("plain.gbr");
    std::ofstream(plain, std::ios::binary) << "%FSLAX23Y23*%%MOIN*%" << kDraws;
    const plexam_layer_info_t base = load(1, plain);
    plexam_layer_delete(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const std::string moved = dir.file("moved.gbr");
        std::ofstream(moved, std::ios::binary | std::ios::trunc)
            << "%FSLAX23Y23*%%MOIN*%" << c.params << kDraws;
        const plexam_layer_info_t info = load(2, moved);
        plexam_layer_delete(2);
        EXPECT_NEAR(info.xmin, base.xmin + c.dx, 1e-6);
        EXPECT_NEAR(info.xmax, base.xmax + c.dx, 1e-6);
        EXPECT_NEAR(info.ymin, base.ymin + c.dy, 1e-6);
        EXPECT_NEAR(info.ymax, base.ymax + c.dy, 1e-6);
    }
}

TEST_F(GerberSaveImage, PlacementNotGivenIsNotWritten) {
    plexam_layer_info_t first{}, second{};
    const std::string written =
        round_trip(std::string("%FSLAX23Y23*%%MOIN*%%ASAXBY*%") + kDraws, &first, &second);
    for (const char* code : {"%AS", "%IJ", "%RO"})
        EXPECT_EQ(written.find(code), std::string::npos) << code << " in " << written;
}

// With the axes swapped a repeat block gives its counts and steps in the order B, A: the saved
// block is the one read, and the layer loads back with the same repeat.
TEST_F(GerberSaveImage, RepeatsOfSwappedAxesAreWrittenInTheFileOrder) {
    plexam_layer_info_t first{}, second{};
    const std::string written = round_trip(
        std::string("%FSLAX23Y23*%%MOIN*%%ASAYBX*%%SRX2Y3I0.5J0.25*%") + kDraws, &first, &second);
    EXPECT_NE(written.find("%SRX2Y3I12.70000J6.35000*%"), std::string::npos) << written;
    EXPECT_EQ(first.points, second.points);
    EXPECT_EQ(first.lines, second.lines);
    expect_same_extent(first, second);
    // Three copies along x, 0.25 in apart; two along y, 0.5 in apart.
    EXPECT_NEAR(first.xmax - first.xmin, (2.0 + 2 * 0.25 + 0.1) * 25.4, 1e-6);
    EXPECT_NEAR(first.ymax - first.ymin, (0.5 + 0.5 + 0.1) * 25.4, 1e-6);
}

TEST_F(GerberSaveImage, OffsetAndScaleChangedInTheMiddleComeBackBeforeTheirItems) {
    plexam_layer_info_t first{}, second{};
    const std::string written =
        round_trip("%FSLAX23Y23*%%MOMM*%%ADD10C,0.1*%D10*X0Y0D03*%OFA5.0B0*%X0Y0D03*%SFA2.0B2.0*%"
                   "X1000Y1000D03*M02*",
                   &first, &second);
    const size_t offset = written.find("%OFA5.000000B0.000000*%");
    const size_t scale = written.find("%SFA2.000000B2.000000*%");
    ASSERT_NE(offset, std::string::npos) << written;
    ASSERT_NE(scale, std::string::npos) << written;
    EXPECT_LT(offset, scale);
    EXPECT_EQ(first.points, 3);
    EXPECT_EQ(second.points, 3);
    expect_same_extent(first, second);
    // The last flash: (1, 1) scaled by 2, its aperture with it, and moved by 5 in x.
    EXPECT_NEAR(first.xmax, 7.1, 1e-6);
}

TEST_F(GerberSaveImage, ASaveWithoutDigitsTakesThoseOfTheLoadedFile) {
    const std::string source = dir.file("inch.gbr");
    const std::string saved = dir.file("saved.gbr");
    // 0.0001 in steps: 2.54 um, which three decimals of a millimetre cannot hold.
    std::ofstream(source, std::ios::binary)
        << "%FSLAX24Y24*%%MOIN*%%ADD10C,0.0010*%D10*X1Y3D03*X12345Y-6789D03*M02*";
    const plexam_layer_info_t first = load(1, source);
    plexam_format_t format;
    plexam_format_init(&format);
    format.int_digits = 0;
    format.dec_digits = 0;
    ASSERT_EQ(plexam_save_gerber(1, saved.c_str(), &format), 0);
    const plexam_layer_info_t second = load(2, saved);
    EXPECT_NEAR(first.xmin, 0.0001 * 25.4 - 0.0005 * 25.4, 1e-9);
    EXPECT_NEAR(second.xmin, first.xmin, 1e-9);
    EXPECT_NEAR(second.ymin, first.ymin, 1e-9);
    EXPECT_NEAR(second.xmax, first.xmax, 1e-9);
    EXPECT_NEAR(second.ymax, first.ymax, 1e-9);
    std::ifstream in(saved, std::ios::binary);
    std::stringstream written;
    written << in.rdbuf();
    EXPECT_NE(written.str().find("%FSLAX24Y24*%"), std::string::npos) << written.str();
    EXPECT_NE(written.str().find("%MOIN*%"), std::string::npos) << written.str();
}

TEST_F(GerberSaveImage, ASaveWithMoreDecimalsThanAreReadIsRefused) {
    const std::string source = dir.file("mm.gbr");
    std::ofstream(source, std::ios::binary) << "%FSLAX34Y34*%%MOMM*%" << kDraws;
    const plexam_layer_info_t first = load(1, source);
    const struct {
        int decimals;
        bool saved;
    } cases[] = {{8, true}, {9, false}, {12, false}, {-1, true}}; // -1: the file's digits
    for (const auto& c : cases) {
        const std::string saved = dir.file("saved" + std::to_string(c.decimals + 1) + ".gbr");
        plexam_format_t format;
        plexam_format_init(&format);
        format.int_digits = 4;
        format.dec_digits = c.decimals;
        EXPECT_EQ(plexam_save_gerber(1, saved.c_str(), &format) == 0, c.saved) << c.decimals;
        EXPECT_EQ(std::ifstream(saved).good(), c.saved) << c.decimals;
        if (!c.saved)
            continue;
        const plexam_layer_info_t second = load(2, saved);
        expect_same_extent(first, second);
        plexam_layer_delete(2);
    }
}

} // namespace
