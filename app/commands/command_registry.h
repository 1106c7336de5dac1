#pragma once

// The main window's commands as one table: a row per action (name, caption, hint, category,
// tag, image, prompt, first state and what it runs). The registry makes every action of the
// table in the window's action manager, finds them by name and owns the command objects the
// rows run, so adding a command is its class, its row and its data files.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/vcl/action.h"

#include "platform/vcl/action_list.h"

// What an action shows at the start, besides enabled and visible.
enum CommandState : unsigned {
    kCommandDisabled = 1u << 0,
    kCommandHidden = 1u << 1,
    kCommandChecked = 1u << 2,
};

struct CommandRow {
    const char* name;
    const char* caption;
    const char* hint;
    const char* category;
    int tag = 0;
    int image = -1;
    TNotifyEvent run;
    // Shown as the command prompt while the action runs.
    const char* help_keyword = "";
    unsigned state = 0;
};

// A command object the registry keeps for the window's life.
class Command {
public:
    virtual ~Command() = default;
};

class CommandRegistry {
public:
    // The actions are owned by `owner` (as components) and listed in `list`.
    CommandRegistry(TComponent& owner, TActionManager& list);
    CommandRegistry(const CommandRegistry&) = delete;
    CommandRegistry& operator=(const CommandRegistry&) = delete;

    // Makes the row's action; a name given twice is a fault of the table.
    TAction* Add(const CommandRow& row);
    // The action of that name, or null.
    TAction* Find(const std::string& name) const;
    // The action of that name; a name the table lacks throws, naming it.
    TAction& Get(const std::string& name) const;

    // Keeps a command object for the registry's life and gives it back; `Family<C>` finds it
    // again by the type it was kept as.
    template <class C> C& Keep(std::unique_ptr<C> command) {
        C& kept = *command;
        Remember(typeid(C), &kept);
        commands_.push_back(std::move(command));
        return kept;
    }

    // The command object kept as a `C`; a type kept never, or kept twice, is a fault of the
    // table and throws, naming it.
    template <class C> C& Family() const { return static_cast<C&>(*Lookup(typeid(C), true)); }
    // The same, or null while no `C` is kept (yet).
    template <class C> C* FindFamily() const { return static_cast<C*>(Lookup(typeid(C), false)); }

private:
    void Remember(std::type_index type, Command* command);
    Command* Lookup(std::type_index type, bool required) const;

    TComponent& owner_;
    TActionManager& list_;
    std::map<std::string, TAction*> actions_;
    std::vector<std::unique_ptr<Command>> commands_;
    // By the type each was kept as; null where a type was kept more than once.
    std::map<std::type_index, Command*> families_;
};
