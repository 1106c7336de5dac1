#include "CAM/calibration_terminal.h"

#include "Usrvcl/dialog_texts.h"
#include "machine/comm_link.h"
#include "machine/command_layer.h"
#include "platform/interface_language.h"

#include <QAbstractEventDispatcher>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

namespace tarsis {

TCalibTermForm1::TCalibTermForm1(QWidget* owner) : QDialog(owner) {
    setObjectName("CalibTermForm1");
    setWindowTitle(QString::fromUtf8(platform::in_user_language("Terminal", "ターミナル")));
    resize(535, 348);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFont("Tahoma", 8));
    Memo1->installEventFilter(this);
    Close1 =
        new QPushButton(QString::fromUtf8(platform::in_user_language("Close", "閉じる")), this);
    Close1->setObjectName("Close1");
    Close1->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(Close1);
    connect(Close1, &QPushButton::clicked, this, [this] { close(); });
    // The idle phase: the event loop is about to wait for the next event.
    if (auto* dispatcher = QAbstractEventDispatcher::instance())
        idle_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
                        [this] { ApplicationEvents1Idle(); });
}

TCalibTermForm1::~TCalibTermForm1() {
    disconnect(idle_);
}

bool TCalibTermForm1::LoadCaptions(const std::string& caption_file) {
    return LoadDialogLanguage(*this, "CalibTermForm1", caption_file, nullptr);
}

bool TCalibTermForm1::Memo1KeyPress(int key) {
    QTextCursor caret = Memo1->textCursor();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const std::string line = caret.block().text().toStdString();
        const int sent = Comm_Send(line + "\r");
        if (sent != 0)
            Cmd_CheckResult(sent);
        // The memo still takes the key and breaks the line.
        return false;
    }
    if (key == Qt::Key_Escape) {
        caret.movePosition(QTextCursor::StartOfBlock);
        caret.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        caret.removeSelectedText();
        Memo1->setTextCursor(caret);
        return true;
    }
    return false;
}

void TCalibTermForm1::ApplicationEvents1Idle() {
    char c = 0;
    int count = 0;
    const int polled = Comm_PollChar(c, count);
    if (polled != 0) {
        // A lost link would fail again at every idle phase, the message box's own included:
        // it is reported once and the polling ends.
        disconnect(idle_);
        Cmd_CheckResult(polled);
        return;
    }
    if (count != 1)
        return;
    Memo1->insertPlainText(c == '\r' ? QStringLiteral("\n") : QString(QChar::fromLatin1(c)));
}

bool TCalibTermForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Memo1 && event->type() == QEvent::KeyPress)
        return Memo1KeyPress(static_cast<QKeyEvent*>(event)->key());
    return QDialog::eventFilter(watched, event);
}

} // namespace tarsis
