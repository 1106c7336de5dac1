#pragma once

// An action of the main window's action manager that runs a member of the window: named,
// captioned, in its category with its tag, taken over by the command loop like every action.

#include <string>

#include "platform/vcl/action.h"
#include "platform/vcl/action_list.h"

struct CommandActionFields {
    const char* name;
    std::string caption;
    std::string hint;
    std::string category;
    int tag = 0;
    int image = -1;
};

template <class Window>
TAction* MakeCommandAction(Window& window, TActionManager* list, const CommandActionFields& fields,
                           void (Window::*handler)(TObject*)) {
    auto* action = new TAction(&window);
    action->SetName(fields.name);
    action->Caption = fields.caption;
    action->Hint = fields.hint;
    action->Category = fields.category;
    action->SetTag(fields.tag);
    action->ImageIndex = fields.image;
    action->OnExecute = [&window, handler](TObject* sender) { (window.*handler)(sender); };
    action->SetActionList(list);
    return action;
}
