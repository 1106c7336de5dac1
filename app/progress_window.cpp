#include "app/progress_window.h"

#include <algorithm>

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TForm12* Form12 = nullptr;

TForm12::TForm12(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint |
                         Qt::CustomizeWindowHint),
      previous_(platform::set_user_services(nullptr)) {
    platform::set_user_services(this);
    setObjectName("Form12");
    setWindowTitle(QString::fromUtf8("状態"));
    setFixedSize(278, 168);
    setModal(false);

    Label1 = new QLabel(QString::fromUtf8("読み込み中"), this);
    Label1->setObjectName("Label1");
    Label1->setGeometry(28, 32, 225, 20);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setGeometry(28, 60, 225, 25);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Button1 = new QPushButton(QString::fromUtf8("中止"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(84, 108, 109, 29);
    // Enter must not abort by accident: the button acts only when clicked.
    Button1->setAutoDefault(false);
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

TForm12::~TForm12() {
    platform::set_user_services(previous_);
    if (Form12 == this)
        Form12 = nullptr;
}

void TForm12::Button1Click() {
    ConfirmCancel();
}

int TForm12::ConfirmCancel() {
    const int answer =
        message_box(FConfirmText, "Info", platform::MB_YESNO | platform::MB_ICONQUESTION);
    FCancelled = answer != platform::IDNO;
    return answer;
}

void TForm12::reject() {
    FCancelled = true;
}

void TForm12::ResetProgress() {
    ProgressBar1->setValue(0);
}

void TForm12::SetProgress(int& percent) {
    ProgressBar1->setValue(std::clamp(percent, 0, 100));
}

void TForm12::SetStepText(const std::string& text) {
    Label1->setText(QString::fromStdString(text));
}

void TForm12::CentreOn(const QWidget* main_window) {
    if (main_window == nullptr)
        return;
    const QRect frame = main_window->frameGeometry();
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

void TForm12::ShowModeless() {
    show();
    QCoreApplication::processEvents();
}

int TForm12::message_box(const std::string& text, const std::string& caption, unsigned flags) {
    platform::UserServices& target = previous_ ? *previous_ : platform::user_services();
    if (&target == this)
        return platform::cautious_answer(flags);
    return target.message_box(text, caption, flags);
}

void TForm12::progress_begin(const std::string& caption, int maximum) {
    maximum_ = std::max(1, maximum);
    if (!caption.empty())
        SetStepText(caption);
    ResetProgress();
    QCoreApplication::processEvents();
}

void TForm12::progress_step(int position, const std::string& text) {
    if (!text.empty())
        SetStepText(text);
    int percent = static_cast<int>(static_cast<long long>(position) * 100 / maximum_);
    SetProgress(percent);
    QCoreApplication::processEvents();
}

void TForm12::progress_end() {
    ResetProgress();
}

void ProgressDialogCallback(const std::string& text, int percent, bool& cancel) {
    if (Form12 == nullptr)
        return;
    if (!text.empty())
        Form12->SetStepText(text);
    Form12->SetProgress(percent);
    QCoreApplication::processEvents();
    // The window may have gone while events ran (the program closing).
    cancel = Form12 != nullptr && Form12->FCancelled;
}

void ProgressDialogCallbackPtr(const std::string& text, int percent, bool* cancel) {
    bool stop = false;
    ProgressDialogCallback(text, percent, stop);
    if (cancel)
        *cancel = stop;
}
