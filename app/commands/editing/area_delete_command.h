#pragma once

// The area delete: two corners picked in the view make a rectangle; dragged downwards (or
// level) what lies outside it goes, upwards what lies inside, on every visible, switched-on
// layer of the live boards, and what crosses its border is cut there. One undo step a
// rectangle, until the user stops.

#include <utility>
#include <vector>

#include "app/commands/editing/editing_steps.h"

class AreaDeleteCommand : public EditingFamily {
public:
    explicit AreaDeleteCommand(EditingSteps& steps) : EditingFamily(steps) {}

    void EditAreaDeleteExecute();

private:
    bool AreaDeleteCycle(const std::vector<std::pair<int, int>>& layers);
};
