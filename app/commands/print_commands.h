#pragma once

// The print command: the document's chosen layers on one page of the printer, fitted to the
// printable area or at the ratio the user typed (app/print_command.h draws the page).

#include "app/commands/command_context.h"
#include "app/commands/command_registry.h"

class PrintCommands : public Command {
public:
    explicit PrintCommands(const CommandContext& context) : context_(context) {}

    // The print dialog on the property snapshot; after OK the page goes to its printer. A
    // ratio that leaves no page raises the conversion error, a printer that cannot be used the
    // file error. The calibration program prints nothing.
    void Print();

private:
    CommandContext context_;
};
