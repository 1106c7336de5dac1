#pragma once

// Start-up of Lumora as one instance per user. A start that finds the lock held reads the
// process log of the holder: a holder that has not logged the end of its run counts as
// running, and the new start hands its file arguments over and ends; a holder that logged its
// end but still holds the lock hangs after its end and is terminated, after which the start
// goes on.

#include <string>
#include <sys/types.h>

#include "platform/single_instance.h"

// Outcomes of the check of a previous process.
enum PreviousProcess {
    kPreviousTerminated = 0,
    kPreviousNotTerminated = 1,
    kPreviousRunning = 2,
    kPreviousNoLog = 3,
};

// Checks the previous process by its log. Only the process that holds the lock (lock_holder)
// may be terminated, and only when it runs this same program: a log that names any other
// process, or a first line that is no process ID, terminates nothing (outcome 1).
int CheckPreviousProcess(const std::string& log_path, pid_t lock_holder);

// The names of the lock file and the hand-over socket for an application name.
std::string InstanceLockName(const std::string& application_name);
std::string InstanceSocketName(const std::string& application_name);

// The message shown after outcome 0 or 1, in Japanese or English.
std::string PreviousProcessMessage(int outcome, bool japanese);
