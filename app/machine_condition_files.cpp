/*
 * Moves the tool tables, the P3 point and the tool posts' distance table between the machine
 * settings and files picked in the main window's dialogs. Each load gets an existing file from
 * chosen_input, reads it inside a try block and remembers the path only after the read succeeded;
 * each save hands save_chosen a small writer of its own. Read and write errors are reported here,
 * so a caller gets 1 or 0, and a 0 does not tell a cancel from a failure. The commands share the
 * two dialogs, so filter, folder and name are set anew before each run.
 */
#include "app/machine_condition_files.h"

#include "Utils/message_format.h"
#include "app/main_window.h"
#include "mware/machine_tool_file.h"
#include "mware/post_info_table.h"
#include "platform/file_io.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

#include <cstdio>
#include <filesystem>
#include <functional>

namespace {

constexpr int kConditionFilter = 40209;
constexpr int kP3Filter = 40213;
constexpr int kPostInfoFilter = 30980;
constexpr int kFileMissing = 20508;
constexpr const char* kP3Section = "ProcSection";
constexpr const char* kP3Key = "P3ABS";

void report(const std::string& text) {
    platform::user_services().message_box(text, "Error",
                                          platform::MB_OK | platform::MB_ICONERROR);
}

// The file the user chose to read, or empty (cancelled, or missing and reported). The dialog
// starts in the folder given, else in the machine line's.
std::string chosen_input(TForm1& form, int filter, const std::string& last,
                         const std::string& folder = {}) {
    TOpenDialog& dialog = *form.OpenDialog1;
    dialog.Filter = form.MessageOf(filter);
    dialog.InitialDir = folder.empty() ? form.Machine.Folder : folder;
    dialog.FileName = last;
    if (!dialog.Execute())
        return {};
    const std::string path = dialog.FileName;
    if (!platform::file_exists(path)) {
        report(mware::FormatMessageText(form.MessageOf(kFileMissing), {path}));
        return {};
    }
    return path;
}

// The file the user chose to write, with the extension added when it has none; or empty.
std::string chosen_output(TForm1& form, int filter, const std::string& last,
                          const char* extension, const std::string& folder = {}) {
    TSaveDialog& dialog = *form.SaveDialog1;
    dialog.Filter = form.MessageOf(filter);
    dialog.InitialDir = folder.empty() ? form.Machine.Folder : folder;
    dialog.FileName = last;
    if (!dialog.Execute())
        return {};
    std::string path = dialog.FileName;
    // With ".PRC" the name "tools" becomes "tools.PRC", while "tools.txt" is kept as typed.
    if (std::filesystem::path(path).extension().empty())
        path += extension;
    return path;
}

// Writes the file the user chose and remembers it as the one used last: 1 when written, 0
// when cancelled or the file cannot be written (the old file is then whole, and the user told).
int save_chosen(TForm1& form, int filter, std::string& last, const char* extension,
                const std::function<void(const std::string&)>& write,
                const std::string& folder = {}) {
    const std::string path = chosen_output(form, filter, last, extension, folder);
    if (path.empty())
        return 0;
    // Only a file error becomes a 0; an exception of another kind goes on to the caller.
    try {
        write(path);
    } catch (const EInOutError& error) {
        report("The file \"" + path + "\" cannot be written: " + error.what() +
               "\nThe old file is left as it was.");
        return 0;
    }
    // last is the caller's string, so it changes only once the file is written; after a failed
    // save the previous name is still the one proposed.
    last = path;
    return 1;
}

// The post information file of the settings, as folder and name (the name with the separator
// at its front).
void settings_post_file(const mware::TMachineSettings& machine, std::string& folder,
                        std::string& name) {
    // "/line/post.CDM" is split into "/line" and "/post.CDM", so folder + name gives the full path
    // again.
    mware::SplitPostInfoPath(mware::PostInfoFilePath(machine), folder, name);
}

} // namespace

int Mach_LoadCondFile(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    const std::string path = chosen_input(form, kConditionFilter, machine.CondFileName);
    if (path.empty())
        return 0;
    try {
        // The tables are read straight into the settings. The message below holds because the
        // reader leaves them alone when it throws.
        mware::ReadToolTablesFile(path, machine.Tools);
    } catch (const Exception& error) {
        report(std::string("The machining-condition file is damaged: ") + error.what() +
               "\nThe tool tables are left as they were.");
        return 0;
    }
    // Added with OR, so that marks already waiting for the next save of the settings are kept.
    machine.Tools.ChangedMarks |= mware::kToolFileParts;
    machine.CondFileName = path;
    return 1;
}

int Mach_SaveCondFile(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    return save_chosen(form, kConditionFilter, machine.CondFileName, ".PRC",
                       [&](const std::string& path) {
                           mware::WriteToolTablesFile(path, machine.Tools, mware::kToolFileParts);
                       });
}

int Mach_LoadP3File(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    const std::string path = chosen_input(form, kP3Filter, machine.P3FileName);
    if (path.empty())
        return 0;
    // Read into locals first: a file whose second number is bad must not leave half a new point in
    // the settings.
    double x = 0, y = 0;
    try {
        const TMemIniFile ini(path);
        const std::string value = ini.ReadString(kP3Section, kP3Key, "");
        const std::size_t split = value.find(';');
        // "12.5;3" splits at index 4 into 12.5 and 3. A missing section or key reads as an empty
        // text, which has no ";" and so is reported as damaged too.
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
    // Set only after both coordinates are in place.
    machine.Run.P3Read = true;
    machine.P3FileName = path;
    return 1;
}

int Mach_SaveP3File(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    char value[128];
    // Six decimals and the ";" that Mach_LoadP3File splits at: x 12.5 and y -3 become
    // "12.500000;-3.000000".
    std::snprintf(value, sizeof value, "%#.6lf;%#.6lf", machine.Run.P3.x, machine.Run.P3.y);
    return save_chosen(form, kP3Filter, machine.P3FileName, ".P3F", [&](const std::string& path) {
        TMemIniFile ini(path);
        ini.WriteString(kP3Section, kP3Key, value);
        // The value is held in memory until this call, which writes the file; a file error here is
        // caught by save_chosen.
        ini.UpdateFile();
    });
}

int Mach_LoadCutLenFile(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    std::string folder, name;
    settings_post_file(machine, folder, name);
    // The dialog starts in the post file's own folder, not in the machine line's.
    const std::string path = chosen_input(form, kPostInfoFilter, folder + name, folder);
    if (path.empty())
        return 0;
    try {
        // The row count comes from the settings, here as in the save, so it has to be right before
        // the file is read.
        mware::ReadPostInfoFile(path, mware::PostInfoCount(machine), machine.PostInfo);
    } catch (const Exception& error) {
        report(std::string("The post information file is damaged: ") + error.what() +
               "\nThe distance management is left as it was.");
        return 0;
    }
    mware::SplitPostInfoPath(path, machine.CutLenFolder, machine.CutLenName);
    // From now on a save proposes this file instead of the settings' one.
    machine.PostFileChosen = true;
    return 1;
}

int Mach_SaveCutLenFile(TForm1& form) {
    mware::TMachineSettings& machine = form.Machine;
    // Until a load has set the mark, each save starts from the settings' post file again, whatever
    // the two fields held.
    if (!machine.PostFileChosen)
        settings_post_file(machine, machine.CutLenFolder, machine.CutLenName);
    // save_chosen remembers one whole path but the settings keep two halves, so a joined copy is
    // passed and split again after a successful write.
    std::string last = machine.CutLenFolder + machine.CutLenName;
    const int written = save_chosen(
        form, kPostInfoFilter, last, ".CDM",
        [&](const std::string& path) {
            mware::WritePostInfoFile(path, mware::PostInfoCount(machine), machine.PostInfo);
        },
        machine.CutLenFolder);
    if (written)
        mware::SplitPostInfoPath(last, machine.CutLenFolder, machine.CutLenName);
    return written;
}
