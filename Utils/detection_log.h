#pragma once

// The trace of one file kind detection: every examined line, item and verdict, written while the
// detection runs so that a user's file that is taken for the wrong kind can be looked into. The
// program writes it to a debug log file when its settings ask for it; tests collect it. A null
// log writes nothing, and callers build no text for it.

#include <string>

namespace cutils {

class TDetectionLog {
public:
    virtual ~TDetectionLog() = default;
    // One entry; a text holding "\n" makes several lines.
    virtual void Write(const std::string& text) = 0;
};

// Writes the entry when there is a log.
inline void write_detection_log(TDetectionLog* log, const std::string& text) {
    if (log != nullptr)
        log->Write(text);
}

// The entry of an item that a rule set does not know: "Auto Determin Function", the part of the
// analysis, the item's description and the item, each on a line of its own.
inline void write_undefined_item(TDetectionLog* log, const char* part, const char* what,
                                 const std::string& item) {
    if (log != nullptr)
        log->Write(std::string("Auto Determin Function\nin ") + part + " analize part\n" + what +
                   item + "\n");
}

} // namespace cutils
