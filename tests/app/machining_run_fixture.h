#pragma once

// A started main window in a CAM mode on machine line 8, whose machine is the simulated one,
// with a CAM board (top and bottom milling layers) whose top layer is the current one; the
// tests draw the paths to machine.

#include "app/commands/mode_commands.h"
#include "app/machine_link_binding.h"
#include "machine/comm_link.h"
#include "machine/link_settings.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "mware/snapshot_refill.h"
#include "shell_fixture.h"
#include "tests/support/gerber_document.h"

#include <memory>
#include <utility>
#include <vector>

class MachiningRunTest : public StartedWindowTest {
protected:
    void SetUp() override {
        StartedWindowTest::SetUp();
        binding_ = std::make_unique<TMachineLinkBinding>(form_->Machine, *form_->Loop);
        Mach_LoadSettings(8, 1, folder_.path());
        machine::MachineState().Proc.SIMMODE = 1;
        machine::LinkSettings().Simulator = QX_MACHINE_SIM;
        form_->Registry->Family<ModeCommands>().MachineType = 8;
        // Tools 0 and 1 sit in posts 1 and 2.
        form_->Machine.Tools.RinkTool[0].AtcNo = 1;
        form_->Machine.Tools.RinkTool[1].AtcNo = 2;
        form_->CadView->camModeActive = true;
        cam_ = testing_support::add_cam_board(form_->CadBasis, {0.2, 0.3});
        form_->TreePanel->currentBoardHandle = cam_.board;
        form_->TreePanel->currentLayerHandle = cam_.top_layer;
    }
    void TearDown() override {
        Mach_Close();
        binding_.reset();
        machine::SetTransport(nullptr);
        machine::CommState() = machine::TCommState();
        machine::MachineState().Reset();
        machine::LinkSettings() = machine::TLinkSettings();
        StartedWindowTest::TearDown();
    }
    // A path of the tool on a layer of the board.
    void AddPath(int layer, const std::vector<std::pair<double, double>>& corners, int tool) {
        form_->CadBasis.AddOpenPolyline(cam_.board, layer, corners, tool);
        mware::RefillSnapshot(form_->CadBasis);
    }

    testing_support::TempDir folder_;
    std::unique_ptr<TMachineLinkBinding> binding_;
    testing_support::cam_board cam_;
};
