#include "platform/user_services.h"

#include <algorithm>
#include <cstdio>

namespace platform {

namespace {

ConsoleUserServices& console_services() {
    static ConsoleUserServices console;
    return console;
}

UserServices* installed = nullptr;
thread_local UserServices* thread_services = nullptr; // ScopedThreadUserServices

unsigned icon_of(MessageStyle style) {
    switch (style) {
    case MessageStyle::Information:
        return MB_ICONINFORMATION;
    case MessageStyle::Warning:
        return MB_ICONWARNING;
    case MessageStyle::Error:
        return MB_ICONERROR;
    case MessageStyle::Question:
        return MB_ICONQUESTION;
    case MessageStyle::Plain:
        break;
    }
    return 0;
}

} // namespace

std::vector<int> answers_of(unsigned flags) {
    switch (flags & MB_BUTTONS_MASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    default:
        return {IDOK};
    }
}

int cautious_answer(unsigned flags) {
    const std::vector<int> answers = answers_of(flags);
    for (int safe : {IDCANCEL, IDNO, IDABORT}) {
        if (std::find(answers.begin(), answers.end(), safe) != answers.end())
            return safe;
    }
    return answers.front();
}

void UserServices::show_message(const std::string& text, const std::string& caption,
                                MessageStyle style) {
    message_box(text, caption, MB_OK | icon_of(style));
}

UserServices& user_services() {
    if (thread_services)
        return *thread_services;
    return installed ? *installed : console_services();
}

UserServices* set_user_services(UserServices* services) {
    UserServices* previous = installed;
    installed = services;
    return previous;
}

ScopedUserServices::ScopedUserServices(UserServices& services)
    : previous_(set_user_services(&services)) {}

ScopedUserServices::~ScopedUserServices() {
    set_user_services(previous_);
}

ScopedThreadUserServices::ScopedThreadUserServices(UserServices& services)
    : previous_(thread_services) {
    thread_services = &services;
}

ScopedThreadUserServices::~ScopedThreadUserServices() {
    thread_services = previous_;
}

int ConsoleUserServices::message_box(const std::string& text, const std::string& caption,
                                     unsigned flags) {
    std::fprintf(stderr, "%s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ", text.c_str());
    return cautious_answer(flags);
}

void ConsoleUserServices::progress_begin(const std::string& caption, int /*maximum*/) {
    std::fprintf(stderr, "%s\n", caption.c_str());
}

void ConsoleUserServices::progress_step(int /*position*/, const std::string& /*text*/) {}

int ScriptedUserServices::message_box(const std::string& text, const std::string& caption,
                                      unsigned flags) {
    int answer = cautious_answer(flags);
    if (!answers_.empty()) {
        answer = answers_.front();
        answers_.pop_front();
    }
    messages_.push_back({text, caption, flags, answer});
    return answer;
}

void ScriptedUserServices::progress_begin(const std::string& caption, int maximum) {
    cancelled_ = false;
    progress_.push_back({ProgressEvent::Begin, maximum, caption});
}

void ScriptedUserServices::progress_step(int position, const std::string& text) {
    progress_.push_back({ProgressEvent::Step, position, text});
    if (cancel_at_ >= 0 && position >= cancel_at_)
        cancelled_ = true;
}

void ScriptedUserServices::progress_end() {
    progress_.push_back({ProgressEvent::End, 0, {}});
}

} // namespace platform
