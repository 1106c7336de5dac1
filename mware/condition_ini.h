#pragma once

// The opening and replacing that the condition files share: the path checks, the result codes
// and the whole-file rewrite through the ini class.

#include "platform/ini_file.h"
#include "platform/ini_writer.h"

#include <functional>
#include <string>

namespace mware {

// Code 2 and false for an empty path; otherwise file_name becomes the path, and code 1 and
// false follow when the file is missing or cannot be read. Else read gets the file's contents
// and the answer is true (code untouched). Conversion errors raised by read pass through.
bool read_condition_ini(const std::string& path, std::string& file_name, int& code,
                        const std::function<void(const TMemIniFile&)>& read);

// Code 2 and false for an empty path; false (code untouched) when the file cannot be written,
// the old file then whole. Else write fills an empty ini, which replaces the whole file, and
// the answer is true (code untouched).
bool rewrite_condition_ini(const std::string& path, int& code,
                           const std::function<void(TMemIniFile&)>& write);

// As rewrite_condition_ini for writers that write every key once: the file's text is built in
// one pass, without the in-memory form (a condition file has over a thousand keys).
bool rewrite_condition_file(const std::string& path, int& code,
                            const std::function<void(platform::IniFileWriter&)>& write);

} // namespace mware
