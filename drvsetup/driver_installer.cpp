#include "drvsetup/driver_installer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/child_process.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/unique_fd.h"

namespace {

InstallOutcome outcome_of_exit(int code, bool elevated) {
    if (code == 0)
        return InstallOutcome::Installed;
    if (elevated && (code == kElevationDismissed || code == kElevationRefused))
        return InstallOutcome::Cancelled;
    switch (code) {
    case kScriptRuleRejected:
        return InstallOutcome::RuleRejected;
    case kScriptRuleNotWritten:
        return InstallOutcome::FilesNotMade;
    case kScriptReloadFailed:
        return InstallOutcome::ReloadFailed;
    default:
        return InstallOutcome::Failed;
    }
}

} // namespace

std::vector<std::string> DefaultElevation() {
    if (::geteuid() == 0)
        return {};
    return {"pkexec"};
}

std::string InstallScriptPath(const std::string& driver_folder_name) {
    const std::string shared = platform::join_path(platform::install_folder(), "shared");
    return platform::join_path(platform::join_path(shared, driver_folder_name), kInstallScriptName);
}

InstallOutcome RunDriverInstaller(const InstallRun& run, std::string& detail) {
    const std::string& script = run.script;
    if (!platform::file_exists(script) || ::access(script.c_str(), X_OK) != 0) {
        detail = script;
        return InstallOutcome::NoScript;
    }
    const std::string log_path = platform::join_path(run.driver_folder, kInstallLogName);
    const std::string error_path = platform::join_path(run.driver_folder, kInstallErrorName);
    // Created anew, emptied when they exist.
    const platform::UniqueFd log(log_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const platform::UniqueFd errors(error_path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (log.fd() < 0 || errors.fd() < 0 || !platform::write_all(log.fd(), run.log_text)) {
        detail = (log.fd() < 0 ? log_path : error_path) + ": " + std::strerror(errno);
        return InstallOutcome::FilesNotMade;
    }

    platform::ChildStart start;
    start.arguments = run.elevation;
    start.arguments.push_back(script);
    start.arguments.insert(start.arguments.end(), run.arguments.begin(), run.arguments.end());
    start.folder = run.driver_folder;
    start.output = log.fd();
    start.error = errors.fd();
    const platform::ChildOutcome ended = platform::run_child(start);
    if (!ended.started) {
        detail = start.arguments.front() + ": " + std::strerror(ended.start_error);
        return InstallOutcome::NotStarted;
    }
    if (!ended.exited) {
        detail = "signal " + std::to_string(ended.signal);
        return InstallOutcome::Failed;
    }
    detail = "exit code " + std::to_string(ended.exit_code) + ", " + error_path;
    return outcome_of_exit(ended.exit_code, !run.elevation.empty());
}
