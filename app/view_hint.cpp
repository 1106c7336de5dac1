// The hint beside the pointer over the view: a small frameless window 20 pixels above the
// pointer with a caption line and a text, used for the snap search's "nothing here" and for
// questions that wait until the pointer moves on.

#include <QCursor>
#include <QLabel>

#include "app/view_interaction.h"
#include "platform/vcl/canvas.h"

namespace {

QString hint_style(TColor back, TColor text) {
    return QString("QLabel { background: %1; color: %2; border: 1px solid black; padding: 2px; }")
        .arg(ToQColor(back).name(), ToQColor(text).name());
}

} // namespace

void ViewInteraction::SetHintText(const std::string& caption, const std::string& text) {
    hintCaption = caption;
    hintText = text;
    hintShown = true;
}

void ViewInteraction::ShowHintAtPointer() {
    if (hintWindow_ == nullptr) {
        hintWindow_ = new QLabel(host_.Window(), Qt::ToolTip | Qt::FramelessWindowHint);
        hintWindow_->setObjectName("HintWindow");
    }
    const std::string shown = hintCaption.empty() ? hintText : hintCaption + "\n" + hintText;
    hintWindow_->setText(QString::fromStdString(shown));
    hintWindow_->setStyleSheet(hint_style(hintColor, hintTextColor));
    hintWindow_->adjustSize();
    const QPoint at = QCursor::pos();
    hintWindow_->move(at.x(), at.y() - 20 - hintWindow_->height());
    hintWindow_->show();
}

void ViewInteraction::HideHint() {
    hintShown = false;
    hintColor = clActiveCaption;
    hintTextColor = clCaptionText;
    if (hintWindow_ != nullptr)
        hintWindow_->hide();
}
