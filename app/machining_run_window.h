#pragma once

// What the machining command needs of the main window beyond the command context: the
// language and product name of its own questions, the mode it may run in, the flag and the
// action that show a run in progress, and the view's repaint with the run's highlight.

#include <string>

class TAction;

class MachiningRunWindow {
public:
    virtual ~MachiningRunWindow() = default;
    // The run's questions and texts are Japanese when this is set.
    virtual bool JapaneseUi() const = 0;
    // The title of the run's message boxes.
    virtual const std::string& ProductName() const = 0;
    // A CAM mode is on, and the machine type its mode set up (0 none).
    virtual bool CamModeActive() const = 0;
    virtual int MachineType() const = 0;
    // Set while a run lasts: the window's keys leave the document alone and Esc stops the run.
    virtual bool& RunActive() = 0;
    // The window's CAMProcessing action, checked while a run lasts.
    virtual TAction& RunAction() = 0;
    // The document repainted with the element being machined highlighted.
    virtual void RepaintView() = 0;
};
