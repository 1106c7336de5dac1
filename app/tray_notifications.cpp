// The main window's icon in the task tray: shown with a hint, hidden, and a balloon message
// beside it by which plug-ins report progress.

#include "app/main_window.h"

void TForm1::CreateTrayIcon() {
    TrayIcon1 = new TTrayIcon(this);
    TrayIcon1->SetName("TrayIcon1");
    TrayIcon1->IconIndex = -1;
}

void TForm1::ShowTrayIcon(const std::string& hint) {
    TrayIcon1->SetVisible(true);
    TrayIcon1->SetHint(hint);
}

void TForm1::HideTrayIcon() {
    TrayIcon1->SetVisible(false);
}

void TForm1::ShowTrayBalloon(int& kind, const std::string& title, const std::string& text) {
    // 0 and every unknown kind show no picture.
    TrayIcon1->BalloonFlags = kind == 1   ? bfInfo
                              : kind == 2 ? bfWarning
                              : kind == 3 ? bfError
                                          : bfNone;
    TrayIcon1->BalloonTitle = title;
    TrayIcon1->BalloonHint = text;
    TrayIcon1->ShowBalloonHint();
}

void TForm1::ClearTrayBalloon() {
    TrayIcon1->BalloonTitle.clear();
    TrayIcon1->BalloonHint.clear();
    TrayIcon1->ShowBalloonHint();
}
