#pragma once

// The machine state: the process settings of the current machine line (section ProcSection of
// its PROC.SYS) that the machine layer owns, and the live state it keeps beside them while
// the program runs. The tool tables, the soft limits, the P3 point and the post information
// are the machine settings of mware (mware::TMachineSettings), which the program hands over
// (AttachSettings) so that its forms and the machine layer work on the same values.
//
// Positions are millimetres in the CAD axes (Y up); absolute positions are machine positions,
// the others relative to the work origin P1ABS. The machine counts steps with its Y axis
// pointing the other way: a step position (x, y) is the CAD point (x * XResolt, -y * YResolt).
// Z levels are steps below the head's top position.

#include "mware/machine_settings.h"

#include <array>
#include <cstdint>
#include <string>

namespace machine {

using TPoint = mware::TMachinePoint;

struct TStepPoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct TStepPos {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

inline constexpr int kAtcPockets = 31; // pockets 0 .. 30
inline constexpr int kZLevels = 6;     // level 0 (up) .. 5

// Keys of PROC.SYS section ProcSection kept by the machine layer.
struct TProcSection {
    int Type = 0;
    std::string PRODUCTNO;
    // mm per step.
    double XResolt = 0.001;
    double YResolt = 0.001;
    double ZResolt = 0.001;
    TPoint P0ABS, P1ABS, P4ABS, ORGABS;
    // The other reference points, relative to P1ABS.
    TPoint P2;
    double CorrectDeg = 0;
    double CorrectCross = 90;
    int CrossMethod = 0;
    int CROSSOPT = 0;
    int CurTB = 0;
    std::int16_t Home = 0;
    double OriginCross = 90;
    // ZposInf: the Z reference T (mm below the top at which the table surface lies), the
    // clearance of Z level 1 above the board, and Z levels 3, 4 and 5 (mm below the top).
    std::array<double, 5> ZposInf{40.0, 1.0, 5.0, 0.0, 0.0};
    double BoardT = 1.6;
    double SuteAtu = 0.0;
    double CutDepth = 0.1;
    double JogStep = 1.0;
    int RapidSpeed = 1200;
    int ProcSpeed = 300;
    int DrillWait = 0;  // ms at the bottom of a plunge
    int UpWait = 0;     // ms after leaving the cut level
    int DownWait = 0;   // ms after reaching the cut level
    int SpinUpWait = 0; // ms after starting and stopping the spindle
    int ZSpeed1 = 300;
    int ZSpeed2 = 60;
    int CAMERAEXIST = 0;
    TPoint CMROFFST;
    double CMRHEIGHT = 0;
    int CurATC = 0;
    int DmyATC = 0;
    std::array<TStepPoint, kAtcPockets> ATCPOSINF{};
    TStepPoint ATCOFFSET;
    int HASAKIOption = 0;
    double HASAKIPOS = 0;
    int SurfaceOption = 0;
    int SIMMODE = 0;
    double DspBefore = 0;
    double Dspafter = 0;
    TPoint THICKLIMIT{0, 10}; // board thickness, lower and upper
    int OderRPM = 10;
    int SUBCHACK = 0;
    int ATCTOOLMSG = 0;
    int REMAINDISP = 0;
    int SendCmdMax = 0;
};

// The two reference points whose difference shifts CAD coordinates to the machine frame.
struct TWorkShift {
    TPoint From;
    TPoint To;
    TPoint Difference() const { return {To.x - From.x, To.y - From.y}; }
};

class TMachineState {
public:
    TMachineState();

    TProcSection Proc;
    // The head relative to the work origin; the step position the machine reported or was
    // moved to; PositionValid once that is known (a failure makes it stale).
    TPoint CurrentPos;
    TStepPos StepPos;
    bool PositionValid = false;
    // P0 .. P4 relative to the work origin (P2 lives in Proc).
    TPoint P0, P1, P3, P4;
    std::array<std::int32_t, kZLevels> ZLevel{};
    std::int16_t HeadState = 0; // 0 up, 1 Z level 1, 2 cut level (3 .. 5 the other levels)
    bool SpindleOn = false;
    int LastRPM = 0;
    int CAMERAON = 0;
    int CameraRun = 0;
    TWorkShift WorkShift;
    int PMValue = 0;
    // Set once Mach_LoadSettings read the process section (0x1), cleared by a reset.
    unsigned SettingsLoaded = 0;
    bool ShowEndTime = false;
    // The soft limits as the settings files had them: the calibration program writes these
    // back, so that soft limits changed there are never saved.
    mware::TSoftLimits LoadedSoftLimits;

    mware::TMachineSettings& Settings() { return *settings_; }
    const mware::TMachineSettings& Settings() const { return *settings_; }
    void AttachSettings(mware::TMachineSettings* settings);
    // The soft limits and ATC range of the attached settings.
    mware::TSoftLimits& SoftLimits() { return settings_->Run.SoftLimits; }
    const mware::TToolLimits& ToolLimits() const { return settings_->Tools.Limits; }

    // Back to the state of a program start (the attached settings stay).
    void Reset();

private:
    mware::TMachineSettings own_settings_;
    mware::TMachineSettings* settings_ = &own_settings_;
};

TMachineState& MachineState();

// Whether machine type talks through the command layer (2, 6, 8 ... 18), whether its camera
// has a Z level of its own, whether it changes its tools itself (an ATC): the rows of the
// machine type table (machine/machine_types.h).
bool UsesCommandLayer(int type);
bool HasCameraLevel(int type);
bool HasToolChanger(int type);

} // namespace machine

// Hands the program's machine settings to the default machine (machine::DefaultMachine, the
// one the machine layer works on while no machine line is entered; null: its own again). A
// machine line gives its own machine the settings itself.
void Mach_AttachSettings(mware::TMachineSettings* settings);
