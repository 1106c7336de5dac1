#include "app/single_instance.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/process_log.h"
#include "platform/file_io.h"
#include "platform/sysutils.h"

namespace {

std::string safe_name(const std::string& name) {
    std::string out;
    for (const char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' ||
                c == ' ')
                   ? c
                   : '_';
    return out;
}

std::string executable_of(pid_t pid) {
    char buffer[4096];
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

bool alive(pid_t pid) {
    return ::kill(pid, 0) == 0;
}

} // namespace

int CheckPreviousProcess(const std::string& log_path, pid_t lock_holder) {
    std::string text;
    if (!platform::file_exists(log_path) || !platform::read_file(log_path, text))
        return kPreviousNoLog;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    if (lines.empty() || lines[0].empty())
        return kPreviousNoLog;
    double number = 0.0;
    const bool identified = TryStrToFloat(lines[0], number) && number >= 1.0 && number < 4.0e9;
    bool ended = false;
    for (std::size_t i = 1; i < lines.size(); ++i)
        ended = ended || lines[i] == kEndOfRunLine;
    if (!ended)
        return kPreviousRunning;
    const auto pid = static_cast<pid_t>(std::trunc(number));
    if (!identified || pid != lock_holder || pid == ::getpid() ||
        executable_of(pid) != executable_of(::getpid()))
        return kPreviousNotTerminated;
    if (::kill(pid, SIGKILL) != 0)
        return kPreviousNotTerminated;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (alive(pid) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return kPreviousTerminated;
}

std::string InstanceLockName(const std::string& application_name) {
    return "Veltris " + safe_name(application_name) + ".lock";
}

std::string InstanceSocketName(const std::string& application_name) {
    return "Veltris " + safe_name(application_name) + ".socket";
}

std::string PreviousProcessMessage(int outcome, bool japanese) {
    if (japanese) {
        if (outcome == kPreviousTerminated)
            return "以前終了されたと思われるLumoraがプロセスとして残っていました。\n"
                   "これを強制終了させました。\n"
                   "ログ(共有フォルダVeltris SoftwareQX Pathqxpath_process.log_previous)"
                   "の確認と連絡をお願いします。";
        return "以前終了されたと思われるLumoraがプロセスとして残っていました。\n"
               "これを強制終了させることができませんでした。"
               "新たにLumoraを実行することができません。"
               "ログ(共有フォルダVeltris SoftwareQX Pathqxpath_process.log_previous)"
               "の確認と連絡をお願いします。";
    }
    if (outcome == kPreviousTerminated)
        return "There is process of Lumora that you exited previous session.\n"
               "Lumora force terminate that process.\n"
               "Please contact and send a log(in PublicVeltris SoftwareQX "
               "Pathqxpath_process.log_previous) file to Veltris.";
    return "There is process of Lumora that you exited previous session.\n"
           "Lumora can't terminate that process.\n"
           "Please contact and send a log(in PublicVeltris SoftwareQX "
           "Pathqxpath_process.log_previous) file to Veltris.";
}
