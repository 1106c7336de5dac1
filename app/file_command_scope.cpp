#include "app/file_command_scope.h"

#include <QCoreApplication>
#include <QWidget>

#include "Usrvcl/dialog_captions.h"
#include "app/commands/command_context.h"
#include "app/progress_window.h"

FileCommandScope::FileCommandScope(CommandUser& user) : user_(user) {
    cursor_.emplace();
    disabled_.emplace(user_.Window());
}

FileCommandScope::~FileCommandScope() {
    End();
}

void FileCommandScope::ShowProgress(const std::string& text) {
    if (ended_)
        return;
    if (!window_) {
        window_ = std::make_unique<TForm12>();
        LoadDialogCaptions(*window_, "Form12", user_.CaptionFile());
        window_->CentreOn(user_.Window().Handle());
        window_->FConfirmText = user_.MessageOf(1017);
        Form12 = window_.get();
    }
    if (!text.empty())
        window_->SetStepText(text);
    window_->ShowModeless();
}

void FileCommandScope::HideProgress() {
    if (window_)
        window_->hide();
}

void FileCommandScope::SetStepText(const std::string& text) {
    if (window_)
        window_->SetStepText(text);
    QCoreApplication::processEvents();
}

void FileCommandScope::End() {
    if (ended_)
        return;
    ended_ = true;
    if (Form12 == window_.get())
        Form12 = nullptr;
    window_.reset();
    disabled_.reset();
    cursor_.reset();
}
