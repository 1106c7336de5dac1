#pragma once

// The machine settings of the current machine line: the tool tables with their bounds and the
// run state (soft limits, P3 point) from the line's process file (PROC.SYS), where the post
// information file lies from the line's file of this computer (PCNATIV.SYS), and the post
// information table from that file. They are read when a machine mode is chosen and written
// back when it is left (and after the soft limits were set). Also the machining-condition, P3
// and post information files the user chose last.

#include "mware/machine_run_state.h"
#include "mware/machine_tool_tables.h"
#include "mware/post_info_table.h"

#include <string>

namespace mware {

struct TMachineSettings {
    TMachineToolTables Tools;
    TMachineRunState Run;
    TPostInfoTable PostInfo = EmptyPostInfoTable();
    // The machine line's data folder; empty while no machine mode was chosen.
    std::string Folder;
    std::string CondFileName;
    std::string P3FileName;
    // Whether PCNATIV.SYS and the post information file were read (or found missing): a file
    // that could not be read is never written over.
    bool PcFileRead = false;
    bool PostInfoRead = false;
    // The post information file the user loaded or saved last (folder, and name with the
    // separator at its front); PostFileChosen once one was loaded. Kept for the program run.
    std::string CutLenFolder;
    std::string CutLenName;
    bool PostFileChosen = false;
};

// The process file, the PC file and the post information file of the settings' folder; empty
// while there is no folder.
std::string ProcessFilePath(const TMachineSettings& settings);
std::string PcNativeFilePath(const TMachineSettings& settings);
std::string PostInfoFilePath(const TMachineSettings& settings);
// The number of posts the machine line keeps.
std::size_t PostInfoCount(const TMachineSettings& settings);

// Reads the settings files of the folder; the folder is kept. A missing file gives its
// defaults (a machine line not set up yet), which count as read. A file that cannot be read or
// holds a value that is not a number shows a message naming the file and the fault and gives
// the defaults of its part; a damaged process file leaves the tables empty and not read
// (LoadedMarks 0), so that nothing is written over any file. Clears the changed marks. True
// when every file was read.
bool LoadMachineSettings(TMachineSettings& settings, const std::string& folder);

// Writes the settings back: into the process file the tables marked changed (clearing their
// marks) and the run state, the PC file and the post information file: 1 when all went well.
// Settings that were not read write nothing and keep their marks (0); a failed write shows a
// message, keeps the marks and the old file, and writes no further file (0).
int SaveMachineSettings(TMachineSettings& settings);

} // namespace mware
