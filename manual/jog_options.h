#pragma once

// Where the dialogs that share the jog machinery behave differently. The default options are
// those of the manual dialog of most machine types; the dialogs of machine types 6 and 14
// (and the compact dialog on a GRBL line) start from their own set.

namespace manual {

struct TJogOptions {
    // The numeric settings beyond the jog step, speeds, drill wait and spindle speed
    // (thicknesses, cut depth, Z speeds) are read.
    bool TakesZSettings = true;
    // A shot count (1 to 10) is read as well.
    bool TakesShotCount = false;
    // The spindle speed is checked against the spindle range only, never the drill maxima.
    bool SpindleRangeOnly = false;
    // The camera view is switched only with the head up, and without a camera Z level.
    bool CameraNeedsHeadUp = false;
    // Up stops at the camera's Z level while the camera view is on (else it raises fully).
    bool HeadUpToCameraLevel = true;
    // Down asks first when the spindle stands.
    bool WarnsSpindleStopped = true;
    // Setting the origin at the head always asks whether to go on to P2.
    bool AlwaysAskForP2 = false;
    // The work origin is set in the manual operation itself (HOME and HOME2 beside its other
    // buttons): on a controller that keeps its own work offset, which no calibration program
    // sets. Elsewhere only the run's alignment dialog sets it.
    bool SetsOriginInManualOperation = false;
    // The moves are followed by the main view's trace and the automatic picture.
    bool CameraFollowUp = true;
    // The tool change button works, and lowers the head back to the camera level.
    bool ChangesAtc = true;
    bool AtcChangeLowersHead = true;
    // Switching the camera view off moves the tool back first and only then resets the camera
    // level and raises the head (the calibration program's dialogs); otherwise the head leaves
    // the camera level before the move.
    bool CameraOffMovesFirst = false;
    // The shortest drill wait taken (ms).
    int DrillWaitMinimum = 0;
    // The calibration program's fixed ranges: a board thickness of -10 to 40 mm (80 on machine
    // type 10), a cut depth above -1 and at most 10 mm, a camera height of 0 to 50 mm, each
    // refused with the integer range message.
    bool CalibrationRanges = false;

    static TJogOptions Reference() { return {}; }
    // The manual dialog of machine type 6.
    static TJogOptions TypeSix() {
        TJogOptions o;
        o.TakesZSettings = false;
        o.CameraNeedsHeadUp = true;
        o.HeadUpToCameraLevel = false;
        o.AlwaysAskForP2 = true;
        o.ChangesAtc = false;
        return o;
    }
    // The compact manual dialog on a GRBL line: type 6's, but the camera view goes to the
    // camera's height (level 1 while the camera level is on: the line's camera height over the
    // work) and Up stops there, as on the machines with a camera level; the work origin is set
    // here, where the controller is given it.
    static TJogOptions GrblCompact() {
        TJogOptions o = TypeSix();
        o.CameraNeedsHeadUp = false;
        o.HeadUpToCameraLevel = true;
        o.SetsOriginInManualOperation = true;
        return o;
    }
    // The manual dialog of machine type 14.
    static TJogOptions TypeFourteen() {
        TJogOptions o;
        o.TakesShotCount = true;
        o.SpindleRangeOnly = true;
        o.CameraNeedsHeadUp = true;
        o.HeadUpToCameraLevel = false;
        o.WarnsSpindleStopped = false;
        o.AlwaysAskForP2 = true;
        o.CameraFollowUp = false;
        o.AtcChangeLowersHead = false;
        return o;
    }
};

} // namespace manual
