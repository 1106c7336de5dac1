#pragma once

// The developer's diagnostic trace: one text file, "trace.txt" in the suite's temporary folder,
// opened (and emptied) on first use and kept open for the rest of the run. Writers check their
// own diagnosis switch first, so with the switches off the file is never created. When the file
// cannot be created the stream stays failed and every write to it does nothing.

#include "platform/folders.h"
#include "platform/system_info.h"

#include <fstream>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>

namespace usrcl::io {

inline std::string trace_file_path() {
    return platform::join_path(platform::temp_folder(), "trace.txt");
}

inline std::ostream& trace_stream() {
    static std::unique_ptr<std::ofstream> file;
    if (!file) {
        platform::ensure_shared_data_folder();
        file = std::make_unique<std::ofstream>(trace_file_path(), std::ios::out | std::ios::trunc);
    }
    return *file;
}

// "2024/ 1/ 5": month and day in fields of width 2, blank-filled.
inline std::string trace_date_text(const platform::LocalTime& t) {
    std::ostringstream os;
    os << t.year << "/" << std::setw(2) << t.month << "/" << std::setw(2) << t.day;
    return os.str();
}

// " 9:05:07.04": the hour blank-filled, then minutes, seconds and hundredths zero-filled.
inline std::string trace_time_text(const platform::LocalTime& t) {
    std::ostringstream os;
    os << std::setw(2) << t.hour << ":" << std::setfill('0') << std::setw(2) << t.minute << ":"
       << std::setw(2) << t.second << "." << std::setw(2) << t.millisecond / 10;
    return os.str();
}

// The current local date and time for stamping lines; each text stays valid until the next call
// of its function.
inline const char* trace_date() {
    static std::string text;
    text = trace_date_text(platform::local_time_now());
    return text.c_str();
}

inline const char* trace_time() {
    static std::string text;
    text = trace_time_text(platform::local_time_now());
    return text.c_str();
}

} // namespace usrcl::io
