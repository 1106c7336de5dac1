#pragma once

// The main window as the user's side of the commands: its message table and caption list, its
// file dialogs, the window the dialogs open over and the desktop's browser.

#include <functional>

#include "app/commands/command_context.h"

class TForm1;

class MainWindowCommandUser final : public CommandUser {
public:
    explicit MainWindowCommandUser(TForm1& form) : form_(form) {}

    std::string MessageOf(int number) const override;
    void ShowTableMessage(int number) override;
    int AskTableMessage(int number, unsigned style) override;
    std::string CaptionText(const std::string& key,
                            const std::string& fallback = "") const override;
    const std::string& CaptionFile() const override;
    const std::string& MachineCaptionFile() const override;
    TOpenDialog& OpenFileDialog() override;
    TSaveDialog& SaveFileDialog() override;
    TForm& Window() override;
    // The page goes to OnOpenUrl when one is set (tests put their own there), else to the
    // desktop's browser.
    bool OpenUrl(const std::string& url) override;
    std::function<bool(const std::string& url)> OnOpenUrl;

private:
    TForm1& form_;
};
