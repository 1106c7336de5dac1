/*
 * Shows a text in one borderless label and reuses that label for later texts. Show makes the label
 * if needed, builds its palette from the tooltip palette and the colours set so far, measures the
 * text, then places and raises the window. The colour setters only store their value, so a colour
 * set while a hint is visible appears with the next Show.
 */
#include "app/hint_window_adapter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QToolTip>

#include "platform/vcl/canvas.h"

namespace {

// The widest a hint may be: the screen's width.
int screen_width() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // primaryScreen is null when there is no screen; a fixed width then keeps the wrapping usable.
    return screen ? screen->geometry().width() : 1024;
}

} // namespace

// The direction is read once here; a later change of the application's direction does not reach
// this object.
THintWindowAdapter::THintWindowAdapter() : direction_(QGuiApplication::layoutDirection()) {}

// Defined here because the header only declares QLabel, and unique_ptr needs the complete type to
// delete it.
THintWindowAdapter::~THintWindowAdapter() = default;

void THintWindowAdapter::Show(const TPoint& point, const std::string& text) {
    if (!window_) {
        // The label has no parent, so window_ is its only owner.
        window_ = std::make_unique<QLabel>(nullptr, Qt::ToolTip | Qt::FramelessWindowHint |
                                                        Qt::WindowStaysOnTopHint);
        window_->setObjectName("HintWindow");
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setFocusPolicy(Qt::NoFocus);
        window_->setMargin(kMargin);
        window_->setAutoFillBackground(true);
    }
    window_->setLayoutDirection(direction_);
    QPalette palette = QToolTip::palette();
    // A flag decides, not the value, because 0 is itself a valid colour, black.
    if (first_set_)
        palette.setColor(QPalette::ToolTipBase, ToQColor(first_colour_));
    if (second_set_)
        palette.setColor(QPalette::ToolTipText, ToQColor(second_colour_));
    // A label paints with the Window and WindowText roles, so the tooltip colours are copied
    // there.
    palette.setColor(QPalette::Window, palette.color(QPalette::ToolTipBase));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ToolTipText));
    window_->setPalette(palette);

    // The text's rectangle, wrapped at the screen's width.
    const QString shown = QString::fromStdString(text);
    // On a screen 1920 pixels wide the text wraps at 1910, and the margins bring the window back
    // to at most 1920 for wrapped text.
    const int inner = screen_width() - 2 * kMargin;
    // The height of 0 is no limit: the returned rectangle grows downwards with the wrapped lines.
    const QRect bounds = window_->fontMetrics().boundingRect(
        QRect(0, 0, inner, 0), Qt::TextWordWrap | Qt::TextExpandTabs, shown);
    const QSize size(bounds.width() + 2 * kMargin, bounds.height() + 2 * kMargin);
    window_->setWordWrap(true);
    window_->setText(shown);
    // Right to left, a hint 120 wide at X 500 starts at 380 and ends at the point.
    const int left = direction_ == Qt::RightToLeft ? point.X - size.width() : point.X;
    window_->setGeometry(left, point.Y, size.width(), size.height());
    window_->show();
    window_->raise();
}

void THintWindowAdapter::Hide() {
    if (window_)
        window_->hide();
}

void THintWindowAdapter::SetFirstColour(TColor colour) {
    first_colour_ = colour;
    first_set_ = true;
}

void THintWindowAdapter::SetSecondColour(TColor colour) {
    second_colour_ = colour;
    second_set_ = true;
}

const QWidget* THintWindowAdapter::Window() const {
    return window_.get();
}
