// The File menu's check of the height map at the head, in a CAM mode against the simulated
// machine: the surface probed under the head beside the map's value there and the difference,
// in English and Japanese; the link it opened closed again, one already open left open. The
// simulated machine's surface is flat (one depth for every point), so the map carries the
// tilt and the difference shows it.

#include "../mware/height_surfaces.h"
#include "app/commands/mode_commands.h"
#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "manual_dialog_fixture.h"
#include "mware/height_map_check.h"
#include "shell_fixture.h"

#include <memory>
#include <string>

namespace {

struct Language {
    const char* locale;
    const char* measured_words; // what the message says before the numbers
    const char* no_map;
};

const Language kLanguages[] = {
    {"C", "the probe measured", "The document has no height map to check."},
    {"ja_JP.UTF-8", "で測った高さは", "ドキュメントに確かめる高さマップがありません。"},
};

class HeightMapCheckCommand : public ManualDialogFixture,
                              public testing::WithParamInterface<Language> {
protected:
    void SetUp() override {
        ManualDialogFixture::SetUp();
        shell_ = std::make_unique<ShellFixture>(GetParam().locale);
        form_ = shell_->NewWindow();
        ASSERT_TRUE(form_->FirstShow());
        form_->RunAction(dynamic_cast<TAction*>(form_->FindComponent("ModeCAMQY")));
        ASSERT_NE(form_->Action("FileCheckHeightMap"), nullptr);
        // The mode's line from the installation is a real machine; the simulated one of the
        // same type takes its place.
        const int type = form_->Registry->Family<ModeCommands>().MachineType;
        Prepare(type);
        UseMachineType(type);
        // 40 x 40 mm about the origin, z = 0.01 x + 0.02 y.
        mware::height_map map;
        ASSERT_FALSE(mware::make_height_map({-20, -20, 40, 40}, 10, map));
        test_surfaces::measure(map, [](double x, double y) { return 0.01 * x + 0.02 * y; });
        form_->CadBasis.board_height_map = map;
    }
    void TearDown() override {
        form_.reset();
        shell_.reset();
        ManualDialogFixture::TearDown();
    }
    void Check() { form_->RunAction(form_->Action("FileCheckHeightMap")); }
    std::string Said() const {
        const auto& shown = shell_->services.messages();
        return shown.empty() ? "" : shown.back().text;
    }
    // The depth the simulated machine reports for its surface, as the command probes it.
    static double SurfaceDepth() {
        double depth = 0;
        EXPECT_EQ(Mach_DetectSurface(depth), 0);
        return depth;
    }
    std::unique_ptr<ShellFixture> shell_;
    std::unique_ptr<TForm1> form_;
};

TEST_P(HeightMapCheckCommand, ShowsTheMeasuredHeightBesideTheMapsAndTheDifference) {
    ASSERT_EQ(Connect(), 0);
    machine::TPoint head;
    ASSERT_EQ(Mach_MoveTo({5, 5}, head), 0);
    Mark();
    Check();
    EXPECT_EQ(Count("NS"), 1) << "one probe";
    EXPECT_TRUE(machine::LinkOpen()) << "a link open before stays open";
    // The surface's height over where the line expects it, as the probing of a map takes it;
    // the map gives 0.15 at (5, 5).
    const double measured = Mach_SurfaceHeightOfDepth(State().Proc, SurfaceDepth());
    const std::string said = Said();
    EXPECT_NE(said.find("X 5.000 Y 5.000"), std::string::npos) << said;
    for (const double value : {0.15, measured, measured - 0.15})
        EXPECT_NE(said.find(mware::height_text(value) + " mm"), std::string::npos)
            << said << " lacks " << value;
    EXPECT_NE(said.find(GetParam().measured_words), std::string::npos) << said;
}

TEST_P(HeightMapCheckCommand, ConnectsForTheProbeAndDisconnectsAfter) {
    ASSERT_FALSE(machine::LinkOpen());
    Check();
    EXPECT_FALSE(machine::LinkOpen()) << "the link the command opened is closed again";
    EXPECT_EQ(Count("NS"), 1);
    const machine::TPoint head = State().CurrentPos;
    const mware::height_map& map = *form_->CadBasis.board_height_map;
    EXPECT_NE(Said().find(mware::height_text(map.height_at(head.x, head.y)) + " mm"),
              std::string::npos)
        << Said();
}

TEST_P(HeightMapCheckCommand, WithoutAMapNothingIsProbed) {
    form_->CadBasis.board_height_map.reset();
    ASSERT_EQ(Connect(), 0);
    Mark();
    Check();
    EXPECT_EQ(Count("NS"), 0);
    EXPECT_EQ(Said(), GetParam().no_map);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, HeightMapCheckCommand, testing::ValuesIn(kLanguages));

} // namespace
