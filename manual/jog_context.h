#pragma once

// What the jog machinery needs of the dialog that owns it and of the program around it: the
// spindle warning, the display unit, the main view's camera follow-up, the ATC dialog, the
// current tool and the dialog's own controls. Each has a neutral default, so that a dialog
// overrides only what it has.

#include <string>

namespace manual {

class TJogContext {
public:
    virtual ~TJogContext() = default;

    // Asked before the head goes down while the spindle stands: true lowers it anyway.
    virtual bool AskForceHeadDown() { return false; }

    // Millimetres to the display unit and back.
    virtual double ToDisplay(double mm) const { return mm; }
    virtual double ToInner(double value) const { return value; }

    // After a move of distance mm: the main view follows the camera and takes a picture.
    virtual void TraceMainView() {}
    virtual void AutoSnapShot(double /*distance*/) {}

    // The ATC number dialog: true when the user changed the tool with OK.
    virtual bool ChangeAtcDialog() { return false; }

    // The process type of the run (1 and 4 drill) and the current tool's diameter in mm.
    virtual int ProcessType() const { return 0; }
    virtual double CurrentToolDiameter() const { return 0; }

    // The camera view was switched on or off: the dialog shows its camera controls.
    virtual void CameraViewChanged(bool /*on*/) {}
    // The side switch: the dialog shows the P1 and P2 buttons of the side.
    virtual void SideChanged(int /*side*/) {}
    // The guidance line of the dialog.
    virtual void ShowGuidance(const std::string& /*text*/) {}
    // The origin procedures show or hide HOME2 and the standard-hole button.
    virtual void ShowSecondOriginButtons(bool /*shown*/) {}
};

} // namespace manual
