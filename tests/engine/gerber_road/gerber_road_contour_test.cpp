// The isolation contours of the corpus's copper layers (KiCad's boards in both forms, the
// Protel/Altium-style and the Eagle board of gerbv's examples and its other copper artwork)
// through Lumora (the load into the document, then the file the isolation contour hands the
// engine) and through the engine alone: the engine's outline run offsets both readings by the
// same distance, and the areas the contours enclose agree within 0.5 %.

#include "engine/plexam.h"
#include "tests/engine/gerber_road/engine_picture.h"
#include "tests/engine/gerber_road/lumora_road.h"
#include "tests/engine/gerber_road/road_corpus.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kOffset = 0.1;  // millimetres: a tool of 0.2 mm
constexpr double kGrid = 0.005;  // the outline run's raster
constexpr double kCell = 0.0099; // the pictures the areas are counted on (see the corpus test)
constexpr double kAgreement = 0.005;

// gerbv's copper artwork by name; KiCad's copper layers by their suffixes.
const char* const kGerbvCopper[] = {
    "gerbv/examples/protel-pnp/SE_SG_IF_V2.GTL",
    "gerbv/examples/protel-pnp/SE_SG_IF_V2.GBL",
    "gerbv/examples/uwe/example.gbr",
    "gerbv/examples/hellboard/hellboard.front.gbr",
    "gerbv/examples/hellboard/hellboard.back.gbr",
};
const char* const kKicadCopperSuffixes[] = {"-F_Cu.gbr", "-B_Cu.gbr", ".gtl", ".gbl"};

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> copper_files() {
    std::vector<std::string> out;
    for (const std::string& file : road::corpus_gerber_files()) {
        const std::string name = road::corpus_name(file);
        bool copper = false;
        for (const char* g : kGerbvCopper)
            copper = copper || name == g;
        if (name.rfind("kicad/", 0) == 0)
            for (const char* suffix : kKicadCopperSuffixes)
                copper = copper || ends_with(name, suffix);
        if (copper)
            out.push_back(file);
    }
    return road::corpus_cases(out);
}

class GerberRoadContours : public road::CorpusFileTest {
protected:
    // The area the isolation contour of the file's reading encloses: the engine outlines the
    // layer with the offset, and its picture of the contours is counted.
    double ContourArea(int32_t layer, const std::string& path) {
        EXPECT_TRUE(road::engine_load(layer, path)) << path;
        plexam_outline_t outline;
        plexam_offset_t offset;
        plexam_outline_init(&outline);
        plexam_offset_init(&offset);
        outline.loop = 0;
        outline.smooth = 0;
        outline.outline_grid = kGrid;
        offset.distance = kOffset;
        int target = layer + 10;
        plexam_result_t result = {0, nullptr};
        EXPECT_EQ(0, plexam_outline_exec(layer, &target, &offset, &outline, &result)) << path;
        plexam_error_term(&result);
        const road::Picture contours = road::paint_layer(target, kCell);
        EXPECT_TRUE(contours.painted) << path;
        plexam_layer_delete(target);
        plexam_layer_delete(layer);
        return contours.area();
    }

    testing_support::TempDir dir_;
};

TEST_P(GerberRoadContours, LumoraGivesTheEngineTheContoursOfItsOwnReading) {
    if (loaded_ == road::LumoraDocument::Loaded::kNothing)
        GTEST_SKIP() << road::corpus_name(GetParam()) << " holds no copper";
    ASSERT_EQ(loaded_, road::LumoraDocument::Loaded::kLayer) << why_;
    const std::string contour_file = dir_.file("contour_in.gbr");
    ASSERT_TRUE(document_.WriteEngineFile(contour_file));

    const double engine =
        ContourArea(1, document_.EngineSource(GetParam(), dir_.file("stated.gbr")));
    const double lumora = ContourArea(2, contour_file);
    std::printf("%s: contour area %.4f mm2 by the engine, %.4f mm2 through Lumora\n",
                road::corpus_name(GetParam()).c_str(), engine, lumora);
    ASSERT_GT(engine, 0);
    EXPECT_LE(std::fabs(lumora - engine), kAgreement * engine)
        << road::corpus_name(GetParam()) << ": " << lumora << " against " << engine << " mm2";
}

INSTANTIATE_TEST_SUITE_P(Corpus, GerberRoadContours, ::testing::ValuesIn(copper_files()),
                         road::case_name);

} // namespace
