#include "viewer/viewer_settings.h"

#include "platform/file_io.h"
#include "platform/folders.h"
#include "platform/ini_file.h"
#include "platform/sysutils.h"

namespace oculon {

std::string viewer_settings_path() {
    return platform::join_path(platform::shared_data_folder(), "Visculum.ini");
}

void load_viewer_settings(const std::string& path, ViewerSettings& s) {
    if (!platform::file_readable(path))
        return;
    try {
        const TMemIniFile ini(path);
        s.left = ini.ReadInteger("Form1", "Left", s.left);
        s.top = ini.ReadInteger("Form1", "Top", s.top);
        s.circleRadius = ini.ReadInteger("Marker", "CircleRadius", s.circleRadius);
        s.gaugeInterval = ini.ReadInteger("Marker", "GaugeInterval", s.gaugeInterval);
        s.gaugeCaliper = ini.ReadBool("Marker", "GaugeCaliper", s.gaugeCaliper);
        s.calibrationPixel = ini.ReadInteger("Marker", "CalibrationPixel", s.calibrationPixel);
        s.calibrationValue = ini.ReadFloat("Marker", "CalibrationValue", s.calibrationValue);
        s.calibrationUnit = ini.ReadInteger("Marker", "CalibrationUnit", s.calibrationUnit);
        s.markerColour = ini.ReadInteger("Marker", "Color", s.markerColour);
        s.markerOn = ini.ReadBool("Marker", "On", s.markerOn);
        s.stayOnTop = ini.ReadBool("Form1", "StayOnTop", s.stayOnTop);
        s.timeStamp = ini.ReadInteger("Form3", "TimeStamp", s.timeStamp);
        s.timeStampText = ini.ReadInteger("Form3", "Color1", s.timeStampText);
        s.timeStampBack = ini.ReadInteger("Form3", "Color2", s.timeStampBack);
        s.snapshotMarkerOn = ini.ReadBool("Form3", "MarkerOn", s.snapshotMarkerOn);
        s.sourceName = ini.ReadString("VCapSource", "Name", s.sourceName);
        s.sourceFormat = ini.ReadInteger("VCapSource", "Format", s.sourceFormat);
    } catch (const Exception&) {
        // What was read so far stays.
    }
    if (s.calibrationPixel < 1)
        s.calibrationPixel = 1;
    if (s.gaugeInterval < 1)
        s.gaugeInterval = 20;
}

bool save_viewer_settings(const std::string& path, const ViewerSettings& s) {
    try {
        TMemIniFile ini(path);
        ini.WriteInteger("Form1", "Left", s.left);
        ini.WriteInteger("Form1", "Top", s.top);
        ini.WriteInteger("Marker", "CircleRadius", s.circleRadius);
        ini.WriteInteger("Marker", "GaugeInterval", s.gaugeInterval);
        ini.WriteBool("Marker", "GaugeCaliper", s.gaugeCaliper);
        ini.WriteInteger("Marker", "CalibrationPixel", s.calibrationPixel);
        ini.WriteFloat("Marker", "CalibrationValue", s.calibrationValue);
        ini.WriteInteger("Marker", "CalibrationUnit", s.calibrationUnit);
        ini.WriteInteger("Marker", "Color", s.markerColour);
        ini.WriteBool("Marker", "On", s.markerOn);
        ini.WriteBool("Form1", "StayOnTop", s.stayOnTop);
        ini.WriteInteger("Form3", "TimeStamp", s.timeStamp);
        ini.WriteInteger("Form3", "Color1", s.timeStampText);
        ini.WriteInteger("Form3", "Color2", s.timeStampBack);
        ini.WriteBool("Form3", "MarkerOn", s.snapshotMarkerOn);
        if (s.hasSource) {
            ini.WriteString("VCapSource", "Name", s.sourceName);
            ini.WriteInteger("VCapSource", "Format", s.sourceFormat);
        }
        ini.UpdateFile();
        return true;
    } catch (const Exception&) {
        return false;
    }
}

} // namespace oculon
