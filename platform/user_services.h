#pragma once

// How library code reaches the user. Library code never opens a window: it asks the service
// that the program installed (the Qt one in the programs, a scripted one in tests, the console
// one when nothing was installed) to show a message, put a question or report progress.

#include <deque>
#include <string>
#include <vector>

namespace platform {

// Button sets and icons of a message box, with the values of the Windows flags that the
// suite's callers and settings files use.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x2;
constexpr unsigned MB_YESNOCANCEL = 0x3;
constexpr unsigned MB_YESNO = 0x4;
constexpr unsigned MB_RETRYCANCEL = 0x5;
constexpr unsigned MB_BUTTONS_MASK = 0xF;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_ICON_MASK = 0xF0;

// Answers, with the codes that callers and settings files use.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

enum class MessageStyle { Plain, Information, Warning, Error, Question };

// The answers that a message box with these flags can give, in button order.
std::vector<int> answers_of(unsigned flags);

class UserServices {
public:
    virtual ~UserServices() = default;

    // Shows text with caption and the buttons of flags; returns the button chosen (IDOK ...).
    virtual int message_box(const std::string& text, const std::string& caption,
                            unsigned flags) = 0;

    // A long operation: begin, any number of steps, end. Steps report position of maximum.
    virtual void progress_begin(const std::string& caption, int maximum) = 0;
    virtual void progress_step(int position, const std::string& text) = 0;
    // True once the user asked to cancel the running operation.
    virtual bool progress_cancelled() = 0;
    virtual void progress_end() = 0;

    void show_message(const std::string& text, const std::string& caption,
                      MessageStyle style = MessageStyle::Information);
};

// The service the calling thread sees: its own where one is set for it
// (ScopedThreadUserServices), else the installed one, else the console service.
UserServices& user_services();
// Installs a service (nullptr restores the console service); returns the one it replaces.
UserServices* set_user_services(UserServices* services);

// Installs a service for the lifetime of the object, then restores the previous one.
class ScopedUserServices {
public:
    explicit ScopedUserServices(UserServices& services);
    ~ScopedUserServices();
    ScopedUserServices(const ScopedUserServices&) = delete;
    ScopedUserServices& operator=(const ScopedUserServices&) = delete;

private:
    UserServices* previous_;
};

// Gives the calling thread alone a service of its own for the lifetime of the object, in place
// of the installed one: a worker thread must not reach the program's windows, which belong to
// the thread that made them (relayed_user_services.h passes its calls on to that thread).
class ScopedThreadUserServices {
public:
    explicit ScopedThreadUserServices(UserServices& services);
    ~ScopedThreadUserServices();
    ScopedThreadUserServices(const ScopedThreadUserServices&) = delete;
    ScopedThreadUserServices& operator=(const ScopedThreadUserServices&) = delete;

private:
    UserServices* previous_;
};

// Writes messages to stderr. With nobody to ask, a question gets its most cautious answer
// (Cancel, else No, else the first button), so no change happens unconfirmed.
class ConsoleUserServices : public UserServices {
public:
    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override { return false; }
    void progress_end() override {}
};

// For tests: records everything shown and answers from a script.
class ScriptedUserServices : public UserServices {
public:
    struct Message {
        std::string text;
        std::string caption;
        unsigned flags = 0;
        int answer = 0;
    };
    struct ProgressEvent {
        enum Kind { Begin, Step, End } kind;
        int value = 0; // maximum for Begin, position for Step
        std::string text;
    };

    // Queues the answer to the next message box. A box that finds the queue empty gets the
    // console service's cautious answer.
    void answer_next(int answer) { answers_.push_back(answer); }
    // The operation reports cancelled once a step reaches this position.
    void cancel_at(int position) { cancel_at_ = position; }

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<ProgressEvent>& progress() const { return progress_; }

    int message_box(const std::string& text, const std::string& caption, unsigned flags) override;
    void progress_begin(const std::string& caption, int maximum) override;
    void progress_step(int position, const std::string& text) override;
    bool progress_cancelled() override { return cancelled_; }
    void progress_end() override;

private:
    std::deque<int> answers_;
    std::vector<Message> messages_;
    std::vector<ProgressEvent> progress_;
    int cancel_at_ = -1;
    bool cancelled_ = false;
};

// The answer a box gets when nobody can be asked.
int cautious_answer(unsigned flags);

} // namespace platform
