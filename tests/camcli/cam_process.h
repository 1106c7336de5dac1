#pragma once

// qxpath-cam started as a user starts it in a terminal: its standard input a pipe the test
// types into, its output read as it comes, so that a test can wait for a prompt before it
// answers; its error output collected in a file.

#include <string>
#include <vector>

#include <sys/types.h>

namespace cam_test {

class TCamProcess {
public:
    TCamProcess(const std::vector<std::string>& arguments, const std::string& error_file);
    ~TCamProcess();
    TCamProcess(const TCamProcess&) = delete;
    TCamProcess& operator=(const TCamProcess&) = delete;

    // Reads the output until it holds the text (true) or the program ends or a generous while
    // passes (false); the output read so far is in Output().
    bool WaitForOutput(const std::string& text);
    // Types a line into its input.
    void Type(const std::string& line);
    // Sends it a signal (Ctrl-C is SIGINT).
    void Signal(int signal);
    // Closes its input, reads the rest of its output and waits for its end: the exit status,
    // or -1 when a signal ended it.
    int Wait();
    const std::string& Output() const { return output_; }

private:
    // Reads what comes within the wait; false at the end of the output.
    bool ReadSome(int wait_ms);

    pid_t pid_ = -1;
    int input_ = -1;
    int output_fd_ = -1;
    std::string output_;
};

} // namespace cam_test
