#pragma once

// An action: a command with caption, hint, checked, enabled and visible states, executed
// through OnExecute. Menu items and buttons that show it follow its states.

#include <QImage>
#include <string>

#include "platform/vcl/component.h"

class TAction : public TComponent {
public:
    explicit TAction(TComponent* owner) : TComponent(owner) {}

    std::string Caption;
    std::string Hint;
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    int ImageIndex = -1;
    // The action's image, as its action list's images give it.
    QImage Glyph;
    TNotifyEvent OnExecute;

    // Runs OnExecute when the action is enabled; true when a handler ran.
    bool Execute();
    void PublishProperties(TPropList& list) override;
};
