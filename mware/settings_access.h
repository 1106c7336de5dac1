#pragma once

// Settings of any ini file as the host API reads and writes them: every call opens the file
// afresh. A missing file, section or key, and a key present with an empty value, all read as
// missing: 0, the caller's value untouched. Typed reads answer 0 for a text that is no number
// ("1" and "0" only for booleans). Writes answer 1 when the value is in the file, 0 when
// nothing could be written (a protected file, a folder that cannot take it, any other failure).

#include <string>

namespace mware {

int ReadSettingText(const std::string& file, const std::string& section, const std::string& key,
                    std::string& value);
int ReadSettingDouble(const std::string& file, const std::string& section,
                      const std::string& key, double& value);
int ReadSettingInteger(const std::string& file, const std::string& section,
                       const std::string& key, int& value);
int ReadSettingBool(const std::string& file, const std::string& section, const std::string& key,
                    bool& value);
int WriteSettingText(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value);

} // namespace mware
