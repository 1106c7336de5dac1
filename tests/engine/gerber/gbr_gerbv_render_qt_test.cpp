// Layers loaded and saved through the C interface look the same as their source files to gerbv,
// an independent viewer: both are rendered into one window and must agree within 0.5 % of the
// lit pixels. Aperture macros (thermals, moirés, outlines), negative images, offsets, scales,
// the axis order, justification and layer rotation are what the save must give back in the same
// shape.

#include "engine/plexam.h"

#include "support/gerbv_render.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

class GerberGerbvRender : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing_support::gerbv_found())
            GTEST_SKIP() << "gerbv is not installed (scripts/install-deps.sh installs it)";
        ASSERT_EQ(0, plexam_init());
        initialised = true;
    }
    void TearDown() override {
        if (initialised)
            plexam_terminate();
    }

    // Loads, saves and renders the source and the saved file in the window of the loaded
    // layer's extent.
    testing_support::pixel_difference_t round_trip(const std::string& source) {
        plexam_format_t format;
        plexam_format_init(&format);
        plexam_result_t result = {0, nullptr};
        EXPECT_EQ(plexam_load_gerber(1, source.c_str(), nullptr, &format, &result), 0);
        plexam_error_term(&result);
        plexam_layer_info_t* info = nullptr;
        plexam_layer_search(1, &info);
        EXPECT_NE(info, nullptr);
        if (!info)
            return {};
        const testing_support::gerbv_window_t window = testing_support::gerbv_window_around(
            info->xmin, info->ymin, info->xmax, info->ymax, 1000, 2000);
        const std::string saved = dir.file("saved.gbr");
        format.int_digits = 4;
        format.dec_digits = 6;
        EXPECT_EQ(plexam_save_gerber(1, saved.c_str(), &format), 0);
        plexam_layer_delete(1);
        const QImage before = testing_support::gerbv_render(source, dir.file("before.png"), window);
        const QImage after = testing_support::gerbv_render(saved, dir.file("after.png"), window);
        EXPECT_FALSE(before.isNull());
        EXPECT_FALSE(after.isNull()) << "gerbv could not render the saved file";
        return testing_support::compare_pictures(before, after);
    }

    std::string write(const std::string& text) {
        const std::string path = dir.file("source" + std::to_string(++files) + ".gbr");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    testing_support::TempDir dir;
    int files = 0;
    bool initialised = false;
};

void expect_same_look(const testing_support::pixel_difference_t& d, const std::string& what) {
    EXPECT_GT(d.first, 100) << what;
    EXPECT_LE(d.share(), 0.005) << what << ": " << d.differing << " of " << d.first
                                << " pixels differ";
}

// Macro primitives, and quarter arcs of a file that states no quadrant mode saved as the
// multi-quadrant arcs they are. (gerbv renders nothing of a file with an arc back to its start,
// so the reproducers of those are left to the reader's own tests.)
TEST_F(GerberGerbvRender, TheReproducersOfMacroPrimitivesAndQuarterArcsKeepTheirShape) {
    for (const char* name :
         {"thermal_gap.gbr", "moire.gbr", "quarter-arcs-without-quadrant-mode.gbr"}) {
        const std::string path =
            std::string(QX_TEST_DATA_DIR) + "/../../fuzz/engine_gerber/reproducers/" + name;
        if (!std::ifstream(path)) {
            ADD_FAILURE() << "reproducer not found: " << path;
            continue;
        }
        expect_same_look(round_trip(path), name);
    }
}

TEST_F(GerberGerbvRender, MacroPrimitivesAndImageParametersKeepTheirShape) {
    const char* const cases[] = {
        // Thermals whose gap is not half the ring, one of them turned.
        "%FSLAX33Y33*%%MOMM*%%AMTH*7,0,0,3.0,2.0,0.3,0*%%AMTT*7,0,0,2.0,1.2,0.9,20*%"
        "%ADD10TH*%%ADD11TT*%D10*X0Y0D03*D11*X4000Y0D03*M02*",
        // A moiré of three rings in inch.
        "%FSLAX24Y24*%%MOIN*%%AMMO*6,0,0,0.5,0.04,0.03,3,0.01,0.6,0*%%ADD12MO*%D12*X0Y0D03*M02*",
        // An outline turned by 30 degrees, and one with its rotation field.
        "%FSLAX33Y33*%%MOMM*%%AMOL*4,1,4,0,0,2,0,2,1,0,1,0,0,30*%%ADD13OL*%D13*X0Y0D03*M02*",
        // A negative image.
        "%FSLAX33Y33*%%MOMM*%%IPNEG*%%ADD10C,1.0*%D10*X0Y0D02*X5000Y2000D01*X5000Y0D03*M02*",
        // Draws and flashes with templates that have holes, and a turned polygon with a
        // rectangular hole.
        "%FSLAX33Y33*%%MOMM*%%ADD10R,1.0X0.6X0.3*%%ADD11O,1.2X0.8X0.4X0.2*%%ADD12C,1.0X0.5*%"
        "%ADD13P,2.0X6X30X0.8X0.4*%D10*X0Y0D02*X3000Y1000D01*X5000Y0D03*D11*X0Y3000D02*"
        "X3000Y3000D01*X5000Y3000D03*D12*X0Y5000D02*X3000Y6000D01*X5000Y5000D03*D13*"
        "X8000Y3000D03*M02*",
        // Offset and scale changed between the draws.
        "%FSLAX33Y33*%%MOMM*%%ADD10C,0.5*%D10*X0Y0D02*X2000Y0D01*%OFA1.0B2.0*%X0Y0D02*"
        "X2000Y0D01*%SFA1.5B0.5*%X0Y0D02*X2000Y1000D01*M02*",
    };
    for (const char* text : cases)
        expect_same_look(round_trip(write(text)), text);
}

// gerbv's own inputs for the image parameters: the saved file is placed, turned and mirrored as
// the source is.
TEST_F(GerberGerbvRender, TheCorpusImageParameterInputsKeepTheirPlacement) {
    const char* const names[] = {
        "test-layer-rotation-1.gbx",     "test-image-justify-1.gbx",
        "test-image-justify-2.gbx",      "test-layer-axis-select-1.gbx",
        "test-layer-mirror-image-1.gbx", "test-image-offset-2.gbx",
        "test-image-offset-1.gbx",       "test-layer-offset-1.gbx",
        "test-layer-scale-factor-1.gbx",
    };
    const std::string folder = std::string(QX_CORPUS_DIR) + "/gerbv/test-inputs/";
    if (!std::ifstream(folder + names[0]))
        GTEST_SKIP() << "corpus folder not found: " << folder;
    for (const char* name : names)
        expect_same_look(round_trip(folder + name), name);
}

// Boards whose arcs are quarter arcs with unsigned offsets in files that state no quadrant mode.
TEST_F(GerberGerbvRender, TheCorpusBoardsOfQuarterArcsKeepTheirCircles) {
    const std::string folder = std::string(QX_CORPUS_DIR) + "/gerbv/examples/nollezappare/";
    if (!std::ifstream(folder + "AssemblyTop.gdo"))
        GTEST_SKIP() << "corpus folder not found: " << folder;
    for (const char* name : {"AssemblyTop.gdo", "EtchLayer2Bottom.gdo"})
        expect_same_look(round_trip(folder + name), name);
}

TEST_F(GerberGerbvRender, EveryMacroOfTheCorpusMacroTestKeepsItsShape) {
    const std::string path = std::string(QX_CORPUS_DIR) + "/gerbv/examples/am-test/am-test.gbx";
    if (!std::ifstream(path))
        GTEST_SKIP() << "corpus file not found: " << path;
    expect_same_look(round_trip(path), path);
}

} // namespace
