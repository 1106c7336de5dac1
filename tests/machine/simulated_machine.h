#pragma once

// A machine line in a fresh folder whose machine is the simulated one, reached through the
// serial transport on its pseudo-terminal (simulation mode), with the user's answers scripted.
// The commands the simulated machine received are read back from its log.

#include "Utils/public_messages.h"
#include "machine/comm_link.h"
#include "machine/link_settings.h"
#include "machine/machine.h"
#include "machine/machine_operations.h"
#include "machine/machine_settings_files.h"
#include "machine/machine_state.h"
#include "platform/user_services.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// The English message table, found from the test folder unless the suite names it.
#ifndef QX_MESSAGES_DEF
#define QX_MESSAGES_DEF QX_TEST_DATA_DIR "/../../data/mw_messages_e.def"
#endif

namespace machine_testing {

class SimulatedMachine : public ::testing::Test {
protected:
    SimulatedMachine() : services_(scripted) {}

    void SetUp() override {
        messages_.LoadDefinitionFile(QX_MESSAGES_DEF);
        mware::publish_messages(&messages_);
        Prepare(2);
    }

    void TearDown() override {
        Mach_Close();
        machine::SetTransport(nullptr);
        machine::CommState() = machine::TCommState();
        machine::MachineState().Reset();
        machine::MachineState().Settings() = mware::TMachineSettings();
        machine::LinkSettings() = machine::TLinkSettings();
        machine::CurrentMachine().SetPolicy(machine::MainProgramPolicy());
        mware::publish_messages(nullptr);
    }

    // A machine line of the type with the simulated machine, before connecting.
    void Prepare(int type, const std::vector<std::string>& simulator_options = {}) {
        machine::SetTransport(nullptr);
        Mach_LoadSettings(type, 1, folder.path());
        machine::MachineState().Proc.SIMMODE = 1;
        machine::TLinkSettings& link = machine::LinkSettings();
        link.Simulator = QX_MACHINE_SIM;
        link.Timeouts.ReplyMs = 2000;
        link.Timeouts.WaitPendingMs = 2000;
        link.SimulatorOptions = simulator_options;
    }

    // Connects; the commands of the connection are not counted in Sent().
    int Connect() {
        const int result = Mach_Open();
        Mark();
        return result;
    }

    // Every command line the simulated machine received, without its time stamp.
    std::vector<std::string> Logged() const { return LogLines(false); }
    // The simulator's accounts, one line for each connection that ended.
    std::vector<std::string> Accounts() const { return LogLines(true); }
    // The log's lines without their time stamps: the command lines, or the account lines
    // ("# cut ...") that the simulator writes when it is ended.
    std::vector<std::string> LogLines(bool accounts) const {
        std::vector<std::string> lines;
        std::ifstream log(folder.file("Simulator.log"));
        for (std::string line; std::getline(log, line);) {
            const std::string text = line.substr(line.find(' ') + 1);
            if ((text.rfind("# ", 0) == 0) == accounts)
                lines.push_back(text);
        }
        return lines;
    }
    void Mark() { mark_ = Logged().size(); }
    // The command lines received since the last mark.
    std::vector<std::string> Sent() const {
        const std::vector<std::string> all = Logged();
        return std::vector<std::string>(all.begin() + std::min(mark_, all.size()), all.end());
    }

    machine::TMachineState& State() { return machine::MachineState(); }

    testing_support::TempDir folder;
    platform::ScriptedUserServices scripted;

private:
    platform::ScopedUserServices services_;
    mware::TPublicMessages messages_;
    std::size_t mark_ = 0;
};

using Lines = std::vector<std::string>;

} // namespace machine_testing
