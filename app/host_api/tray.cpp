// The task-tray exports of the host API, over the main window's tray icon.

#include "app/host_api/host_api.h"
#include "app/main_window.h"
#include "app/tray_notifications.h"

void VisibleIconInTaskTray(const std::string& hint) {
    if (TForm1* form = HostMainWindow())
        form->Tray->ShowIcon(hint);
}

void InvisibleIconInTaskTray() {
    if (TForm1* form = HostMainWindow())
        form->Tray->HideIcon();
}

void NotifyFromTaskTray(int& kind, const std::string& title, const std::string& text) {
    if (TForm1* form = HostMainWindow())
        form->Tray->ShowBalloon(kind, title, text);
}

void DeleteNotifyMessage() {
    if (TForm1* form = HostMainWindow())
        form->Tray->ClearBalloon();
}
