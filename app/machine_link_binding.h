#pragma once

// Binds the machine link to the main window for the life of the program's window: the link
// works on the window's machine settings (the ones the machine modes read and save), its waits
// move the busy animation and keep the window responsive, and a serial port that cannot be
// opened is described in the process log. Unbound again when the object goes, before the
// window does.

class CommandLoop;
namespace mware {
struct TMachineSettings;
} // namespace mware

class TMachineLinkBinding {
public:
    // `settings` are the window's machine settings; `loop` writes the port failure's dump.
    TMachineLinkBinding(mware::TMachineSettings& settings, CommandLoop& loop);
    ~TMachineLinkBinding();
    TMachineLinkBinding(const TMachineLinkBinding&) = delete;
    TMachineLinkBinding& operator=(const TMachineLinkBinding&) = delete;
};
