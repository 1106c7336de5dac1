#pragma once

// What every conversion command is given: the command context (document, view, user, files,
// settings, conditions), the actions of the command table (the running flags), the picks in the
// view, the editing services of the window and the conversion services of the window.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_picks.h"
#include "app/commands/command_registry.h"
#include "app/commands/conversions/conversion_window.h"

struct ConversionContext {
    CommandContext context;
    const CommandRegistry& actions;
    CommandPicks& picks;
    CommandEditing& editing;
    ConversionWindow& window;
};
