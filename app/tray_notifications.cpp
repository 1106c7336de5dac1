// The main window's icon in the task tray and its balloon (see tray_notifications.h).

#include "app/tray_notifications.h"

#include "platform/vcl/tray_icon.h"

TrayNotices::TrayNotices(TComponent* owner) : icon_(new TTrayIcon(owner)) {
    icon_->SetName("TrayIcon1");
    icon_->IconIndex = -1;
}

void TrayNotices::ShowIcon(const std::string& hint) {
    icon_->SetVisible(true);
    icon_->SetHint(hint);
}

void TrayNotices::HideIcon() {
    icon_->SetVisible(false);
}

void TrayNotices::ShowBalloon(int kind, const std::string& title, const std::string& text) {
    // 0 and every unknown kind show no picture.
    icon_->BalloonFlags = kind == 1   ? bfInfo
                          : kind == 2 ? bfWarning
                          : kind == 3 ? bfError
                                      : bfNone;
    icon_->BalloonTitle = title;
    icon_->BalloonHint = text;
    icon_->ShowBalloonHint();
}

void TrayNotices::ClearBalloon() {
    icon_->BalloonTitle.clear();
    icon_->BalloonHint.clear();
    icon_->ShowBalloonHint();
}
