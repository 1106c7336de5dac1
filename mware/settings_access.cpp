#include "mware/settings_access.h"

#include "Utils/stringutils.h"
#include "platform/file_io.h"
#include "platform/sysutils.h"
#include "usrcl/io/utils_geom.h"

#include <cmath>
#include <vector>

namespace mware {

using SettingRequest = cutils::TutilsTriple<std::string, std::string, std::string>;

int ReadSettingText(const std::string& file, const std::string& section, const std::string& key,
                    std::string& value) {
    std::vector<SettingRequest> requests{SettingRequest(section, key, "")};
    try {
        cutils::ReadIniTriples(file, requests);
    } catch (...) {
        return 0;
    }
    if (requests.front().third.empty())
        return 0;
    value = requests.front().third;
    return 1;
}

int ReadSettingDouble(const std::string& file, const std::string& section,
                      const std::string& key, double& value) {
    std::string text;
    double number = 0;
    if (!ReadSettingText(file, section, key, text) || !TryStrToFloat(text, number) ||
        !std::isfinite(number))
        return 0;
    value = number;
    return 1;
}

int ReadSettingInteger(const std::string& file, const std::string& section,
                       const std::string& key, int& value) {
    std::string text;
    int number = 0;
    if (!ReadSettingText(file, section, key, text) || !TryStrToInt(text, number))
        return 0;
    value = number;
    return 1;
}

int ReadSettingBool(const std::string& file, const std::string& section, const std::string& key,
                    bool& value) {
    std::string text;
    if (!ReadSettingText(file, section, key, text) || (text != "1" && text != "0"))
        return 0;
    value = text == "1";
    return 1;
}

int WriteSettingText(const std::string& file, const std::string& section, const std::string& key,
                     const std::string& value) {
    try {
        // The settings writer skips a protected file and a folder that cannot take one without
        // a word; the caller is told that nothing was written.
        if (!cutils::detail::settings_file_writable(file))
            return 0;
        cutils::WriteIniTriples(file, std::vector<SettingRequest>{SettingRequest(section, key,
                                                                                  value)});
        return platform::file_exists(file) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

} // namespace mware
