// The terminal on the simulated machine: a typed line goes out with Enter, the answer comes
// back one character per idle phase, and a lost link is reported once.

#include "tarsis_fixture.h"

#include "CAM/calibration_terminal.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <chrono>
#include <thread>

namespace tarsis_testing {
namespace {

using namespace tarsis;

class Terminal : public TarsisMachine {
protected:
    void SetUp() override {
        TarsisMachine::SetUp();
        ASSERT_EQ(Connect(), 0);
    }
    void Type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    void Key(QWidget* widget, int key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    }
    // Runs the event loop, with a timer waking it, until the memo shows the text.
    bool RunUntil(QPlainTextEdit* memo, const QString& text) {
        QEventLoop loop;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
            if (memo->toPlainText() == text)
                loop.quit();
        });
        tick.start(5);
        QTimer::singleShot(text == "never" ? 300 : 3000, &loop, &QEventLoop::quit);
        loop.exec();
        return memo->toPlainText() == text;
    }
};

TEST_F(Terminal, EnterSendsTheLineAndTheAnswerComesBackWhileIdle) {
    TCalibTermForm1 form(nullptr);
    Type(form.Memo1, "RP");
    Mark();
    Key(form.Memo1, Qt::Key_Return);
    // The memo took the key as well: the caret stands on a new line.
    EXPECT_EQ(form.Memo1->toPlainText(), "RP\n");
    // The machine's carriage return starts a new line in the memo.
    EXPECT_TRUE(RunUntil(form.Memo1, "RP\nX0 Y0 Z0\n")) << form.Memo1->toPlainText().toStdString();
    EXPECT_EQ(Sent(), Lines{"RP"});
}

TEST_F(Terminal, OneCharacterPerIdlePhase) {
    TCalibTermForm1 form(nullptr);
    form.Memo1->moveCursor(QTextCursor::End);
    Mark();
    // Enter on an empty line sends a lone carriage return.
    Key(form.Memo1, Qt::Key_Return);
    // Give the machine time to answer completely before the idle phases are counted.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int before = form.Memo1->toPlainText().size();
    form.ApplicationEvents1Idle();
    EXPECT_EQ(form.Memo1->toPlainText().size(), before + 1);
    form.ApplicationEvents1Idle();
    EXPECT_EQ(form.Memo1->toPlainText().size(), before + 2);
    EXPECT_EQ(Sent(), Lines{""});
}

TEST_F(Terminal, EscEmptiesTheCaretsLine) {
    TCalibTermForm1 form(nullptr);
    form.Memo1->setPlainText("first\nsecond");
    form.Memo1->moveCursor(QTextCursor::End);
    Mark();
    Key(form.Memo1, Qt::Key_Escape);
    EXPECT_EQ(form.Memo1->toPlainText(), "first\n");
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Terminal, LostLinkIsReportedOnceAndTheTerminalStaysUsable) {
    TCalibTermForm1 form(nullptr);
    Mach_Close();
    // Many idle phases: the failed poll would fail again at each of them.
    RunUntil(form.Memo1, "never");
    EXPECT_EQ(Shown().size(), 1u);
    EXPECT_TRUE(form.Memo1->isEnabled());
}

} // namespace
} // namespace tarsis_testing
