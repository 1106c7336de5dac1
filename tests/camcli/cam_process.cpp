#include "cam_process.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace cam_test {

namespace {

// Long enough for any run of the tests on a loaded machine; a hang ends the wait, not the test.
constexpr int kPatienceMs = 120000;
constexpr int kSliceMs = 100;

} // namespace

TCamProcess::TCamProcess(const std::vector<std::string>& arguments, const std::string& error_file) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0)
        throw std::runtime_error("no pipe");
    const int error = ::open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(error, STDERR_FILENO);
        ::close(in[1]);
        ::close(out[0]);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    ::close(error);
    input_ = in[1];
    output_fd_ = out[0];
}

TCamProcess::~TCamProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Wait();
    }
}

bool TCamProcess::ReadSome(int wait_ms) {
    pollfd p{output_fd_, POLLIN, 0};
    if (::poll(&p, 1, wait_ms) <= 0)
        return true;
    char buffer[4096];
    const ssize_t n = ::read(output_fd_, buffer, sizeof buffer);
    if (n <= 0)
        return false;
    output_.append(buffer, static_cast<std::size_t>(n));
    return true;
}

bool TCamProcess::WaitForOutput(const std::string& text) {
    for (int waited = 0; waited < kPatienceMs; waited += kSliceMs) {
        if (output_.find(text) != std::string::npos)
            return true;
        if (!ReadSome(kSliceMs))
            break;
    }
    return output_.find(text) != std::string::npos;
}

void TCamProcess::Type(const std::string& line) {
    const std::string bytes = line + "\n";
    (void)!::write(input_, bytes.data(), bytes.size());
}

void TCamProcess::Signal(int signal) {
    ::kill(pid_, signal);
}

int TCamProcess::Wait() {
    if (input_ >= 0)
        ::close(input_);
    input_ = -1;
    bool open = true;
    for (int waited = 0; waited < kPatienceMs && open; waited += kSliceMs)
        open = ReadSome(kSliceMs);
    if (open) // hung: ended, so that the test fails instead of waiting forever
        ::kill(pid_, SIGKILL);
    if (output_fd_ >= 0)
        ::close(output_fd_);
    output_fd_ = -1;
    int status = 0;
    if (pid_ <= 0 || ::waitpid(pid_, &status, 0) != pid_)
        return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace cam_test
