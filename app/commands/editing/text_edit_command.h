#pragma once

// The text command: a picked text is edited in the text dialog (height, width, angle, text and
// its option) and replaced in one undo step, until the user stops.

#include "app/commands/editing/editing_steps.h"
#include "mware/text_object.h"

class TextEditCommand : public EditingFamily {
public:
    explicit TextEditCommand(EditingSteps& steps) : EditingFamily(steps) {}

    void EditStringExecute();
    // Set while the command runs.
    bool Active() const { return active_; }

private:
    // One text picked and edited; true when the command is to end.
    bool StringCycle();
    // The text dialog on the text's values; false on Cancel. A height, width or angle that is
    // no number raises the conversion error.
    bool EditTextInDialog(mware::TTextObject& text);

    bool active_ = false;
};
