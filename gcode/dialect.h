#pragma once

// The G-code dialects the writer speaks and what sets them apart, in one table: how a tool
// change is written and whether the program pauses for it, whether drill holes may use the
// canned cycles, the path mode that keeps corners sharp, and the program's end.
//
//   GRBL 1.1   rejects M6 (error 20) and has no canned cycles: the T word alone, an M0 pause,
//              holes as plain moves; it always follows the exact path.
//   LinuxCNC   M6 with the T word stops for the manual tool change itself; G81/G83; G64 with
//              a tolerance, since its default blending may round corners off.
//   RS-274/NGC M6 with the T word and an M0 pause for the operator; G81/G83; G61.

#include <string>
#include <vector>

namespace gcode {

enum class TDialect { Grbl, LinuxCnc, Ngc };

struct TDialectTraits {
    TDialect dialect;
    const char* key;   // as the command line and the settings name it: "grbl" ...
    const char* title; // as the program's header names it
    // The T word is followed by M6; without, the T word stands alone.
    bool tool_change_m6;
    // Written after a tool change so that the operator can change the tool; empty for none.
    const char* pause;
    // G81 and G83 for drill holes; without, every hole is written as moves.
    bool canned_drilling;
    // A comment the controller shows the operator: "(MSG," in LinuxCNC.
    const char* message_prefix;
    // The path mode set at the start; empty where the controller needs none.
    const char* path_mode;
    const char* program_end;
};

const TDialectTraits& DialectTraits(TDialect dialect);

// Every dialect in table order.
std::vector<TDialect> AllDialects();

// The dialect of a key ("grbl", "linuxcnc", "ngc", without case); false for another text.
bool DialectOfKey(const std::string& key, TDialect& dialect);

} // namespace gcode
