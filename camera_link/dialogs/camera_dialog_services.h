#pragma once

// What the camera dialogs need of the main program: the display unit and the program settings
// file. Lumora sets them from its host functions; tests set their own.

#include <functional>
#include <string>

namespace camera_link {

struct CameraDialogServices {
    // Millimetres to the display unit.
    std::function<double(double millimetres)> ConvertValueToDisplay = [](double v) { return v; };
    // Writes one value of the program settings file at once.
    std::function<void(const std::string& section, const std::string& key,
                       const std::string& value)>
        WriteIniValue = [](const std::string&, const std::string&, const std::string&) {};

    // 1 when lengths show in millimetres (one millimetre displays as 1), else 0; the unit
    // captions are message 30500 + this.
    int MillimetreFlag() const { return static_cast<int>(ConvertValueToDisplay(1.0)) == 1; }
};

CameraDialogServices& camera_dialog_services();

} // namespace camera_link
