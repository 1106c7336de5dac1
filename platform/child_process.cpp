#include "platform/child_process.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace platform {

namespace {

// The spawn attributes' file actions, released on every path.
class FileActions {
public:
    FileActions() { ok_ = posix_spawn_file_actions_init(&actions_) == 0; }
    ~FileActions() {
        if (ok_)
            posix_spawn_file_actions_destroy(&actions_);
    }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;

    bool ok() const { return ok_; }
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
    bool ok_ = false;
};

// Makes `from` the child's descriptor `to` (a negative `from` keeps this process's). The
// duplicate loses any close-on-exec flag, so callers may open their files with one.
int redirect(posix_spawn_file_actions_t* actions, int from, int to) {
    return from < 0 ? 0 : posix_spawn_file_actions_adddup2(actions, from, to);
}

ChildOutcome wait_for(pid_t pid) {
    ChildOutcome outcome;
    outcome.started = true;
    int status = 0;
    pid_t waited = 0;
    do {
        waited = ::waitpid(pid, &status, 0);
    } while (waited < 0 && errno == EINTR);
    if (waited != pid)
        return outcome;
    if (WIFEXITED(status)) {
        outcome.exited = true;
        outcome.exit_code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        outcome.signal = WTERMSIG(status);
    }
    return outcome;
}

} // namespace

ChildOutcome run_child(const ChildStart& start) {
    ChildOutcome outcome;
    if (start.arguments.empty() || start.arguments.front().empty()) {
        outcome.start_error = EINVAL;
        return outcome;
    }
    FileActions actions;
    if (!actions.ok()) {
        outcome.start_error = ENOMEM;
        return outcome;
    }
    int error = redirect(actions.get(), start.output, 1);
    if (error == 0)
        error = redirect(actions.get(), start.error, 2);
    if (error == 0 && !start.folder.empty())
        error = posix_spawn_file_actions_addchdir_np(actions.get(), start.folder.c_str());
    if (error != 0) {
        outcome.start_error = error;
        return outcome;
    }
    std::vector<char*> argv;
    for (const std::string& argument : start.arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    error = ::posix_spawnp(&pid, argv[0], actions.get(), nullptr, argv.data(), environ);
    if (error != 0) {
        outcome.start_error = error;
        return outcome;
    }
    return wait_for(pid);
}

} // namespace platform
