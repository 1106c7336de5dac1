// The hint beside the pointer over the view: a small frameless window 20 pixels above the
// pointer with a caption line and a text, used for the snap search's "nothing here" and for
// questions that wait until the pointer moves on.

#include <QCursor>
#include <QLabel>

#include "app/main_window.h"
#include "platform/vcl/canvas.h"

namespace {

QString hint_style(TColor back, TColor text) {
    return QString("QLabel { background: %1; color: %2; border: 1px solid black; padding: 2px; }")
        .arg(ToQColor(back).name(), ToQColor(text).name());
}

} // namespace

void TForm1::SetHintText(const std::string& caption, const std::string& text) {
    hintCaption = caption;
    hintText = text;
    hintShown = true;
}

void TForm1::ShowHintAtPointer() {
    if (hintWindow == nullptr) {
        hintWindow = new QLabel(Handle(), Qt::ToolTip | Qt::FramelessWindowHint);
        hintWindow->setObjectName("HintWindow");
    }
    const std::string shown = hintCaption.empty() ? hintText : hintCaption + "\n" + hintText;
    hintWindow->setText(QString::fromStdString(shown));
    hintWindow->setStyleSheet(hint_style(hintColor, hintTextColor));
    hintWindow->adjustSize();
    const QPoint at = QCursor::pos();
    hintWindow->move(at.x(), at.y() - 20 - hintWindow->height());
    hintWindow->show();
}

void TForm1::HideHint() {
    hintShown = false;
    hintColor = clActiveCaption;
    hintTextColor = clCaptionText;
    if (hintWindow != nullptr)
        hintWindow->hide();
}
