// The host API's units, messages and settings access.

#include "app/host_api/host_call.h"
#include "app/host_api/host_operations.h"

#include "Utils/public_messages.h"
#include "app/mode_setup.h"
#include "mware/program_ini.h"
#include "mware/settings_access.h"

namespace {

// The program settings file, or the given one when it is named.
std::string SettingsFile(const char* file) {
    // Null and an empty name both select the program's own file. The null test comes first because
    // *file reads through the pointer.
    return file != nullptr && *file != '\0' ? std::string(file) : mware::ProgramIniFile();
}

} // namespace

// The fallback is 1.0 and not 0, so without a window the conversions below return values unchanged
// and ConvertValueToInner does not divide by zero.
double GetUnitRatio() {
    return host::Call(1.0, [](HostWindow& window) { return host::UnitRatio(window); });
}

// Returns the caller's own out, so the call can stand inside a larger expression. out keeps its
// old text if the callback does not run.
AnsiString& GetCurrentUnit(AnsiString& out) {
    host::Run([&out](HostWindow& window) { out = window.CurrentUnitName(); });
    return out;
}

// The converted number is the result; value itself is not changed, although it is passed by
// reference.
double ConvertValueToDisplay(double& value) {
    return value * GetUnitRatio();
}

// The inverse of ConvertValueToDisplay: with a ratio of 2, 10 is displayed as 20, and 20 comes
// back as 10.
double ConvertValueToInner(double& value) {
    return value / GetUnitRatio();
}

AnsiString& GetFormatedString(double& value, AnsiString& out) {
    // Cleared first, so a call that cannot format yields an empty text and not the previous one.
    out.clear();
    host::Run([&](HostWindow& window) { out = host::FormatValue(window, value); });
    return out;
}

AnsiString& GetPublicMessage(int number, AnsiString& out) {
    host::Run([&](HostWindow& window) {
        // While the message table is not loaded, out is left as the caller passed it, so a default
        // text can be put there beforehand.
        if (window.Messages())
            out = window.Messages()->GetMessage(number);
    });
    return out;
}

AnsiString& GetMessageDefFile(AnsiString& out) {
    host::Run([&out](HostWindow& window) { out = window.CaptionFileName(); });
    return out;
}

AnsiString& GetCaptionTextDefFileName(AnsiString& out) {
    host::Run([&out](HostWindow& window) { out = window.Mode().CurrentCaptionDefFile; });
    return out;
}

AnsiString& GetCommDocPath(AnsiString& out) {
    host::Run([&out](HostWindow& window) { out = window.DataFolder(); });
    return out;
}

// Uses the file name exactly as given; the fallback to the program settings file exists only in
// the variants taking const char*.
int GetIniValueEx(const AnsiString& file, const AnsiString& section, const AnsiString& key,
                  AnsiString& value) {
    return mware::ReadSettingText(file, section, key, value);
}

int WriteIniValueEx(const AnsiString& file, const AnsiString& section, const AnsiString& key,
                    const AnsiString& value) {
    return mware::WriteSettingText(file, section, key, value);
}

int GetIniValue(const AnsiString& section, const AnsiString& key, AnsiString& value) {
    return mware::ReadSettingText(mware::ProgramIniFile(), section, key, value);
}

// Folds the numeric answer into a bool: any non-zero result counts as found.
bool GetIniValueAnsiString(const AnsiString& section, const AnsiString& key, AnsiString& value) {
    return GetIniValue(section, key, value) != 0;
}

int WriteIniValue(const AnsiString& section, const AnsiString& key, const AnsiString& value) {
    return mware::WriteSettingText(mware::ProgramIniFile(), section, key, value);
}

int GetIniValueDouble(const AnsiString& section, const AnsiString& key, double& value) {
    return mware::ReadSettingDouble(mware::ProgramIniFile(), section, key, value);
}

int GetIniValueInteger(const AnsiString& section, const AnsiString& key, int& value) {
    return mware::ReadSettingInteger(mware::ProgramIniFile(), section, key, value);
}

int GetIniValueBool(const AnsiString& section, const AnsiString& key, bool& value) {
    return mware::ReadSettingBool(mware::ProgramIniFile(), section, key, value);
}

// Stores the flag as the text 1 or 0, through the same path as other texts.
int WriteIniValueBool(const AnsiString& section, const AnsiString& key, bool value) {
    return WriteIniValue(section, key, value ? "1" : "0");
}

int GetIniValueDoubleEx(const char* file, const char* section, const char* key, double& value) {
    // Rejected before the pointers are turned into strings; value stays as it was. The file may be
    // null, which selects the program settings file.
    if (section == nullptr || key == nullptr)
        return 0;
    return mware::ReadSettingDouble(SettingsFile(file), section, key, value);
}

int GetIniValueIntegerEx(const char* file, const char* section, const char* key, int& value) {
    if (section == nullptr || key == nullptr)
        return 0;
    return mware::ReadSettingInteger(SettingsFile(file), section, key, value);
}

int GetIniValueBoolEx(const char* file, const char* section, const char* key, bool& value) {
    if (section == nullptr || key == nullptr)
        return 0;
    return mware::ReadSettingBool(SettingsFile(file), section, key, value);
}
