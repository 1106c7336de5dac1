/*
 * Moves one machine line's settings between its files and the machine state. Loading fills the
 * state, saving writes it back, and the import replaces the process section from the machine's own
 * table. File faults are turned into a message and a false result in one shared wrapper. PROC.SYS
 * is written from two sides, the machine layer's keys here and the rest through mware, so a save
 * runs both in turn. A load has to come first, because saving does nothing until the process
 * section has been read.
 */
#include "machine/machine_settings_files.h"

#include "machine/link_settings.h"
#include "machine/machine_geometry.h"
#include "machine/machine_policy.h"
#include "machine/operation_helpers.h"
#include "machine/proc_section.h"
#include "mware/machine_tool_file.h"
#include "mware/mw_conditions.h"
#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"
#include "platform/user_services.h"

using namespace machine;
using namespace machine::operation;

namespace {

void report(const std::string& text) {
    platform::user_services().show_message(text, "Error", platform::MessageStyle::Error);
}

// Runs a read or a write of the file; a fault is reported and false returned.
template <class Step> bool reported(const std::string& path, const char* verb, Step step) {
    // Only conversion and file faults end here; other exceptions pass on to the caller. True means
    // that the step did not throw, so a step with an answer of its own hands it out through a
    // captured variable, as Mach_LoadPostInfo does with found.
    try {
        step();
        return true;
    } catch (const EConvertError& error) {
        report("The machine settings file is damaged: " + std::string(error.what()) +
               "\nThe machine settings files are left as they are.");
    } catch (const EInOutError& error) {
        report("The machine settings file \"" + path + "\" cannot be " + verb + ": " +
               error.what());
    }
    return false;
}

// An empty result stands for "no line chosen", which the callers test before they touch the disk.
std::string in_line_folder(const char* name) {
    const std::string& folder = state().Settings().Folder;
    return folder.empty() ? std::string() : platform::join_path(folder, name);
}

// The machine layer's part of PROC.SYS into proc: false when the file is damaged.
bool read_process_keys(const std::string& path, TProcSection& proc) {
    return reported(path, "read", [&] {
        const TMemIniFile ini(path);
        // Both readers work on a copy, so a throw from the second one cannot leave proc half
        // updated.
        TProcSection read = proc;
        ReadProcSection(ini, path, read);
        ReadAtcPositions(ini, path, kAtcSection, read);
        proc = read;
    });
}

bool write_process_keys(const std::string& path, const TProcSection& proc) {
    return reported(path, "written", [&] {
        // The existing file is taken in first, so that keys written by others are kept; nothing
        // goes to disk before UpdateFile.
        TMemIniFile ini(path);
        WriteProcSection(ini, proc);
        WriteAtcPositions(ini, proc);
        ini.UpdateFile();
    });
}

void read_link_settings() {
    TLinkSettings link;
    try {
        ReadLinkSettings(TMemIniFile(in_line_folder(mware::pc_native_file_name)), link);
    } catch (const EInOutError&) {
        // mware's reading of the same file has reported it; the defaults serve.
    } catch (const EConvertError& refused) {
        // The text names the file and the key; the link keeps its defaults.
        report(refused.what());
        // Some keys may have been taken over before the faulty one was met, so the partial result
        // is dropped.
        link = TLinkSettings();
    }
    // Reached after a fault as well, so the link settings of a line loaded earlier do not linger.
    LinkSettings() = link;
}

} // namespace

std::string Mach_LineFolder(int type) {
    static const struct {
        int type;
        const char* line;
    } lines[] = {{2, "qy"},  {6, "mosaic2"}, {8, "vx"},  {10, "bk"},
                 {12, "wq"}, {14, "hlm600"}, {16, "wb"}, {18, "selfrun"}};
    for (const auto& l : lines)
        if (l.type == type)
            return platform::join_path(platform::shared_data_folder(), l.line);
    return {};
}

int Mach_LoadSettings(int type, int flag, const std::string& folder) {
    TMachineState& s = state();
    // A copy, because LoadMachineSettings is given this string together with the settings that
    // hold Folder. A folder already set wins over the type: type 6 with Folder at the "vx" line
    // still loads from "vx".
    const std::string line = !folder.empty()                ? folder
                             : !s.Settings().Folder.empty() ? s.Settings().Folder
                                                            : Mach_LineFolder(type);
    if (flag)
        s.Reset();
    const bool shared = mware::LoadMachineSettings(s.Settings(), line);
    // Starts from the defaults, not from s.Proc, so values of the previous line cannot show
    // through.
    TProcSection proc;
    const std::string path = mware::ProcessFilePath(s.Settings());
    const bool own = !path.empty() && read_process_keys(path, proc);
    // The type asked for overrides the one in the file.
    proc.Type = type;
    s.Proc = proc;
    s.LoadedSoftLimits = s.SoftLimits();
    // Follows the process section alone. When that could not be read, s.Proc holds defaults, and
    // the 0 keeps Mach_SaveSettings from writing them over the file.
    s.SettingsLoaded = own ? 1 : 0;
    read_link_settings();
    Mach_CalcWorkOffset(s.Proc.CurTB);
    return shared && own ? 1 : 0;
}

int Mach_SaveSettings() {
    TMachineState& s = state();
    const std::string path = mware::ProcessFilePath(s.Settings());
    if (!s.SettingsLoaded || path.empty())
        return 0;
    platform::make_directories(s.Settings().Folder);
    if (!write_process_keys(path, s.Proc))
        return 0;
    if (!MachinePolicy().SavesLoadedSoftLimits)
        return mware::SaveMachineSettings(s.Settings());
    // SaveMachineSettings takes the limits from the settings object, so the loaded ones are put in
    // for the write and the changed ones restored after it. A limit loaded as 300 and changed to
    // 250 is written as 300 and is 250 again afterwards.
    mware::TSoftLimits changed = s.SoftLimits();
    s.SoftLimits() = s.LoadedSoftLimits;
    const int saved = mware::SaveMachineSettings(s.Settings());
    s.SoftLimits() = changed;
    return saved;
}

void Mach_WriteConfigType(int type) {
    const std::string path = in_line_folder(kConfigFileName);
    if (path.empty())
        return;
    try {
        TMemIniFile ini(path);
        ini.WriteInteger("system", "Type", type);
        ini.UpdateFile();
    } catch (const EInOutError&) {
    }
}

int Mach_SettingsFilePath(const std::string& name, std::string& path) {
    const std::string full = in_line_folder(name.c_str());
    if (full.empty())
        return 0;
    path = full;
    return 1;
}

int Mach_GetToolParams(int process, int tool, TToolParams& out) {
    const mware::TMachineToolTables& tables = state().Settings().Tools;
    if (tool < 0)
        return 0;
    const std::size_t n = static_cast<std::size_t>(tool);
    if (process == 1 || process == 4) {
        if (n >= tables.HoleTool.size())
            return 0;
        const mware::HoleToolEntry& e = tables.HoleTool[n];
        // Filled by position, so the order must follow the fields of TToolParams. The 0 is
        // FeedSpeed, which is not taken from the hole table.
        out = {e.SpindleSpeed, 0, e.Depth, e.AtcNo, e.Skip, e.DescentSpeed2, e.Step};
        return 1;
    }
    // Other process types must stop here, since the choice below would send them to GaiTool.
    if (process != 0 && process != 3 && process != 2 && process != 5)
        return 0;
    const auto& table = process == 0 || process == 3 ? tables.RinkTool : tables.GaiTool;
    if (n >= table.size())
        return 0;
    const mware::MillToolEntry& e = table[n];
    out = {e.SpindleSpeed, e.FeedSpeed, e.Depth, e.AtcNo, e.Skip, e.DescentSpeed2, e.Step};
    return 1;
}

namespace {
// Not owned: the record must stay alive until another one or null is attached.
const mware::TMWConditions* attached_conditions = nullptr;
}

void Mach_AttachConditions(const mware::TMWConditions* conditions) {
    attached_conditions = conditions;
}

double Mach_GetConditionValue(int process, int entry, int /*flag*/) {
    if (!attached_conditions || entry < 0)
        return 0;
    const std::vector<double>* list = nullptr;
    if (process == 1 || process == 4)
        list = &attached_conditions->Holes;
    else if (process == 0 || process == 3)
        list = &attached_conditions->Outlines;
    else if (process == 2 || process == 5)
        list = &attached_conditions->OutwardForms;
    const std::size_t n = static_cast<std::size_t>(entry);
    // With three entries in the list, entry 2 gives the third value and entry 3 gives 0. An
    // unknown process type leaves list null and gives 0 too.
    return list && n < list->size() ? (*list)[n] : 0;
}

int Mach_LoadPostInfo(const std::string& name, const std::string& folder,
                      mware::TPostInfoTable& table) {
    // Plain concatenation, so folder must bring its own trailing separator.
    const std::string path = folder + name;
    const std::size_t count = mware::PostInfoCount(state().Settings());
    mware::TPostInfoTable read = mware::EmptyPostInfoTable();
    bool found = false;
    if (!reported(path, "read", [&] { found = mware::ReadPostInfoFile(path, count, read); }))
        return 0;
    // A missing file clears the table and returns 0; a faulty one also returned 0 above, but left
    // the table as it was.
    table = found ? read : mware::EmptyPostInfoTable();
    return found ? 1 : 0;
}

int Mach_SavePostInfo(const std::string& name, const std::string& folder,
                      const mware::TPostInfoTable& table) {
    const std::string path = folder + name;
    const std::size_t count = mware::PostInfoCount(state().Settings());
    return reported(path, "written", [&] { mware::WritePostInfoFile(path, count, table); }) ? 1 : 0;
}

int Mach_ImportTable() {
    TMachineState& s = state();
    const std::string work = in_line_folder(kWorkFileName);
    const std::string process = mware::ProcessFilePath(s.Settings());
    if (work.empty() || process.empty())
        return 0;
    TProcSection proc = s.Proc;
    if (!reported(work, "read", [&] {
            const TMemIniFile ini(work);
            ReadProcSection(ini, work, proc);
            // Work.ini has the pockets in the process section itself, unlike PROC.SYS, where they
            // are read from kAtcSection.
            ReadAtcPositions(ini, work, kProcSection, proc);
        }))
        return 0;
    // The machine's table names the type it was checked against.
    proc.Type = s.Proc.Type;
    // Disk before memory: if the write fails, s.Proc keeps the old PRODUCTNO, and
    // Cmd_ReadMachineParams finds the difference again at the next upload.
    if (!write_process_keys(process, proc))
        return 0;
    s.Proc = proc;
    return 1;
}
