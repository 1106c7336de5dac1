#pragma once

// The modes of the main program: the CAD modes and one CAM mode per machine line, each with
// the file stem of its mode file in the shared data folder.

#include <string>

struct ModeInfo {
    const char* name; // compared exactly
    const char* stem;
    bool cam;
};

// The mode of that name, or null.
const ModeInfo* FindMode(const std::string& name);
// All modes, in the table's order; count in count.
const ModeInfo* Modes(int& count);

// The data folder of a machine mode's line in the shared data folder: the line's name of the
// mode file stem ("xcam_qy_com" gives "qy"); empty for the other modes.
std::string MachineLineFolder(const std::string& mode_name);

// The machine type that a machine mode's line drives; 0 for any other name.
int MachineTypeForMode(const std::string& mode_name);
