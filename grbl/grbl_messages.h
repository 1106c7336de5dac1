#pragma once

// The lines a GRBL 1.1 controller sends, told apart: "ok", "error:N", "ALARM:N", the
// bracketed feedback ("[MSG:...]", "[PRB:x,y,z:1]", "[GC:...]", "[VER:...]" ...), the settings
// lines of "$$" ("$110=500.000"), the welcome "Grbl 1.1h ['$' for help]" and status reports.

#include "grbl/grbl_axes.h"

#include <string>
#include <string_view>

namespace grbl {

enum class TLineKind {
    Empty,
    Ok,
    Error,       // Code
    Alarm,       // Code
    Message,     // Text: the message of [MSG:...]
    Probe,       // Position, ProbeTouched
    ParserState, // Text: the modes of [GC:...]
    Feedback,    // Text: any other bracketed line, brackets included
    Setting,     // Code: the setting's number, Text: its value
    Welcome,     // Text: the version ("1.1h")
    Status,      // Text: the whole report, for ParseStatusReport
    Startup,     // Text: an echoed start-up block (">G54:ok")
    Unknown,     // Text: the line as it came
};

struct TLine {
    TLineKind Kind = TLineKind::Unknown;
    int Code = 0;
    std::string Text;
    TAxes Position;
    bool ProbeTouched = false;
};

// The line without its end ("\r\n" taken off by the caller or here).
TLine ClassifyLine(std::string_view line);

} // namespace grbl
