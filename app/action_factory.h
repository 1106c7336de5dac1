#pragma once

// An action of the main window's action manager that runs a member of the window: named,
// captioned, in its category with its tag, taken over by the command loop like every action.

#include <string>
#include <utility>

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

// An action owned by the window whose handler is any callable: a command object's function.
inline TAction* MakeCommandAction(TComponent& owner, TActionManager* list,
                                  const CommandActionFields& fields, TNotifyEvent execute) {
    auto* action = new TAction(&owner);
    action->SetName(fields.name);
    action->Caption = fields.caption;
    action->Hint = fields.hint;
    action->Category = fields.category;
    action->SetTag(fields.tag);
    action->ImageIndex = fields.image;
    action->OnExecute = std::move(execute);
    action->SetActionList(list);
    return action;
}

template <class Window>
TAction* MakeCommandAction(Window& window, TActionManager* list, const CommandActionFields& fields,
                           void (Window::*handler)(TObject*)) {
    return MakeCommandAction(static_cast<TComponent&>(window), list, fields,
                             [&window, handler](TObject* sender) { (window.*handler)(sender); });
}
