#pragma once

// The machine settings of the current machine line, as far as the tool table commands use
// them: the tool tables with their bounds, read from the line's process file (PROC.SYS) when a
// machine mode is chosen and written back, for the tables marked changed, when the mode is
// left; the machining-condition and P3 files used last; and the P3 point.

#include "mware/machine_tool_tables.h"

#include <string>

namespace mware {

struct TMachineSettings {
    TMachineToolTables Tools;
    // The machine line's data folder; empty while no machine mode was chosen.
    std::string Folder;
    std::string CondFileName;
    std::string P3FileName;
    // The P3 point (absolute, millimetres) and whether a file gave it.
    double P3x = 0;
    double P3y = 0;
    bool P3Read = false;
};

// The process file of the settings' folder.
std::string ProcessFilePath(const TMachineSettings& settings);

// Reads the tool tables of the folder's process file; the folder is kept. A missing file gives
// empty tables (a machine line not set up yet), which count as read. A file that cannot be read
// or holds a value that is not a number shows a message naming the file and the fault; the
// tables are then empty and count as not read (LoadedMarks 0), so that nothing is written over
// the file. Clears the changed marks. True when read.
bool LoadMachineSettings(TMachineSettings& settings, const std::string& folder);

// Writes the tables marked changed into the process file and clears their marks: 1 when all
// went well (also when nothing was marked). Settings that were not read write nothing and
// keep their marks (0); a failed write shows a message, keeps the marks and the old file (0).
int SaveMachineSettings(TMachineSettings& settings);

} // namespace mware
