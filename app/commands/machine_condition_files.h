#pragma once

// The machine line's files that the user chooses through the main window's file dialogs: a
// machining-condition file (".PRC": the bounds and the three tool tables, in the form of the
// process file) loaded into or saved from the machine settings, and the P3 point loaded from
// or saved to a P3 point file (".P3F": key P3ABS of section ProcSection, "x;y"), and the post
// information table (the distance management of the tool posts) loaded from or saved to a
// post information file (".CDM").
//
// Each proposes the file used last and starts in the machine line's folder; the post
// information load proposes the settings' post file, its save the file loaded or saved last
// (the settings' post file before any load), each starting in that file's folder. A chosen file
// that does not exist is reported with message 20508; a damaged one is reported naming the key and
// changes nothing; a failed save keeps the old file whole and says so.

#include <functional>
#include <string>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class TOpenDialog;

class MachineConditionFiles : public Command {
public:
    explicit MachineConditionFiles(const CommandContext& context) : context_(context) {}

    // 1 when loaded (the tables marked changed, so that the next save of the machine settings
    // writes them), 0 when cancelled, missing or damaged.
    int Mach_LoadCondFile();
    // 1 when written, 0 when cancelled or the file cannot be written.
    int Mach_SaveCondFile();
    int Mach_LoadP3File();
    int Mach_SaveP3File();
    // 1 when the post information file was read into the table, 0 when cancelled, missing or
    // damaged (the table as it was).
    int Mach_LoadCutLenFile();
    // 1 when the table was written to the chosen file.
    int Mach_SaveCutLenFile();

private:
    // The dialog with the filter of the message, proposing the file used last in the folder
    // given, else in the machine line's; false when it was cancelled.
    bool RunDialog(TOpenDialog& dialog, int filter, const std::string& last,
                   const std::string& folder);
    // The file the user chose to read, or empty (cancelled, or missing and reported). The
    // dialog starts in the folder given, else in the machine line's.
    std::string ChosenInput(int filter, const std::string& last, const std::string& folder = {});
    // The file the user chose to write, with the extension added when it has none; or empty.
    std::string ChosenOutput(int filter, const std::string& last, const char* extension,
                             const std::string& folder = {});
    // Writes the file the user chose and remembers it as the one used last: 1 when written, 0
    // when cancelled or the file cannot be written (the old file is then whole, and the user
    // told).
    int SaveChosen(int filter, std::string& last, const char* extension,
                   const std::function<void(const std::string&)>& write,
                   const std::string& folder = {});

    CommandContext context_;
};
