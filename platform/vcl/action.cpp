#include "platform/vcl/action.h"

#include <algorithm>

#include "platform/vcl/action_list.h"
#include "platform/vcl/buttons.h"

TAction::~TAction() {
    SetActionList(nullptr);
    for (TActionClient* client : clients_)
        client->action_ = nullptr;
}

void TAction::StateChanged() {
    // A button may drop the action while it is told (a hidden button re-arranging its bar):
    // tell a copy of the list.
    const std::vector<TActionClient*> clients = clients_;
    for (TActionClient* client : clients)
        if (std::find(clients_.begin(), clients_.end(), client) != clients_.end())
            client->ActionStateChanged(this);
}

void TAction::SetActionList(TActionList* list) {
    if (list == action_list_)
        return;
    if (action_list_)
        action_list_->RemoveAction(this);
    action_list_ = list;
    if (action_list_)
        action_list_->AddAction(this);
}

bool TAction::Execute() {
    if (!Enabled)
        return false;
    if (action_list_ && action_list_->OnExecute) {
        bool handled = false;
        action_list_->OnExecute(this, handled);
        if (handled)
            return true;
    }
    if (!OnExecute)
        return false;
    OnExecute(this);
    return true;
}

void TAction::PublishProperties(TPropList& list) {
    TComponent::PublishProperties(list);
    list.AddString(
        "Caption", [this] { return Caption; }, [this](const std::string& v) { Caption = v; });
    list.AddString(
        "Hint", [this] { return Hint; }, [this](const std::string& v) { Hint = v; });
    list.AddString(
        "HelpKeyword", [this] { return HelpKeyword; },
        [this](const std::string& v) { HelpKeyword = v; });
}
