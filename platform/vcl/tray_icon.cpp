#include "platform/vcl/tray_icon.h"

#include <QApplication>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {}

TTrayIcon::~TTrayIcon() = default;

QSystemTrayIcon* TTrayIcon::Native() {
    if (!native_ && QApplication::instance() && QSystemTrayIcon::isSystemTrayAvailable()) {
        native_ = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
        native_->setToolTip(QString::fromStdString(hint_));
    }
    return native_.get();
}

void TTrayIcon::SetVisible(bool visible) {
    visible_ = visible;
    if (QSystemTrayIcon* icon = Native())
        icon->setVisible(visible);
}

void TTrayIcon::SetHint(const std::string& hint) {
    hint_ = hint;
    if (native_)
        native_->setToolTip(QString::fromStdString(hint));
}

void TTrayIcon::ShowBalloonHint() {
    ++balloon_shows_;
    if (!native_ || !visible_)
        return;
    static constexpr QSystemTrayIcon::MessageIcon kIcons[] = {
        QSystemTrayIcon::NoIcon, QSystemTrayIcon::Information, QSystemTrayIcon::Warning,
        QSystemTrayIcon::Critical};
    native_->showMessage(QString::fromStdString(BalloonTitle), QString::fromStdString(BalloonHint),
                         kIcons[BalloonFlags]);
}
