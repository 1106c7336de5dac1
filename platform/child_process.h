#pragma once

// Starting another program and waiting for it. Programs are started with an argument vector and
// never through a shell, so no character of an argument can change what runs.

#include <string>
#include <vector>

namespace platform {

struct ChildOutcome {
    // False when the program could not be started at all; start_error then holds the system's
    // error number (ENOENT for a program that is not there).
    bool started = false;
    int start_error = 0;
    // A normal end with its exit code, or the number of the signal that ended it.
    bool exited = false;
    int exit_code = -1;
    int signal = 0;
};

struct ChildStart {
    // arguments[0] is the program: a path, or a bare name looked up on PATH.
    std::vector<std::string> arguments;
    // The child's current folder; empty keeps this process's.
    std::string folder;
    // Descriptors that become the child's standard output and error; -1 keeps this process's.
    int output = -1;
    int error = -1;
};

// Starts the program and waits for its end without a time limit (a signal to this process
// does not end the wait).
ChildOutcome run_child(const ChildStart& start);

} // namespace platform
