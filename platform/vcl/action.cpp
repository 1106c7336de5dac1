#include "platform/vcl/action.h"

bool TAction::Execute() {
    if (!Enabled || !OnExecute)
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
}
