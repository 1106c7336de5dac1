#pragma once

// The light of a camera that has one, through its V4L2 control: the first control whose name
// speaks of a LED or a light (UVC cameras with a light expose one, as a menu or a switch).

#include <string>

namespace oculon {

class CameraLight {
public:
    // Looks for the control on the device (/dev/videoN); none when the path is empty.
    explicit CameraLight(const std::string& devicePath);

    bool Available() const { return control_ != 0; }
    // Switches the light; false when the device refuses.
    bool Switch(bool on);

private:
    std::string path_;
    unsigned control_ = 0;
    int offValue_ = 0;
    int onValue_ = 1;
};

} // namespace oculon
