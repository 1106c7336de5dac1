#include "platform/vcl/action_list.h"

#include <algorithm>

#include "platform/vcl/action.h"
#include "platform/vcl/exceptions.h"

TActionList::~TActionList() {
    for (TAction* action : std::vector<TAction*>(actions_))
        action->SetActionList(nullptr);
}

TAction* TActionList::Actions(int index) const {
    if (index < 0 || index >= ActionCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return actions_[static_cast<std::size_t>(index)];
}

void TActionList::AddAction(TAction* action) {
    actions_.push_back(action);
}

void TActionList::RemoveAction(TAction* action) {
    actions_.erase(std::remove(actions_.begin(), actions_.end(), action), actions_.end());
}
