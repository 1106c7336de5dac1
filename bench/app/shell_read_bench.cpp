// Throughput of the shell's readers: settings files (.ini) through the settings loader, and
// command (.acl), tool-bar (.atb) and menu (.ami) definition files through their readers.
// Without arguments it reads generated files of many entries.
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/definition_files.h"
#include "app/program_settings.h"
#include "platform/file_io.h"

namespace {

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::size_t read_once(const std::string& path) {
    if (ends_with(path, ".ini")) {
        ProgramSettings settings;
        ReadProgramSettings(path, false, false, settings);
        return settings.RecentFiles.size() + settings.SpecialMarkPoints.size();
    }
    std::size_t records = 0;
    if (ends_with(path, ".atb")) {
        std::vector<TToolBarList> lists;
        ReadToolBarDefinitionFile(path, {}, lists);
        for (const auto& list : lists)
            records += list.Buttons.size();
    } else if (ends_with(path, ".ami")) {
        std::vector<TMenuBarList> lists;
        ReadMenuDefinitionFile(path, lists);
        for (const auto& list : lists)
            records += list.Entries.size();
    } else {
        std::vector<TCommandList> lists;
        ReadCommandDefinitionFile(path, {}, lists);
        for (const auto& list : lists)
            records += list.Commands.size();
    }
    return records;
}

std::vector<std::string> generated_files() {
    const std::string folder = "/tmp";
    std::string bars, settings = "[Study]\nSPECIAL_MARKPOINTS_NUM=1000\n";
    for (int bar = 0; bar < 100; ++bar) {
        bars += "[Bar" + std::to_string(bar) + "]0," + std::to_string(bar) + ",0\r\n";
        for (int button = 0; button < 1000; ++button)
            bars += "\"Action, " + std::to_string(button) + "\"," + std::to_string(button) + "\r\n";
    }
    for (int i = 0; i < 1000; ++i)
        settings += "SPECIAL_MARKPOINTS_NAME_" + std::to_string(i) + "=M" + std::to_string(i) +
                    ",255,1.5,2.5\n";
    const std::string bar_file = folder + "/qx_shell_bench.atb";
    const std::string settings_file = folder + "/qx_shell_bench.ini";
    platform::write_file_atomically(bar_file, bars);
    platform::write_file_atomically(settings_file, settings);
    return {bar_file, settings_file};
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files(argv + 1, argv + argc);
    if (files.empty())
        files = generated_files();
    for (const std::string& path : files) {
        std::string bytes;
        if (!platform::read_file(path, bytes)) {
            std::printf("%s: cannot be read\n", path.c_str());
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        constexpr int kRounds = 5;
        std::size_t records = 0;
        for (int round = 0; round < kRounds; ++round)
            records = read_once(path);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
            kRounds;
        std::printf("%s: %zu bytes, %zu records, %.4f s, %.1f MB/s\n", path.c_str(), bytes.size(),
                    records, seconds, bytes.size() / seconds / 1e6);
    }
    return 0;
}
