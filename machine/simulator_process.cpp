#include "machine/simulator_process.h"

#include "machine/result_codes.h"
#include "platform/folders.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace machine {

namespace {

// Reads the first line the child writes within timeout_ms.
bool read_first_line(int fd, int timeout_ms, std::string& line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    std::string text;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kWaitSliceMs) <= 0)
            continue;
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n <= 0)
            return false;
        if (c == '\n') {
            line = text;
            return !line.empty();
        }
        text += c;
    }
    return false;
}

} // namespace

int TSimulatorProcess::Start(const std::string& program, const std::vector<std::string>& arguments,
                             int timeout_ms) {
    Stop();
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return kSimulatorFailed;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return kSimulatorFailed;
    }
    pid_ = pid;
    const bool started = read_first_line(out[0], timeout_ms, path_);
    ::close(out[0]);
    if (!started) {
        Stop();
        return kSimulatorFailed;
    }
    return kOk;
}

void TSimulatorProcess::Stop() {
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        int status = 0;
        while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    path_.clear();
}

int TSimulatedMachineTransport::Open() {
    Close();
    const int started = process_.Start(program_, arguments_, 5000);
    if (started != kOk) {
        last_error_ = ENOENT;
        return started;
    }
    serial_ =
        std::make_unique<TSerialTransport>(TSerialSettings{process_.TerminalPath(), 38400, "8N1"});
    const int opened = serial_->Open();
    if (opened != kOk) {
        last_error_ = serial_->LastError();
        Close();
    }
    return opened;
}

void TSimulatedMachineTransport::Close() {
    if (serial_)
        serial_->Close();
    serial_.reset();
    process_.Stop();
}

int TSimulatedMachineTransport::Write(const char* data, std::size_t size, int timeout_ms) {
    if (!serial_)
        return kNotConnected;
    const int result = serial_->Write(data, size, timeout_ms);
    last_error_ = serial_->LastError();
    return result;
}

int TSimulatedMachineTransport::Read(char* buffer, std::size_t max, int timeout_ms,
                                     std::size_t& count) {
    count = 0;
    if (!serial_)
        return kNotConnected;
    const int result = serial_->Read(buffer, max, timeout_ms, count);
    last_error_ = serial_->LastError();
    return result;
}

std::string TSimulatedMachineTransport::Name() const {
    return serial_ ? "simulated machine " + serial_->Name() : "simulated machine";
}

std::string SimulatorProgram(const std::string& setting) {
    if (!setting.empty())
        return setting;
    const std::string beside =
        platform::join_path(platform::executable_folder(), "qxpath-machine-sim");
    if (::access(beside.c_str(), X_OK) == 0)
        return beside;
    return QX_MACHINE_SIM_BUILD_PATH;
}

} // namespace machine
