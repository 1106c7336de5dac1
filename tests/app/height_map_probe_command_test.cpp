// Machining > "Probe height map..." offscreen against the simulated machine, whose board
// surface is a tilted plane: the dialog's defaults, every grid point measured through the
// machine's surface check into the document's height map, which the machining run then
// follows (the machine logs each cut's depth under its surface); the refusals on a line
// without the surface check, a point without a surface named, and a stop through the
// progress, each leaving the document without a map.

#include "app/height_map_probe_dialog.h"
#include "app/machining_run_command.h"
#include "dialog_test_support.h"
#include "machine/machine_geometry.h"
#include "machine/machine_state.h"
#include "machining_run_fixture.h"
#include "support/logged_cut_depths.h"

#include <QDoubleSpinBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// The line's own board surface, mm below the top (the table 40 mm down, a 1.6 mm board).
constexpr double kNominalSurface = 40 - 1.6;
// The blank's tilt over the machine's millimetres.
constexpr double kTiltX = 0.004, kTiltY = -0.003;
constexpr double kCutDepth = 0.1;
constexpr double kLevellingTolerance = 0.01;

double SurfaceAt(double x, double y) {
    return -kNominalSurface + kTiltX * (x - 30) + kTiltY * (y - 15);
}

std::string Tilted() {
    char text[96];
    std::snprintf(text, sizeof text, "plane:%.6f,%.6f,%.6f", SurfaceAt(0, 0), kTiltX, kTiltY);
    return text;
}

class HeightMapProbeCommand : public MachiningRunTest {
protected:
    void SetUp() override {
        MachiningRunTest::SetUp();
        AddPath(cam_.top_layer, {{10, -10}, {50, -10}, {50, -20}}, 0);
        AddPath(cam_.top_layer, {{10, -20}, {40, -12}}, 0);
        machine::MachineState().Proc.SurfaceOption = 1;
        machine::LinkSettings().SimulatorOptions = {"--surface", Tilted(), "--log-depths", "on"};
    }

    // The probing with the dialog's defaults (the spacing checked), every other form with OK.
    void Probe() {
        const ScopedUser user([this](QDialog& dialog) {
            if (auto* probe = dynamic_cast<THeightMapProbeDialog*>(&dialog)) {
                ++dialogs_;
                EXPECT_EQ(probe->SpacingEdit->value(), 10.0);
                probe->Button1->click();
            } else {
                dialog.done(1);
            }
            return dialog.result();
        });
        form_->RunAction(form_->Action("CAMProbeHeightMap"));
    }

    std::string LastMessage() const {
        return shell_.services.messages().empty() ? std::string()
                                                  : shell_.services.messages().back().text;
    }

    std::vector<std::string> Logged() const {
        std::vector<std::string> lines;
        std::ifstream log(folder_.file("Simulator.log"));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line.substr(line.find(' ') + 1));
        return lines;
    }

    int dialogs_ = 0;
};

TEST_F(HeightMapProbeCommand, TheProbedMapIsTheDocumentsAndTheRunFollowsIt) {
    EXPECT_EQ(form_->Action("CAMProbeHeightMap")->Caption, "Probe height map...");
    Probe();
    EXPECT_EQ(dialogs_, 1);
    EXPECT_EQ(LastMessage().rfind("The board's height map was probed: ", 0), 0u) << LastMessage();
    ASSERT_TRUE(form_->CadBasis.board_height_map.has_value());
    const mware::height_map& map = *form_->CadBasis.board_height_map;
    EXPECT_FALSE(map.validate());
    // Each point's height above the line's nominal surface is the machine's surface there, to
    // the step (the work origin is the machine's origin, whose Y counts towards the user).
    for (const mware::height_map_point& p : map.probing_order()) {
        const double expected = SurfaceAt(p.x, -p.y) + kNominalSurface;
        EXPECT_NEAR(map.z(p.column, p.row), expected, 0.001) << p.x << "," << p.y;
    }

    const std::size_t probed = Logged().size();
    {
        const ScopedUser user([](QDialog& dialog) {
            dialog.done(1);
            return 1;
        });
        form_->RunAction(form_->Action("CAMProcessing"));
    }
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    const std::vector<std::string> all = Logged();
    const testing_support::LoggedCutDepths cuts(
        std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(probed), all.end()));
    ASSERT_FALSE(cuts.depths.empty());
    EXPECT_EQ(cuts.dry, 0);
    EXPECT_LE(cuts.WorstError(kCutDepth), kLevellingTolerance);
}

// The map lies in the top side's coordinates: the bottom side's mirrored paths are cut at the
// line's own level, and the user is told so.
TEST_F(HeightMapProbeCommand, TheBottomSideIsMachinedWithoutTheTopsMapAndSaysSo) {
    Probe();
    ASSERT_TRUE(form_->CadBasis.board_height_map.has_value());
    AddPath(cam_.bottom_layer, {{10, -10}, {30, -10}}, 0);
    form_->TreePanel->currentLayerHandle = cam_.bottom_layer;
    const std::size_t probed = Logged().size();
    // The warning, then the question whether the board is turned.
    shell_.services.answer_next(platform::IDOK);
    shell_.services.answer_next(platform::IDOK);
    {
        const ScopedUser user([](QDialog& dialog) {
            dialog.done(1);
            return 1;
        });
        form_->RunAction(form_->Action("CAMProcessing"));
    }
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    const auto& messages = shell_.services.messages();
    EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const auto& m) {
        return m.text == "The height map was probed on the top side: the bottom side is "
                         "machined without it.";
    }));
    const std::vector<std::string> all = Logged();
    // The cut level is the line's own throughout: never one that follows the surface.
    std::set<std::string> levels;
    for (auto line = all.begin() + static_cast<std::ptrdiff_t>(probed); line != all.end(); ++line)
        if (line->rfind("ZP2 ", 0) == 0)
            levels.insert(*line);
    EXPECT_EQ(levels.size(), 1u) << ::testing::PrintToString(levels);
}

TEST_F(HeightMapProbeCommand, ALineWithoutTheSurfaceCheckIsToldWhyAndNothingMoves) {
    machine::MachineState().Proc.SurfaceOption = 0;
    Probe();
    EXPECT_EQ(dialogs_, 0);
    EXPECT_EQ(LastMessage().rfind("This machine has no surface check", 0), 0u) << LastMessage();
    EXPECT_FALSE(form_->CadBasis.board_height_map.has_value());
    EXPECT_TRUE(Logged().empty()) << "the machine was reached";
}

TEST_F(HeightMapProbeCommand, APointWithoutASurfaceStopsTheProbingNamingIt) {
    // A bowl whose rim lies inside the board: nothing under the head beyond it.
    machine::LinkSettings().SimulatorOptions = {"--surface", "bowl:-38.4,35"};
    Probe();
    EXPECT_EQ(LastMessage().rfind("The probe found no surface at X ", 0), 0u) << LastMessage();
    EXPECT_FALSE(form_->CadBasis.board_height_map.has_value());
}

TEST_F(HeightMapProbeCommand, AStopThroughTheProgressLeavesTheDocumentWithoutAMap) {
    shell_.services.cancel_at(3);
    Probe();
    EXPECT_EQ(LastMessage(), "Probing was stopped; the height map is incomplete.");
    EXPECT_FALSE(form_->CadBasis.board_height_map.has_value());
}

} // namespace
