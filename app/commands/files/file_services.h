#pragma once

// What the file commands need of the window besides the command context: its actions by name
// (the plug-ins' too) and running one at once, the file handed over to the next load, whether
// a machine mode is on, the window brought forward, and a waiting pick ended.

#include <string>

class TAction;

class FileServices {
public:
    virtual ~FileServices() = default;
    // The window's action of that name, also one a plug-in made; null when there is none.
    virtual TAction* FindAction(const std::string& name) = 0;
    // Runs the action at once, as the command loop runs it (also while another command waits
    // for input).
    virtual void RunAction(TAction& action) = 0;
    // The file the next load or import command takes instead of asking with its file dialog.
    virtual void SetPendingFile(const std::string& path) = 0;
    // The window is in one of the machine modes.
    virtual bool InMachineMode() const = 0;
    // The window raised and activated, once it is shown.
    virtual void RaiseWindow() = 0;
    // A waiting pick ended and the running command asked to stop (as Esc does).
    virtual void EndWaitingPick() = 0;
};
