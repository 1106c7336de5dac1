#include "platform/vcl/qt_user_services.h"

#include <QApplication>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace platform {

namespace {

// Qt's standard buttons, whose captions Qt's translation gives in the user's language.
QMessageBox::StandardButton standard_button(int answer) {
    switch (answer) {
    case IDOK:
        return QMessageBox::Ok;
    case IDCANCEL:
        return QMessageBox::Cancel;
    case IDABORT:
        return QMessageBox::Abort;
    case IDRETRY:
        return QMessageBox::Retry;
    case IDIGNORE:
        return QMessageBox::Ignore;
    case IDYES:
        return QMessageBox::Yes;
    default:
        return QMessageBox::No;
    }
}

QMessageBox::Icon icon_of(unsigned flags) {
    switch (flags & MB_ICON_MASK) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

QtUserServices::QtUserServices() = default;
QtUserServices::~QtUserServices() = default;

int QtUserServices::message_box(const std::string& text, const std::string& caption,
                                unsigned flags) {
    QMessageBox box(icon_of(flags), QString::fromStdString(caption), QString::fromStdString(text),
                    QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, int>> buttons;
    for (int answer : answers_of(flags))
        buttons.emplace_back(box.addButton(standard_button(answer)), answer);
    // Escape gives the most cautious answer, as closing the box does.
    const int cautious = cautious_answer(flags);
    for (const auto& [button, answer] : buttons)
        if (answer == cautious)
            box.setEscapeButton(button);
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return cautious;
}

void QtUserServices::progress_begin(const std::string& caption, int maximum) {
    progress_ = std::make_unique<QProgressDialog>(QString::fromStdString(caption),
                                                  QCoreApplication::translate("QProgressDialog",
                                                                              "Cancel"),
                                                  0,
                                                  maximum, QApplication::activeWindow());
    progress_->setWindowModality(Qt::WindowModal);
    progress_->setMinimumDuration(500);
    progress_->setValue(0);
}

void QtUserServices::progress_step(int position, const std::string& text) {
    if (!progress_)
        return;
    if (!text.empty())
        progress_->setLabelText(QString::fromStdString(text));
    progress_->setValue(position);
    QCoreApplication::processEvents();
}

bool QtUserServices::progress_cancelled() {
    return progress_ && progress_->wasCanceled();
}

void QtUserServices::progress_end() {
    progress_.reset();
}

void install_qt_user_services() {
    static QtUserServices services;
    set_user_services(&services);
}

} // namespace platform
