#pragma once

// The progress window of the long commands (loading and writing files, conversions): a step
// text, a progress bar and an abort button. Aborting is cooperative: the button asks the
// confirmation question and sets a flag that the running operation reads between its steps;
// Esc in the window requests the abort without the question.
//
// While it exists the window is the program's progress service, so library code that reports
// progress through platform::user_services() moves its bar and reads its abort flag; message
// boxes still go to the service installed before it.

#include <string>

#include <QDialog>

#include "platform/user_services.h"

class QLabel;
class QProgressBar;
class QPushButton;

class TForm12 : public QDialog, public platform::UserServices {
public:
    explicit TForm12(QWidget* owner = nullptr);
    ~TForm12() override;

    QLabel* Label1;             // the step text
    QProgressBar* ProgressBar1; // 0 to 100
    QPushButton* Button1;       // abort

    // Abort requested (the user answered the question with Yes); read by the operation.
    bool FCancelled = false;
    // The question the abort button asks.
    std::string FConfirmText;

    void Button1Click();
    // Asks FConfirmText (caption "Info", Yes and No): No clears the abort flag, any other
    // answer sets it. Returns the answer; the window stays open.
    int ConfirmCancel();
    void ResetProgress();
    void SetProgress(int& percent);
    // The step text.
    void SetStepText(const std::string& text);
    // Shows the window without blocking and lets it paint.
    void ShowModeless();
    // Places the window at the centre of the main window (nothing without one).
    void CentreOn(const QWidget* main_window);

    // The progress service.
    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override { return FCancelled; }
    void progress_end() override;

    // Esc (and any other way of closing the window) requests the abort at once, without the
    // question: the key may come while the operation waits for a device that pumps the
    // window's events, and a modal question there would hold that wait beyond its time-out.
    // The window stays until its operation ends, for the operation goes on until it reads
    // the flag.
    void reject() override;

private:
    platform::UserServices* previous_;
    int maximum_ = 100;
};

// The window of the running command; the callbacks below find it here. Null while none runs.
extern TForm12* Form12;

// The progress callback of the file readers and the database loads: a non-empty text becomes
// the step text, the bar moves to the percentage, pending events run (so the abort button
// works), and cancel receives the abort flag. Nothing happens while no window exists.
void ProgressDialogCallback(const std::string& text, int percent, bool& cancel);
// The same with the cancel flag through a pointer (the database's form).
void ProgressDialogCallbackPtr(const std::string& text, int percent, bool* cancel);
