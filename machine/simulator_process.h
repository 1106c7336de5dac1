#pragma once

// The simulated machine as a child process: started with an argument vector, its
// pseudo-terminal's path taken from the first line of its output, ended with the link.

#include "machine/serial_transport.h"

#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

namespace machine {

class TSimulatorProcess {
public:
    TSimulatorProcess() = default;
    ~TSimulatorProcess() { Stop(); }
    TSimulatorProcess(const TSimulatorProcess&) = delete;
    TSimulatorProcess& operator=(const TSimulatorProcess&) = delete;

    // Starts program with arguments and waits up to timeout_ms for the path line: 0 or
    // kSimulatorFailed.
    int Start(const std::string& program, const std::vector<std::string>& arguments,
              int timeout_ms);
    void Stop();
    bool Running() const { return pid_ > 0; }
    const std::string& TerminalPath() const { return path_; }

private:
    pid_t pid_ = -1;
    std::string path_;
};

// The transport of simulation mode: starts the simulated machine when opened and reaches it
// over its pseudo-terminal with the serial transport; ends it when closed.
class TSimulatedMachineTransport : public TTransport {
public:
    TSimulatedMachineTransport(std::string program, std::vector<std::string> arguments)
        : program_(std::move(program)), arguments_(std::move(arguments)) {}

    int Open() override;
    void Close() override;
    bool IsOpen() const override { return serial_ && serial_->IsOpen(); }
    int Write(const char* data, std::size_t size, int timeout_ms) override;
    int Read(char* buffer, std::size_t max, int timeout_ms, std::size_t& count) override;
    std::string Name() const override;

private:
    std::string program_;
    std::vector<std::string> arguments_;
    TSimulatorProcess process_;
    std::unique_ptr<TSerialTransport> serial_;
};

// The simulated machine's program: the setting, else qxpath-machine-sim beside the program,
// else the one of the build tree.
std::string SimulatorProgram(const std::string& setting);

} // namespace machine
