#pragma once

// The messages of the link and of the GRBL machine over it to the user, in English and Japanese
// (the user's language chooses).

#include <string>
#include <vector>

namespace grbl {

enum class TLinkText {
    CannotOpen,         // {port} {reason}
    Lost,               // {port}
    Silent,             // {port}
    NoWelcome,          // {port}
    Garbled,            // {port}
    IncompleteSettings, // {port}
    Refused,            // {command} {error text}
    Alarmed,            // {alarm text}
    StreamRefused,      // {line number} {line} {error text}
    StreamAlarm,        // {line number} {line} {alarm text}
    TooLong,            // {line number}
    RealTimeByte,       // {line number}
    Busy,               //
    NoTouch,            //
    Cancelled,          // {acknowledged} {total}
    // The GRBL machine's (grbl_machine.h).
    OutsideTravel,   // {axis} {work mm} {machine mm} {travel mm}
    TravelEnd,       // {axis} {machine mm} {travel mm}
    ToolByHand,      // {pocket}
    NotAvailable,    //
    NotConnected,    //
    Halted,          //
    OffsetElsewhere, // {origin x} {origin y} {reported x} {reported y}
};

// The text with each "{}" replaced by the next argument.
std::string LinkText(TLinkText text, const std::vector<std::string>& arguments = {});

} // namespace grbl
