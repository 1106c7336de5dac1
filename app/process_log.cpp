/*
 * Appends lines to the process log, opening and closing the file for each one, and keeps one older
 * log beside it. RotateProcessLog belongs before the first line of a run, or that line moves away
 * with the old log.
 */
#include "app/process_log.h"

#include "app/program_policy.h"

#include <cstdio>

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/system_info.h"
#include "platform/user_services.h"

namespace {

bool append_line(const std::string& text) {
    platform::ensure_shared_data_folder();
    FILE* file = std::fopen(ProcessLogPath().c_str(), "a");
    if (!file)
        return false;
    const bool written = std::fputs(text.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
    // The file is closed even after a failed write, and fclose counts as well because buffered
    // text may fail only there.
    return std::fclose(file) == 0 && written;
}

} // namespace

std::string ProcessLogPath() {
    return platform::join_path(platform::shared_data_folder(), ProgramPolicy().ProcessLog);
}

std::string PreviousProcessLogPath() {
    return ProcessLogPath() + "_previous";
}

void WriteProcessLog(const std::string& text) {
    append_line(text);
}

void AppendProcessLog(const std::string& text) {
    static bool reported = false;
    // The write is tried first, so later lines are still attempted after the one warning.
    if (append_line(text) || reported)
        return;
    reported = true;
    const bool japanese = platform::GetUserPrimaryLangID() == platform::LANG_JAPANESE;
    platform::user_services().show_message(
        (japanese ? "プロセスログに書き込めません: " : "The process log cannot be written: ") +
            ProcessLogPath(),
        ProgramPolicy().Program, platform::MessageStyle::Warning);
}

void RotateProcessLog() {
    const std::string log = ProcessLogPath();
    FILE* probe = std::fopen(log.c_str(), "r");
    if (!probe)
        return;
    // Reaching this point means a log exists; without one, the previous log is kept. The older
    // file is removed first because rename does not replace an existing file on every platform.
    std::fclose(probe);
    const std::string previous = PreviousProcessLogPath();
    std::remove(previous.c_str());
    std::rename(log.c_str(), previous.c_str());
}
