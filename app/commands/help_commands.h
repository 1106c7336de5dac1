#pragma once

// The Help menu: the help page of the user's language in the desktop's browser, and the about
// box with the program's version strings.

#include <string>
#include <utility>

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

// The help page of a language in an install folder.
std::string HelpFileNameFor(const std::string& install_folder, bool japanese);

class HelpCommands : public Command {
public:
    HelpCommands(const CommandContext& context, std::string help_file, bool rectiform)
        : context_(context), help_file_(std::move(help_file)), rectiform_(rectiform) {}

    // The help page; a missing page is message 1029 and its path, a page no browser opened is
    // said so.
    void ShowHelp();
    // The about box: product, version line, maker and special build; the version line and the
    // comments also go to the process log.
    void ShowAbout();
    // The help page of the user's language in the install folder.
    const std::string& HelpFile() const { return help_file_; }

private:
    CommandContext context_;
    std::string help_file_;
    bool rectiform_;
};
