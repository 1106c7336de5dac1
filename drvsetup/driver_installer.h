#pragma once

// One run of the install script: the two log files are made anew in the driver folder of the
// user's shared data folder, the script is started with the devices as its arguments (through
// the elevation program, pkexec, when this process is not root), and its end is awaited without
// a time limit. The script's standard output (the rule it installed) follows the description
// text in "dpinst.log", its standard error goes to "dpinst.err".
//
// Nothing of the user's folders reaches the root side but those arguments, which the script
// checks: the script that runs is the install folder's copy, never the one in the user's driver
// folder, and the rule is written by the script from its parameters, never read from a file
// the user's programs could change before an administrator authenticates.

#include <string>
#include <vector>

// Names in the driver folders.
inline constexpr const char* kDriverX64FolderName = "DriverX64";
inline constexpr const char* kDriverX86FolderName = "DriverX86";
inline constexpr const char* kInstallScriptName = "install-udev-rule";
// The rule the script installs into the rules folder.
inline constexpr const char* kRuleFileName = "70-qxpath-machine.rules";
inline constexpr const char* kInstallLogName = "dpinst.log";
inline constexpr const char* kInstallErrorName = "dpinst.err";

// The exit codes of the install script beyond 0 (the rule is in place and udev reads it).
inline constexpr int kScriptUsage = 1;
inline constexpr int kScriptRuleRejected = 2; // a parameter is no device of the machine
inline constexpr int kScriptRuleNotWritten = 3;
inline constexpr int kScriptReloadFailed = 4; // udev refused the rules; the old state is back
// pkexec's own: the user dismissed the authentication, or was not authorised.
inline constexpr int kElevationDismissed = 126;
inline constexpr int kElevationRefused = 127;

enum class InstallOutcome {
    Installed,
    NoScript,     // the install folder holds no executable install script
    FilesNotMade, // a log file or the rule could not be written
    NotStarted,   // the script (or the elevation program) could not be started
    Cancelled,    // the authentication was dismissed or refused
    RuleRejected, // the script refused a parameter
    ReloadFailed, // udev did not take the new rules; the system is as it was
    Failed,       // any other end of the script
};

struct InstallRun {
    std::string script;        // the install script, from the install folder (InstallScriptPath)
    std::string driver_folder; // the user's: the logs, the script's working folder
    std::string log_text;      // written at the head of the log
    std::vector<std::string> arguments; // the devices (InstallArguments)
    // Put in front of the script's path: {"pkexec"} for a user, empty for root.
    std::vector<std::string> elevation;
};

// The elevation a process needs to install a system file.
std::vector<std::string> DefaultElevation();

// The install folder's script for the driver folder of that name ("DriverX64", "DriverX86"):
// the install copies data/shared there, the build tree has it in the source's data/shared.
std::string InstallScriptPath(const std::string& driver_folder_name);

// What failed is told in detail (a path, a system error, an exit code) for the user's message.
InstallOutcome RunDriverInstaller(const InstallRun& run, std::string& detail);
