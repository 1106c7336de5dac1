// Small files of the faults Lumora's Gerber road had against the engine's reading: an inch
// macro pad with a size parameter, apertures with holes, macro apertures saved in inch, and
// step-and-repeat copies of mixed polarity that overlap. Each is read by Lumora and handed on
// (the isolation contour's file, Save Gerber in millimetres and in inch) and by the engine
// alone; the engine's pictures of the readings agree.

#include "engine/plexam.h"
#include "tests/engine/gerber_road/engine_picture.h"
#include "tests/engine/gerber_road/lumora_road.h"
#include "tests/engine/gerber_road/road_corpus.h"
#include "tests/engine/gerber_road/road_fixtures.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

constexpr double kCell = 0.0049; // millimetres: no round size of the files halves it
constexpr double kAgreement = 0.005;

class GerberRoadFaults : public ::testing::TestWithParam<road::Fixture> {
protected:
    void SetUp() override { ASSERT_EQ(0, plexam_init()); }
    void TearDown() override { plexam_terminate(); }

    road::Picture Picture(int32_t layer, const std::string& path) {
        EXPECT_TRUE(road::engine_load(layer, path)) << path;
        road::Picture picture = road::paint_layer(layer, kCell);
        plexam_layer_delete(layer);
        return picture;
    }

    void ExpectSame(const road::Picture& engine, const std::string& file, const char* road) {
        const road::Picture lumora = Picture(2, file);
        ASSERT_TRUE(lumora.painted) << road;
        const road::Difference d = road::compare(engine, lumora);
        EXPECT_LE(d.share(), kAgreement)
            << GetParam().name << " " << road << ": " << d.differing << " of " << d.first
            << " cells differ (" << d.second << " lit by Lumora's reading)";
    }

    testing_support::TempDir dir_;
};

TEST_P(GerberRoadFaults, LumoraHandsOnWhatTheEngineReads) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    const std::string source = dir_.file(std::string(GetParam().name) + ".gbr");
    std::ofstream(source, std::ios::binary) << GetParam().text;
    road::LumoraDocument document;
    std::string why;
    ASSERT_EQ(document.Load(source, why), road::LumoraDocument::Loaded::kLayer) << why;

    const road::Picture engine = Picture(1, source);
    ASSERT_TRUE(engine.painted);
    ASSERT_GT(engine.cells(), 0);

    const std::vector<road::LumoraDocument::RoadFile> files = document.WriteRoadFiles(dir_.path());
    ASSERT_FALSE(files.empty());
    for (const road::LumoraDocument::RoadFile& file : files)
        ExpectSame(engine, file.path, file.road);
}

INSTANTIATE_TEST_SUITE_P(Files, GerberRoadFaults, ::testing::ValuesIn(road::kFixtures),
                         road::fixture_name);

} // namespace
