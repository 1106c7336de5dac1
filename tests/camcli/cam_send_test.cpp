// qxpath-cam --send against the simulated GRBL controller: a program streamed runs move for
// move as written, a refused line and an alarm end the run with GRBL's own text in the user's
// language, M0 holds the program until Enter, and Ctrl-C stops the machine.

#include "cam_process.h"
#include "camcli/cam_controller.h"
#include "camcli/cam_send.h"

#include "grbl/grbl_code_texts.h"
#include "grbl/sim/grbl_simulator.h"
#include "machine/result_codes.h"
#include "machine/simulator_process.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>

namespace cam_test {
namespace {

using testing_support::write_file;

class CamSend : public testing::Test {
protected:
    void StartController(std::vector<std::string> options = {"--speed", "100"}) {
        options.insert(options.begin(), {"--log", folder_.file("moves.log")});
        ASSERT_EQ(controller_.Start(QX_GRBL_SIM, options, 5000), machine::kOk);
    }
    std::unique_ptr<TCamProcess> Send(const std::vector<std::string>& program) {
        std::string text;
        for (const std::string& line : program)
            text += line + "\n";
        write_file(folder_.file("program.nc"), text);
        return std::make_unique<TCamProcess>(std::vector<std::string>{QX_CAM_PROGRAM, "--send",
                                                                      controller_.TerminalPath(),
                                                                      folder_.file("program.nc")},
                                             folder_.file("errors.txt"));
    }
    std::vector<std::string> Moves() const {
        std::ifstream in(folder_.file("moves.log"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    std::string Errors() const {
        return testing_support::file_contents(folder_.file("errors.txt"));
    }

    testing_support::ScopedEnv language_{"LC_ALL", std::string("C")};
    testing_support::TempDir folder_;
    machine::TSimulatorProcess controller_;
};

// The simulator's log line of a move ending at (x, y, z).
std::string move(const char* kind, double x, double y, double z) {
    return grbl::sim::MoveLogLine(kind, {x, y, z});
}

TEST_F(CamSend, StreamsAProgramThatTheControllerRunsMoveForMove) {
    StartController();
    // Many short segments, so that the stream keeps several lines in the controller's buffer.
    std::vector<std::string> program = {"(a zigzag of short cuts)", "G21 G90 G94", "G0 Z1",
                                        "G0 X-10 Y-10", "G1 Z-0.1 F200"};
    std::vector<std::string> expected = {move("G0", 0, 0, 1), move("G0", -10, -10, 1),
                                         move("G1", -10, -10, -0.1)};
    for (int i = 1; i <= 60; ++i) {
        const double x = -10 - 0.5 * i, y = -10 - (i % 2) * 0.5;
        char line[64];
        std::snprintf(line, sizeof line, "G1 X%.1f Y%.1f ; segment %d", x, y, i);
        program.push_back(line);
        expected.push_back(move("G1", x, y, -0.1));
    }
    program.insert(program.end(), {"G2 X-40 Y-15 I0 J-2.5", "G0 Z1", "M2"});
    expected.insert(expected.end(), {move("G2", -40, -15, -0.1), move("G0", -40, -15, 1)});
    auto cam = Send(program);
    EXPECT_EQ(cam->Wait(), 0) << Errors();
    EXPECT_NE(cam->Output().find("lines streamed"), std::string::npos) << cam->Output();
    EXPECT_NE(cam->Output().find("(100%)"), std::string::npos) << cam->Output();
    EXPECT_EQ(Moves(), expected);
}

// A line the controller refuses and an alarm it raises: the run ends with status 1 and
// GRBL's text in the user's language; what followed the bad line never ran.
struct FailureCase {
    const char* name;
    std::vector<std::string> controller;
    std::string bad_line;
    bool alarm;
    int code;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    *out << c.name;
}

class CamSendFailure : public CamSend, public testing::WithParamInterface<FailureCase> {};

TEST_P(CamSendFailure, EndsWithGrblsTextInBothLanguages) {
    const FailureCase& c = GetParam();
    for (const bool japanese : {false, true}) {
        SCOPED_TRACE(japanese ? "Japanese" : "English");
        testing_support::ScopedEnv language("LC_ALL", japanese ? "ja_JP.UTF-8" : "C");
        controller_.Stop();
        std::remove(folder_.file("moves.log").c_str());
        StartController(c.controller);
        auto cam = Send({"G21 G90", "G0 Z1", "G0 X-5", c.bad_line, "G0 X-20", "M2"});
        EXPECT_EQ(cam->Wait(), 1);
        const std::string text =
            c.alarm ? grbl::AlarmText(c.code, japanese) : grbl::ErrorText(c.code, japanese);
        EXPECT_NE(Errors().find(text), std::string::npos) << Errors();
        for (const std::string& logged : Moves())
            EXPECT_EQ(logged.find("X-20"), std::string::npos) << logged;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CamSendFailure,
    testing::Values(
        // At real speed the move before the refused line still runs when the refusal comes, so
        // the line queued behind it is still in the controller's buffer for the reset to clear;
        // sped up, the controller could finish both before any stream sees the refusal.
        FailureCase{"Refused", {"--speed", "1"}, "G5 X1", false, 20},
        FailureCase{
            "ProbeAlarm", {"--speed", "100", "--surface", "flat:-10"}, "G38.2 Z-1 F100", true, 5}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(CamSend, HoldsAtM0UntilEnter) {
    StartController();
    auto cam = Send({"G21 G90", "G0 X-1", "M0", "G0 X-2", "M2"});
    ASSERT_TRUE(cam->WaitForOutput("paused by M0 at line 3")) << cam->Output();
    // The move before the pause ran, the one after it waits for the user.
    EXPECT_EQ(Moves(), std::vector<std::string>{move("G0", -1, 0, 0)});
    cam->Type("");
    EXPECT_EQ(cam->Wait(), 0) << Errors();
    EXPECT_EQ(Moves(), (std::vector<std::string>{move("G0", -1, 0, 0), move("G0", -2, 0, 0)}));
}

TEST_F(CamSend, InputEndedAtAPauseStopsTheMachine) {
    StartController();
    auto cam = Send({"G21 G90", "G0 X-1", "M0", "G0 X-2", "M2"});
    ASSERT_TRUE(cam->WaitForOutput("paused by M0")) << cam->Output();
    EXPECT_EQ(cam->Wait(), cam_cli::kExitStopped);
    EXPECT_NE(Errors().find("input ended"), std::string::npos) << Errors();
    EXPECT_EQ(Moves(), std::vector<std::string>{move("G0", -1, 0, 0)});
}

TEST_F(CamSend, CtrlCHoldsTheFeedAndResets) {
    // In real time, a cut of a minute and a half: Ctrl-C comes long before its end.
    StartController({"--speed", "1"});
    auto cam = Send({"G21 G90", "G1 X-1 F600", "G1 X-16 F10", "G0 X-50", "M2"});
    ASSERT_TRUE(cam->WaitForOutput("line ")) << cam->Output();
    cam->Signal(SIGINT);
    EXPECT_EQ(cam->Wait(), cam_cli::kExitStopped);
    EXPECT_NE(Errors().find("stopped by the user"), std::string::npos) << Errors();
    for (const std::string& logged : Moves()) {
        EXPECT_EQ(logged.find("X-16"), std::string::npos) << logged;
        EXPECT_EQ(logged.find("X-50"), std::string::npos) << logged;
    }
}

TEST(ProgramPause, FindsM0AmongTheWords) {
    struct Case {
        const char* line;
        bool pause;
    };
    const Case cases[] = {{"M0", true},  {"M00", true},    {"G0X1M0", true},
                          {"m0", true},  {"M03", false},   {"M30", false},
                          {"M2", false}, {"G0X10", false}, {"M0.5", false}};
    for (const Case& c : cases)
        EXPECT_EQ(cam_cli::IsProgramPause(c.line), c.pause) << c.line;
}

} // namespace
} // namespace cam_test
