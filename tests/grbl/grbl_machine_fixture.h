#pragma once

// A GRBL machine (grbl/grbl_machine.h) on the simulated controller, qxpath-grbl-sim, run in its
// own process on its pseudo-terminal: the machine is the program's current one, its messages
// are recorded, and the simulator's log of completed moves is read back.

#include "grbl/grbl_machine.h"
#include "grbl/grbl_machine_words.h"
#include "grbl/sim/grbl_simulator.h"
#include "machine/result_codes.h"
#include "machine/simulator_process.h"
#include "platform/user_services.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace grbl_test {

// The lines of a text file (none when it is missing).
inline std::vector<std::string> FileLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The machine, the simulator and the recorded messages; a test fixture holds one.
class GrblMachineSession {
protected:
    ~GrblMachineSession() { machine::UseMachine(nullptr); }

    // Starts the controller with the options and makes the machine on its port (with
    // port_by_link_, a link to the terminal that follows the controller when it is started
    // again, as a serial device's name by its id follows it when it is plugged in again).
    void Start(std::vector<std::string> options = {"--speed", "100"}) {
        std::filesystem::remove(LogPath());
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(options)));
        grbl::TGrblLineSettings settings = line_settings_;
        settings.Port = port_by_link_ ? PortLink() : process_.TerminalPath();
        machine_ = std::make_unique<grbl::TGrblMachine>(settings);
        machine::UseMachine(machine_.get());
    }
    void Open(std::vector<std::string> options = {"--speed", "100"}) {
        Start(std::move(options));
        ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    }
    // A brisker machine than GRBL's defaults (rapids at 3000 mm/min), homing and the soft
    // limits on, the work origin at the machine point (GRBL's machine
    // space runs from -travel to 0; the work offset is none before), connected again to read
    // the settings, and the head at the work origin.
    void OpenWithWorkOrigin(double x, double y, double z,
                            std::vector<std::string> options = {"--speed", "100"}) {
        Open(std::move(options));
        for (const std::string& line :
             {std::string("$110=3000"), std::string("$111=3000"), std::string("$112=1000"),
              std::string("$22=1"), std::string("$20=1"), std::string("$H"),
              grbl::MoveLine(false, x, y, z), std::string("G10 L20 P1 X0 Y0 Z0")})
            ASSERT_TRUE(machine_->Link()->Command(line)) << machine_->Link()->LastError();
        ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
        ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
        ASSERT_EQ(machine_->Position().ReturnOrigin(), machine::kOk) << Messages();
        log_seen_ = LogLines().size();
    }

    // The controller switched off and on again: a new process on a new terminal, logging on
    // into the same log, the port's link pointed at it.
    void RestartController(std::vector<std::string> options = {"--speed", "100"}) {
        process_.Stop();
        ASSERT_NO_FATAL_FAILURE(Launch(std::move(options)));
    }
    void Launch(std::vector<std::string> options) {
        std::vector<std::string> arguments = {"--log", LogPath()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(process_.Start(QX_GRBL_SIM, arguments, 5000), machine::kOk);
        std::filesystem::remove(PortLink());
        std::filesystem::create_symlink(process_.TerminalPath(), PortLink());
    }
    std::string PortLink() const { return folder_.file("port"); }

    std::string LogPath() const { return folder_.file("moves.log"); }
    std::vector<std::string> LogLines() const { return FileLines(LogPath()); }
    // The log's lines since OpenWithWorkOrigin (or the start).
    std::vector<std::string> NewLogLines() const {
        const std::vector<std::string> all = LogLines();
        return {all.begin() + static_cast<long>(std::min(log_seen_, all.size())), all.end()};
    }
    // The same once `done` holds of them, or after a few seconds: the controller logs a move
    // when it has run, which may be after the host let go of it (the safe state's lift).
    template <typename Done>
    std::vector<std::string> NewLogLinesOnce(const Done& done) const {
        constexpr int kLooks = 250;
        constexpr auto kPause = std::chrono::milliseconds(20);
        std::vector<std::string> lines = NewLogLines();
        for (int look = 0; look < kLooks && !done(lines); ++look) {
            std::this_thread::sleep_for(kPause);
            lines = NewLogLines();
        }
        return lines;
    }
    std::string Messages() const {
        std::string all;
        for (const auto& m : services_.messages())
            all += m.text + "\n";
        return all;
    }
    std::string LastMessage() const {
        return services_.messages().empty() ? std::string() : services_.messages().back().text;
    }

    testing_support::ScopedEnv language_{"LC_ALL", std::string("C")};
    testing_support::TempDir folder_;
    platform::ScriptedUserServices services_;
    platform::ScopedUserServices scoped_services_{services_};
    machine::TSimulatorProcess process_;
    std::unique_ptr<grbl::TGrblMachine> machine_;
    // The line's settings the next Start makes the machine with (its port the simulator's).
    grbl::TGrblLineSettings line_settings_;
    bool port_by_link_ = false;
    std::size_t log_seen_ = 0;
};

class GrblMachineFixture : public ::testing::Test, protected GrblMachineSession {};

// The rapid and fed moves of the simulator's log, a move that ends where the one before it
// ended (no motion) left out.
inline std::vector<std::string> Motions(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (const std::string& line : log)
        if ((line.rfind("G0 ", 0) == 0 || line.rfind("G1 ", 0) == 0) &&
            (out.empty() || out.back().substr(3) != line.substr(3)))
            out.push_back(line);
    return out;
}

// The simulator's log line of a move ending at the machine point.
inline std::string Move(const char* kind, double x, double y, double z) {
    return grbl::sim::MoveLogLine(kind, {x, y, z});
}

} // namespace grbl_test
