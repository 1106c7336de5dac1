// The format a drill load starts from, as Lumora's drill load and the command-line conversion
// take it: a file that no pad can confirm is proposed the reading that fits the board with its
// readings listed, and a file that states no unit is searched against the pads all the same.

#include "database_fixture.h"

#include "mware/cad_kinds.h"
#include "mware/drill_load_format.h"

#include "Utils/inch_factor.h"
#include "platform/user_services.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace db_test;

constexpr int artwork = 1, top = 1;
constexpr double kIn = cutils::kMillimetresPerInch;

class DrillLoadFormat : public database_fixture {
public:
    void SetUp() override {
        std::vector<mware::TCadFolder> templates = sample_templates();
        templates[0].id = mware::tbGerberArtwork; // the artwork a Gerber load makes
        db.InitDatabase(props, templates, platform::LANG_ENGLISH);
    }

    // The file read into `drill`, then its format started and proposed as the drill load does.
    mware::TDrillFormatProposal Propose(const std::string& text, cutils::TDrillParam& format) {
        const std::string path = dir.file("holes.drl");
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scoped(services);
        std::string ignored;
        EXPECT_TRUE(drill.LoadFromFile(path, ignored));
        std::vector<cutils::TGeometricDatasComposite> lists;
        std::vector<cutils::TAperture> tools;
        EXPECT_TRUE(drill.MakeDrillLayer(1.0, lists, true, true, tools));
        drill.GetParam(format);
        const cutils::TDrillParam stated = format;
        if (!format.ad_given)
            tools.clear();
        const mware::TDrillLoadStart start = mware::StartDrillFormat(props, false, format, tools);
        return mware::ProposeDrillLoadFormat(db, drill, stated, start, format, tools);
    }

    // A board of 100 by 60 mm drawn on the top layer.
    void AddBoardOutline() {
        add(artwork, top, corners({{0, 0}, {100, 0}, {100, 60}, {0, 60}, {0, 0}}, false, false), 0);
    }

    // Where the holes lie, millimetres, read in the format.
    std::vector<cutils::TDrillPoint> HolesIn(const cutils::TDrillParam& format) {
        drill.SetParam(format);
        std::vector<cutils::TDrillPoint> holes;
        EXPECT_TRUE(drill.GetHitPositions(format.inch ? kIn : 1.0, holes));
        return holes;
    }

    cutils::TNCDrill drill;
};

// Non-plated mounting holes only (KiCad's 2.4 inch, trailing zeros left out): no pad lies under
// a hole, so no reading is confirmed; the readings are listed and the one whose holes lie
// within the board is proposed, not the block's 4.3.
TEST_F(DrillLoadFormat, HolesNoPadConfirmsTakeTheReadingThatFitsTheBoard) {
    AddBoardOutline();
    add(artwork, top, flash(50, 50), 0); // a pad elsewhere: the layer has flashes
    cutils::TDrillParam format;
    const mware::TDrillFormatProposal proposal =
        Propose("M48\nINCH,LZ\nT1C0.125\n%\nG90\nG05\nT1\nX0305Y0175\nX0305Y02\nX0625Y0175\n"
                "X0625Y02\nT0\nM30\n",
                format);
    EXPECT_FALSE(proposal.confirmed);
    ASSERT_GE(proposal.candidates.size(), 2u);
    ASSERT_GE(proposal.proposed, 0);
    EXPECT_EQ(proposal.candidates[static_cast<std::size_t>(proposal.proposed)].integer_digits, 2);
    EXPECT_EQ(format.x_int_digits, 2);
    EXPECT_TRUE(format.inch);
}

// No unit line and whole-inch positions (1 and 2 inch, 2.4 with leading zeros kept): the search
// against the pads finds the format that lands every hole on its pad.
TEST_F(DrillLoadFormat, AFileWithoutUnitIsSearchedAgainstThePads) {
    AddBoardOutline();
    for (const point& p : {point(kIn, kIn), point(2 * kIn, kIn), point(2 * kIn, 2 * kIn)})
        add(artwork, top, flash(p.x(), p.y()), 0);
    cutils::TDrillParam format;
    const mware::TDrillFormatProposal proposal = Propose(
        "M48\nT1C0.035\n%\nT1\nX010000Y010000\nX020000Y010000\nX020000Y020000\nM30\n", format);
    EXPECT_TRUE(proposal.confirmed);
    EXPECT_TRUE(format.inch);
    // Every reading that lands them (2.4 with leading zeros kept, 1.4 with them left out ...)
    // puts the holes on the pads.
    const std::vector<cutils::TDrillPoint> holes = HolesIn(format);
    const point pads[] = {{kIn, kIn}, {2 * kIn, kIn}, {2 * kIn, 2 * kIn}};
    ASSERT_EQ(holes.size(), 3u);
    for (std::size_t k = 0; k < holes.size(); ++k) {
        EXPECT_NEAR(holes[k].x(), pads[k].x(), 1e-6) << k;
        EXPECT_NEAR(holes[k].y(), pads[k].y(), 1e-6) << k;
    }
}

} // namespace
