#pragma once

// The property commands: the picked (EditProp) or grouped (EditProps) figures go onto the
// current layer with the current aperture, in one undo step each. Texts keep their layer.

#include "app/commands/editing/editing_steps.h"

class PropertyCommands : public EditingFamily {
public:
    explicit PropertyCommands(EditingSteps& steps) : EditingFamily(steps) {}

    void EditPropExecute();
    void EditPropsExecute();

private:
    // The selection onto the current layer with the current aperture, in one undo step.
    void ApplyCurrentLayerAndPen();
    // Whether the first selected figure is a text.
    bool SelectionStartsWithText();
};
