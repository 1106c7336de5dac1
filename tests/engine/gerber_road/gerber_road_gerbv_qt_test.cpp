// The files Lumora writes from the small files of the road's faults (the isolation contour's
// file, Save Gerber in millimetres and in inch) look to gerbv, an independent viewer, as the
// source files do (or, where gerbv reads a source otherwise than the format, as the same image
// written out): both are rendered into the window of the source's extent and agree within
// 0.5 % of the lit pixels.

#include "engine/plexam.h"
#include "tests/engine/gerber_road/lumora_road.h"
#include "tests/engine/gerber_road/road_corpus.h"
#include "tests/engine/gerber_road/road_fixtures.h"

#include "platform/user_services.h"
#include "support/gerbv_render.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr double kAgreement = 0.005;
// The pictures are fine enough that the edges' pixels, which the four decimals of an inch
// size move, are few against the lit ones.
constexpr double kDotsPerInch = 20000;
constexpr double kPixels = 4000;

class GerberRoadGerbv : public ::testing::TestWithParam<road::Fixture> {
protected:
    void SetUp() override {
        if (!testing_support::gerbv_found())
            GTEST_SKIP() << "gerbv is not installed (scripts/install-deps.sh installs it)";
    }

    // The window around the source's extent as the engine measures it.
    testing_support::gerbv_window_t Window(const std::string& source) {
        EXPECT_EQ(0, plexam_init());
        EXPECT_TRUE(road::engine_load(1, source));
        plexam_layer_info_t* info = nullptr;
        plexam_layer_search(1, &info);
        testing_support::gerbv_window_t window;
        if (info)
            window = testing_support::gerbv_window_around(info->xmin, info->ymin, info->xmax,
                                                          info->ymax, kDotsPerInch, kPixels);
        EXPECT_NE(info, nullptr);
        plexam_terminate();
        return window;
    }

    void ExpectAlike(const QImage& source, const std::string& written, const char* road) {
        const QImage picture = testing_support::gerbv_render(written, written + ".png", window_);
        ASSERT_FALSE(picture.isNull()) << road << ": gerbv cannot render Lumora's file";
        const testing_support::pixel_difference_t d =
            testing_support::compare_pictures(source, picture);
        EXPECT_LE(d.share(), kAgreement) << GetParam().name << " " << road << ": " << d.differing
                                         << " of " << d.first << " pixels differ";
    }

    testing_support::TempDir dir_;
    testing_support::gerbv_window_t window_;
};

TEST_P(GerberRoadGerbv, GerbvSeesLumorasFilesAsTheSource) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const std::string source = dir_.file(std::string(GetParam().name) + ".gbr");
    std::ofstream(source, std::ios::binary) << GetParam().text;
    road::LumoraDocument document;
    std::string why;
    ASSERT_EQ(document.Load(source, why), road::LumoraDocument::Loaded::kLayer) << why;
    window_ = Window(source);
    std::string reference = source;
    if (GetParam().gerbv_reference) {
        reference = dir_.file("reference.gbr");
        std::ofstream(reference, std::ios::binary) << GetParam().gerbv_reference;
    }
    const QImage original = testing_support::gerbv_render(reference, reference + ".png", window_);
    ASSERT_FALSE(original.isNull());

    const std::vector<road::LumoraDocument::RoadFile> files = document.WriteRoadFiles(dir_.path());
    ASSERT_FALSE(files.empty());
    for (const road::LumoraDocument::RoadFile& file : files)
        ExpectAlike(original, file.path, file.road);
}

INSTANTIATE_TEST_SUITE_P(Files, GerberRoadGerbv, ::testing::ValuesIn(road::kFixtures),
                         road::fixture_name);

} // namespace
