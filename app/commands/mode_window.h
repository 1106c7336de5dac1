#pragma once

// What the mode menu's commands need of the main window: the mode set up with its definition
// files, tool bars and menus, the actions of the mode menu, the action the command loop runs,
// and the development actions that a CAD mode shows.

#include <string>
#include <vector>

class TAction;

class ModeWindow {
public:
    virtual ~ModeWindow() = default;
    // The mode of that name set up; 0 when its mode file cannot be read.
    virtual int SetupMode(const std::string& mode_name) = 0;
    // The actions of the mode menu's entries, in menu order (null for an entry without one).
    virtual std::vector<TAction*> ModeMenuActions() = 0;
    // The name of the action the command loop runs.
    virtual const std::string& CurrentActionName() const = 0;
    // The developer's actions shown or hidden as the settings ask.
    virtual void ShowDevelopmentActions() = 0;
};
