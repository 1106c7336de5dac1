#pragma once

// The user's program settings ("qxpath.ini", or "rectiform.ini" in the Rectiform kind, in the
// shared data folder): window placement, recent documents, display, grid, colours, fonts,
// backups, logging, diagnosis switches and the user's special mark points. The values start
// as the main window's construction defaults; the loader replaces those the file gives in a
// usable form and the saver writes its share back at a normal end. Other parts of the program
// keep further keys in the same file, which both leave alone.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mware/board_templates.h"

// A mark point of the user, beyond the built-in ones.
struct SpecialMarkPoint {
    std::string Name;
    std::int32_t Color = 0xFFFF;
    double X = 0.0;
    double Y = 0.0;
};

struct ProgramSettings {
    // Section qxpath: the main window in its normal state.
    int Top = 0;
    int Left = 0;
    int Width = 900;
    int Height = 550;
    bool Maximized = false;

    // Section WindowInfo.
    int WheelScrollMin = 100;
    std::int16_t CursorType = 0;

    // Section RecentFiles: the most recent document first, at most 10.
    std::vector<std::string> RecentFiles;

    // Section SystemDefine.
    bool GridView = true;
    // The height map's relief in the view (View menu "Height map relief").
    bool HeightMapRelief = false;
    int SnapType = -1;
    int DisplayUnit = 1; // 0 inch, 1 millimetre
    int DecimalPlaces = 3;
    std::string NumberFormat = "%1.3f";
    int SearchAreaByPixel = 7;
    // Palette indices of the view: grid, grouping, rubber band, background, drawing frame.
    std::array<int, 5> SystemColorIndices{2, 12, 11, 15, 4};
    std::array<int, 10> DefaultLayerColors = mware::default_layer_colour_slots;
    int RectiformDebugLayerDiagnosis = 0;
    int ContourDebugLayerDiagnosis = 0;
    int TextDebugDisplayDiagnosis = 0;
    int ContourDebugDetailDiagnosis = 0;
    int UseDebugToolbar = 0;
    int MaxCandidateNum = 40;
    std::vector<std::string> FontNames;
    std::string CurrentFontName;
    double GridStartX = 0.0;
    double GridStartY = 0.0;
    double GridMajorX = 2.54;
    double GridMajorY = 2.54;
    int GridMinorX = 5;
    int GridMinorY = 5;
    int AlphaBlendDensity = 128;
    int CornerRSelectObjects = 5;
    int ActivationStrategy = 5;
    int ExceptionProcessType = 0;
    int RuboutSort = 1;
    std::string PreviousApplication;
    int ProcessLogLevel = 1;
    int BackupExe = 1;
    int BackupCheckCount = 50;

    // Section Study.
    bool NoWaitDisplay = false;
    bool CommandOrderTest = false;
    bool ObjectInfoTips = false;
    bool ViewVltHeaderInfos = true;
    bool DisplaySpecialMarkPoints = false;
    std::vector<SpecialMarkPoint> SpecialMarkPoints;
    bool ProcessAnimation = false;
};

// The palette has 16 entries; colour settings outside it are not taken.
inline constexpr int kPaletteSize = 16;
// The recent-document list keeps this many entries.
inline constexpr std::size_t kRecentFileCapacity = 10;
// Font slots that the file can name.
inline constexpr int kFontSlots = 16;
// Special mark points read at most; a larger count in the file is cut to it.
inline constexpr int kMaxSpecialMarkPoints = 1000;
// Names of the mark points the database always has: the drawing origin (empty name), the
// grid origin and the four CAM reference points.
inline const std::array<std::string, 6> kBuiltInMarkNames{"", "G", "P1", "P2", "P3", "P4"};

// Puts a path at the front of the recent list: an empty path is ignored, an equal older entry
// removed, and the list kept to its capacity.
void AddRecentFile(std::vector<std::string>& list, const std::string& path);

// The settings file of the program's kind in a folder.
std::string SettingsFilePath(const std::string& data_folder, bool rectiform);

// Reads the settings file into settings. A missing or unreadable file, a missing key, an empty
// value and a value of the wrong form all keep what settings held; nothing raises. Japanese
// chooses the built-in font names; in the Rectiform kind PREVIOUS_APPLICATION is not taken.
void ReadProgramSettings(const std::string& path, bool japanese, bool rectiform,
                         ProgramSettings& settings);

// Writes the saver's keys back: the recent list and the other settings in two writes, each
// replacing the file whole through a temporary file and keeping every key it does not write.
// Returns false, writing nothing, when the folder does not take a file (the test file
// "test_ini.ini" cannot be made).
bool SettingsFolderWritable(const std::string& data_folder);
void WriteProgramSettings(const std::string& path, const ProgramSettings& settings, bool rectiform);
