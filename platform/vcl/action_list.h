#pragma once

// An action list (the action manager of a form): the actions a form's menus and buttons show,
// with the images they use and the hook through which a command loop takes over their
// execution.

#include <functional>
#include <vector>

#include "platform/vcl/component.h"

class TAction;
class TImageList;

// Called before an action of the list runs; setting handled keeps its own handler from running.
using TActionEvent = std::function<void(TAction* action, bool& handled)>;

class TActionList : public TComponent {
public:
    explicit TActionList(TComponent* owner) : TComponent(owner) {}
    ~TActionList() override;

    int ActionCount() const { return static_cast<int>(actions_.size()); }
    // Index outside the list: EListError.
    TAction* Actions(int index) const;
    TImageList* Images = nullptr;
    TActionEvent OnExecute;

private:
    friend class TAction;
    void AddAction(TAction* action);
    void RemoveAction(TAction* action);

    std::vector<TAction*> actions_;
};

// The action manager of the form designer is an action list here.
using TActionManager = TActionList;
