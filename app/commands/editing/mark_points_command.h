#pragma once

// The mark points command: the document's mark points listed by name in the point names form;
// when the user chooses to add one, its position is picked in the view and it gets a name and
// a colour. The form's change and delete choices end the command without a change.

#include <string>

#include "app/commands/editing/editing_steps.h"

class MarkPointsCommand : public EditingFamily {
public:
    explicit MarkPointsCommand(EditingSteps& steps) : EditingFamily(steps) {}

    void DefineSPExecute();

private:
    // Picks the position until a point is given (a right click asks again; Esc, or the window
    // closing, gives up), then adds the mark with its name and colour.
    void AddPickedMarkPoint();
    // The name typed for a new mark, asked beside the last click in the layer tree; false when
    // the user cancelled.
    bool AskMarkName(std::string& name);
};
