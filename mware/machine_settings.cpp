#include "mware/machine_settings.h"

#include "mware/machine_tool_file.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <filesystem>

namespace mware {

namespace {

// The bit LoadedMarks gets when the tool tables have been read.
constexpr unsigned kToolTablesLoaded = 0x1;

void report(const std::string& text) {
    platform::user_services().show_message(text, "Error", platform::MessageStyle::Error);
}

std::string in_folder(const TMachineSettings& settings, const char* name) {
    return settings.Folder.empty() ? std::string() : platform::join_path(settings.Folder, name);
}

// Runs a read or write of one file (verb "read" or "written"); a fault is reported with what
// follows from it, and false returned. A write that fails leaves the old file whole.
template <class Step> bool reported(const std::string& what, const std::string& path,
                                    const char* verb, const std::string& then, Step step) {
    try {
        step();
        return true;
    } catch (const EConvertError& error) {
        report("The " + what + " is damaged: " + error.what() + "\n" + then);
    } catch (const EInOutError& error) {
        report("The " + what + " \"" + path + "\" cannot be " + verb + ": " + error.what() +
               "\n" + then);
    }
    return false;
}

template <class Read> bool read_reported(const std::string& what, const std::string& path,
                                         const std::string& fallback, Read read) {
    return reported(what, path, "read", fallback, read);
}

template <class Write> bool written_reported(const std::string& what, const std::string& path,
                                             const std::string& kept, Write write) {
    return reported(what, path, "written", kept, write);
}

bool load_process_file(TMachineSettings& settings) {
    const std::string path = ProcessFilePath(settings);
    const bool read = read_reported(
        "machine settings file", path,
        "The tool tables are empty and the machine settings files are left as they are.", [&] {
            TMachineToolTables tools;
            ReadToolTablesFile(path, tools);
            TMachineRunState run = settings.Run;
            ReadProcessRunState(TMemIniFile(path), path, run);
            settings.Tools = tools;
            settings.Run = run;
        });
    if (read)
        settings.Tools.LoadedMarks |= kToolTablesLoaded;
    return read;
}

bool load_pc_file(TMachineSettings& settings) {
    const std::string path = PcNativeFilePath(settings);
    settings.PcFileRead = read_reported(
        "machine settings file", path,
        "The post information file of the machine line is used, and this file is left as it is.",
        [&] { ReadPcRunState(TMemIniFile(path), settings.Run); });
    return settings.PcFileRead;
}

bool load_post_file(TMachineSettings& settings) {
    const std::string path = PostInfoFilePath(settings);
    settings.PostInfoRead = read_reported(
        "post information file", path,
        "The distance management starts empty and the file is left as it is.",
        [&] { ReadPostInfoFile(path, PostInfoCount(settings), settings.PostInfo); });
    return settings.PostInfoRead;
}

} // namespace

std::string ProcessFilePath(const TMachineSettings& settings) {
    return in_folder(settings, process_file_name);
}

std::string PcNativeFilePath(const TMachineSettings& settings) {
    return in_folder(settings, pc_native_file_name);
}

std::string PostInfoFilePath(const TMachineSettings& settings) {
    const std::string& folder = settings.Run.PostPath.empty() ? settings.Folder
                                                              : settings.Run.PostPath;
    return folder.empty() ? std::string() : platform::join_path(folder, settings.Run.PostName);
}

std::size_t PostInfoCount(const TMachineSettings& settings) {
    return PostInfoCountFor(settings.Tools.Limits.AtcUpper);
}

bool LoadMachineSettings(TMachineSettings& settings, const std::string& folder) {
    settings.Folder = folder;
    settings.Tools = TMachineToolTables{};
    settings.Run = TMachineRunState{};
    settings.PostInfo = EmptyPostInfoTable();
    settings.PcFileRead = settings.PostInfoRead = false;
    // The process file first: the number of posts follows its ATC numbers.
    const bool process = load_process_file(settings);
    const bool pc = load_pc_file(settings);
    const bool post = load_post_file(settings);
    return process && pc && post;
}

int SaveMachineSettings(TMachineSettings& settings) {
    TMachineToolTables& tools = settings.Tools;
    const unsigned marks = tools.ChangedMarks & kToolFileParts;
    if (tools.LoadedMarks == 0 || settings.Folder.empty())
        return 0;
    // A machine line set up for the first time gets its folder.
    std::error_code ignored;
    std::filesystem::create_directories(settings.Folder, ignored);
    const std::string process = ProcessFilePath(settings);
    if (!written_reported("machine settings file", process,
                          "The changed tool tables are kept for the next save.", [&] {
                              TMemIniFile ini(process);
                              WriteToolTables(ini, tools, marks);
                              WriteProcessRunState(ini, settings.Run);
                              ini.UpdateFile();
                          }))
        return 0;
    tools.ChangedMarks &= ~marks;
    const std::string pc = PcNativeFilePath(settings);
    if (settings.PcFileRead &&
        !written_reported("machine settings file", pc, "The old file is left as it was.", [&] {
            TMemIniFile ini(pc);
            WritePcRunState(ini, settings.Run);
            ini.UpdateFile();
        }))
        return 0;
    const std::string post = PostInfoFilePath(settings);
    if (settings.PostInfoRead &&
        !written_reported("post information file", post, "The old file is left as it was.", [&] {
            WritePostInfoFile(post, PostInfoCount(settings), settings.PostInfo);
        }))
        return 0;
    return 1;
}

} // namespace mware
