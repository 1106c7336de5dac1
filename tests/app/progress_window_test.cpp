// The progress window: its bar and text follow the operation, and its abort button asks the
// question and sets the flag that the operation reads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "app/progress_window.h"
#include "platform/user_services.h"

namespace {

TEST(ProgressWindow, AbortAsksTheQuestionAndNoTakesTheRequestBack) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    TForm12 window;
    window.FConfirmText = "Stop?";
    EXPECT_FALSE(window.FCancelled);

    struct Case {
        int answer;
        bool cancelled;
    };
    // Yes requests the abort; No after it takes the request back; Yes again requests it.
    for (const Case& c :
         {Case{platform::IDYES, true}, Case{platform::IDNO, false}, Case{platform::IDYES, true}}) {
        services.answer_next(c.answer);
        window.Button1->click();
        EXPECT_EQ(window.FCancelled, c.cancelled);
    }
    ASSERT_EQ(services.messages().size(), 3u);
    EXPECT_EQ(services.messages()[0].text, "Stop?");
    EXPECT_EQ(services.messages()[0].caption, "Info");
    EXPECT_EQ(services.messages()[0].flags & platform::MB_BUTTONS_MASK, platform::MB_YESNO);
}

// Esc in the shown window (a machining run's status window has the keyboard) requests the
// abort at once, asking nothing, and the window stays for the operation to end.
TEST(ProgressWindow, EscapeRequestsTheAbortWithoutAskingAndLeavesTheWindowShown) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    TForm12 window;
    window.FConfirmText = "Stop?";
    window.ShowModeless();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(window.FCancelled);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(services.messages().empty());
}

TEST(ProgressWindow, IsTheProgressServiceWhileItLives) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    {
        TForm12 window;
        EXPECT_EQ(&platform::user_services(), &window);
        // Library code reports steps of its own maximum; the bar shows percentages.
        platform::user_services().progress_begin("Hatching", 400);
        EXPECT_EQ(window.Label1->text().toStdString(), "Hatching");
        platform::user_services().progress_step(100, "Step two");
        EXPECT_EQ(window.ProgressBar1->value(), 25);
        EXPECT_EQ(window.Label1->text().toStdString(), "Step two");
        // Questions still reach the user through the service installed before.
        services.answer_next(platform::IDNO);
        EXPECT_EQ(platform::user_services().message_box("Go on?", "Info", platform::MB_YESNO),
                  platform::IDNO);
        EXPECT_EQ(services.messages().size(), 1u);
        services.answer_next(platform::IDYES);
        window.Button1->click();
        EXPECT_TRUE(platform::user_services().progress_cancelled());
    }
    EXPECT_EQ(&platform::user_services(), &services);
}

TEST(ProgressWindow, CallbackMovesTheBarAndAnswersTheAbortFlag) {
    platform::ScriptedUserServices services;
    platform::ScopedUserServices scope(services);
    bool cancel = true;
    // Without a window the callback does nothing.
    ProgressDialogCallback("text", 50, cancel);
    EXPECT_TRUE(cancel);

    TForm12 window;
    Form12 = &window;
    ProgressDialogCallback("", 40, cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(window.ProgressBar1->value(), 40);
    EXPECT_EQ(window.Label1->text().toStdString(), QString::fromUtf8("読み込み中").toStdString());
    ProgressDialogCallback("Converting", 140, cancel);
    EXPECT_EQ(window.ProgressBar1->value(), 100);
    EXPECT_EQ(window.Label1->text().toStdString(), "Converting");
    services.answer_next(platform::IDYES);
    window.Button1->click();
    ProgressDialogCallback("", 100, cancel);
    EXPECT_TRUE(cancel);
    window.ResetProgress();
    EXPECT_EQ(window.ProgressBar1->value(), 0);
    Form12 = nullptr;
}

} // namespace
