// The task-tray exports of the host API, over the main window's tray icon.

#include "app/host_api/host_api.h"
#include "app/host_api/host_window.h"
#include "app/tray_notifications.h"

// Passes the host's requests to show or hide the tray icon and its balloon on to the main window's
// tray object; while there is no main window, a request is dropped silently and nothing is kept
// for later.
void VisibleIconInTaskTray(const std::string& hint) {
    if (HostWindow* window = HostMainWindow())
        window->Tray().ShowIcon(hint);
}

void InvisibleIconInTaskTray() {
    if (HostWindow* window = HostMainWindow())
        window->Tray().HideIcon();
}

void NotifyFromTaskTray(int& kind, const std::string& title, const std::string& text) {
    if (HostWindow* window = HostMainWindow())
        window->Tray().ShowBalloon(kind, title, text);
}

void DeleteNotifyMessage() {
    if (HostWindow* window = HostMainWindow())
        window->Tray().ClearBalloon();
}
