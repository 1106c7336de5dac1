#include "mware/program_ini.h"

#include "platform/ini_file.h"
#include "platform/sysutils.h"

#include <cmath>

namespace mware {

namespace {

std::string& ini_path() {
    static std::string path;
    return path;
}

} // namespace

void SetProgramIniFile(const std::string& path) {
    ini_path() = path;
}

const std::string& ProgramIniFile() {
    return ini_path();
}

bool GetIniValue(const std::string& section, const std::string& key, std::string& value) {
    if (ini_path().empty())
        return false;
    try {
        const TMemIniFile ini(ini_path());
        if (!ini.ValueExists(section, key))
            return false;
        value = ini.ReadString(section, key, value);
        return true;
    } catch (const EInOutError&) {
        return false; // an unreadable file gives every key its default
    }
}

void GetIniValueInteger(const std::string& section, const std::string& key, int& value) {
    std::string text;
    int number = 0;
    if (GetIniValue(section, key, text) && TryStrToInt(text, number))
        value = number;
}

void GetIniValueDouble(const std::string& section, const std::string& key, double& value) {
    std::string text;
    double number = 0.0;
    if (GetIniValue(section, key, text) && TryStrToFloat(text, number) && std::isfinite(number))
        value = number;
}

bool GetIniValueBool(const std::string& section, const std::string& key, bool& value) {
    std::string text;
    if (!GetIniValue(section, key, text) || (text != "1" && text != "0"))
        return false;
    value = text == "1";
    return true;
}

bool WriteIniValue(const std::string& section, const std::string& key, const std::string& value) {
    if (ini_path().empty())
        return false;
    try {
        TMemIniFile ini(ini_path());
        ini.WriteString(section, key, value);
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool WriteIniValueBool(const std::string& section, const std::string& key, bool value) {
    return WriteIniValue(section, key, value ? "1" : "0");
}

} // namespace mware
