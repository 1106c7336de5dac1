// The task-tray exports of the host API, over the main window's tray icon.

#include "app/host_api/host_api.h"
#include "app/main_window.h"

void VisibleIconInTaskTray(const std::string& hint) {
    if (TForm1* form = HostMainWindow())
        form->ShowTrayIcon(hint);
}

void InvisibleIconInTaskTray() {
    if (TForm1* form = HostMainWindow())
        form->HideTrayIcon();
}

void NotifyFromTaskTray(int& kind, const std::string& title, const std::string& text) {
    if (TForm1* form = HostMainWindow())
        form->ShowTrayBalloon(kind, title, text);
}

void DeleteNotifyMessage() {
    if (TForm1* form = HostMainWindow())
        form->ClearTrayBalloon();
}
