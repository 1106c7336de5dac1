/*
 * Keeps the visible flag, the hint and the balloon count in the component and passes them on to a
 * QSystemTrayIcon that Native makes on demand. SetVisible is what makes it; SetHint and
 * ShowBalloonHint use it if it is there, so a hint set earlier is handed over at creation.
 */
#include "platform/vcl/tray_icon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner) {}

TTrayIcon::~TTrayIcon() = default;

QIcon TTrayIcon::Picture() {
    const QIcon application = QApplication::windowIcon();
    if (!application.isNull())
        return application;
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x20, 0x60, 0xC0));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, "QX");
    painter.end();
    return QIcon(pixmap);
}

QSystemTrayIcon* TTrayIcon::Native() {
    // Tried again on each call while there is no icon, so a tray that appears later is found by
    // the next SetVisible.
    if (!native_ && QApplication::instance() && QSystemTrayIcon::isSystemTrayAvailable()) {
        native_ = std::make_unique<QSystemTrayIcon>(Picture());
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
    // Counted before the check, so the count rises without a tray too.
    ++balloon_shows_;
    if (!native_ || !visible_)
        return;
    static constexpr QSystemTrayIcon::MessageIcon kIcons[] = {
        QSystemTrayIcon::NoIcon, QSystemTrayIcon::Information, QSystemTrayIcon::Warning,
        QSystemTrayIcon::Critical};
    // The flags index the table, so its order must match TBalloonFlags: bfWarning is 2 and picks
    // Warning.
    native_->showMessage(QString::fromStdString(BalloonTitle), QString::fromStdString(BalloonHint),
                         kIcons[BalloonFlags]);
}
