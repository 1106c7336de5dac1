// The CAM modes' machining command, offscreen, against the simulated machine: the current
// milling layer machined path by path, the tool-change form where the machine has no tool
// changer, the end-of-run form and the run's manual dialog; a stop through the progress and
// the rest offered at the next start; the refusals before anything moves.

#include "app/commands/mode_commands.h"
#include "app/machining_run_command.h"
#include "app/manual_operation_dialog.h"
#include "app/process_end_dialog.h"
#include "app/run_resume_file.h"
#include "app/tool_change_dialog.h"
#include "dialog_test_support.h"
#include "live_patterns.h"
#include "machine/comm_link.h"
#include "machine/link_settings.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "machine/run/run_engine.h"
#include "machining_run_fixture.h"
#include "menu_actions.h"
#include "mware/machine_settings.h"
#include "mware/post_info_table.h"
#include "mware/process_time_view.h"
#include "mware/program_ini.h"
#include "platform/dialogs/dialogs.h"
#include "shell_fixture.h"
#include "tests/support/gerber_document.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Rapid to each path's start and the cut to its end, in micrometre steps, Y counted down.
const std::vector<std::string> kAllMoves{"M 10000,10000", "M 10000,0",      "M 10000,0",
                                         "M 0,10000",     "M 10000,-10000", "M 10000,10000"};

class MachiningRunCommand : public MachiningRunTest {
protected:
    void SetUp() override {
        MachiningRunTest::SetUp();
        // Two paths of tool 0 and one of tool 1 on the top milling layer.
        AddPath(cam_.top_layer, {{10, -10}, {20, -10}}, 0);
        AddPath(cam_.top_layer, {{30, -10}, {30, -20}}, 0);
        AddPath(cam_.top_layer, {{40, -10}, {50, -20}}, 1);
        AddPath(cam_.bottom_layer, {{10, -10}, {20, -10}}, 0);
        bottom_layer_ = cam_.bottom_layer;
    }

    // The modal forms the run shows, by name (the manual dialog with its mode), each closed
    // with OK.
    ScopedUser Answering() {
        return ScopedUser([this](QDialog& dialog) {
            std::string name = dialog.objectName().toStdString();
            if (auto* manual = dynamic_cast<TJqMLManualDlg*>(&dialog))
                name = "manual " + std::to_string(manual->DialogMode);
            shown.push_back(name);
            dialog.done(1);
            return 1;
        });
    }

    std::vector<std::string> Moves() const {
        std::vector<std::string> moves;
        std::ifstream log(folder_.file("Simulator.log"));
        for (std::string line; std::getline(log, line);) {
            const std::string command = line.substr(line.find(' ') + 1);
            if (command.rfind("M ", 0) == 0)
                moves.push_back(command);
        }
        return moves;
    }

    std::vector<std::string> shown;
    int bottom_layer_ = 0;
};

TEST_F(MachiningRunCommand, TheLayerIsMachinedWithTheToolChangesAndTheEndForms) {
    const ScopedUser user = Answering();
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    // Tool 0, the manual dialog after the change, tool 1 the same, then the end.
    const std::vector<std::string> expected{"IDD_TOOL_CHG", "manual 2", "IDD_TOOL_CHG",
                                            "manual 2",     "ProcEnd",  "manual 2"};
    EXPECT_EQ(shown, expected);
    // Rapid to each path's start and the cut to its end, in micrometre steps, Y counted down.
    EXPECT_EQ(Moves(), kAllMoves);
    EXPECT_FALSE(form_->Keys->MachiningRunActive);
    EXPECT_FALSE(form_->Action("CAMProcessing")->Checked);
    EXPECT_FALSE(form_->CadBasis.IsProcessModelCurrent()) << "the view is back on the document";
    // Tool 0 (post 1) cut two 10 mm lines, tool 1 (post 2) one diagonal.
    EXPECT_NEAR(form_->Machine.PostInfo[0].CutDistance, 20, 1e-6);
    EXPECT_NEAR(form_->Machine.PostInfo[1].CutDistance, std::hypot(10.0, 10.0), 1e-6);
    EXPECT_EQ(form_->Machine.PostInfo[2].CutDistance, 0);
}

TEST_F(MachiningRunCommand, AStopThroughTheProgressOffersTheRestAtTheNextStart) {
    const ScopedUser user = Answering();
    shell_.services.cancel_at(1);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 1) << "stopped";
    const std::size_t first = Moves().size();
    EXPECT_EQ(first, 2u) << "the first path cut, the stop before the second";
    ASSERT_TRUE(form_->MachiningRun->RunResume.valid);

    shell_.services.cancel_at(-1);
    shell_.services.answer_next(platform::IDYES);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    const std::vector<std::string> moves = Moves();
    ASSERT_EQ(moves.size(), kAllMoves.size()) << "the rest, and only the rest";
    // The simulated machine of the new connection starts at its origin: the rapid reaches the
    // second path's start (30, -10) from there; from then on the moves are the whole run's.
    EXPECT_EQ(moves[2], "M 30000,10000");
    EXPECT_TRUE(std::equal(moves.begin() + 3, moves.end(), kAllMoves.begin() + 3));
    EXPECT_FALSE(form_->MachiningRun->RunResume.valid);
}

// Where to go on and the tools' wear are on disk as the run goes: after a stop, a program
// started anew (its memory of the run gone) has the wear in the post-information file and
// offers the same rest.
TEST_F(MachiningRunCommand, AStoppedRunIsKeptOnDiskAndOfferedAfterARestart) {
    TRunResumeState at_second_tool;
    int changes = 0;
    const ScopedUser user([&](QDialog& dialog) {
        // The first run changes to tool 0, the restart to tool 0 and then to tool 1.
        if (dialog.objectName() == "IDD_TOOL_CHG" && ++changes == 3)
            at_second_tool = ReadRunResume(folder_.path());
        dialog.done(1);
        return 1;
    });
    shell_.services.cancel_at(1);
    form_->RunAction(form_->Action("CAMProcessing"));
    ASSERT_EQ(form_->MachiningRun->LastRunStatus, 1) << "stopped";
    ASSERT_EQ(Moves().size(), 2u);
    mware::TPostInfoTable posts = mware::EmptyPostInfoTable();
    ASSERT_TRUE(mware::ReadPostInfoFile(mware::PostInfoFilePath(form_->Machine),
                                        mware::PostInfoCount(form_->Machine), posts));
    EXPECT_NEAR(posts[0].CutDistance, 10, 1e-6) << "the first path's wear is on disk";
    EXPECT_TRUE(ReadRunResume(folder_.path()).valid);

    // A new program: nothing of the run in memory, the post table as its file has it.
    form_->MachiningRun->RunResume = {};
    form_->Machine.PostInfo = posts;
    shell_.services.cancel_at(-1);
    shell_.services.answer_next(platform::IDYES);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_EQ(Moves().size(), kAllMoves.size()) << "the rest, and only the rest";
    EXPECT_NEAR(form_->Machine.PostInfo[0].CutDistance, 20, 1e-6);
    EXPECT_FALSE(std::filesystem::exists(folder_.file(kRunResumeFileName)))
        << "a finished run leaves nothing to go on from";
    // While the restart ran, each path's end was kept: at its change to the second tool it
    // goes on after the first tool's paths, and the restart's own 10 mm are not counted yet.
    ASSERT_TRUE(at_second_tool.valid);
    EXPECT_EQ(at_second_tool.record, 0);
    EXPECT_EQ(at_second_tool.path, 2);
    ASSERT_EQ(at_second_tool.uncounted.count(1), 1u);
    EXPECT_NEAR(at_second_tool.uncounted.at(1), 10, 1e-6);
}

// A program that ended in the middle of a run left where to go on and the wear not yet
// counted: the next start counts the wear and offers the rest.
TEST_F(MachiningRunCommand, ARunCutShortWithTheProgramIsOfferedAndItsWearCounted) {
    const ScopedUser user = Answering();
    TRunResumeState left;
    left.valid = true;
    left.board = form_->TreePanel->currentBoardHandle;
    left.layer = form_->TreePanel->currentLayerHandle;
    left.record = 0;
    left.path = 1;
    left.uncounted[1] = 10;
    ASSERT_TRUE(WriteRunResume(folder_.path(), left));
    shell_.services.answer_next(platform::IDYES);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    const std::vector<std::string> moves = Moves();
    ASSERT_EQ(moves.size(), kAllMoves.size() - 2) << "the second and third paths";
    EXPECT_EQ(moves[0], "M 30000,10000");
    EXPECT_NEAR(form_->Machine.PostInfo[0].CutDistance, 20, 1e-6) << "10 left + 10 cut now";
    EXPECT_NEAR(form_->Machine.PostInfo[1].CutDistance, std::hypot(10.0, 10.0), 1e-6);
}

TEST_F(MachiningRunCommand, NothingMovesForALayerThatIsNoMachiningLayerOrWithoutSettings) {
    const ScopedUser user = Answering();
    form_->TreePanel->currentLayerHandle = 0;
    form_->RunAction(form_->Action("CAMProcessing"));
    // The user is told where the machining layer is chosen.
    ASSERT_FALSE(shell_.services.messages().empty());
    EXPECT_NE(shell_.services.messages().back().text.find("in the tool bar's layer list"),
              std::string::npos)
        << shell_.services.messages().back().text;
    form_->Registry->Family<ModeCommands>().MachineType = 0;
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_TRUE(Moves().empty());
    EXPECT_TRUE(shown.empty());
    ASSERT_GE(shell_.services.messages().size(), 2u);
    EXPECT_NE(shell_.services.messages().back().text.find("machine settings have not been read"),
              std::string::npos);
}

TEST_F(MachiningRunCommand, TheStudySwitchShowsTheProcessTimeWindowWhileTheCommandLasts) {
    const std::string ini = folder_.file("qxpath.ini");
    std::ofstream(ini) << "[Study]\nVISIBLE_PROCESS_TIME_DEBUG_WINDOW=1\n";
    mware::SetProgramIniFile(ini);
    bool shown_at_change = false;
    std::string remaining;
    const ScopedUser user([&](QDialog& dialog) {
        if (dialog.objectName() == "IDD_TOOL_CHG" && !shown_at_change) {
            shown_at_change = dialogs::GetProcessTimeDialogStatus();
            remaining = dialogs::ProcessTimeDialogText(dialogs::ProcessTimeField::Remaining);
        }
        dialog.done(1);
        return 1;
    });
    form_->RunAction(form_->Action("CAMProcessing"));
    mware::SetProgramIniFile("");
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_TRUE(shown_at_change);
    EXPECT_FALSE(remaining.empty()) << "the estimate's total";
    EXPECT_FALSE(dialogs::GetProcessTimeDialogStatus()) << "gone with the command";
    EXPECT_EQ(mware::ProcessTimeView(), nullptr);
}

TEST_F(MachiningRunCommand, TheCommandStandsInTheMachiningMenuOfTheCamModes) {
    form_->Loop->CurrentActionName = "ModeCAMQY";
    form_->ModeCAMExecute(nullptr);
    TMenuItem* const top = form_->MainMenu1->Items();
    TMenuItem* machining = nullptr;
    for (int i = 0; i < top->Count(); ++i)
        if (top->Items(i)->Name() == "MenuProcess")
            machining = top->Items(i);
    ASSERT_NE(machining, nullptr);
    EXPECT_EQ(MenuActionNames(machining),
              (std::vector<std::string>{"CAMProcessing", "CAMManual", "CAMProbeHeightMap",
                                        "CAMLineSettings", "CAMSaveGcode"}));
}

TEST_F(MachiningRunCommand, ALayerOfTheOtherSideIsMachinedOnlyAfterTheBoardIsTurned) {
    const ScopedUser user = Answering();
    form_->TreePanel->currentLayerHandle = bottom_layer_;
    shell_.services.answer_next(platform::IDCANCEL);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus,
              static_cast<int>(machine_run::TRunStatus::Cancelled));
    EXPECT_TRUE(Moves().empty()) << "nothing moves for a board not turned";
    EXPECT_EQ(machine::MachineState().Proc.CurTB, 0);

    shown.clear();
    shell_.services.answer_next(platform::IDOK);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_EQ(machine::MachineState().Proc.CurTB, 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "manual 0") << "the turned board aligned before the first move";
    EXPECT_EQ(Moves().size(), 2u);
}

TEST_F(MachiningRunCommand, EscDuringAToolChangeStopsTheRunBeforeTheToolCuts) {
    bool pressed = false;
    const ScopedUser user([&](QDialog& dialog) {
        if (dialog.objectName() == "IDD_TOOL_CHG" && !pressed) {
            // The user presses Esc in the main window while the first tool goes in.
            pressed = true;
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form_->Handle(), &press);
        }
        dialog.done(1);
        return 1;
    });
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus,
              static_cast<int>(machine_run::TRunStatus::Stopped))
        << form_->MachiningRun->LastRunResult;
    EXPECT_TRUE(Moves().empty()) << "stopped before the new tool cuts";
    ASSERT_TRUE(form_->MachiningRun->RunResume.valid);
    EXPECT_EQ(form_->MachiningRun->RunResume.record, 0);
    EXPECT_EQ(form_->MachiningRun->RunResume.path, 0);
    EXPECT_FALSE(form_->MachiningRun->RunStopRequested) << "cleared for the next run";
    EXPECT_FALSE(machine::MachineState().SpindleOn);
}

TEST_F(MachiningRunCommand, AMachineLostMidRunEndsItWithTheRestOfferedAndNoManualDialog) {
    const ScopedUser user = Answering();
    form_->RunAction(form_->Action("CAMProcessing"));
    ASSERT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    std::size_t commands = 0;
    {
        std::ifstream log(folder_.file("Simulator.log"));
        for (std::string line; std::getline(log, line);)
            ++commands;
    }
    std::filesystem::remove(folder_.file("Simulator.log"));
    const auto live = [this] {
        return LivePatterns(form_->CadBasis, form_->TreePanel->currentBoardHandle,
                            form_->TreePanel->currentLayerHandle)
            .size();
    };
    const std::size_t patterns = live();
    ASSERT_EQ(patterns, 3u);

    shown.clear();
    machine::LinkSettings().SimulatorOptions = {"--fault", "close", "--fault-after",
                                                std::to_string(commands / 2)};
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus,
              static_cast<int>(machine_run::TRunStatus::MachineFault));
    EXPECT_NE(
        form_->MachiningRun->LastRunResult.find("The link to the machine was lost at element"),
        std::string::npos)
        << form_->MachiningRun->LastRunResult;
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "ProcEnd") << "no manual dialog on a machine that went away";
    EXPECT_TRUE(form_->MachiningRun->RunResume.valid);
    EXPECT_LT(Moves().size(), kAllMoves.size());
    EXPECT_EQ(live(), patterns) << "the document untouched";

    machine::LinkSettings().SimulatorOptions.clear();
    shell_.services.answer_next(platform::IDYES);
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus, 0) << form_->MachiningRun->LastRunResult;
    EXPECT_FALSE(form_->MachiningRun->RunResume.valid);
}

TEST_F(MachiningRunCommand, AnElementOutsideTheSoftLimitsIsNamedAndNothingMoves) {
    const ScopedUser user = Answering();
    mware::TSoftLimits& limits = machine::MachineState().SoftLimits();
    limits.SLimitFlag = true;
    limits.SLimit0 = {-100, -100};
    limits.SLimit1 = {45, 100}; // the diagonal of tool 1 ends at x = 50
    form_->RunAction(form_->Action("CAMProcessing"));
    EXPECT_EQ(form_->MachiningRun->LastRunStatus,
              static_cast<int>(machine_run::TRunStatus::OutsideLimits));
    EXPECT_TRUE(Moves().empty()) << "checked before the first move";
    EXPECT_TRUE(shown.empty());
    ASSERT_FALSE(shell_.services.messages().empty());
    const std::string& text = shell_.services.messages().back().text;
    EXPECT_NE(text.find("Element 1 of tool 1, path 1"), std::string::npos) << text;
    EXPECT_NE(text.find("outside the soft limits"), std::string::npos) << text;
    EXPECT_FALSE(form_->MachiningRun->RunResume.valid) << "nothing to go on from";
}

} // namespace
