#pragma once

// The keyboard of the main window: edit, view and cancel keys, taken before the focused
// control sees them. Keys typed while the pointer rests on the layer tree or a tool-bar box are
// that control's; Esc belongs to a machining run while it polls the keys itself.

#include <vector>

#include "platform/vcl/control.h"

class CommandLoop;
class CommandRegistry;
class MachiningRunCommand;
class ViewInteraction;

class WindowKeys {
public:
    // Takes the keys of `form` from now on. `own_keys` are the controls whose keys stay theirs
    // while the pointer rests on them.
    WindowKeys(TForm& form, CommandLoop& loop, CommandRegistry& registry,
               ViewInteraction& interaction, MachiningRunCommand& machining,
               std::vector<TControl*> own_keys);
    WindowKeys(const WindowKeys&) = delete;
    WindowKeys& operator=(const WindowKeys&) = delete;

    void FormKeyDown(unsigned short& key, TShiftState shift);
    void FormKeyUp(unsigned short& key, TShiftState shift);

    // Set while a machining run polls the keys itself: Esc is left to it.
    bool MachiningRunActive = false;

private:
    bool PointerOverOwnKeys() const;
    // Runs the action of that name when the window has one.
    void RunActionNamed(const char* name);

    TForm& form_;
    CommandLoop& loop_;
    CommandRegistry& registry_;
    ViewInteraction& interaction_;
    MachiningRunCommand& machining_;
    std::vector<TControl*> own_keys_;
};
