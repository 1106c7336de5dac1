#pragma once

// The viewer's settings file "Visculum.ini" in the shared data folder: the window's place, the
// marker and calibration, the snapshot window's time stamp and the camera, in sections Form1,
// Marker, Form3 and VCapSource. Read once when the window first shows, written once when it
// closes; sections and keys of others survive.

#include <string>

namespace oculon {

struct ViewerSettings {
    int left = 0;
    int top = 0;
    int circleRadius = 100;
    int gaugeInterval = 20;
    bool gaugeCaliper = false;
    int calibrationPixel = 1;
    double calibrationValue = 1.0;
    int calibrationUnit = 0;
    int markerColour = 255; // 0x00BBGGRR, pure red
    bool markerOn = true;
    bool stayOnTop = false;
    int timeStamp = 0;
    int timeStampText = 0xFFFFFF;
    int timeStampBack = 0;
    bool snapshotMarkerOn = true;
    std::string sourceName;
    int sourceFormat = -1;
    bool hasSource = false; // the camera keys are written only while a live picture runs
};

// The settings file's path.
std::string viewer_settings_path();

// Reads the file over the defaults in settings (a value that is no number counts as missing);
// a missing or unreadable file leaves them. The calibration pixel count is at least 1, and a
// gauge interval below 1 becomes the default 20.
void load_viewer_settings(const std::string& path, ViewerSettings& settings);

// Writes every key; false (nothing written) when the file cannot be replaced.
bool save_viewer_settings(const std::string& path, const ViewerSettings& settings);

} // namespace oculon
