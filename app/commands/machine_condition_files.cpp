/*
 * Moves machining data between the machine settings and files the user picks in a dialog, in three
 * load and save pairs. A load gets an existing path from ChosenInput, reads the file and only then
 * stores the path as the one used last; a save hands its writer to SaveChosen, which picks the
 * path, runs the writer and updates the remembered name. The state they share is the
 * TMachineSettings object, fetched by reference at each call. The failures caught here end in a
 * message box and a result of 0.
 */
#include "app/commands/machine_condition_files.h"

#include "Utils/message_format.h"
#include "app/commands/save_path.h"
#include "mware/machine_tool_file.h"
#include "mware/post_info_table.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"
#include "platform/vcl/file_dialogs.h"

#include <cstdio>
#include <functional>

namespace {

constexpr int kConditionFilter = 40209;
constexpr int kP3Filter = 40213;
constexpr int kPostInfoFilter = 30980;
constexpr int kFileMissing = 20508;
// Load and save share this section and key, so a file written under other names yields the empty
// default on load and is reported as damaged.
constexpr const char* kP3Section = "ProcSection";
constexpr const char* kP3Key = "P3ABS";

void report(const std::string& text) {
    platform::user_services().message_box(text, "Error", platform::MB_OK | platform::MB_ICONERROR);
}

// The post information file of the settings, as folder and name (the name with the separator
// at its front).
void settings_post_file(const mware::TMachineSettings& machine, std::string& folder,
                        std::string& name) {
    mware::SplitPostInfoPath(mware::PostInfoFilePath(machine), folder, name);
}

} // namespace

// The dialogs come by reference from context_.user, so all three fields are set anew before
// Execute and no filter, folder or name of an earlier use remains.
bool MachineConditionFiles::RunDialog(TOpenDialog& dialog, int filter, const std::string& last,
                                      const std::string& folder) {
    dialog.Filter = context_.user.MessageOf(filter);
    dialog.InitialDir = folder.empty() ? context_.files.MachineSettings().Folder : folder;
    dialog.FileName = last;
    return dialog.Execute();
}

std::string MachineConditionFiles::ChosenInput(int filter, const std::string& last,
                                               const std::string& folder) {
    TOpenDialog& dialog = context_.user.OpenFileDialog();
    if (!RunDialog(dialog, filter, last, folder))
        return {};
    const std::string path = dialog.FileName;
    if (!platform::file_exists(path)) {
        report(mware::FormatMessageText(context_.user.MessageOf(kFileMissing), {path}));
        return {};
    }
    return path;
}

std::string MachineConditionFiles::ChosenOutput(int filter, const std::string& last,
                                                const char* extension, const std::string& folder) {
    TSaveDialog& dialog = context_.user.SaveFileDialog();
    if (!RunDialog(dialog, filter, last, folder))
        return {};
    return WithDefaultEnding(dialog.FileName, extension);
}

// The argument last proposes the name and takes the new one, so the callers can pass the settings
// field itself. Only EInOutError is caught; another exception from write leaves with last
// unchanged.
int MachineConditionFiles::SaveChosen(int filter, std::string& last, const char* extension,
                                      const std::function<void(const std::string&)>& write,
                                      const std::string& folder) {
    const std::string path = ChosenOutput(filter, last, extension, folder);
    if (path.empty())
        return 0;
    try {
        write(path);
    } catch (const EInOutError& error) {
        report("The file \"" + path + "\" cannot be written: " + error.what() +
               "\nThe old file is left as it was.");
        return 0;
    }
    last = path;
    return 1;
}

int MachineConditionFiles::Mach_LoadCondFile() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    const std::string path = ChosenInput(kConditionFilter, machine.CondFileName);
    if (path.empty())
        return 0;
    try {
        mware::ReadToolTablesFile(path, machine.Tools);
    } catch (const Exception& error) {
        report(std::string("The machining-condition file is damaged: ") + error.what() +
               "\nThe tool tables are left as they were.");
        return 0;
    }
    // Or-ed in, so that marks set by earlier changes to other parts remain.
    machine.Tools.ChangedMarks |= mware::kToolFileParts;
    machine.CondFileName = path;
    return 1;
}

int MachineConditionFiles::Mach_SaveCondFile() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    return SaveChosen(kConditionFilter, machine.CondFileName, ".PRC", [&](const std::string& path) {
        mware::WriteToolTablesFile(path, machine.Tools, mware::kToolFileParts);
    });
}

int MachineConditionFiles::Mach_LoadP3File() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    const std::string path = ChosenInput(kP3Filter, machine.P3FileName);
    if (path.empty())
        return 0;
    // Parsed into locals first: with "12.5;abc" x becomes 12.5 before the second number fails, and
    // the settings' point must not take that half.
    double x = 0, y = 0;
    try {
        const TMemIniFile ini(path);
        const std::string value = ini.ReadString(kP3Section, kP3Key, "");
        const std::size_t split = value.find(';');
        // The test for npos comes first because substr needs a real position. For "10;" split is 2
        // and substr(3) is a valid empty string, so the bad value ends in the message below and
        // not in a range error.
        if (split == std::string::npos || !TryStrToFloat(value.substr(0, split), x) ||
            !TryStrToFloat(value.substr(split + 1), y))
            throw EConvertError(path + ": [" + kP3Section + "] " + kP3Key + ": '" + value +
                                "' is not two numbers separated by \";\"");
    } catch (const Exception& error) {
        report(std::string("The P3 point file is damaged: ") + error.what() +
               "\nThe P3 point is left as it was.");
        return 0;
    }
    machine.Run.P3.x = x;
    machine.Run.P3.y = y;
    machine.Run.P3Read = true;
    machine.P3FileName = path;
    return 1;
}

int MachineConditionFiles::Mach_SaveP3File() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    char value[128];
    // Six decimals each, so 12.5 and -3 give "12.500000;-3.000000", the form the load splits at
    // the semicolon.
    std::snprintf(value, sizeof value, "%#.6lf;%#.6lf", machine.Run.P3.x, machine.Run.P3.y);
    return SaveChosen(kP3Filter, machine.P3FileName, ".P3F", [&](const std::string& path) {
        // The file's existing content is read in first, so other sections stay; WriteString
        // changes memory and UpdateFile writes the disk.
        TMemIniFile ini(path);
        ini.WriteString(kP3Section, kP3Key, value);
        ini.UpdateFile();
    });
}

int MachineConditionFiles::Mach_LoadCutLenFile() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    std::string folder, name;
    settings_post_file(machine, folder, name);
    const std::string path = ChosenInput(kPostInfoFilter, folder + name, folder);
    if (path.empty())
        return 0;
    try {
        mware::ReadPostInfoFile(path, mware::PostInfoCount(machine), machine.PostInfo);
    } catch (const Exception& error) {
        report(std::string("The post information file is damaged: ") + error.what() +
               "\nThe distance management is left as it was.");
        return 0;
    }
    mware::SplitPostInfoPath(path, machine.CutLenFolder, machine.CutLenName);
    // From now on the save proposes this file instead of the settings' post file.
    machine.PostFileChosen = true;
    return 1;
}

int MachineConditionFiles::Mach_SaveCutLenFile() {
    mware::TMachineSettings& machine = context_.files.MachineSettings();
    if (!machine.PostFileChosen)
        settings_post_file(machine, machine.CutLenFolder, machine.CutLenName);
    // The settings hold folder and name apart while SaveChosen updates one string, so the path is
    // joined here and split again after a written file.
    std::string last = machine.CutLenFolder + machine.CutLenName;
    const int written = SaveChosen(
        kPostInfoFilter, last, ".CDM",
        [&](const std::string& path) {
            mware::WritePostInfoFile(path, mware::PostInfoCount(machine), machine.PostInfo);
        },
        machine.CutLenFolder);
    if (written)
        mware::SplitPostInfoPath(last, machine.CutLenFolder, machine.CutLenName);
    return written;
}
