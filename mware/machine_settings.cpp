#include "mware/machine_settings.h"

#include "mware/machine_tool_file.h"
#include "platform/folders.h"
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

} // namespace

std::string ProcessFilePath(const TMachineSettings& settings) {
    return settings.Folder.empty() ? std::string()
                                   : platform::join_path(settings.Folder, process_file_name);
}

bool LoadMachineSettings(TMachineSettings& settings, const std::string& folder) {
    settings.Folder = folder;
    settings.Tools = TMachineToolTables{};
    const std::string path = ProcessFilePath(settings);
    try {
        ReadToolTablesFile(path, settings.Tools);
        settings.Tools.LoadedMarks |= kToolTablesLoaded;
        return true;
    } catch (const EConvertError& error) {
        report(std::string("The machine settings file is damaged: ") + error.what() +
               "\nThe tool tables are empty and the file is left as it is.");
    } catch (const EInOutError& error) {
        report("The machine settings file \"" + path + "\" cannot be read: " + error.what() +
               "\nThe tool tables are empty and the file is left as it is.");
    }
    settings.Tools = TMachineToolTables{};
    return false;
}

int SaveMachineSettings(TMachineSettings& settings) {
    TMachineToolTables& tools = settings.Tools;
    const unsigned marks = tools.ChangedMarks & kToolFileParts;
    if (tools.LoadedMarks == 0 || settings.Folder.empty())
        return 0;
    if (marks == 0)
        return 1;
    const std::string path = ProcessFilePath(settings);
    try {
        // A machine line set up for the first time gets its folder.
        std::error_code ignored;
        std::filesystem::create_directories(settings.Folder, ignored);
        WriteToolTablesFile(path, tools, marks);
    } catch (const EInOutError& error) {
        report("The machine settings file \"" + path + "\" cannot be written: " + error.what() +
               "\nThe changed tool tables are kept for the next save.");
        return 0;
    }
    tools.ChangedMarks &= ~marks;
    return 1;
}

} // namespace mware
