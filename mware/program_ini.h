#pragma once

// The program settings as library code reads them while it runs, the way the host API's
// settings calls do: the program names its settings file once it knows it, and every call reads
// the file afresh, so a key changed between two runs takes effect on the second. A missing or
// unreadable file, a missing key and a value of the wrong form all leave the caller's default.

#include <string>

namespace mware {

// The settings file the calls below read; empty (the default) reads nothing.
void SetProgramIniFile(const std::string& path);
const std::string& ProgramIniFile();

// True and the value's text when the key exists in the section.
bool GetIniValue(const std::string& section, const std::string& key, std::string& value);
// The key's number into value; value is left unchanged when the key is missing or not a number.
void GetIniValueInteger(const std::string& section, const std::string& key, int& value);
void GetIniValueDouble(const std::string& section, const std::string& key, double& value);
// True with true for "1" and false for "0"; false for a missing key or any other text.
bool GetIniValueBool(const std::string& section, const std::string& key, bool& value);

// Writes the key into the file at once; false when no file is named or it cannot be written.
bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value);
bool WriteIniValueBool(const std::string& section, const std::string& key, bool value);

} // namespace mware
