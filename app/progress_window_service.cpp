#include "app/progress_window_service.h"

#include "Usrvcl/dialog_captions.h"
#include "app/progress_window.h"

TProgressWindowService::TProgressWindowService(std::function<std::string()> question,
                                               std::function<std::string()> caption_file,
                                               std::function<const QWidget*()> main_window)
    : question_(std::move(question)), caption_file_(std::move(caption_file)),
      main_window_(std::move(main_window)), previous_(platform::set_user_services(this)) {}

TProgressWindowService::~TProgressWindowService() {
    progress_end();
    platform::set_user_services(previous_);
}

int TProgressWindowService::message_box(const std::string& text, const std::string& caption,
                                        unsigned flags) {
    if (previous_ == nullptr)
        return platform::cautious_answer(flags);
    return previous_->message_box(text, caption, flags);
}

void TProgressWindowService::progress_begin(const std::string& caption, int maximum) {
    if (!window_) {
        window_ = std::make_unique<TForm12>();
        // The window made itself the installed service over this one; the reports come here
        // again, so that their end closes the window.
        platform::set_user_services(this);
        if (caption_file_)
            LoadDialogCaptions(*window_, "Form12", caption_file_());
        if (question_)
            window_->FConfirmText = question_();
        if (main_window_)
            window_->CentreOn(main_window_());
        if (Form12 == nullptr)
            Form12 = window_.get();
        window_->ShowModeless();
    }
    window_->progress_begin(caption, maximum);
}

void TProgressWindowService::progress_step(int position, const std::string& text) {
    if (window_)
        window_->progress_step(position, text);
}

bool TProgressWindowService::progress_cancelled() {
    return window_ && window_->FCancelled;
}

void TProgressWindowService::progress_end() {
    if (!window_)
        return;
    if (Form12 == window_.get())
        Form12 = nullptr;
    // The window gives this service back as the installed one.
    window_.reset();
}
