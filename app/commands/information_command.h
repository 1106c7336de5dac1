#pragma once

// What the interactive information commands hold: the context, the registry's actions (their
// running flags), the view's interaction they pick through, the editing services for the
// selection's display and the cross points, the window's information services and the way
// lengths are shown.

#include "app/commands/command_context.h"
#include "app/commands/command_editing.h"
#include "app/commands/command_registry.h"
#include "app/commands/information_display.h"
#include "app/commands/information_services.h"

class ViewInteraction;

class InformationCommand : public Command {
public:
    InformationCommand(const CommandContext& context, const CommandRegistry& actions,
                       ViewInteraction& interaction, CommandEditing& editing,
                       InformationServices& services)
        : context_(context), actions_(actions), interaction_(interaction), editing_(editing),
          services_(services), display_(context, services) {}

protected:
    CommandContext context_;
    const CommandRegistry& actions_;
    ViewInteraction& interaction_;
    CommandEditing& editing_;
    InformationServices& services_;
    InformationDisplay display_;
};
