#pragma once

// An action: a command with caption, hint, checked, enabled and visible states, executed
// through OnExecute. Menu items and buttons that show it follow its states.

#include <QImage>
#include <string>
#include <vector>

#include "platform/vcl/component.h"
#include "platform/vcl/notified_value.h"

class TActionList;
class TActionClient;

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner) : TComponent(owner) {}
    ~TAction() override;

    std::string Caption;
    std::string Hint;
    // Shown as the command prompt while the action runs.
    std::string HelpKeyword;
    std::string Category;
    // The states its buttons show: a change repaints every button that shows the action.
    TNotifiedValue<bool> Checked{false, [this] { StateChanged(); }};
    TNotifiedValue<bool> Enabled{true, [this] { StateChanged(); }};
    TNotifiedValue<bool> Visible{true, [this] { StateChanged(); }};
    int ImageIndex = -1;
    // The action's image, as its action list's images give it.
    QImage Glyph;
    TNotifyEvent OnExecute;

    // The action list that holds the action, or none.
    TActionList* ActionList() const { return action_list_; }
    void SetActionList(TActionList* list);

    // Runs the action when it is enabled: its list's OnExecute may take it over (a command
    // loop that queues actions does), else OnExecute runs. True when a handler ran.
    bool Execute();
    void PublishProperties(TPropList& list) override;

private:
    friend class TActionClient;
    void StateChanged();

    TActionList* action_list_ = nullptr;
    // The buttons that show the action; each leaves the list when it goes or takes another.
    std::vector<TActionClient*> clients_;
};
