#pragma once

// Where the dialogs that share the jog machinery behave differently. The default options are
// those of the manual dialog of most machine types; the dialogs of machine types 6 and 14
// start from their own set.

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
    // The moves are followed by the main view's trace and the automatic picture.
    bool CameraFollowUp = true;
    // The tool change button works, and lowers the head back to the camera level.
    bool ChangesAtc = true;
    bool AtcChangeLowersHead = true;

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
