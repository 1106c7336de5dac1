/*
 * Switches the machine-mode flag, the tray icon and two View menu actions together, with Enter and
 * Leave as opposites that share ShowDryrunActions for the menu part.
 */
#include "app/commands/machine_mode_marks.h"

namespace {

const char* const kCamModeHint = "Into CAM Mode";

} // namespace

void MachineModeMarks::Enter() {
    services_.SetMachineModeActive(true);
    services_.ShowTrayIcon(kCamModeHint);
    ShowDryrunActions(false);
}

void MachineModeMarks::Leave() {
    services_.SetMachineModeActive(false);
    services_.HideTrayIcon();
    ShowDryrunActions(true);
}

void MachineModeMarks::ShowDryrunActions(bool visible) {
    actions_.Get("ViewDryrunTracks").Visible = visible;
    actions_.Get("ViewDisableDryrun").Visible = visible;
}
