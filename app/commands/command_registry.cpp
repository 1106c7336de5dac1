#include "app/commands/command_registry.h"

#include <stdexcept>
#include <utility>

#include "platform/vcl/action_list.h"

CommandRegistry::CommandRegistry(TComponent& owner, TActionManager& list)
    : owner_(owner), list_(list) {}

TAction* CommandRegistry::Add(const CommandRow& row) {
    const std::string name = row.name;
    if (actions_.count(name) != 0)
        throw std::logic_error("command listed twice: " + name);
    auto* action = new TAction(&owner_);
    action->SetName(name);
    action->Caption = row.caption;
    action->Hint = row.hint;
    action->Category = row.category;
    action->SetTag(row.tag);
    action->ImageIndex = row.image;
    action->HelpKeyword = row.help_keyword;
    action->Enabled = (row.state & kCommandDisabled) == 0;
    action->Visible = (row.state & kCommandHidden) == 0;
    action->Checked = (row.state & kCommandChecked) != 0;
    action->OnExecute = row.run;
    action->SetActionList(&list_);
    actions_.emplace(name, action);
    return action;
}

TAction* CommandRegistry::Find(const std::string& name) const {
    const auto it = actions_.find(name);
    return it == actions_.end() ? nullptr : it->second;
}

TAction& CommandRegistry::Get(const std::string& name) const {
    if (TAction* action = Find(name))
        return *action;
    throw std::out_of_range("no command named " + name);
}

void CommandRegistry::Remember(std::type_index type, Command* command) {
    const auto [it, added] = families_.emplace(type, command);
    if (!added)
        it->second = nullptr;
}

Command* CommandRegistry::Lookup(std::type_index type, bool required) const {
    const auto it = families_.find(type);
    if (it == families_.end()) {
        if (!required)
            return nullptr;
        throw std::out_of_range(std::string("no command family ") + type.name());
    }
    if (!it->second)
        throw std::logic_error(std::string("command family kept twice: ") + type.name());
    return it->second;
}
