#pragma once

// The settings files of the current machine line, as the machine layer reads and writes them:
// the tool tables, soft limits, P3 point and post information through mware's machine
// settings, and beside them the machine layer's own keys of PROC.SYS (machine/proc_section.h),
// the link settings of PCNATIV.SYS (machine/link_settings.h), the line's "Config.sys" and the
// machine's parameter table "Work.ini". A file that cannot be read or written is reported and
// leaves the settings in memory and the files on disk as they were.

#include "machine/machine_state.h"

#include <string>

inline constexpr const char* kWorkFileName = "Work.ini";
inline constexpr const char* kConfigFileName = "Config.sys";

// The data folder of a machine type's line in the shared data folder ("" for no such type).
std::string Mach_LineFolder(int type);

// Loads the settings files of the line of the type (its folder: the one given, else the
// folder of the attached settings, else the type's own). A non-zero flag first resets the
// machine state to its defaults. 1 when every file was read.
int Mach_LoadSettings(int type, int flag, const std::string& folder = "");
// Writes PROC.SYS (the machine layer's keys, the changed tool tables, the run state),
// PCNATIV.SYS and the post information file: 1 when all went well, 0 otherwise (nothing when
// the settings were never loaded).
int Mach_SaveSettings();
// Key Type of section system in the line's "Config.sys"; failures are ignored.
void Mach_WriteConfigType(int type);
// The path of a file in the line's folder: 1, or 0 while no line is chosen.
int Mach_SettingsFilePath(const std::string& name, std::string& path);

// The machining values of a tool: process types 0 and 3 the contour table, 1 and 4 the hole
// table, 2 and 5 the outline table; 1 when the tool number is in the table (0 .. count - 1).
namespace machine {
struct TToolParams {
    int SpindleSpeed = 0;
    double FeedSpeed = 0;
    double Depth = 0;
    int AtcNo = 0;
    int Skip = 0;
    double DescentSpeed2 = 0;
    int Step = 0;
};
} // namespace machine
int Mach_GetToolParams(int process, int tool, machine::TToolParams& out);

namespace mware {
class TMWConditions;
}
// The condition record whose tool lists Mach_GetConditionValue reads; the program attaches
// its current one (null: none).
void Mach_AttachConditions(const mware::TMWConditions* conditions);
// The tool diameter of entry (from 0) of the condition list of the process type: Holes for 1
// and 4, Outlines for 0 and 3, OutwardForms for 2 and 5; 0 when there is no such entry. The
// flag asks for nothing further here.
double Mach_GetConditionValue(int process, int entry, int flag);

// The post information table from and to folder + name (30 posts, fewer when the ATC range
// ends below): 1 when read or written. A file that is missing clears the table (load).
int Mach_LoadPostInfo(const std::string& name, const std::string& folder,
                      mware::TPostInfoTable& table);
int Mach_SavePostInfo(const std::string& name, const std::string& folder,
                      const mware::TPostInfoTable& table);

// The calibration program's table import: Work.ini's ProcSection into the machine settings
// (the machine layer's keys with PRODUCTNO and SUBCHACK, the ATC pockets "ATCNO%02d"), then
// PROC.SYS with the ATC table in ATCPOSINF. 1 when both were done.
int Mach_ImportTable();
