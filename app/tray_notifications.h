#pragma once

// The main window's icon in the task tray: shown with a hint, hidden, and a balloon message
// beside it by which plug-ins report progress.

#include <string>

class TComponent;
class TTrayIcon;

class TrayNotices {
public:
    // The icon ("TrayIcon1") is a component of the owner, hidden and without a picture index.
    explicit TrayNotices(TComponent* owner);

    TTrayIcon& Icon() { return *icon_; }

    void ShowIcon(const std::string& hint);
    void HideIcon();
    // A balloon of kind 1 information, 2 warning, 3 error (any other: no picture).
    void ShowBalloon(int kind, const std::string& title, const std::string& text);
    // The balloon shown again without text, which takes it away.
    void ClearBalloon();

private:
    TTrayIcon* icon_;
};
