// What the main window does when a CAM mode begins and ends, beyond the mode set-up itself:
// the task-tray icon tells the user that the machine line is in use, and the dry-run track
// commands, which belong to the CAD modes, leave the View menu while it is.

#include "app/main_window.h"

namespace {

const char* const kCamModeHint = "Into CAM Mode";

} // namespace

void TForm1::EnterMachineMode() {
    camModeActive = true;
    ShowTrayIcon(kCamModeHint);
    Action("ViewDryrunTracks")->Visible = false;
    Action("ViewDisableDryrun")->Visible = false;
}

void TForm1::LeaveMachineModeUi() {
    camModeActive = false;
    HideTrayIcon();
    Action("ViewDryrunTracks")->Visible = true;
    Action("ViewDisableDryrun")->Visible = true;
}
