/*
 * Builds an action and fills in its texts and handler before it joins the form's action list, and
 * looks up message texts, giving an empty string while the form has no table.
 */
#include "app/command_action.h"

#include "app/main_window.h"

#include <utility>

TAction* MakeCommandAction(TForm1& form, const char* name, const char* caption, const char* hint,
                           const char* category, TNotifyEvent execute) {
    auto* action = new TAction(&form);
    action->SetName(name);
    action->Caption = caption;
    action->Hint = hint;
    action->Category = category;
    action->OnExecute = std::move(execute);
    action->SetActionList(form.ActionManager1);
    return action;
}

std::string MessageOf(const TForm1& form, int number) {
    return form.Messages ? form.Messages->GetMessage(number) : std::string();
}
