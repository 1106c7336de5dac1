#pragma once

// What a long file command holds while it runs: its progress window (the program's progress
// service meanwhile, with message 1017 as the abort question), the wait cursor and the main
// window disabled. Everything is given back when the scope ends, also on an exception.

#include <memory>
#include <optional>
#include <string>

#include "app/file_command_guards.h"

class CommandUser;
class TForm12;

class FileCommandScope {
public:
    explicit FileCommandScope(CommandUser& user);
    ~FileCommandScope();
    FileCommandScope(const FileCommandScope&) = delete;
    FileCommandScope& operator=(const FileCommandScope&) = delete;

    // Shows the progress window (created on first use) with a step text ("" keeps the text).
    void ShowProgress(const std::string& text);
    // Hides the window while a dialog asks the user.
    void HideProgress();
    void SetStepText(const std::string& text);
    // Ends early: the window freed, the cursor and the main window given back.
    void End();

private:
    CommandUser& user_;
    std::optional<TWaitCursor> cursor_;
    std::optional<TDisabledWindow> disabled_;
    std::unique_ptr<TForm12> window_;
    bool ended_ = false;
};
