// Small files of the faults Lumora's Gerber road had against the engine's reading: an inch
// macro pad with a size parameter, apertures with holes, macro apertures saved in inch, and
// step-and-repeat copies of mixed polarity that overlap. Each is read by Lumora and handed on
// (the isolation contour's file, Save Gerber in millimetres and in inch) and by the engine
// alone; the engine's pictures of the readings agree.

#include "engine/plexam.h"
#include "tests/engine/gerber_road/engine_picture.h"
#include "tests/engine/gerber_road/lumora_road.h"
#include "tests/engine/gerber_road/road_corpus.h"

#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>

namespace {

constexpr double kCell = 0.0049; // millimetres: no round size of the files halves it
constexpr double kAgreement = 0.005;

struct Fixture {
    const char* name;
    const char* text;
};

void PrintTo(const Fixture& fixture, std::ostream* out) {
    *out << fixture.name;
}

const Fixture kFixtures[] = {
    // Eagle's octagon pads: the macro's size parameter in inch.
    {"inch_octagon_macro", "%FSLAX24Y24*%\n%MOIN*%\n%AMOC8*5,1,8,0,0,1.08239X$1,22.5*%\n"
                           "%ADD12OC8,0.0740*%\n%ADD10C,0.0100*%\nD12*\nX1000Y1000D03*\n"
                           "X3000Y1000D03*\nD10*\nX1000Y1000D02*\nX3000Y1000D01*\nM02*\n"},
    // Standard apertures with round and rectangular holes.
    {"holes", "%FSLAX34Y34*%\n%MOMM*%\n%ADD10C,1.0X0.4*%\n%ADD11R,1.2X0.8X0.3*%\n"
              "%ADD12O,1.6X0.8X0.4*%\n%ADD13P,1.4X6X0X0.5*%\n%ADD14R,1.5X1.5X0.6X0.4*%\n"
              "D10*\nX10000Y10000D03*\nD11*\nX30000Y10000D03*\nD12*\nX50000Y10000D03*\n"
              "D13*\nX70000Y10000D03*\nD14*\nX90000Y10000D03*\nM02*\n"},
    // A millimetre macro with a parameter and a constant size, saved in inch too.
    {"metric_macro", "%FSLAX34Y34*%\n%MOMM*%\n%AMBOX*21,1,$1,$2,0,0,0*1,0,0.5,0,0*%\n"
                     "%ADD20BOX,2.0X1.2*%\nD20*\nX10000Y10000D03*\nX15000Y12000D03*\nM02*\n"},
    // Copies of a dark pad and a clear hole, the hole of copy (0, 1) on the middle of copy
    // (1, 0): copies follow along Y first, so copy (1, 0) comes later and covers it.
    {"repeat_of_mixed_polarity",
     "%FSLAX34Y34*%\n%MOMM*%\n%ADD10R,1.4X1.4*%\n%ADD11C,0.5*%\n%SRX2Y2I1.0J1.0*%\n"
     "%LPD*%\nD10*\nX0Y0D03*\n%LPC*%\nD11*\nX10000Y-10000D03*\n%SRX1Y1I0J0*%\nM02*\n"},
};

class GerberRoadFaults : public ::testing::TestWithParam<Fixture> {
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

    ASSERT_TRUE(document.WriteEngineFile(dir_.file("contour.gbr")));
    ExpectSame(engine, dir_.file("contour.gbr"), "contour");
    ASSERT_TRUE(document.SaveGerber(dir_.file("saved_mm.gbr"), false));
    ExpectSame(engine, dir_.file("saved_mm.gbr"), "save in millimetres");
    ASSERT_TRUE(document.SaveGerber(dir_.file("saved_inch.gbr"), true));
    ExpectSame(engine, dir_.file("saved_inch.gbr"), "save in inch");
}

INSTANTIATE_TEST_SUITE_P(Files, GerberRoadFaults, ::testing::ValuesIn(kFixtures),
                         [](const testing::TestParamInfo<Fixture>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
